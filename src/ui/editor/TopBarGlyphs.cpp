#include "ui/editor/TopBarGlyphs.h"

#include "ui/velmor/Palette.h"

#include <algorithm>
#include <functional>
#include <utility>

namespace tessivane::editor
{
namespace
{
void chevron (juce::Path& path, juce::Rectangle<float> r, bool left)
{
    const float x0 = left ? r.getRight() : r.getX();
    const float x1 = left ? r.getX() : r.getRight();
    path.startNewSubPath (x0, r.getY());
    path.lineTo (x1, r.getCentreY());
    path.lineTo (x0, r.getBottom());
}

// A hooked arrow: its head points left at the top, the shaft runs right and turns down and back along
// a half circle. Redo is its mirror image. The head's arms and the hook's opening are wide enough
// that the two tell apart at the top bar's own size, where a thin arc with a small head reads as
// the same arch either way.
void hookedArrow (juce::Path& path, juce::Rectangle<float> r, bool backwards)
{
    const float s = r.getWidth();
    const juce::Point<float> tip (r.getX() + 0.08f * s, r.getY() + 0.36f * s);
    const float arm = 0.26f * s, radius = 0.24f * s, turn = r.getX() + 0.56f * s;
    path.startNewSubPath (tip.translated (arm, -arm));
    path.lineTo (tip);
    path.lineTo (tip.translated (arm, arm));
    path.startNewSubPath (tip);
    path.lineTo (turn, tip.y);
    path.addCentredArc (turn, tip.y + radius, radius, radius, 0.0f, 0.0f, juce::MathConstants<float>::pi, false);
    path.lineTo (r.getX() + 0.3f * s, tip.y + 2.0f * radius);
    if (!backwards)
        path.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, r.getCentreX(), r.getCentreY()));
}

void power (juce::Path& path, juce::Rectangle<float> r)
{
    const auto c = r.getCentre();
    const float radius = r.getWidth() * 0.45f;
    path.addCentredArc (c.x, c.y, radius, radius, 0.0f, 0.6f, juce::MathConstants<float>::twoPi - 0.6f, true);
    path.startNewSubPath (c.x, r.getY() - radius * 0.15f);
    path.lineTo (c.x, c.y);
}

// A floppy disk: the body with its cut corner, the shutter at the top and the label below.
void disk (juce::Path& path, juce::Rectangle<float> r)
{
    const float cut = r.getWidth() * 0.22f;
    path.startNewSubPath (r.getX(), r.getY());
    path.lineTo (r.getRight() - cut, r.getY());
    path.lineTo (r.getRight(), r.getY() + cut);
    path.lineTo (r.getRight(), r.getBottom());
    path.lineTo (r.getX(), r.getBottom());
    path.closeSubPath();
    const float w = r.getWidth(), h = r.getHeight();
    path.addRectangle (r.getX() + w * 0.25f, r.getY(), w * 0.42f, h * 0.3f);
    path.addRectangle (r.getX() + w * 0.2f, r.getY() + h * 0.58f, w * 0.6f, h * 0.42f);
}

// A waste bin: the lid with its handle, the tapering can and two grooves.
void bin (juce::Path& path, juce::Rectangle<float> r)
{
    const float w = r.getWidth(), h = r.getHeight();
    const float lid = r.getY() + h * 0.16f;
    path.startNewSubPath (r.getX(), lid);
    path.lineTo (r.getRight(), lid);
    path.startNewSubPath (r.getX() + w * 0.36f, lid);
    path.lineTo (r.getX() + w * 0.36f, r.getY());
    path.lineTo (r.getX() + w * 0.64f, r.getY());
    path.lineTo (r.getX() + w * 0.64f, lid);
    path.startNewSubPath (r.getX() + w * 0.1f, lid);
    path.lineTo (r.getX() + w * 0.18f, r.getBottom());
    path.lineTo (r.getRight() - w * 0.18f, r.getBottom());
    path.lineTo (r.getRight() - w * 0.1f, lid);
    for (const float x : {0.4f, 0.6f})
    {
        path.startNewSubPath (r.getX() + w * x, lid + h * 0.2f);
        path.lineTo (r.getX() + w * x, r.getBottom() - h * 0.16f);
    }
}

// A die showing five: its rounded face and the pips (small closed rings that the stroke fills).
void die (juce::Path& path, juce::Rectangle<float> r)
{
    path.addRoundedRectangle (r, r.getWidth() * 0.18f);
    const float pip = r.getWidth() * 0.05f;
    for (const auto& [x, y] : {std::pair{0.28f, 0.28f}, {0.72f, 0.28f}, {0.5f, 0.5f}, {0.28f, 0.72f}, {0.72f, 0.72f}})
        path.addEllipse (juce::Rectangle<float> (2.0f * pip, 2.0f * pip)
                             .withCentre ({r.getX() + r.getWidth() * x, r.getY() + r.getHeight() * y}));
}

// A news sheet: its outline with a short headline and a line of text, spaced so that the strokes stay
// apart at the top bar's own size (more lines there run together into a lit block).
void paper (juce::Path& path, juce::Rectangle<float> r)
{
    const float w = r.getWidth(), h = r.getHeight();
    path.addRoundedRectangle (r.getX(), r.getY() + h * 0.08f, w, h * 0.84f, w * 0.1f);
    path.startNewSubPath (r.getX() + w * 0.26f, r.getY() + h * 0.34f);
    path.lineTo (r.getX() + w * 0.56f, r.getY() + h * 0.34f);
    path.startNewSubPath (r.getX() + w * 0.26f, r.getY() + h * 0.66f);
    path.lineTo (r.getRight() - w * 0.26f, r.getY() + h * 0.66f);
}

// Three lines of the settings menu.
void lines (juce::Path& path, juce::Rectangle<float> r)
{
    for (int row = 0; row < 3; ++row)
    {
        const float y = r.getY() + r.getHeight() * (float)row / 2.0f;
        path.startNewSubPath (r.getX(), y);
        path.lineTo (r.getRight(), y);
    }
}

// The plate inset by one pixel with 3 px corners, the glyph in a centred square of a share of the plate's
// shorter side (half unless told), stroked 1.5 px wide.
velmor::ButtonGlyph face (int width, int height, const std::function<void (juce::Path&, juce::Rectangle<float>)>& draw,
                          float share = 0.5f)
{
    velmor::ButtonGlyph glyph;
    glyph.width = width;
    glyph.height = height;
    glyph.plate = juce::Rectangle<float> ((float)width, (float)height).reduced (1.0f);
    glyph.plateCorner = 3.0f;
    const float side = std::min (glyph.plate.getWidth(), glyph.plate.getHeight()) * share;
    draw (glyph.path, glyph.plate.withSizeKeepingCentre (side, side));
    glyph.strokeWidth = 1.5f;
    glyph.plateColour = juce::Colour (0xff2a2d33);
    glyph.downPlateColour = juce::Colour (0xff343f4b);
    glyph.inkColour = tessivane::ui::colours::topBarText;
    glyph.downInkColour = tessivane::ui::colours::accent;
    return glyph;
}
} // namespace

velmor::ButtonGlyph makeTopBarGlyph (TopBarGlyph which)
{
    using P = juce::Path&;
    using R = juce::Rectangle<float>;
    switch (which)
    {
        case TopBarGlyph::previousPreset:
            return face (21, 12, [] (P p, R r) { chevron (p, r, true); });
        case TopBarGlyph::nextPreset:
            return face (21, 12, [] (P p, R r) { chevron (p, r, false); });
        case TopBarGlyph::save:
            return face (31, 25, &disk);
        case TopBarGlyph::remove:
            return face (31, 25, &bin);
        case TopBarGlyph::randomise:
            return face (31, 25, &die);
        case TopBarGlyph::undo:
            return face (25, 25, [] (P p, R r) { hookedArrow (p, r, true); });
        case TopBarGlyph::redo:
            return face (25, 25, [] (P p, R r) { hookedArrow (p, r, false); });
        case TopBarGlyph::settings:
            return face (20, 20, &lines);
        case TopBarGlyph::bypass:
            return face (20, 20, &power);
        // The sheet needs a little more room than the lines and the power sign for its strokes to stay apart.
        case TopBarGlyph::news:
            return face (20, 20, &paper, 0.62f);
    }
    return {};
}
} // namespace tessivane::editor

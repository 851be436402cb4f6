/*
 * Draws the top bar's button symbols as vector paths. makeTopBarGlyph() picks a size and a drawing
 * function; face() builds the plate, works out the centred square and lets the function add its
 * strokes to the glyph's path. The drawing functions share no state and place nearly everything as
 * a fraction of the square they are given, so a symbol scales with its button. The paths are meant
 * to be stroked, which is why many of them stay open.
 */
#include "editor/TopBarGlyphs.h"

#include "velmor/Palette.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace tessivane::editor
{
namespace
{
// x0 holds the two open ends and x1 the tip. In a square from x 8 to 13 the left chevron starts at
// 13, turns at 8 and returns to 13.
void chevron (juce::Path& path, juce::Rectangle<float> r, bool left)
{
    const float x0 = left ? r.getRight() : r.getX();
    const float x1 = left ? r.getX() : r.getRight();
    path.startNewSubPath (x0, r.getY());
    path.lineTo (x1, r.getCentreY());
    path.lineTo (x0, r.getBottom());
}

// JUCE measures arc angles clockwise from the top, so the arc runs 1.2 radians, about 69 degrees,
// to either side of it. The sign s touches only horizontal offsets and angles, which makes one
// arrow the mirror image of the other. The centre sits 0.3 radii low to balance the missing lower
// part.
void curvedArrow (juce::Path& path, juce::Rectangle<float> r, bool backwards)
{
    const float s = backwards ? 1.0f : -1.0f;
    const auto c = r.getCentre();
    const float radius = r.getWidth() * 0.42f;
    path.addCentredArc (c.x, c.y + radius * 0.3f, radius, radius, 0.0f, -s * 1.2f, s * 1.2f, true);
    // The same point as the arc's starting end, found by sine and cosine, so the head joins the
    // curve; a new angle has to be changed in both places.
    const auto tip =
        juce::Point<float> (c.x - s * radius * std::sin (1.2f), c.y + radius * 0.3f - radius * std::cos (1.2f));
    path.startNewSubPath (tip.translated (s * radius * 0.45f, -radius * 0.25f));
    path.lineTo (tip);
    path.lineTo (tip.translated (s * radius * 0.1f, radius * 0.5f));
}

void power (juce::Path& path, juce::Rectangle<float> r)
{
    const auto c = r.getCentre();
    const float radius = r.getWidth() * 0.45f;
    // The ring leaves out 0.6 radians on each side of the top, and the stem passes through that
    // gap, from just above the ring down to its centre.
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
    // 0.58 and 0.42 add up to 1, so the label ends exactly on the body's lower edge.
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
    // The can narrows from 0.8 of the width at the lid to 0.64 at the bottom.
    path.startNewSubPath (r.getX() + w * 0.1f, lid);
    path.lineTo (r.getX() + w * 0.18f, r.getBottom());
    path.lineTo (r.getRight() - w * 0.18f, r.getBottom());
    path.lineTo (r.getRight() - w * 0.1f, lid);
    for (const float x : {0.4f, 0.6f})
    {
        // The grooves run from 0.36 to 0.84 of the height and so touch neither lid nor base.
        path.startNewSubPath (r.getX() + w * x, lid + h * 0.2f);
        path.lineTo (r.getX() + w * x, r.getBottom() - h * 0.16f);
    }
}

// A die showing five: its rounded face and the pips (small closed rings that the stroke fills).
void die (juce::Path& path, juce::Rectangle<float> r)
{
    path.addRoundedRectangle (r, r.getWidth() * 0.18f);
    // On the 31 by 25 button the square is 11.5 wide and a pip's radius about 0.58. The 1.5 stroke
    // reaches 0.75 inwards, which closes the ring; a clearly larger pip would show a hole.
    const float pip = r.getWidth() * 0.05f;
    for (const auto& [x, y] : {std::pair{0.28f, 0.28f}, {0.72f, 0.28f}, {0.5f, 0.5f}, {0.28f, 0.72f}, {0.72f, 0.72f}})
        path.addEllipse (juce::Rectangle<float> (2.0f * pip, 2.0f * pip)
                             .withCentre ({r.getX() + r.getWidth() * x, r.getY() + r.getHeight() * y}));
}

// A newspaper: the folded sheet, its headline and three lines of text.
void paper (juce::Path& path, juce::Rectangle<float> r)
{
    const float w = r.getWidth(), h = r.getHeight();
    path.addRoundedRectangle (r.getX(), r.getY() + h * 0.08f, w, h * 0.84f, w * 0.08f);
    path.addRectangle (r.getX() + w * 0.18f, r.getY() + h * 0.26f, w * 0.28f, h * 0.2f);
    for (const float y : {0.3f, 0.46f, 0.62f, 0.76f})
    {
        // The strokes at 0.3 and 0.46 start at 0.58 of the width, right of the block that ends at
        // 0.46; the lower two start at the left margin.
        const bool beside = y < 0.5f;
        path.startNewSubPath (r.getX() + w * (beside ? 0.58f : 0.18f), r.getY() + h * y);
        path.lineTo (r.getRight() - w * 0.18f, r.getY() + h * y);
    }
}

// Three lines of the settings menu.
void lines (juce::Path& path, juce::Rectangle<float> r)
{
    for (int row = 0; row < 3; ++row)
    {
        // Dividing by 2 puts the rows at the top, middle and bottom edge; the cast keeps row 1 at
        // one half instead of 0.
        const float y = r.getY() + r.getHeight() * (float)row / 2.0f;
        path.startNewSubPath (r.getX(), y);
        path.lineTo (r.getRight(), y);
    }
}

// The plate inset by one pixel with 3 px corners, the glyph in a centred square half the plate's
// shorter side, stroked 1.5 px wide.
velmor::ButtonGlyph face (int width, int height, const std::function<void (juce::Path&, juce::Rectangle<float>)>& draw)
{
    velmor::ButtonGlyph glyph;
    glyph.width = width;
    glyph.height = height;
    glyph.plate = juce::Rectangle<float> ((float)width, (float)height).reduced (1.0f);
    glyph.plateCorner = 3.0f;
    // The shorter side decides, so the symbol also fits a wide plate: 31 by 25 gives a plate of 29
    // by 23 and a square of 11.5.
    const float side = std::min (glyph.plate.getWidth(), glyph.plate.getHeight()) * 0.5f;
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
    // face() passes only a path and a square, so shapes with a direction are wrapped in a lambda
    // that fixes it.
    case TopBarGlyph::previousPreset: return face (21, 12, [] (P p, R r) { chevron (p, r, true); });
    case TopBarGlyph::nextPreset: return face (21, 12, [] (P p, R r) { chevron (p, r, false); });
    case TopBarGlyph::save: return face (31, 25, &disk);
    case TopBarGlyph::remove: return face (31, 25, &bin);
    case TopBarGlyph::randomise: return face (31, 25, &die);
    case TopBarGlyph::undo: return face (25, 25, [] (P p, R r) { curvedArrow (p, r, true); });
    case TopBarGlyph::redo: return face (25, 25, [] (P p, R r) { curvedArrow (p, r, false); });
    case TopBarGlyph::settings: return face (20, 20, &lines);
    case TopBarGlyph::bypass: return face (20, 20, &power);
    case TopBarGlyph::news: return face (20, 20, &paper);
    }
    // Reached only by a value outside the cases above, which gets a default-constructed glyph.
    return {};
}
} // namespace tessivane::editor

/*
 * Paints the motion faces in two layers that must line up. paintMotionStillFace draws what does
 * not depend on the values: fills, outlines, grid, labels and empty bar tracks. paintMotionLive
 * draws the puck, or the moving card and the bar fills, over it. For the split faces both layers
 * take their geometry from layoutSplitDisplay and valueRow, so a change there moves tracks and
 * fills together. The values come from motionValues and the puck from bouncePadPuck, which choose
 * between bypass, live facts and a fallback.
 */
#include "ui/faces/performance/MotionFaces.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"

#include "canvasgeometry/LiveModuleFacts.h"
#include "catalogue/DefinitionLookup.h"
#include "ui/velmor/Palette.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
const juce::Colour faceFill = ui::colours::bouncePadFill;
const juce::Colour padField{0xff12161b};

// The kind's colour at `factor` of its alpha, the alpha itself dimmed to 0.43 while bypassed.
struct DefinitionTint
{
    juce::Colour colour;
    int alpha = 255;

    DefinitionTint (Kind kind, bool bypassed)
        : colour (findModuleDefinition (kind, 0, false).colour)
    {
        // With an opaque kind colour, bypassing gives 255 * 0.43, rounded to 110; at (0.28f) then
        // yields 31 instead of 71.
        alpha = std::min (255, bypassed ? juce::roundToInt ((float)colour.getAlpha() * 0.43f) : (int)colour.getAlpha());
    }

    juce::Colour at (float factor) const
    {
        return colour.withAlpha ((juce::uint8)std::min (255, juce::roundToInt (factor * (float)alpha)));
    }
};

void drawLabel (juce::Graphics& g, const juce::String& text, Rect box)
{
    // The box is rounded outwards to whole pixels, and text that is too wide is squeezed to no
    // less than 75 % of its width before it is shortened.
    g.drawFittedText (text, box.getSmallestIntegerContainer(), juce::Justification::centredLeft, 1, 0.75f);
}

// Row i of the value areas: its area, top and height.
struct ValueRow
{
    Rect area;
    float top = 0.0f;
    float height = 0.0f;
};

// The top 16 pixels of each area belong to its heading and the rest is split among three rows. The
// tilt kind's 88 pixel area gives (88 - 16) / 3 = 24 a row, with tops at 16, 40 and 64. Rows 3 to
// 5 repeat this in the lower area.
ValueRow valueRow (const SplitDisplayLayout& layout, int row)
{
    const auto area = row < 3 ? layout.upper : layout.lower;
    const auto height = std::max (0.0f, area.getHeight() - 16.0f) / 3.0f;
    return {area, area.getY() + 16.0f + (float)(row % 3) * height, height};
}

int rowCount (Kind kind)
{
    return kind == kinds::tilt ? 3 : 6;
}
} // namespace

// Space goes to the side picture first, up to 140 pixels, then to a gap of up to 16, and what is
// left to the value areas. A width of 400 leaves 372 inside the margins: 140 for the side, 16 for
// the gap and 216 for the values. At a width of 160 the side takes all 132 and the values get
// none.
SplitDisplayLayout layoutSplitDisplay (Kind kind, Rect display) noexcept
{
    const auto x = display.getX(), y = display.getY(), w = display.getWidth(), h = display.getHeight();
    const auto available = std::max (0.0f, w - 28.0f);
    const auto sideWidth = available < 140.0f ? available : 140.0f;
    const auto sideHeight = std::max (0.0f, h - 14.0f);
    SplitDisplayLayout layout;
    layout.bounds = display;
    layout.side = {x + 14.0f, y + 7.0f, sideWidth, sideHeight};
    const auto rest = available - sideWidth;
    const auto gap = std::min (rest, 16.0f);
    const auto valueWidth = rest - gap;
    const auto valueLeft = x + 14.0f + sideWidth + gap;
    const auto valueTop = y + 7.0f;
    // The tilt kind has a single block, centred on the side's height; lower stays empty, and
    // rowCount keeps the painters from reaching it.
    if (kind == kinds::tilt)
    {
        layout.upper = {valueLeft, valueTop + (sideHeight - 88.0f) / 2.0f, valueWidth, 88.0f};
        return layout;
    }
    // The halves lie 6 pixels apart: a side height of 176 gives two areas of 85, the second
    // starting 91 below the first one's top.
    const auto t = std::min (sideHeight, sideHeight / 2.0f);
    layout.upper = {valueLeft, valueTop, valueWidth, std::max (0.0f, t - 3.0f)};
    layout.lower = {valueLeft, valueTop + t + 3.0f, valueWidth, std::max (0.0f, sideHeight - t - 3.0f)};
    return layout;
}

// Sources in order of priority: bypass shows zeros, filled live facts are passed on as they are,
// and without them the module's own parameters count only while the source parameter rounds to 1.
// In the remaining cases the values stay zero.
std::array<float, 6> motionValues (const Module& module, const LiveModuleFacts* live)
{
    std::array<float, 6> values{};
    if (module.bypassed)
        return values;
    if (live != nullptr && live->filled)
        return live->motion;
    if (juce::roundToInt (juce::jlimit (-10.0f, 10.0f, module.parameters[positions::motion::parameter::source])) != 1)
        return values;
    const auto depth = module.parameters[positions::motion::parameter::depth];
    const auto count = module.kind == kinds::tilt ? 3 : 6;
    for (int i = 0; i < count; ++i)
    {
        // The values sit in consecutive parameters from index 3. A value of 0.8 at depth 0.5 shows
        // 0.4; a product beyond 1 is limited, and one that is not finite shows 0 so that it cannot
        // reach the drawing. For the tilt kind the last three entries stay 0.
        const auto v = module.parameters[(size_t)(3 + i)] * depth;
        values[(size_t)i] = std::isfinite (v) ? juce::jlimit (-1.0f, 1.0f, v) : 0.0f;
    }
    return values;
}

Point bouncePadPuck (const Module& module, const PadDrag& drag, const LiveModuleFacts* live)
{
    if (module.bypassed)
        return {0.5f, 0.5f};
    // The drag comes before the live facts so that the puck stays under the pointer instead of at
    // the last reported place. It counts only for the very instance being dragged, and its
    // position is limited because it may lie outside the pad.
    if (drag.active && drag.module == module.id && drag.token == module.instanceToken)
        return {juce::jlimit (0.0f, 1.0f, drag.position.x), juce::jlimit (0.0f, 1.0f, drag.position.y)};
    // For this kind the first two motion entries are a pad position with 0.5 as the centre, not
    // values around 0 as on the split faces.
    if (live != nullptr && live->filled)
        return {live->motion[0], live->motion[1]};
    return {0.5f, 0.5f};
}

void paintMotionFace (juce::Graphics& g, const SplitDisplayLayout& layout, const Module& module)
{
    const auto& bounds = layout.bounds;
    if (!g.clipRegionIntersects (bounds.getSmallestIntegerContainer()))
        return;
    const DefinitionTint tint (module.kind, module.bypassed);
    const auto tilt = module.kind == kinds::tilt;

    g.setColour (faceFill);
    g.fillRoundedRectangle (bounds, 8.0f);
    g.setColour (tint.at (0.28f));
    // A stroke 1.5 wide is centred on its path, so the inset of 0.75 keeps it inside the bounds.
    // The corner radius shrinks along with it.
    g.drawRoundedRectangle (bounds.getX() + 0.75f, bounds.getY() + 0.75f, std::max (0.0f, bounds.getWidth() - 1.5f),
                            std::max (0.0f, bounds.getHeight() - 1.5f), 7.0f, 1.5f);

    const auto& side = layout.side;
    const auto c = side.getCentre();
    g.setColour (tint.at (0.15f));
    g.drawEllipse (Rect (70.0f, 70.0f).withCentre (c), 1.0f);
    // The live layer's rotation arc has a radius of 54 and so runs exactly on this ring.
    g.drawEllipse (Rect (108.0f, 108.0f).withCentre (c), 1.0f);
    g.drawLine (c.x, side.getY() + 5.0f, c.x, side.getBottom() - 5.0f, 1.0f);
    g.setColour (tint.at (tilt ? 0.45f : 0.15f));
    g.drawLine (side.getX() + 5.0f, c.y, side.getRight() - 5.0f, c.y, 1.0f);

    g.setFont (juce::Font (15.4f, juce::Font::bold));
    g.setColour (tint.at (0.85f));
    drawLabel (g, tilt ? "GRAVITY" : "ACCEL", layout.upper.withHeight (16.0f));
    if (!tilt)
        drawLabel (g, "GYRO", layout.lower.withHeight (16.0f));

    for (int i = 0; i < rowCount (module.kind); ++i)
    {
        const auto row = valueRow (layout, i);
        // The label box never gets lower than the font height and stays centred on its row: a row
        // 10 high gets a box of 15.4 that starts 2.7 above it.
        const auto m = std::max (15.4f, row.height);
        g.setColour (tint.at (0.65f));
        drawLabel (g,
                   i % 3 == 0   ? "X"
                   : i % 3 == 1 ? "Y"
                                : "Z",
                   {row.area.getX(), row.top + (row.height - m) / 2.0f, 19.0f, m});
        g.setColour (tint.at (0.13f));
        // The bar track starts 19 pixels in, after the letter; paintMotionLive repeats these
        // offsets for its fills, so change both together.
        g.fillRoundedRectangle (row.area.getX() + 19.0f, row.top + (row.height - 5.0f) / 2.0f,
                                std::max (0.0f, row.area.getWidth() - 19.0f), 5.0f, 2.5f);
    }
}

void paintBouncePadFace (juce::Graphics& g, bool dragging, bool hovered, bool bypassed, Rect d)
{
    const juce::Colour colour (findModuleDefinition (kinds::bouncePad, 0, false).colour);
    g.setColour (padField);
    g.fillRoundedRectangle (d, 9.0f);
    // Bypass outranks dragging, and dragging outranks hovering.
    const auto outlineAlpha = bypassed ? 0x1f : dragging ? 0x9e : hovered ? 0x7a : 0x4c;
    g.setColour (colour.withAlpha ((juce::uint8)outlineAlpha));
    g.drawRoundedRectangle (d.getX() + 0.75f, d.getY() + 0.75f, std::max (0.0f, d.getWidth() - 1.5f),
                            std::max (0.0f, d.getHeight() - 1.5f), 8.0f, 1.5f);
    // Seven lines each way cut the pad into eighths; the fourth, through the centre, is stronger
    // unless bypassed.
    for (int k = 1; k <= 7; ++k)
    {
        g.setColour (colour.withAlpha ((juce::uint8) (bypassed ? 0x09 : k == 4 ? 0x2e : 0x13)));
        const auto x = d.getX() + (float)k * d.getWidth() / 8.0f;
        const auto y = d.getY() + (float)k * d.getHeight() / 8.0f;
        g.drawLine (x, d.getY() + 8.0f, x, d.getY() + 8.0f + std::max (0.0f, d.getHeight() - 16.0f));
        g.drawLine (d.getX() + 8.0f, y, d.getX() + 8.0f + std::max (0.0f, d.getWidth() - 16.0f), y);
    }
}

// Looks up the values and the puck, then leaves the drawing to the overload below, which callers
// can also use with values they already have.
void paintMotionLive (juce::Graphics& g, const Module& module, Rect display, const PadDrag& drag,
                      const LiveModuleFacts* live, bool dragging)
{
    paintMotionLive (g, module, display, motionValues (module, live), bouncePadPuck (module, drag, live), dragging);
}

void paintMotionLive (juce::Graphics& g, const Module& module, Rect d, const std::array<float, 6>& values, Point puck,
                      bool dragging)
{
    const auto bypassed = module.bypassed;
    if (module.kind == kinds::bouncePad)
    {
        const juce::Colour colour (findModuleDefinition (kinds::bouncePad, 0, false).colour);
        const auto iw = std::max (0.0f, d.getWidth() - 30.0f), ih = std::max (0.0f, d.getHeight() - 30.0f);
        // The same 15 pixel inset and upward y as in BouncePuckGesture, which keeps the drawn puck
        // under the pointer. On a pad 230 wide, x = 0.5 lands at 15 + 100 = 115.
        const Point c{d.getX() + 15.0f + puck.x * iw, d.getY() + 15.0f + (1.0f - puck.y) * ih};
        const Rect p{c.x - 13.0f, c.y - 13.0f, 26.0f, 26.0f};
        // The extra pixel on each side makes up for the cast cutting off fractions.
        if (!g.clipRegionIntersects ({(int)p.getX() - 1, (int)p.getY() - 1, 28, 28}))
            return;
        const Rect disc{p.getX() + 1.25f, p.getY() + 1.25f, 23.5f, 23.5f};
        g.setColour (ui::colours::surface.interpolatedWith (colour, bypassed ? 0.04f : dragging ? 0.42f : 0.2f));
        g.fillEllipse (disc);
        const auto ring = colour.withAlpha ((juce::uint8) (bypassed ? 0x3d : 0xeb));
        g.setColour (ring);
        g.drawEllipse (disc, dragging ? 2.75f : 2.0f);
        g.fillEllipse (Rect (5.0f, 5.0f).withCentre (c));
        return;
    }

    const auto layout = layoutSplitDisplay (module.kind, d);
    const DefinitionTint tint (module.kind, bypassed);
    const auto tilt = module.kind == kinds::tilt;
    const auto& side = layout.side;
    const auto c = side.getCentre();
    const auto [ax, ay, az] = std::tuple (values[0], values[1], values[2]);
    const auto [rx, ry, rz] = std::tuple (values[3], values[4], values[5]);

    // Skips the card when only bars need repainting.
    if (g.clipRegionIntersects (Rect (side.getX() - 5.0f, side.getY(), side.getWidth() + 10.0f, side.getHeight())
                                    .getSmallestIntegerContainer()))
    {
        auto centre = c;
        if (!tilt)
        {
            // Full acceleration moves the card 24 pixels sideways or 17 up or down; y is negated
            // because screen y grows downwards.
            const Point e = c + Point (24.0f * ax, -17.0f * ay);
            g.setColour (tint.at (0.7f));
            g.drawLine ({c, e}, 2.0f);
            juce::Path arc;
            // The arc starts at the top and grows clockwise for positive rz, up to 2 radians at
            // full value. Sorting the ends serves negative values too: -0.5 runs from -1 to 0. At
            // zero there is no arc.
            const auto from = std::min (0.0f, 2.0f * rz), to = std::max (0.0f, 2.0f * rz);
            if (to > from)
            {
                arc.addCentredArc (c.x, c.y, 54.0f, 54.0f, 0.0f, from, to, true);
                g.strokePath (arc, {2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded});
            }
            centre = e;
        }
        const auto p = tilt ? ay : rx;
        const auto q = tilt ? 0.0f : ry;
        const auto sigma = tilt ? 1.0f : 1.0f + 0.18f * az;
        const auto rho = tilt ? ax : rz;
        // The steps apply in the order written, so scaling and shearing act around the card's own
        // centre and the move to its place must stay last. The tilt card is laid on its side
        // first. A full p squeezes the height to 0.78, a full q the width to 0.84, and a full rho
        // turns the card by 0.78 radians, about 45 degrees.
        const auto transform =
            (tilt ? juce::AffineTransform::rotation (juce::MathConstants<float>::halfPi) : juce::AffineTransform())
                .scaled (sigma * (1.0f - 0.16f * std::abs (q)), sigma * (1.0f - 0.22f * std::abs (p)))
                .sheared (0.14f * p, 0.12f * q)
                .rotated (0.78f * rho)
                .translated (centre);
        const auto k = tilt ? 0.9f - 0.1f * az : 1.0f;
        // The card is dimmed by mixing its colours towards the face fill. For the tilt kind the
        // third value adds to this: k runs from 1.0 at -1 down to 0.8 at 1.
        const auto amount = (float)tint.alpha / 255.0f * k;
        // Restores the transform when this block ends; without it the bars below would be drawn in
        // the card's coordinates.
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (transform);
        g.setColour (faceFill.interpolatedWith (juce::Colour (0xffaabcb8), amount));
        g.fillRoundedRectangle (-22.0f, -36.0f, 44.0f, 72.0f, 8.0f);
        g.setColour (faceFill.interpolatedWith (juce::Colour (0xff202a32), amount));
        g.fillRoundedRectangle (-20.3f, -34.3f, 40.6f, 68.6f, 6.4f);
    }

    for (int i = 0; i < rowCount (module.kind); ++i)
    {
        const auto row = valueRow (layout, i);
        const auto left = row.area.getX() + 19.0f;
        const auto width = std::max (0.0f, row.area.getWidth() - 19.0f);
        const auto y = row.top + (std::max (row.height, 0.0f) - 5.0f) / 2.0f;
        const auto middle = left + width / 2.0f;
        // The tested area covers the centre tick too, which reaches 2 pixels above and below the
        // bar.
        if (!g.clipRegionIntersects (Rect (left, y - 2.5f, width, 10.0f).getSmallestIntegerContainer()))
            continue;
        // Bars grow from the middle: at a width of 200 a value of -0.5 gives -50 and fills the 50
        // pixels left of centre. A zero value draws no fill but keeps its tick.
        const auto extent = width * values[(size_t)i] / 2.0f;
        if (extent != 0.0f && std::isfinite (extent))
        {
            g.setColour (tint.at (0.9f));
            g.fillRoundedRectangle (middle + std::min (0.0f, extent), y, std::abs (extent), 5.0f, 2.5f);
        }
        g.setColour (tint.at (0.55f));
        g.drawLine (middle, y - 2.0f, middle, y + 7.0f, 1.0f);
    }
}

// Takes no motion values, so the result holds until the module, the display or the drag and hover
// state changes; those last two affect only the bounce pad.
void paintMotionStillFace (juce::Graphics& g, const Module& module, juce::Rectangle<float> display, bool dragging,
                           bool hovered)
{
    if (module.kind == kinds::bouncePad)
        return paintBouncePadFace (g, dragging, hovered, module.bypassed, display);
    paintMotionFace (g, layoutSplitDisplay (module.kind, display), module);
}
} // namespace tessivane

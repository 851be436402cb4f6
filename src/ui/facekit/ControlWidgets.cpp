/*
 * Builds the outlines and paints the small parts of a module's face: option buttons, play and
 * sample buttons, toggles, icons, wave curves and screens. An option button starts as the shape
 * made from its layout bounds; the frame painter fills and outlines that shape and returns the
 * colour for the icon, which has to be drawn afterwards or the fill would cover it. The accent
 * frame hands back its content colour in the same way. Modules are only read here, and nothing is
 * kept between calls except icons built on first use and held in function-local statics.
 */
#include "ui/facekit/ControlWidgets.h"
#include "catalogue/Kinds.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlText.h"
#include "model/ModuleGeometry.h"
#include "model/SocketLookup.h"
#include "ui/facekit/ColourShades.h"
#include "ui/facekit/KeptStrokes.h"
#include "ui/velmor/MenuDrawable.h"
#include "ui/velmor/Palette.h"

#include <array>
#include <cmath>
#include <memory>
#include <mutex>

namespace tessivane
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
// References, not copies: a colour is read from the palette when something is painted, not while
// the program's statics are being set up.
const juce::Colour& panelBackground = ui::colours::background;
const juce::Colour& lightText = ui::colours::text;
const juce::Colour& mutedText = ui::colours::textSecondary;
const juce::Colour& dimText = ui::colours::textMuted;

constexpr float twoPi = juce::MathConstants<float>::twoPi;

juce::PathStrokeType roundStroke (float width)
{
    return {width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
}

// k is the position within one cycle, from 0 up to but not including 1. Shape 1 rises from -1 at k
// = 0 to 1 at k = 0.5 and falls back, shape 2 climbs from -1 towards 1, shape 3 is high until k
// reaches pulseWidth, and a shape without its own case is a sine.
float waveValue (int shape, float k, float pulseWidth)
{
    switch (shape)
    {
        case 1:
            return 1.0f - 4.0f * std::abs (k - 0.5f);
        case 2:
            return 2.0f * k - 1.0f;
        case 3:
            return k < pulseWidth ? 1.0f : -1.0f;
        default:
            return std::sin (twoPi * k);
    }
}

// Appends a point, joining it with steps at most 4 high, and drops the previous point when it lies on
// the straight line from the one before it (the outline stays the same).
struct ThinningPathWriter
{
    juce::Path& path;
    bool thin = true;
    std::vector<Point> points;

    void add (Point p)
    {
        if (!points.empty())
        {
            // A copy, because push can overwrite or reallocate the last point while the loop still
            // measures from it.
            const auto from = points.back();
            // A rise of 10 gives ceil (2.5) = 3 steps of about 3.33. A level move gives 0, raised
            // to 1 so that the end point itself is still pushed.
            const auto steps = std::max (1, (int)std::ceil (std::abs (p.y - from.y) / 4.0f));
            for (int s = 1; s <= steps; ++s)
                push (from + (p - from) * ((float)s / (float)steps));
            return;
        }
        push (p);
    }

    void push (Point p)
    {
        // Two points must be there before there is a line to test the new one against. Without
        // thinning, the steps made by add all stay in the outline.
        if (thin && points.size() >= 2)
        {
            const auto a = points[points.size() - 2];
            const auto b = points.back();
            // Zero when a, b and p lie on one line: (0, 0), (1, 1), (2, 2) gives 1 x 2 - 1 x 2 =
            // 0, so b can be replaced by p.
            const auto cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            // A path that turns back on itself is also in line, but its turning point is a peak
            // and has to stay. A repeated point gives 0 here and simply replaces its twin.
            const auto sameDirection = (b.x - a.x) * (p.x - b.x) + (b.y - a.y) * (p.y - b.y) >= 0.0f;
            if (std::abs (cross) < 1.0e-4f && sameDirection)
                points.back() = p;
            else
                points.push_back (p);
        }
        else
            points.push_back (p);
    }

    // Call once after the last add, since the path receives nothing before this. With no points it
    // is left untouched.
    void finish()
    {
        for (size_t i = 0; i < points.size(); ++i)
            i == 0 ? path.startNewSubPath (points[i]) : path.lineTo (points[i]);
    }
};

juce::Colour kindColour (const Module& module)
{
    return juce::Colour (definitionOf (module).colour);
}

// Options count from 0, so 3 means four buttons. optionButtonShape relies on this to find the
// button that closes the group and gets its rounded corners.
int lastOptionIndex (Kind kind)
{
    // The Comb Resonator's, Ring Modulator's and Envelope Follower's option switches offer two choices.
    if (kind == kinds::combResonator || kind == kinds::ringModulator || kind == kinds::envelopeFollower)
        return 1;
    return kind == kinds::arpeggiator ? 3 : 2;
}

bool isSelectedOption (const Module& module, int control, int option)
{
    // The parameter is a float: 1.4 selects option 1 and 1.6 selects option 2. A value that is not
    // finite selects none, and the clamp keeps the rounding within the range of an int.
    const auto value = module.parameters[(size_t)control];
    return std::isfinite (value) && juce::roundToInt (juce::jlimit (-1000.0f, 1000.0f, value)) == option;
}

// Frame, fill and outline of an option button; returns the icon colour.
juce::Colour paintOptionFrame (juce::Graphics& g, const Module& module, const juce::Path& shape, bool selected,
                               bool hovered, bool pressed)
{
    const auto colour = kindColour (module);
    // Bypass outranks the other states: it dims fill, outline and icon and suppresses the hover
    // and press effects. The uint8 casts choose the 0 to 255 overload of withAlpha, as the float
    // one expects 0 to 1.
    const auto bypassed = module.bypassed;
    if (selected)
        g.setColour (colour.withAlpha ((juce::uint8) (bypassed ? 0x14 : 0x4c)));
    else
        g.setColour (lightText.withAlpha ((juce::uint8) (hovered && !bypassed ? 0x14 : 0x06)));
    g.fillPath (shape);
    const auto outlineAlpha = bypassed ? 0x33 : selected ? 0xf2 : 0x66;
    g.setColour ((selected ? colour : mutedText).withAlpha ((juce::uint8)outlineAlpha));
    strokeKept (g, shape, juce::PathStrokeType (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    if (pressed && !bypassed)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x1f));
        g.fillPath (shape);
    }
    const auto icon = selected ? lightenedChannels (colour, 20.0f / 23.0f) : lightText;
    return icon.withAlpha ((juce::uint8) (bypassed ? 0x4c : 0xff));
}

// The head is a second sub-path through the tip, with barbs at 45 degrees. From (0, 0) to (10, 0)
// with head 4 they start at (6, 4) and (6, -4).
juce::Path arrowPath (Point from, Point to, float head)
{
    juce::Path path;
    path.startNewSubPath (from);
    path.lineTo (to);
    // The lower bound avoids a division by zero when both ends coincide; the direction is then
    // zero and the arrow shrinks to a point.
    const auto direction = (to - from) / std::max (1.0e-3f, from.getDistanceFrom (to));
    const Point normal{-direction.y, direction.x};
    const auto back = to - direction * head;
    path.startNewSubPath (back + normal * head);
    path.lineTo (to);
    path.lineTo (back - normal * head);
    return path;
}

juce::Path optionIcon (const Module& module, int control, int option, Point c)
{
    juce::Path path;
    // Each case draws one kind's own option icons; any other option button shows direction arrows.
    switch (module.kind)
    {
        case kinds::random:
        {
            // One row per option: seven offsets from the centre line, 5 apart, running from 15
            // left of the centre to 15 right of it. Positive offsets lie below the centre, as y
            // grows downwards.
            static constexpr float levels[3][7] = {
                {-3, -3, 7, 7, -7, -7, 2}, {5, 1, 3, -2, -5, -1, -4}, {7, 7, -7, -7, 7, 7, -7}};
            const auto& row = levels[juce::jlimit (0, 2, option)];
            path.startNewSubPath (c.x - 15.0f, c.y + row[0]);
            for (int i = 1; i < 7; ++i)
            {
                const auto x = c.x - 15.0f + 5.0f * (float)i;
                // Options 0 and 2 hold the previous level up to the new x and then jump, which
                // gives a staircase; option 1 joins the levels with slopes.
                if (option != 1)
                    path.lineTo (x, c.y + row[i - 1]);
                path.lineTo (x, c.y + row[i]);
            }
            return path;
        }
        case kinds::ringModulator:
            // Option 0 shows one sine cycle, any other a triangle. At scale 0.42 the 16 high box
            // gives a swing of 6.72 to either side of the centre.
            makeWaveShapePath (path, option == 0 ? 0 : 1, 1, c - Point (14.0f, 8.0f), {28.0f, 16.0f}, 0.5f, 0.0f, 1.0f,
                               0.42f, 0.0f, 1.0f);
            return path;
        case kinds::combResonator:
            path.startNewSubPath (c.x - 7.0f, c.y);
            path.lineTo (c.x + 7.0f, c.y);
            // Both options share the horizontal bar; the upright turns option 0 into a plus and
            // leaves the other a minus.
            if (option == 0)
            {
                path.startNewSubPath (c.x, c.y - 7.0f);
                path.lineTo (c.x, c.y + 7.0f);
            }
            return path;
        case kinds::envelopeFollower:
            path.startNewSubPath (c.x - 12.0f, c.y + 6.0f);
            if (option == 0)
            {
                path.lineTo (c.x - 5.0f, c.y + 6.0f);
                path.lineTo (c.x, c.y - 8.0f);
                path.lineTo (c.x + 5.0f, c.y + 6.0f);
                path.lineTo (c.x + 12.0f, c.y + 6.0f);
            }
            else
            {
                path.cubicTo (c.x - 8.0f, c.y + 6.0f, c.x - 8.0f, c.y - 6.0f, c.x - 4.0f, c.y - 6.0f);
                path.cubicTo (c.x, c.y - 6.0f, c.x, c.y + 6.0f, c.x + 4.0f, c.y + 6.0f);
                path.cubicTo (c.x + 8.0f, c.y + 6.0f, c.x + 8.0f, c.y - 6.0f, c.x + 12.0f, c.y - 6.0f);
            }
            return path;
        case kinds::arpeggiator:
            if (option == 0)
                return arrowPath ({c.x, c.y + 8.0f}, {c.x, c.y - 8.0f}, 4.0f);
            if (option == 2)
                return arrowPath ({c.x, c.y - 8.0f}, {c.x, c.y + 8.0f}, 4.0f);
            if (option == 1)
            {
                path = arrowPath ({c.x - 6.0f, c.y + 8.0f}, {c.x - 6.0f, c.y - 8.0f}, 4.0f);
                path.addPath (arrowPath ({c.x + 6.0f, c.y - 8.0f}, {c.x + 6.0f, c.y + 8.0f}, 4.0f));
                return path;
            }
            // Option 3 and anything beyond: two curves that cross in the middle, each with a small
            // arrow head laid on its right end.
            path.startNewSubPath (c.x - 11.0f, c.y - 6.0f);
            path.cubicTo (c.x - 2.0f, c.y - 6.0f, c.x + 2.0f, c.y + 6.0f, c.x + 11.0f, c.y + 6.0f);
            path.addPath (arrowPath ({c.x + 8.0f, c.y + 6.0f}, {c.x + 11.0f, c.y + 6.0f}, 3.0f));
            path.startNewSubPath (c.x - 11.0f, c.y + 6.0f);
            path.cubicTo (c.x - 2.0f, c.y + 6.0f, c.x + 2.0f, c.y - 6.0f, c.x + 11.0f, c.y - 6.0f);
            path.addPath (arrowPath ({c.x + 8.0f, c.y - 6.0f}, {c.x + 11.0f, c.y - 6.0f}, 3.0f));
            return path;
        default:
            // These arrows depend on the option alone: right, left, and for the rest a rising
            // diagonal.
            juce::ignoreUnused (control);
            if (option == 0)
                return arrowPath ({c.x - 10.0f, c.y}, {c.x + 10.0f, c.y}, 4.0f);
            if (option == 1)
                return arrowPath ({c.x + 10.0f, c.y}, {c.x - 10.0f, c.y}, 4.0f);
            return arrowPath ({c.x - 10.0f, c.y + 5.0f}, {c.x + 10.0f, c.y - 5.0f}, 4.0f);
    }
}

// Two rounded links on a 512 square, turned to run from lower left to upper right; apart, they are
// pulled away from each other along that diagonal.
juce::Path chainLinks (bool linked)
{
    juce::Path links;
    // Joined, the links span 46 to 282 and 230 to 466 and so overlap by 52. Apart, they span 2 to
    // 238 and 274 to 510, which leaves a gap of 36 inside the square.
    const auto shift = linked ? 0.0f : 44.0f;
    for (const auto side : {-1.0f, 1.0f})
    {
        juce::Path link;
        const auto centreX = 256.0f + side * (92.0f + shift);
        link.addRoundedRectangle (centreX - 118.0f, 196.0f, 236.0f, 120.0f, 60.0f);
        link.addRoundedRectangle (centreX - 82.0f, 232.0f, 164.0f, 48.0f, 24.0f);
        // Even-odd filling makes the inner rectangle a hole; with non-zero winding the link would
        // be a solid bar.
        link.setUsingNonZeroWinding (false);
        links.addPath (link);
    }
    // The combined path is the one that gets filled, so it needs the even-odd rule as well. Where
    // the two bands of a joined pair cross, the rule leaves the spot empty.
    links.setUsingNonZeroWinding (false);
    links.applyTransform (juce::AffineTransform::rotation (-juce::MathConstants<float>::pi / 4.0f, 256.0f, 256.0f));
    return links;
}
} // namespace

juce::Colour eqBandColour (int band) noexcept
{
    static constexpr std::array<juce::uint32, 4> colours{0xff90d1bd, 0xffb0bde7, 0xffe6bd91, 0xffdc9cb8};
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // band -1 gives 3 and band 5 gives 1.
    return juce::Colour (colours[(size_t)(((band % 4) + 4) % 4)]);
}

void makeWaveShapePath (juce::Path& out, int shape, int cycles, Point origin, Point size, float pulseWidth, float phase,
                        float amplitude, float scale, float offset, float density)
{
    out.clear();
    // Two samples per unit of width at full density, and at least 128: a width of 28 asks for 56
    // and gets 128, a width of 200 gets 400. Density above 1 adds nothing.
    const auto samples = std::max (128, juce::roundToInt (std::min (density, 1.0f) * 2.0f * std::max (0.0f, size.x)));
    // Only the straight runs of the pulse, and of the triangle and saw while nothing clips, are thinned.
    const auto straight =
        shape == 3 || ((shape == 1 || shape == 2) && std::abs (amplitude) + std::abs (offset) <= 1.0f);
    ThinningPathWriter writer{out, straight, {}};
    writer.points.reserve ((size_t)samples + 1);
    // The end is included, so the curve reaches the right edge of the box.
    for (int i = 0; i <= samples; ++i)
    {
        const auto u = phase + (float)i * (float)cycles / (float)samples;
        // Keeps only the position within the cycle, also for a negative phase: 1.25 gives 0.25 and
        // -0.25 gives 0.75.
        const auto k = u - std::floor (u);
        const auto v = juce::jlimit (-1.0f, 1.0f, waveValue (shape, k, pulseWidth) * amplitude + offset);
        // The value is subtracted because y grows downwards. At scale 0.5 a value of 1 touches the
        // top of the box and -1 the bottom.
        writer.add ({origin.x + size.x * (float)i / (float)samples, origin.y + size.y / 2.0f - v * size.y * scale});
    }
    writer.finish();
}

// The half-unit insets pull the outline inside the layout bounds, and rounded corners go only to
// the outer ends of a group, so neighbouring buttons read as one block.
juce::Path optionButtonShape (const Module& module, int control, int option, bool loopMode)
{
    const auto r = controlOptionBounds (module.kind, control, option, loopMode ? 0 : moduleInputCount (module));
    auto left = r.getX(), right = r.getRight(), top = r.getY(), bottom = r.getBottom();
    bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
    const auto last = lastOptionIndex (module.kind);
    // The Sequential Switch's options join into one strip, as a loop's two do.
    if (loopMode || module.kind == kinds::sequentialSwitch)
    {
        const auto first = option == 0;
        const auto final = loopMode ? option == 1 : option == last;
        top += 0.5f;
        bottom -= 0.5f;
        // In loop mode the inner edges keep their full extent so that the two halves meet; the
        // switch's buttons are inset on both sides.
        if (first || !loopMode)
            left += 0.5f;
        if (final || !loopMode)
            right -= 0.5f;
        topLeft = bottomLeft = first;
        topRight = bottomRight = final;
    }
    else
    {
        // Here the options form a column: the first is rounded at the top, the last at the bottom,
        // and those between have square corners and full height.
        left += 0.5f;
        right -= 0.5f;
        if (option == 0)
            top += 0.5f;
        if (option == last)
            bottom -= 0.5f;
        topLeft = topRight = option == 0;
        bottomLeft = bottomRight = option == last;
    }
    juce::Path shape;
    shape.addRoundedRectangle (left, top, std::max (0.0f, right - left), std::max (0.0f, bottom - top), 6.0f, 6.0f,
                               topLeft, topRight, bottomLeft, bottomRight);
    return shape;
}

void paintLoopModeOption (juce::Graphics& g, const Module& module, int option, bool hovered, bool pressed)
{
    const auto shape = optionButtonShape (module, 2, option, true);
    const auto colour = paintOptionFrame (g, module, shape, isSelectedOption (module, 2, option), hovered, pressed);
    const auto bounds = shape.getBounds();
    const auto r = controlOptionBounds (module.kind, 2, option, 0);
    // The icon's height comes from the layout bounds and its x from the inset shape, so it is
    // centred on what is visible. The label below uses the same pair.
    const Point c{bounds.getCentreX(), r.getY() + 0.5f + 12.0f};
    juce::Path icon;
    if (option == 1)
    {
        // Left lobe, then right lobe, both starting and ending at the centre. The control points
        // mirror each other through the centre, so the line crosses there without a kink.
        icon.startNewSubPath (c);
        icon.cubicTo (c.x - 5.0f, c.y - 8.0f, c.x - 11.0f, c.y - 5.0f, c.x - 11.0f, c.y);
        icon.cubicTo (c.x - 11.0f, c.y + 5.0f, c.x - 5.0f, c.y + 8.0f, c.x, c.y);
        icon.cubicTo (c.x + 5.0f, c.y - 8.0f, c.x + 11.0f, c.y - 5.0f, c.x + 11.0f, c.y);
        icon.cubicTo (c.x + 11.0f, c.y + 5.0f, c.x + 5.0f, c.y + 8.0f, c.x, c.y);
    }
    else
    {
        icon.startNewSubPath (c.x - 9.0f, c.y);
        icon.lineTo (c.x + 4.0f, c.y);
        icon.startNewSubPath (c.x, c.y - 4.0f);
        icon.lineTo (c.x + 4.0f, c.y);
        icon.lineTo (c.x, c.y + 4.0f);
        icon.startNewSubPath (c.x + 9.0f, c.y - 5.5f);
        icon.lineTo (c.x + 9.0f, c.y + 5.5f);
    }
    g.setColour (colour);
    strokeKept (g, icon, roundStroke (1.8f));
    g.setFont (juce::Font (14.0f));
    g.drawFittedText (option == 1 ? "Loop" : "Once",
                      Rect (bounds.getX(), r.getY() + 22.5f, bounds.getWidth(), 16.0f).toNearestInt(),
                      juce::Justification::centred, 1, 0.75f);
}

void paintOptionButton (juce::Graphics& g, const Module& module, int control, int option, bool hovered, bool pressed)
{
    const auto shape = optionButtonShape (module, control, option, false);
    const auto colour =
        paintOptionFrame (g, module, shape, isSelectedOption (module, control, option), hovered, pressed);
    g.setColour (colour);
    strokeKept (g, optionIcon (module, control, option, shape.getBounds().getCentre()), roundStroke (1.8f));
}

// Returns the colour for the text or glyph to be drawn on top. A disabled button ignores both on
// and hovered.
juce::Colour paintAccentButtonFrame (juce::Graphics& g, juce::Colour accent, bool enabled, bool on, bool hovered,
                                     Rect area)
{
    const auto x = enabled ? accent : dimText;
    // How far the fill moves from the base tint to the accent: off 0.23, off and hovered 0.32, on
    // 0.9, on and hovered 0.99.
    const auto fill = enabled ? std::min (1.0f, (on ? 0.9f : 0.23f) + (hovered ? 0.09f : 0.0f)) : 0.12f;
    const auto outline = enabled ? (hovered ? 1.0f : 0.72f) : 0.45f;
    const auto c0 = panelBackground.interpolatedWith (x, 0.05f);
    g.setColour (c0.interpolatedWith (x, fill));
    g.fillRoundedRectangle (area, 6.0f);
    g.setColour (c0.interpolatedWith (x, outline));
    drawRoundedRectangleKept (g,
                              {area.getX() + 0.5f, area.getY() + 0.5f, std::max (0.0f, area.getWidth() - 1.0f),
                               std::max (0.0f, area.getHeight() - 1.0f)},
                              6.0f, 1.0f);
    if (!enabled)
        return dimText;
    // An on button is filled almost entirely with the accent, so its content takes the dark panel
    // colour to stand out.
    return on ? panelBackground : accent;
}

void paintIconFrame (juce::Graphics& g, bool highlighted, Rect area)
{
    g.setColour (juce::Colour (0xd1111216));
    g.fillRoundedRectangle (area, 4.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (highlighted ? 0x94 : 0x3d)));
    drawRoundedRectangleKept (g, area.reduced (0.5f), 4.0f, 1.0f);
}

void paintGlyphToggle (juce::Graphics& g, juce::Colour colour, bool on, bool lightened, bool faded, bool envelopeGlyph,
                       Point topLeft)
{
    const auto origin = topLeft + Point (1.0f, 1.0f);
    const Rect box{origin.x, origin.y, 14.0f, 14.0f};
    // Fading affects the on state alone; the off colours are fixed and do not depend on the colour
    // passed in.
    auto fill = on ? colour.withAlpha ((juce::uint8) (faded ? 0x9e : 0xe0)) : juce::Colour (0xff151a20);
    // Alpha survives the lightening, so a faded fill stays faded.
    if (lightened)
        fill = lightenedChannels (fill, 10.0f / 11.0f);
    g.setColour (fill);
    g.fillRoundedRectangle (box, 6.0f);
    if (on)
    {
        g.setColour (lightenedChannels (colour, 0.8f));
        drawRoundedRectangleKept (g, box, 6.0f, 1.4f);
    }
    else
    {
        g.setColour (juce::Colour (0xff3b444e));
        drawRoundedRectangleKept (g, box, 6.0f, 1.0f);
    }
    const auto glyph = on ? juce::Colour (0xff071014) : juce::Colour (0xffa5afb9);
    if (envelopeGlyph)
    {
        juce::Path envelope;
        envelope.startNewSubPath (origin + Point (3.0f, 11.0f));
        envelope.lineTo (origin + Point (4.84f, 3.0f));
        envelope.lineTo (origin + Point (7.0f, 7.0f));
        envelope.lineTo (origin + Point (8.76f, 7.0f));
        envelope.lineTo (origin + Point (11.0f, 11.0f));
        g.setColour (glyph);
        strokeKept (g, envelope,
                    juce::PathStrokeType (1.3f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
    else
        paintNoteIcon (g, glyph, {origin.x + 1.5556f, origin.y + 1.5556f, 10.8889f, 10.8889f});
}

void paintChainIcon (juce::Graphics& g, bool linked, Point topLeft)
{
    if (g.isClipEmpty())
        return;
    static const auto joined = chainLinks (true);
    static const auto apart = chainLinks (false);
    const auto& path = linked ? joined : apart;
    // Each variant is scaled by its own longer side to 16, so the separated pair fills the same
    // space with thinner links. Moving the centre to the origin before scaling keeps the icon
    // centred.
    const auto bounds = path.getBounds();
    const auto scale = 16.0f / std::max (bounds.getWidth(), bounds.getHeight());
    const auto centre = topLeft + Point (8.0f, 8.0f);
    g.fillPath (
        path, juce::AffineTransform::translation (-bounds.getCentre()).scaled (scale).translated (centre.x, centre.y));
}

// The returned drawable belongs to a static array here, so the caller must not delete it. Kinds
// without operation icons, and controls other than the first, give null.
const ui::MenuDrawable* operationIcon (Kind kind, int control, int operation)
{
    if (control != 0)
        return nullptr;
    // Out-of-range operations show the nearest icon: -1 counts as 0, and 9 becomes 6 for the
    // comparator or 5 for the maths module.
    const auto index = std::max (0, operation);
    if (kind == kinds::logicComparator)
    {
        static const auto icons = []
        {
            std::array<std::unique_ptr<ui::MenuDrawable>, 7> made;
            for (unsigned i = 0; i < made.size(); ++i)
                made[i] = ui::createMenuDrawable (34 + i);
            return made;
        }();
        return icons[(size_t)std::min (index, 6)].get();
    }
    if (kind == kinds::signalMath)
    {
        static const auto icons = []
        {
            std::array<std::unique_ptr<ui::MenuDrawable>, 6> made;
            for (unsigned i = 0; i < made.size(); ++i)
                made[i] = ui::createMenuDrawable (28 + i);
            return made;
        }();
        return icons[(size_t)std::min (index, 5)].get();
    }
    return nullptr;
}

void paintNoteIcon (juce::Graphics& g, juce::Colour colour, Rect r)
{
    const auto w = r.getWidth(), h = r.getHeight();
    juce::Path note;
    juce::Path head;
    // Built in a box at the origin, in fractions of its size; the finished note is moved into r at
    // the end. The ellipse is centred on (0.34 w, 0.74 h), the same point it is turned about.
    head.addEllipse (0.34f * w - 0.135f * w, 0.74f * h - 0.17f * h, 0.27f * w, 0.34f * h);
    // Turned about its centre by the rotation whose cosine is 0.682221 and sine -0.731146.
    head.applyTransform (juce::AffineTransform::rotation (std::atan2 (-0.731146f, 0.682221f), 0.34f * w, 0.74f * h));
    note.addPath (head);
    const auto stemWidth = 0.058f * w;
    note.addRoundedRectangle (0.462f * w, 0.05f * h, stemWidth, 0.71f * h, 0.36f * stemWidth);
    note.startNewSubPath (0.5f * w, 0.07f * h);
    note.cubicTo (0.69f * w, 0.1f * h, 0.83f * w, 0.17f * h, 0.74f * w, 0.41f * h);
    note.cubicTo (0.69f * w, 0.33f * h, 0.59f * w, 0.27f * h, 0.5f * w, 0.24f * h);
    note.closeSubPath();
    // Measured after head, stem and flag are joined, so that the whole note is centred
    // horizontally, with a 0.55 shift to the right. Vertically it keeps its own offsets from the
    // top of r.
    const auto bounds = note.getBounds();
    note.applyTransform (
        juce::AffineTransform::translation (r.getX() + w / 2.0f + 0.55f - bounds.getCentreX(), r.getY()));
    // A faint shadow 0.7 lower goes first, so the note covers all but its lower rim.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x1c));
    g.fillPath (note, juce::AffineTransform::translation (0.0f, 0.7f));
    g.setColour (colour);
    g.fillPath (note);
}

const juce::Path& makeFolderIconPath()
{
    // A function-local static is made once, also when two threads arrive together.
    static const juce::Path folder = []
    {
        juce::Path outline;
        outline.startNewSubPath (0.0f, 0.0f);
        outline.lineTo (10.0f, 0.0f);
        outline.lineTo (14.5f, 5.5f);
        outline.lineTo (24.0f, 5.5f);
        outline.lineTo (24.0f, 18.0f);
        outline.lineTo (0.0f, 18.0f);
        outline.closeSubPath();
        return outline.createPathWithRoundedCorners (4.0f);
    }();
    return folder;
}

// Paints from the back forwards: the gradient, a dark edge, then a faint light line just inside
// it. That inner line has a corner radius smaller by 1, held at 0 for square screens.
void fillInstrumentScreen (juce::Graphics& g, Rect r, float cornerSize)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff39443e), r.getCentreX(), r.getY(),
                                             juce::Colour (0xff29332f), r.getCentreX(), r.getBottom(), false));
    g.fillRoundedRectangle (r, cornerSize);
    g.setColour (juce::Colour (0xcc1f2a25));
    drawRoundedRectangleKept (
        g,
        {r.getX() + 0.5f, r.getY() + 0.5f, std::max (0.0f, r.getWidth() - 1.0f), std::max (0.0f, r.getHeight() - 1.0f)},
        cornerSize, 1.0f);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x12));
    drawRoundedRectangleKept (g, r.reduced (1.5f), std::max (0.0f, cornerSize - 1.0f), 0.8f);
}

// A sample player with neither loaded data nor a path gets no button; other kinds always go on to
// the clip test.
void paintSampleButton (juce::Graphics& g, const Module& module, Point pointer)
{
    if (module.kind == kinds::samplePlayer && module.sampleData == nullptr && module.samplePath.isEmpty())
        return;
    const auto b = sampleButtonBounds (displayBoundsForKind (module.kind, 2, 4));
    if (!g.clipRegionIntersects (b.getSmallestIntegerContainer()))
        return;
    const auto bypassed = module.bypassed;
    const auto content = lightText.withAlpha ((juce::uint8) (bypassed ? 0x4c : 0xff));
    g.setColour (lightText.withAlpha ((juce::uint8) (bypassed ? 0x06 : 0x0e)));
    g.fillRoundedRectangle (b, 5.0f);
    g.setColour (bypassed ? mutedText.withAlpha ((juce::uint8)0x33)
                          : juce::Colour (definitionOf (module).colour).withAlpha ((juce::uint8)0x80));
    drawRoundedRectangleKept (g, b, 5.0f, 1.0f);

    const auto& folder = makeFolderIconPath();
    const auto bounds = folder.getBounds();
    // The smaller ratio keeps the folder's proportions within 16 by 12; an outline of 24 by 18
    // gives two thirds either way.
    const auto scale = std::min (16.0f / bounds.getWidth(), 12.0f / bounds.getHeight());
    g.setColour (content);
    // The transform is applied to the path before stroking, so the line stays 1.4 wide whatever
    // the scale.
    g.strokePath (folder, roundStroke (1.4f),
                  juce::AffineTransform::translation (-bounds.getCentre())
                      .scaled (scale)
                      .translated (b.getX() + 16.0f, b.getY() + 13.5f));
    g.setFont (juce::Font (15.4f));
    g.drawFittedText ("Load...",
                      Rect (b.getX() + 27.0f, b.getY(), std::max (b.getWidth() - 27.0f, 0.0f), 27.0f).toNearestInt(),
                      juce::Justification::centred, 1, 0.75f);
    // Only the top 27 units react, the strip that holds icon and label, although the highlight
    // covers the whole button. Right and lower limits are exclusive, and the highlight is painted
    // last, over the label.
    if (!bypassed && pointer.x >= b.getX() && pointer.x < b.getRight() && pointer.y >= b.getY() &&
        pointer.y < b.getY() + 27.0f)
    {
        g.setColour (lightText.withAlpha ((juce::uint8)0x17));
        g.fillRoundedRectangle (b, 5.0f);
    }
}

void paintPlayButton (juce::Graphics& g, juce::Colour accent, bool enabled, bool playing, Rect area, Point pointer)
{
    if (!g.clipRegionIntersects (area.getSmallestIntegerContainer()))
        return;
    const auto hovered = pointer.x >= area.getX() && pointer.x < area.getRight() && pointer.y >= area.getY() &&
                         pointer.y < area.getBottom();
    const auto content = paintAccentButtonFrame (g, accent, enabled, playing, hovered, area);
    // With 12 of padding at each side, the glyph takes up to 17 and the label the rest: a width of
    // 80 gives 17 and 39, a width of 30 gives 6 and 0. The label's width cannot go negative.
    const auto glyphWidth = std::min (std::max (area.getWidth() - 24.0f, 0.0f), 17.0f);
    const auto h = std::max (area.getHeight(), 0.0f);
    const Point centre{area.getX() + 12.0f + glyphWidth / 2.0f, area.getY() + h / 2.0f};
    g.setColour (content);
    if (playing)
        g.fillRoundedRectangle (centre.x - 5.5f, centre.y - 5.5f, 11.0f, 11.0f, 1.5f);
    else
    {
        juce::Path triangle;
        triangle.addTriangle (centre.x - 4.0f, centre.y - 6.0f, centre.x - 4.0f, centre.y + 6.0f, centre.x + 6.0f,
                              centre.y);
        g.fillPath (triangle);
    }
    // On a button lower than 16.1 the text box keeps its height and spills evenly over both edges:
    // a height of 12 starts it 2.05 above the button.
    const auto textHeight = std::max (16.1f, h);
    g.setFont (juce::Font (16.1f, juce::Font::bold));
    g.drawFittedText (playing ? "Stop" : "Play",
                      Rect (area.getX() + 12.0f + glyphWidth, area.getY() + (h - textHeight) / 2.0f,
                            std::max (area.getWidth() - 24.0f, 0.0f) - glyphWidth, textHeight)
                          .toNearestInt(),
                      juce::Justification::centred, 1, 0.75f);
}
} // namespace tessivane

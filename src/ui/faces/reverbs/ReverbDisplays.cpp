// The reverbs' pictures of their settings: the room as a cut-away box with a source, a listener and
// two reflections over a strip of its dimensions; the hall's tail as a mirrored, gently modulated
// envelope after the pre-delay; the spring tank's coils between their mounts, wobbling while the
// engine reports them excited (their coil and outlines cached per module).

#include "ui/faces/reverbs/ReverbDisplays.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"

#include "base/CompactNumber.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
// springCount holds to this limit, and paintSprings indexes its cached outlines by spring, so
// those arrays need at least this many entries. springReverbLiveAreas repeats the limit as a
// literal 6.
constexpr int maximumSprings = 6;

//==============================================================================
struct Room
{
    float width, depth, height;
};

// Shape is the ratio of width to depth and size the side of a square with the same floor area.
// Size 10 with shape 4 gives a ratio of 2, so 20 by 5 metres, still 100 square metres. A shape of
// zero or less gives no width and no depth instead of a division by zero.
Room roomOf (const Module& module) noexcept
{
    namespace p = positions::room_reverb::parameter;
    const auto size = module.parameters[p::size];
    const auto ratio = std::sqrt (std::max (module.parameters[p::shape], 0.0f));
    return {size * ratio, ratio > 0.0f ? size / ratio : 0.0f, module.parameters[p::height]};
}

// A share that is 0 where the divisor is not positive.
float perMetre (float span, float metres) noexcept
{
    return metres > 0.0f ? span / metres : 0.0f;
}

struct RoomLayout
{
    float stripHeight, stripTop, left, drawWidth, top, drawHeight;
};

// Cuts the strip for the dimensions off the bottom, then leaves margins of 12 at the sides and 6
// above and below the drawing. An area 200 high keeps 200 - 30 - 12 = 158 for the room. The limits
// at 0 keep a tiny area from giving negative sizes.
RoomLayout roomLayout (Rect area) noexcept
{
    const auto strip = std::min (area.getHeight(), 30.0f);
    return {strip,
            area.getBottom() - strip,
            area.getX() + 12.0f,
            std::max (area.getWidth() - 24.0f, 0.0f),
            area.getY() + 6.0f,
            std::max (area.getHeight() - strip - 12.0f, 0.0f)};
}

// Units per metre. The two sums are the projected room's full width and height, using the same
// factors as P in paintRoom, so both places must change together. A room 10 by 10 by 3 metres
// spans 15.7 by 9.71; in 300 by 158 units the height decides, with 158 / 9.71 = 16.3. The cap of
// 19 keeps small rooms looking small, and an extent that is not positive gives scale 0, which
// draws the room as a point.
float roomScale (const Room& room, const RoomLayout& layout) noexcept
{
    return std::min ({19.0f, perMetre (layout.drawWidth, room.width + 0.57f * room.depth),
                      perMetre (layout.drawHeight, 0.22f * room.width + 0.43f * room.depth + 1.07f * room.height)});
}

void paintRoom (juce::Graphics& g, const Module& module, Rect area)
{
    const auto colour = accentOf (kinds::roomReverb);
    const auto room = roomOf (module);
    const auto layout = roomLayout (area);
    const auto cx = layout.left + layout.drawWidth / 2.0f, cy = layout.top + layout.drawHeight / 2.0f;

    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff15272b), 0.0f, layout.top + layout.drawHeight,
                                             juce::Colour (0xff111a22), 0.0f, layout.top, false));
    // The 2 units added above and below undo the inset that paintRoomReverbKindDisplay applies, so
    // the background covers the display's full height.
    g.fillRoundedRectangle (area.getX(), area.getY() - 2.0f, area.getWidth(), area.getHeight() + 4.0f, 4.0f);
    g.setColour (withAlphaByte (colour, 0x1f));
    for (auto px = layout.left + 5.0f; px < layout.left + layout.drawWidth; px += 12.0f)
        for (auto py = layout.top + 5.0f; py < layout.top + layout.drawHeight; py += 12.0f)
            g.fillRect (px, py, 1.1f, 1.1f);

    const auto W = room.width, D = room.depth, H = room.height;
    const auto s = roomScale (room, layout);
    // The origin is where the room's far floor corner lands. Relative to it the picture runs from
    // -0.57 D to W across and from -1.07 H to 0.22 W + 0.43 D down; subtracting the middle of each
    // range centres the room in the drawing area.
    const Point origin (cx - s * (W - 0.57f * D) / 2.0f, cy - s * (0.22f * W + 0.43f * D - 1.07f * H) / 2.0f);
    // Projects metres to the display: x runs right and slightly down, y runs left and down, z
    // straight up. The corner (W, D) is therefore nearest the viewer.
    const auto P = [&] (float x, float y, float z)
    { return origin + Point (x - 0.57f * y, 0.22f * x + 0.43f * y - 1.07f * z) * s; };

    // Just the two far walls and the floor are filled, which leaves the near sides open to look
    // into. The fills come before the grid and edges, which would otherwise be covered.
    fillShadedQuad (g, juce::Colour (0xff285055), juce::Colour (0xff193136), P (0, 0, 0), P (0, D, 0), P (0, D, H),
                    P (0, 0, H));
    fillShadedQuad (g, juce::Colour (0xff326168), juce::Colour (0xff1b373e), P (0, 0, 0), P (W, 0, 0), P (W, 0, H),
                    P (0, 0, H));
    fillShadedQuad (g, juce::Colour (0xff243f45), juce::Colour (0xff2a4f4b), P (0, 0, 0), P (0, D, 0), P (W, D, 0),
                    P (W, 0, 0));

    const auto line = [&g] (Point a, Point b, float width) { g.drawLine ({a, b}, width); };
    g.setColour (withAlphaByte (colour, 0x30));
    // Five lines divide width and depth into sixths, each carried across the floor and up the wall
    // it meets. The loop after this one divides the walls' height into thirds.
    for (int i = 1; i <= 5; ++i)
    {
        const auto f = (float)i / 6.0f;
        line (P (f * W, 0, 0), P (f * W, D, 0), 1.0f);
        line (P (0, f * D, 0), P (W, f * D, 0), 1.0f);
        line (P (f * W, 0, 0), P (f * W, 0, H), 1.0f);
        line (P (0, f * D, 0), P (0, f * D, H), 1.0f);
    }
    for (const auto z : {H / 3.0f, 2.0f * H / 3.0f})
    {
        line (P (0, D, z), P (0, 0, z), 1.0f);
        line (P (0, 0, z), P (W, 0, z), 1.0f);
    }

    g.setColour (withAlphaByte (colour, 0x99));
    line (P (0, 0, 0), P (0, 0, H), 1.0f);
    line (P (0, D, 0), P (0, D, H), 1.0f);
    line (P (W, 0, 0), P (W, 0, H), 1.0f);
    line (P (0, 0, H), P (0, D, H), 1.5f);
    line (P (0, 0, H), P (W, 0, H), 1.5f);
    line (P (0, 0, 0), P (0, D, 0), 1.0f);
    line (P (0, 0, 0), P (W, 0, 0), 1.0f);
    line (P (W, D, 0), P (0, D, 0), 1.5f);
    line (P (W, D, 0), P (W, 0, 0), 1.5f);
    // The three edges that meet at the near top corner belong to the sides left open, so they are
    // drawn faintest.
    g.setColour (withAlphaByte (colour, 0x38));
    line (P (W, D, 0), P (W, D, H), 1.0f);
    line (P (W, D, H), P (0, D, H), 1.0f);
    line (P (W, D, H), P (W, 0, H), 1.0f);

    // Both positions are shares of the room's dimensions, so they keep their places as its
    // proportions change.
    const auto source = P (0.49f * W, 0.305f * D, 0.44f * H);
    const auto listener = P (0.5f * W, 0.665f * D, 0.515f * H);
    const auto reflection = [&] (Point bounce, int alpha)
    {
        g.setColour (withAlphaByte (colour, alpha));
        line (source, bounce, 1.55f);
        line (bounce, listener, 1.55f);
        g.fillEllipse (Rect (4.0f, 4.0f).withCentre (bounce));
    };
    // The bounce points are true mirror reflections worked out from the source and listener
    // shares. On the wall at x = 0 the path divides at 0.49 / (0.49 + 0.5) = 0.495, so y is 0.305
    // + 0.495 * 0.36 = 0.483. On the wall at y = 0 it divides at 0.305 / 0.97 = 0.314, giving x
    // 0.493. Moving the source or the listener means working these out again.
    reflection (P (0, 0.483f * D, 0.477f * H), 0xa6);
    reflection (P (0.493f * W, 0, 0.464f * H), 0x7a);
    g.setColour (colour);
    g.fillEllipse (Rect (7.0f, 7.0f).withCentre (source));
    g.drawEllipse (Rect (9.0f, 9.0f).withCentre (listener), 1.6f);

    g.setColour (withAlphaByte (colour, 0x2e));
    line ({layout.left, layout.stripTop}, {layout.left + layout.drawWidth, layout.stripTop}, 1.0f);
    const auto column = layout.drawWidth / 3.0f;
    // Each third of the strip loses 8 units at both sides; the label takes up to 52 of the rest
    // and the value what remains. A drawing width of 300 gives columns of 100, text of 84 and 32
    // for the value.
    const auto textWidth = std::max (std::max (column, 0.0f) - 16.0f, 0.0f);
    const auto labelWidth = std::min (textWidth, 52.0f);
    const auto boxHeight = std::max (layout.stripHeight - 2.0f, 0.0f);
    const char* labels[] = {"WIDTH", "DEPTH", "HEIGHT"};
    const float metres[] = {W, D, H};
    for (int k = 0; k < 3; ++k)
    {
        const Rect label (layout.left + (float)k * column + 8.0f, layout.stripTop + 2.0f, labelWidth, boxHeight);
        drawFaceText (g, labels[k], colours::secondary, juce::Justification::centredLeft, false, 12.6f, label);
        drawFaceText (g, formatCompactNumber (metres[k]) + " m", colour, juce::Justification::centredRight, false,
                      15.4f, {label.getRight(), label.getY(), textWidth - labelWidth, boxHeight});
    }
}

//==============================================================================
struct SpringRow
{
    float x, y, scale;
};

// Works in two cached stages: one coil path shared by all springs, then a stroked outline per
// spring placed on its row. The coil depends on length, amplitude and turns, an outline on the
// coil, its placement and the pixel scale. Colour is in neither key, so a change of damping
// recolours the springs without rebuilding a path.
void paintSprings (const FramedDisplay& d)
{
    namespace p = positions::spring_reverb::parameter;
    auto& g = d.g();
    auto* state = d.paint.stateAs<SpringReverbDisplayState>();
    // Without a stored state the paint fills this local cache and drops it afterwards, so every
    // path is built anew for that paint.
    SpringReverbDisplayState scratch;
    auto& cache = state != nullptr ? *state : scratch;
    const auto& module = d.module();
    const bool live = showsLiveValues (d.paint);
    // A patched input replaces its dial just while live values are shown; otherwise the picture
    // falls back to the stored parameter.
    const auto patched = [&] (int input) { return live && ((d.paint.connectedInputs >> input) & 1u) != 0; };
    const auto dispersion = patched (positions::spring_reverb::input::dispersion)
                                ? live::value (d.record(), live_values::spring_reverb::dispersion)
                                : module.parameters[p::dispersion];
    const auto damping = patched (positions::spring_reverb::input::damping)
                             ? live::value (d.record(), live_values::spring_reverb::damping)
                             : module.parameters[p::damping];
    const auto pixelScale = physicalPixelScale (g);

    // The springs' track is 368 units wide, from 24 to 392, and the coil is centred in it. A
    // length of 40 gives 0.42 + 32 / 64 = 0.92 of the track, about 338.6 units, starting at about
    // 38.7.
    const auto length = (0.42f + (module.parameters[p::length] - 8.0f) / 64.0f) * 368.0f;
    const auto left = 24.0f + (368.0f - length) / 2.0f;
    const auto count = springCount (module.parameters[p::springs]);
    // The rows share 156 units of height. Three springs get 52 each and the full amplitude of
    // 9.36; six get 26 each, where 0.35 * 26 = 9.1 takes over and keeps neighbours apart.
    const auto pitch = 156.0f / (float)count;
    const auto amplitude = std::min (9.36f, 0.35f * pitch);
    const auto turns = (int)std::round (26.0f * dispersion + 14.0f);

    // The whole number of turns is compared, not the dispersion, so a small move that rounds to
    // the same turns keeps the coil. 0.5 and 0.51 both give 27.
    if (cache.coilLength != length || cache.coilAmplitude != amplitude || cache.coilTurns != turns)
    {
        cache.coil.clear();
        cache.coil.startNewSubPath (0.0f, 0.0f);
        // Twelve points per turn. A count of turns below zero is treated as none, and the test on
        // points below avoids dividing by zero.
        const auto points = 12 * std::max (turns, 0);
        for (int i = 0; i <= points; ++i)
        {
            const auto f = points > 0 ? (float)i / (float)points : 0.0f;
            const auto angle = juce::MathConstants<float>::twoPi * f * (float)turns;
            // The coil is built around its own origin at the left mount, so one path serves every
            // row. The cosine shifts the points along the length, which makes the turns lean
            // instead of forming a plain sine wave.
            cache.coil.lineTo (2.5f + f * (length - 5.0f) + 1.8f * std::cos (angle), amplitude * std::sin (angle));
        }
        cache.coil.lineTo (length, 0.0f);
        cache.coilLength = length;
        cache.coilAmplitude = amplitude;
        cache.coilTurns = turns;
        // All outlines are strokes of the old coil, so each must be rebuilt even where its
        // placement is unchanged.
        cache.outlineValid.fill (false);
        ++cache.coilBuilds;
    }
    else if (cache.pixelScale != pixelScale)
        cache.outlineValid.fill (false);

    const auto colourBase = juce::Colour (0xffbcb8b0);
    for (int i = 0; i < count; ++i)
    {
        const auto row = 58.0f + ((float)i + 0.5f) * pitch;
        // Without live values the excitation is 0, the wobble is exactly 1 and the outline stays
        // valid from paint to paint.
        const auto excitation = live ? live::activity (d.record(), i) : 0.0f;
        g.setColour (withAlphaByte (colours::secondary, 0x1f));
        g.drawLine (24.0f, row, 392.0f, row, 1.0f);
        g.setColour (juce::Colour (0xff7b7975));
        g.fillRoundedRectangle (left - 12.0f, row - 7.0f, 12.0f, 14.0f, 2.0f);
        g.fillRoundedRectangle (left + length, row - 7.0f, 12.0f, 14.0f, 2.0f);
        g.setColour (juce::Colour (0xff32383f));
        g.fillEllipse (left - 8.0f, row - 2.0f, 4.0f, 4.0f);
        g.fillEllipse (left + length + 4.0f, row - 2.0f, 4.0f, 4.0f);

        // Excitation tints first, then dispersion mixes in up to a quarter of the second tint for
        // values up to 1. Damping fades the result: full damping leaves an opacity of 0.35.
        const auto colour = colourBase.interpolatedWith (juce::Colour (0xfff2ce7c), excitation)
                                .interpolatedWith (juce::Colour (0xffbb9267), 0.25f * dispersion)
                                .withAlpha (juce::jlimit (0.0f, 1.0f, 1.0f - 0.65f * damping));
        // The key for one outline: its left edge, its row and its vertical stretch. A new spring
        // count moves the rows and is caught here even if the coil itself stays the same.
        const std::array<float, 3> placement{left, row, springWobble (excitation)};
        auto& outline = cache.outline[(size_t)i];
        if (!cache.outlineValid[(size_t)i] || cache.outlineTransform[(size_t)i] != placement)
        {
            // The stretch is applied to the coil's points before stroking, so a wobbling spring
            // changes height while its line keeps the 1.3 width.
            juce::PathStrokeType (1.3f).createStrokedPath (
                outline, cache.coil,
                juce::AffineTransform::scale (1.0f, placement[2]).translated (placement[0], placement[1]), pixelScale);
            cache.outlineTransform[(size_t)i] = placement;
            cache.outlineValid[(size_t)i] = true;
            ++cache.outlineBuilds;
        }
        g.setColour (colour);
        g.fillPath (outline);
    }
    // Stored after the comparison above, which needs the scale of the previous paint to notice a
    // change.
    cache.pixelScale = pixelScale;
}
} // namespace

// Uses the same layout and scale helpers as paintRoom, so the figures match the drawn room
// provided the area is the inset one that the painter receives.
RoomProjection roomProjection (const Module& room, juce::Rectangle<float> area) noexcept
{
    const auto layout = roomLayout (area);
    return {layout.drawHeight, roomScale (roomOf (room), layout)};
}

// A value that is not finite gives one spring, because converting it to int would be undefined.
// Otherwise 3.6 gives 4, 0 gives 1 and 9 gives 6, so callers can divide by the result.
int springCount (float springs) noexcept
{
    return std::isfinite (springs) ? juce::jlimit (1, maximumSprings, (int)std::round (springs)) : 1;
}

// The vertical stretch of a coil. At rest it is exactly 1 and at full excitation 1.35; at 0.5 it
// is 1 + 0.175 * cos (12), about 1.15. The angle depends on the excitation itself, so a spring
// swings several times as its excitation dies away, without a clock.
float springWobble (float excitation) noexcept
{
    return 1.0f + 0.35f * excitation * std::cos (24.0f * (1.0f - excitation));
}

std::unique_ptr<DisplayState> makeSpringReverbDisplayState()
{
    return std::make_unique<SpringReverbDisplayState>();
}

// The corners must follow the outline in order, or the quad crosses itself. The gradient runs
// straight down from the smallest y to the largest, whichever corners those are.
void fillShadedQuad (juce::Graphics& g, juce::Colour top, juce::Colour bottom, juce::Point<float> a,
                     juce::Point<float> b, juce::Point<float> c, juce::Point<float> d)
{
    juce::Path quad;
    quad.startNewSubPath (a);
    quad.lineTo (b);
    quad.lineTo (c);
    quad.lineTo (d);
    quad.closeSubPath();
    const auto highest = std::min ({a.y, b.y, c.y, d.y}), lowest = std::max ({a.y, b.y, c.y, d.y});
    g.setGradientFill (juce::ColourGradient (top, 0.0f, highest, bottom, 0.0f, lowest, false));
    g.fillPath (quad);
}

// Draws the tail as two closed shapes round the centre line, the inner one showing the damping,
// and the dry share as an upright line at the left edge. With no mix the tail is skipped and the
// dry line stands alone.
void paintHallReverbDisplay (juce::Graphics& g, juce::Colour colour, const Module& hall, bool reverse,
                             juce::Point<float> position, juce::Point<float> size, float mix)
{
    namespace p = positions::hall_reverb::parameter;
    const auto x = position.x, y = position.y, w = size.x, h = size.y;
    const auto cy = y + h / 2.0f;
    const auto rgb = colour.withAlpha ((juce::uint8)0xff);
    g.setColour (withAlphaByte (rgb, 0x33));
    g.drawHorizontalLine ((int)std::round (cy), x, x + w);

    const auto& definition = findModuleDefinition (hall.kind, 0, false);
    // Maps a stored parameter to its share of the range in the module's definition, held to 0..1
    // so that a value outside the range cannot push the picture out of its box.
    const auto normalised = [&] (int index)
    {
        return juce::jlimit (0.0f, 1.0f,
                             definition.parameters[(size_t)index].toNormalisedValue (hall.parameters[(size_t)index]));
    };
    if (mix > 0.0f)
    {
        const auto decay = normalised (p::decay);
        const auto preDelay = normalised (p::preDelay);
        // In reverse the reverse time sets how long the tail is, while decay still sets how
        // steeply it falls, through the rate below.
        const auto length = reverse ? normalised (p::reverseTime) : decay;
        const auto sizeValue = hall.parameters[p::size];
        const auto damping = hall.parameters[p::damping];
        const auto modulation = hall.parameters[p::modulation];
        // The square root makes short pre-delays visible: a quarter of the range already moves the
        // start half of the greatest shift, 0.14 of the width. The tail then takes 22 to 100
        // percent of the space left, so it ends at the right edge at most.
        const auto start = x + 0.28f * w * std::sqrt (preDelay);
        const auto tail = (0.22f + 0.78f * length) * (x + w - start);
        const auto amplitude = 0.48f * h * std::sqrt (mix);
        const auto attack = 0.045f + 0.24f * sizeValue;
        const auto rate = reverse ? 5.5f - 3.2f * decay : 3.6f;
        // The envelope peaks at 1 / rate, or at the end of the attack if that comes first.
        // Dividing by the value there makes the peak 1 for all settings. With size 0.5 the attack
        // is 0.165, earlier than 1 / 3.6 = 0.278, so the normaliser is exp (-0.594), about 0.55.
        const auto peakTime = std::min (1.0f / rate, attack);
        const auto normaliser = (peakTime / attack) * std::exp (-rate * peakTime);
        // Three factors: a linear attack, a fade over the last twelfth and the exponential decay.
        // The first and second bring both ends to 0, so the upper and lower halves meet on the
        // centre line.
        const auto envelope = [&] (float u) {
            return std::min (u / attack, 1.0f) * std::min (12.0f * (1.0f - u), 1.0f) * std::exp (-rate * u) /
                   normaliser;
        };

        juce::Path outer, inner;
        // Steps 0 to 96 trace the upper edge from left to right and the rest return along the
        // lower one, making a single closed outline.
        for (int j = 0; j <= 192; ++j)
        {
            const auto n = j <= 96 ? (float)j / 96.0f : (float)(192 - j) / 96.0f;
            // Reverse reads the envelope backwards while the points still run along n, so the
            // sound swells towards the right.
            const auto u = reverse ? 1.0f - n : n;
            const auto sign = j <= 96 ? -1.0f : 1.0f;
            const auto phase = j <= 96 ? 0.0f : 1.7f;
            // The ripple moves the height between 0.6 and 1 of the envelope at full modulation and
            // leaves it at 0.8 with none. The lower half's phase of 1.7 keeps the two halves from
            // being exact mirror images.
            const auto v = sign * amplitude * envelope (u) *
                           (0.8f + 0.2f * modulation * std::sin ((70.0f - 30.0f * sizeValue) * u + phase));
            const auto px = start + n * tail;
            const Point outerPoint (px, cy + v);
            // Damping both lowers the inner shape and makes it die sooner: the factor is 0.92 *
            // exp (-u) with none and 0.62 * exp (-10 u) at full.
            const Point innerPoint (px, cy + v * (0.92f - 0.3f * damping) * std::exp (-(1.0f + 9.0f * damping) * u));
            if (j == 0)
            {
                outer.startNewSubPath (outerPoint);
                inner.startNewSubPath (innerPoint);
            }
            else
            {
                outer.lineTo (outerPoint);
                inner.lineTo (innerPoint);
            }
        }
        outer.closeSubPath();
        inner.closeSubPath();
        g.setColour (withAlphaByte (rgb, 0x38));
        g.fillPath (outer);
        g.setColour (withAlphaByte (rgb, 0x52));
        g.fillPath (inner);
        g.setColour (withAlphaByte (rgb, 0xeb));
        g.strokePath (outer, juce::PathStrokeType (1.35f));
    }

    // Half the line's height: 0.42 of the display's height when fully dry, 0 when fully wet.
    const auto dry = (1.0f - mix) * 0.42f * h;
    g.setColour (withAlphaByte (rgb, 0xb2));
    g.drawLine (x, cy - dry, x, cy + dry, 1.5f);
}

void paintRoomReverbKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {},
                        [] (const FramedDisplay& d)
                        {
                            const auto& a = d.paint.area;
                            paintRoom (d.g(), d.module(),
                                       {a.getX() + 2.0f, a.getY() + 2.0f, std::max (0.0f, a.getWidth() - 4.0f),
                                        std::max (0.0f, a.getHeight() - 4.0f)});
                        });
}

// The direction setting and the input are combined with "or", so a low input cannot undo a reverse
// setting. The input counts just while it is live, patched and above 0.5.
HallReverbShownValues hallReverbShownValues (const DisplayPaint& paint) noexcept
{
    namespace p = positions::hall_reverb::parameter;
    const auto& module = paint.module;
    const auto reverseInput = positions::hall_reverb::input::reverse;
    const bool liveReverse = showsLiveValues (paint) && ((paint.connectedInputs >> reverseInput) & 1u) != 0 &&
                             live::inputValue (paint.record, reverseInput) > 0.5f;
    return {inputDrivenValue (paint, live_values::in_effect::hallReverbMix, module.parameters[p::mix]),
            module.parameters[p::direction] > 0.5f || liveReverse};
}

void paintHallReverbKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {},
                        [] (const FramedDisplay& d)
                        {
                            const auto shown = hallReverbShownValues (d.paint);
                            const auto& c = d.content;
                            // The offsets of 13 and 9 are taken off twice in the size, which
                            // centres the drawing; the limits at 0 cover a content area smaller
                            // than its margins.
                            paintHallReverbDisplay (
                                d.g(), d.accent, d.module(), shown.reversed, {c.getX() + 13.0f, c.getY() + 9.0f},
                                {std::max (0.0f, c.getWidth() - 26.0f), std::max (0.0f, c.getHeight() - 18.0f)},
                                shown.mix);
                        });
}

void paintSpringReverbKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintSprings);
}
void springReverbLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The springs light with their activity; a patched dispersion or damping moves them too.
    namespace spring = positions::spring_reverb;
    const int springs = std::clamp ((int)std::lround (change.module.parameters[spring::parameter::springs]), 1, 6);
    // Looks at the shown springs alone, so activity reported for a spring beyond the count causes
    // no repaint.
    const auto lit = [springs] (const LiveModuleData& r)
    {
        for (int k = 0; k < springs; ++k)
            if (r.activity[(size_t)k] != 0.0f)
                return true;
        return false;
    };
    // The previous record is tested too, because the springs need one more paint when activity
    // falls to 0. Going from 0.2 to 0, the current record is unlit but the previous one still adds
    // the area, and the coils are drawn at rest.
    if (change.patched (spring::input::dispersion) || change.patched (spring::input::damping) ||
        (change.live && lit (change.current)) || (change.wasLive && lit (change.previous)))
        areas.add (change.area);
}

void hallReverbLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The reverse input freezes the hall rather than moving a control: freezing repaints the display
    // and the reverse time, which the frozen face dims.
    using namespace positions::hall_reverb;
    areas.quietInputs |= 1u << input::reverse;
    const auto& m = change.module;
    // Answers for one side of the change, current or previous, with that side's own live flag. The
    // direction setting counts on its own; the input needs a live record with a module id and a
    // cable.
    const auto frozen = [&] (const LiveModuleData& r, bool side)
    {
        return m.parameters[parameter::direction] > 0.5f || (side && live::inputValue (r, input::reverse) > 0.5f &&
                                                             change.patched (input::reverse) && r.moduleId != 0);
    };
    // Compares the combined state, so an input that goes high while the direction is already
    // reversed repaints nothing. The mix is tested in the other branch alone, since this one has
    // already added the whole display.
    if (frozen (change.current, change.live) != frozen (change.previous, change.wasLive))
    {
        areas.add (change.area);
        areas.add (live_areas::controlOf (m, parameter::reverseTime));
    }
    else if (change.inputMoved (input::mix))
        areas.add (change.area);
}

// The room's display shows its settings only; its dials still follow their inputs.
void roomReverbLiveAreas (const FaceLiveChange&, FaceLiveAreas&) {}
} // namespace tessivane

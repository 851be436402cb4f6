// One painter for five effects, each with a picture of its own: the waveshaper's transfer curve with
// a dot on the live input, a sine trace per phaser stage, the flanger's two sweeps, the tap echo's
// sixteen tap columns and an illustration of the resonator's material.

#include "ui/faces/effects/EffectDisplays.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceText.h"

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "faces/effects/EffectControls.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;
using Rect = juce::Rectangle<float>;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr int tapCount = 16;
const juce::Colour rightSweep{0xff70c7ca};
// Shared by the waveshaper, phaser and flanger; the tap echo and resonator use the default style.
const FrameStyle thinFrame{false, true, FrameGrid::none};

const juce::PathStrokeType miteredStroke (float width)
{
    return juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
}

// The fractional part that keeps its argument's sign.
float signedFraction (float value) noexcept
{
    // Truncation goes towards zero, so 1.25 gives 0.25 and -1.25 gives -0.25, where a floor would
    // give 0.75.
    return value - std::trunc (value);
}

} // namespace

// Takes all five values from one source, the record or the panel, so a picture does not mix the
// two. Callers index the result by parameter position, which must therefore be below 5.
std::array<float, 5> effectShownValues (const DisplayPaint& paint) noexcept
{
    std::array<float, 5> values{};
    const bool live = showsLiveValues (paint);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = live ? live::parameterInEffect (paint.record, (int)i) : paint.module.parameters[i];
    return values;
}

namespace
{

//==============================================================================
void paintWaveshaper (const FramedDisplay& d)
{
    namespace p = positions::waveshaper::parameter;
    auto& g = d.g();
    auto* state = d.paint.stateAs<WaveshaperDisplayState>();
    const auto values = effectShownValues (d.paint);
    const auto drive = values[p::drive], fold = values[p::fold], shape = values[p::asymmetric];
    const bool asymmetric = shape > 0.5f;

    const auto x = d.content.getX(), top = d.content.getY() + 18.0f, width = d.content.getWidth();
    // Together with the 18 units above, this leaves 2 units free at the bottom: content 120 tall
    // gives a plot 100 tall.
    const auto height = std::max (std::max (d.content.getHeight() - 16.0f, 0.0f) - 4.0f, 0.0f);
    const auto cy = top + height / 2.0f;
    g.setColour (colours::track);
    if (width > 0.0f)
        g.fillRect (x, std::round (cy), width, 1.0f);
    if (height > 0.0f)
        g.fillRect (std::round (x + width / 2.0f), top, 1.0f, height);

    // Maps an input of -1 to 1 across the width and its transferred value around the centre line.
    // The curve and the live dot both go through here, which is what keeps the dot on the curve.
    const auto pointAt = [&] (float input)
    {
        return juce::Point<float> (x + (input + 1.0f) / 2.0f * width,
                                   cy - 0.38f * height * waveshaperTransfer (asymmetric, input, drive, fold));
    };

    // The stroke outlines are flattened for this scale, so it belongs to the cache key; moving to
    // a denser screen has to rebuild them.
    const auto scale = physicalPixelScale (g);
    const std::array<float, 4> bounds{x, top, width, height};
    // Without a display state the outlines are built into this local and dropped when the call
    // ends, so the picture is the same but nothing is reused.
    WaveshaperDisplayState scratch;
    auto& cache = state != nullptr ? *state : scratch;
    // Exact comparison is intended, since the key holds copies of these same values and any change
    // must rebuild. A new input that affects the curve's geometry has to be added both here and to
    // the assignments below. The accent is absent because colour is applied only when filling.
    if (!cache.valid || cache.bounds != bounds || cache.drive != drive || cache.fold != fold || cache.shape != shape ||
        cache.pixelScale != scale)
    {
        juce::Path curve;
        for (int i = 0; i <= 180; ++i)
        {
            // The 181 points run from -1 at i = 0 through 0 at i = 90 to 1 at i = 180, so both
            // ends and the origin are hit exactly.
            const auto point = pointAt ((float)i / 90.0f - 1.0f);
            if (i == 0)
                curve.startNewSubPath (point);
            else
                curve.lineTo (point);
        }
        // Stroking is the costly step, so the finished outlines are stored and later paints with
        // an unchanged key only fill them.
        miteredStroke (4.0f).createStrokedPath (cache.glowOutline, curve, {}, scale);
        miteredStroke (1.6f).createStrokedPath (cache.lineOutline, curve, {}, scale);
        cache.bounds = bounds;
        cache.drive = drive;
        cache.fold = fold;
        cache.shape = shape;
        cache.pixelScale = scale;
        cache.valid = true;
        ++cache.builds;
    }
    g.setColour (withAlphaByte (d.accent, 0x24));
    g.fillPath (cache.glowOutline);
    g.setColour (d.accent);
    g.fillPath (cache.lineOutline);

    // Drawn outside the cache because it moves with the signal; an empty result means there is no
    // dot.
    if (const auto input = waveshaperInputDot (d.paint))
    {
        g.setColour (colours::light);
        g.fillEllipse (Rect (5.0f, 5.0f).withCentre (pointAt (*input)));
    }
}

//==============================================================================
void paintPhaser (const FramedDisplay& d)
{
    namespace p = positions::phaser::parameter;
    auto& g = d.g();
    const auto values = effectShownValues (d.paint);
    const auto stages = phaserStageCount (values[p::stages]);
    // Uses the clamped stage count, so the spacing and the loop below agree on how many traces
    // there are.
    const auto spacing = phaserTraceSpacing (stages);
    const auto height = std::max (d.content.getHeight() - 4.0f, 0.0f);
    const auto cy = d.content.getY() + 2.0f + height / 2.0f;
    // The swing goes from 8% of the height at zero depth to 36% at full depth, so a trace is not
    // flat even without depth.
    const auto amplitude = (0.08f + 0.28f * values[p::depth]) * height;
    const auto feedback = values[p::feedback];
    const auto alphas = phaserLayerAlphas (feedback, values[p::mix]);
    // Layers are ordered back to front: two wide, faint, phase-shifted ones first, then the thin
    // main trace without an offset. The widths, offsets and alphas share one index and must keep
    // the same order.
    const float widths[] = {1.8f, 1.45f, 1.1f};
    const float offsets[] = {0.6f, 0.3f, 0.0f};
    // The sign of the feedback decides to which side of the main trace the faint layers lean.
    const auto offsetSign = feedback >= 0.0f ? -1.0f : 1.0f;
    const auto livePhase = live::phase (d.record());

    for (int u = 0; u < stages; ++u)
    {
        const auto direction = u % 2 == 0 ? 1.0f : -1.0f;
        // Neighbouring stages move in opposite directions, and each starts 0.06125 of a cycle
        // further on than the one before. Dropping whole cycles does not alter the sine but keeps
        // its argument small.
        const auto phase = direction * signedFraction ((float)u * 0.06125f + livePhase);
        // Centres the stack on the middle line: four stages 3.2 apart sit at -4.8, -1.6, 1.6 and
        // 4.8.
        const auto shift = ((float)u - (float)(stages - 1) / 2.0f) * spacing;
        for (size_t layer = 0; layer < 3; ++layer)
        {
            // With no feedback the two faint layers have an alpha of zero, and this avoids
            // building and stroking paths that would not show.
            if (alphas[layer] < 0.001f)
                continue;
            const auto offset = offsetSign * offsets[layer] * direction;
            juce::Path trace;
            for (int i = 0; i <= 80; ++i)
            {
                const auto f = (float)i / 80.0f;
                const juce::Point<float> point (d.content.getX() + f * d.content.getWidth(),
                                                cy + shift +
                                                    amplitude * std::sin (2.0f * pi * (1.3f * f + phase) + offset));
                if (i == 0)
                    trace.startNewSubPath (point);
                else
                    trace.lineTo (point);
            }
            g.setColour (d.accent.withAlpha (alphas[layer]));
            g.strokePath (trace, miteredStroke (widths[layer]));
        }
    }
}

//==============================================================================
float triangle (float phase) noexcept
{
    // Has a period of 1, with -1 at whole phases and 1 halfway between; the floor makes negative
    // phases work too.
    return 1.0f - 4.0f * std::abs (phase - std::floor (phase) - 0.5f);
}

void paintFlanger (const FramedDisplay& d)
{
    namespace p = positions::flanger::parameter;
    auto& g = d.g();
    const bool live = showsLiveValues (d.paint);
    // The depth follows the engine while live values are shown, whereas the width below is read
    // from the panel in both cases.
    const auto depth = live ? live::value (d.record(), live_values::flanger::depth) : d.module().parameters[p::depth];
    const auto width = d.module().parameters[p::width];
    // Gives about one segment per unit of width, and at least one so that the division in the
    // sweep stays defined when the content is empty.
    const auto points = std::max (1, (int)std::round (std::max (d.content.getWidth(), 0.0f)));
    const auto height = std::max (d.content.getHeight() - 4.0f, 0.0f);
    const auto cy = d.content.getY() + 2.0f + height / 2.0f;
    // Without a fresh record the sweeps stand still at phase zero.
    const auto phase = d.paint.fresh ? live::phase (d.record()) : 0.0f;

    const auto sweep = [&] (float shift, juce::Colour colour)
    {
        juce::Path trace;
        for (int i = 0; i <= points; ++i)
        {
            const auto f = (float)i / (float)points;
            const juce::Point<float> point (d.content.getX() + f * d.content.getWidth(),
                                            cy - 0.4f * height * depth * triangle (phase + f + shift));
            if (i == 0)
                trace.startNewSubPath (point);
            else
                trace.lineTo (point);
        }
        g.setColour (colour);
        g.strokePath (trace, miteredStroke (1.7f));
    };
    sweep (0.0f, d.accent);
    // The width control shifts this sweep by up to a quarter cycle. At zero width it runs exactly
    // over the first one and, being drawn later, hides it.
    sweep (0.25f * width, rightSweep);
}

//==============================================================================
void paintTapEcho (const FramedDisplay& d)
{
    namespace p = positions::tap_echo::parameter;
    auto& g = d.g();
    const auto& parameters = d.module().parameters;
    const auto taps =
        showsLiveValues (d.paint) ? live::value (d.record(), live_values::tap_echo::taps) : parameters[p::length];
    // A count of 16 or more simply marks all the columns as active, since it is only compared with
    // the column index.
    const auto activeTaps = (int)std::round (taps);
    const bool pingPong = parameters[p::routing] > 0.5f;
    // Ping-pong shortens the columns: they end at 138 instead of 157. The number labels stay at
    // 160 in both modes.
    const auto barHeight = pingPong ? 82.0f : 101.0f;
    const auto base = 56.0f + barHeight;
    int runningSide = 0;
    for (int u = 0; u < tapCount; ++u)
    {
        // Columns repeat every 29.5 units and are 26.5 wide, leaving gaps of 3. These are fixed
        // face coordinates, not derived from the content rectangle.
        const auto x = 20.0f + 29.5f * (float)u;
        const bool active = u < activeTaps;
        // Relies on the sixteen tap levels having consecutive parameter positions, and likewise
        // the sixteen pan flips.
        const auto level = parameters[(size_t)(p::tap1 + u)];
        const bool flipped = parameters[(size_t)(p::panFlip1 + u)] > 0.5f;
        // Side 1 is shown as L and 0 as R. A flip reverses this tap alone, because it is not
        // carried into the running side.
        const int side = (flipped ? 0 : 1) ^ runningSide;
        // Must come after the tap's own side is fixed, as it affects only later taps. Silent or
        // inactive taps do not advance the alternation: with levels 1, 0, 1 and no flips the sides
        // are L, R, R, the third tap taking the side the silent second did not use up.
        if (active && level > 0.00001f)
            runningSide ^= 1;

        auto colour = d.accent;
        // The two sides are told apart by brightness: R is blended 32% towards white, L has its
        // channels scaled down by about a tenth.
        if (pingPong)
            colour = side == 0 ? d.accent.interpolatedWith (juce::Colours::white, 0.32f)
                               : juce::Colour ((juce::uint8) (d.accent.getRed() * 0.892857f),
                                               (juce::uint8) (d.accent.getGreen() * 0.892857f),
                                               (juce::uint8) (d.accent.getBlue() * 0.892857f), d.accent.getAlpha());
        // Activity is doubled and limited, so 0.5 already lights a bar fully; without a fresh
        // record an active bar stays at its resting alpha of 0.35.
        const auto activity = d.paint.fresh ? juce::jlimit (0.0f, 1.0f, 2.0f * live::activity (d.record(), u)) : 0.0f;

        g.setColour (withAlphaByte (colour, active ? 0x1a : 0x09));
        g.fillRoundedRectangle (x, 56.0f, 26.5f, barHeight, 2.0f);
        if (level > 0.0f)
        {
            const auto top = base - level * barHeight;
            g.setColour (colour.withAlpha (active ? 0.35f + 0.65f * activity : 0.1f));
            g.fillRoundedRectangle (x, top, 26.5f, std::max (base - top, 0.0f), 2.0f);
        }
        g.setColour (withAlphaByte (colour, active ? 0xb2 : 0x2e));
        // The level marker travels the column height less its own 2 units, so it touches the top
        // at level 1 and rests on the base at level 0. It is drawn at zero level too, unlike the
        // bar.
        g.fillRect (x, base - 2.0f - level * (barHeight - 2.0f), 26.5f, 2.0f);

        if (pingPong && active)
        {
            const auto badge = tapEchoPanBadgeBounds (u);
            g.setColour (withAlphaByte (colour, 0x1f));
            g.fillRoundedRectangle (badge, 2.0f);
            drawFaceText (g, side == 1 ? "L" : "R", colour, juce::Justification::centred, false, 12.6f, badge);
        }
        // The label box is widened outwards to whole units: for the second column, from 48.5 to 48
        // on the left and up to 77 on the right.
        const auto left = std::floor (x - 1.0f);
        drawFaceText (g, juce::String (u + 1), active ? colours::secondary : withAlphaByte (colours::dim, 0x80),
                      juce::Justification::centred, false, 11.2f, {left, 160.0f, std::ceil (x + 27.5f) - left, 12.0f});
    }
}

//==============================================================================
// The resonator's illustrations. Each draws in the tint at alphas scaled by the base alpha.
struct Material
{
    // Holds a reference to the graphics context, so a Material must not outlive the paint call
    // that made it.
    juce::Graphics& g;
    juce::Colour tint;
    float baseAlpha; // 0..1
    float size, density;
    Rect area; // the drawing area
    float cx, cy;

    // The tint at a factor of the base alpha.
    juce::Colour at (float factor) const
    {
        // The result is capped at 255 before the cast, since a larger number would wrap to a low
        // alpha in a byte.
        return tint.withAlpha ((juce::uint8)std::min (255, (int)std::round (factor * baseAlpha * 255.0f)));
    }
    float W() const { return area.getWidth(); }
    float H() const { return area.getHeight(); }
};

// Indexed by material number, in the same order as the table of painters in paintResonator; both
// must change together.
const juce::Colour materialColours[] = {
    juce::Colour (0xff6eadd0), juce::Colour (0xffd4bd57), juce::Colour (0xff83c9d9),
    juce::Colour (0xffbd865a), juce::Colour (0xff9fa7ae), juce::Colour (0xffc99c4c),
    juce::Colour (0xffb7bec7), juce::Colour (0xffc98573), juce::Colour (0xffd89b72)};

int rounded (float value) noexcept
{
    return (int)std::round (value);
}

// A closed polygon through fractions of a box, filled in the tint and outlined in white.
void fillOutlinedPolygon (const Material& m, Rect box, std::initializer_list<juce::Point<float>> fractions,
                          float fillFactor, int outlineAlpha)
{
    juce::Path polygon;
    bool first = true;
    for (const auto& f : fractions)
    {
        const juce::Point<float> point (box.getX() + f.x * box.getWidth(), box.getY() + f.y * box.getHeight());
        if (first)
            polygon.startNewSubPath (point);
        else
            polygon.lineTo (point);
        first = false;
    }
    polygon.closeSubPath();
    m.g.setColour (m.at (fillFactor));
    m.g.fillPath (polygon);
    // The cast selects JUCE's byte overload, where 255 is opaque, rather than the float one, where
    // 1 is.
    m.g.setColour (juce::Colours::white.withAlpha ((juce::uint8)outlineAlpha));
    m.g.strokePath (polygon, juce::PathStrokeType (0.8f));
}

void paintPipes (const Material& m)
{
    // A density from 0 to 1 gives two to six pipes.
    const int count = rounded (4.0f * m.density) + 2;
    const auto total = (0.53f + 0.22f * m.size) * m.W();
    // The gaps of 2 are taken out before dividing: a total of 128 with four pipes leaves 122, or
    // 30.5 for each. The floor at zero covers areas too narrow for the gaps.
    const auto pipeWidth = std::max (0.0f, (total - 2.0f * (float)(count - 1)) / (float)count);
    const auto usable = std::max (m.H() - 2.0f, 0.0f);
    const auto bottom = m.area.getY() + 2.0f + usable;
    const auto rim = std::max (0.32f * pipeWidth, 2.4f);
    const auto corner = std::min (0.18f * pipeWidth, 2.0f);
    auto left = m.cx - total / 2.0f;
    for (int i = 0; i < count; ++i, left += pipeWidth + 2.0f)
    {
        // Each pipe is shorter than its left neighbour by 8.5% of the first one's height, so a
        // sixth pipe has 57.5% of it.
        const auto height = (0.55f + 0.36f * m.size) * usable * (1.0f - 0.085f * (float)i);
        const auto top = bottom - height;
        juce::Path body;
        body.startNewSubPath (left, top);
        body.lineTo (left + pipeWidth, top);
        body.lineTo (left + pipeWidth, bottom - corner);
        body.quadraticTo (left + pipeWidth, bottom, left + pipeWidth - corner, bottom);
        body.lineTo (left + corner, bottom);
        body.quadraticTo (left, bottom, left, bottom - corner);
        body.closeSubPath();
        const auto colour = m.at (0.62f + 0.06f * (float)i);
        m.g.setColour (colour);
        m.g.fillPath (body);
        // The rim lies over the body in the same translucent colour and so looks denser. The dark
        // mouth has to come after both the rim and the highlight, which starts inside the rim.
        m.g.fillEllipse (left, top, pipeWidth, rim);
        m.g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x29));
        m.g.fillRect (std::trunc (left + 0.28f * pipeWidth), top + 0.65f * rim, 1.0f,
                      std::max (0.0f, bottom - 2.0f - (top + 0.65f * rim)));
        m.g.setColour (juce::Colour (0xc2111318));
        m.g.fillEllipse (left + 1.1f, top + 0.8f, std::max (0.0f, pipeWidth - 2.2f), 0.62f * rim);
    }
}

void paintPlates (const Material& m)
{
    const int count = rounded (3.0f * m.density) + 1;
    const auto w = (0.66f + 0.3f * m.size) * m.W(), h = (0.56f + 0.22f * m.size) * m.H();
    // Draws from the plate furthest right and down to the frontmost one at offset zero, while k
    // raises the opacity. Four plates get factors of 0.42, 0.54, 0.66 and 0.78, the front one
    // being the most solid.
    for (int j = count - 1, k = 1; j >= 0; --j, ++k)
    {
        const Rect plate (m.cx - w / 2.0f + 1.8f * (float)j, m.cy - h / 2.0f + 1.4f * (float)j, w, h);
        m.g.setColour (m.at (0.3f + 0.12f * (float)k));
        m.g.fillRoundedRectangle (plate, 2.5f);
        m.g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x21));
        m.g.drawRoundedRectangle (plate.reduced (0.5f), 2.5f, 0.8f);
    }
}

void paintGlass (const Material& m)
{
    const int extra = rounded (2.0f * m.density);
    const auto w = (0.58f + 0.25f * m.size) * m.W(), h = (0.53f + 0.3f * m.size) * m.H();
    const auto left = m.cx - w / 2.0f, top = m.cy - h / 2.0f;
    int k = 1;
    for (int i = extra + 1; i >= 0; --i, ++k)
    {
        // Spreads the sheets evenly about the centre: three sheets are offset by 3, 0 and -3. The
        // last one drawn is lowest, furthest left and most opaque.
        const auto o = 3.0f * ((float)i - (float)(extra + 1) / 2.0f);
        fillOutlinedPolygon (m, {left + o, top - 0.35f * o, w, h},
                             {{0.12f, 0.0f}, {1.0f, 0.08f}, {0.88f, 1.0f}, {0.0f, 0.91f}}, 0.18f + 0.12f * (float)k,
                             0x33);
    }
}

void paintWood (const Material& m)
{
    const int count = rounded (2.0f * m.density) + 2;
    const auto width = (0.62f + 0.23f * m.size) * m.W();
    const auto boardHeight = (0.19f + 0.07f * m.size) * m.H();
    // Boards overlap, each starting 62% of a board below the previous one: three boards of height
    // 10 make a stack of 22.4.
    const auto stackHeight = boardHeight + 0.62f * boardHeight * (float)(count - 1);
    // A board is 93% of the width and every second one is shifted right by the other 7%, so with
    // two or more boards the stack is as wide as the full width and is centred as such.
    const auto stackWidth = width * 0.93f + (count > 1 ? 0.07f * width : 0.0f);
    const auto left = m.cx - stackWidth / 2.0f, top = m.cy - stackHeight / 2.0f;
    for (int k = 0; k < count; ++k)
    {
        const auto x = left + (k % 2 == 1 ? 0.07f * width : 0.0f);
        const auto y = top + 0.62f * boardHeight * (float)k;
        m.g.setColour (m.at (0.62f + 0.07f * (float)k));
        m.g.fillRoundedRectangle (x, y, 0.93f * width, boardHeight, 2.0f);
        m.g.setColour (juce::Colour (0x61472d1f));
        // Two grain lines at a third and two thirds of the board, cut to whole units and inset by
        // 4 at both ends.
        for (const auto fraction : {1.0f / 3.0f, 2.0f / 3.0f})
            m.g.fillRect (x + 4.0f, std::trunc (y + boardHeight * fraction), std::max (0.0f, 0.93f * width - 8.0f),
                          1.0f);
    }
}

void paintStones (const Material& m)
{
    const int count = rounded (5.0f * m.density) + 1;
    const auto row = (0.58f + 0.31f * m.size) * m.W();
    // The gaps of 1.6 come out of the row before it is shared between the stones, with a floor at
    // zero for narrow areas.
    const auto stoneWidth = std::max (0.0f, (row - 1.6f * (float)(count - 1)) / (float)count);
    const auto unit = (0.47f + 0.32f * m.size) * m.H();
    const float heights[] = {0.85f, 0.72f, 0.98f};
    const auto rest = m.area.getY() + 0.92f * m.H();
    auto left = m.cx - row / 2.0f;
    for (int j = 0; j < count; ++j, left += stoneWidth + 1.6f)
    {
        // Odd stones are lifted by 1.2 and have their peak slightly further right. Together with
        // the three repeating heights this keeps the row from looking uniform.
        const bool odd = j % 2 == 1;
        const auto height = heights[j % 3] * unit;
        const auto bottom = rest - (odd ? 1.2f : 0.0f);
        const auto top = bottom - height;
        fillOutlinedPolygon (m, {left, top, stoneWidth, height},
                             {{0.0f, 0.72f},
                              {0.17f, 0.25f},
                              {odd ? 0.56f : 0.52f, 0.0f},
                              {0.88f, 0.3f},
                              {1.0f, 0.76f},
                              {0.73f, 1.0f},
                              {0.2f, 0.94f}},
                             0.58f + 0.06f * (float)j, 0x1f);
    }
}

void paintGong (const Material& m)
{
    // The smaller of a width-based and a height-based limit keeps the disc round and inside the
    // area whichever side is short.
    const auto diameter =
        std::max (0.0f, std::min ((0.52f + 0.28f * m.size) * m.W(), (0.66f + 0.24f * m.size) * m.H()));
    const auto disc = Rect (diameter, diameter).withCentre ({m.cx, m.cy});
    m.g.setColour (m.at (0.88f));
    m.g.fillEllipse (disc);
    m.g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x33));
    m.g.drawEllipse (disc.reduced (0.6f), 1.2f);
    const int rings = rounded (6.0f * m.density);
    m.g.setColour (juce::Colours::white.withAlpha (0.14f + 0.1f * m.density));
    // The rings step inwards from 7% of the diameter. Dividing by rings + 2 keeps the inset below
    // 41%, so the innermost ring still has a positive radius.
    for (int l = 0; l < rings; ++l)
        m.g.drawEllipse (disc.reduced ((0.07f + 0.34f * (float)l / (float)(rings + 2)) * diameter),
                         0.7f + 0.45f * m.density);
    const int dots = rounded (12.0f * m.density);
    m.g.setColour (juce::Colours::black.withAlpha (0.12f + 0.1f * m.density));
    const auto dot = 1.2f + 0.8f * m.density;
    for (int l = 0; l < dots; ++l)
    {
        // The dots are spread evenly round the circle and alternate between 25% and 34% of the
        // diameter from the centre. With no dots the loop does not run, so the division by their
        // number is not reached.
        const auto angle = 2.0f * pi * (float)l / (float)dots;
        const auto radius = (0.25f + (l % 2 == 1 ? 0.09f : 0.0f)) * diameter;
        m.g.fillEllipse (
            Rect (dot, dot).withCentre ({m.cx + radius * std::cos (angle), m.cy + radius * std::sin (angle)}));
    }
    const auto bossSize = (0.14f + 0.06f * m.density) * diameter;
    const auto boss = Rect (bossSize, bossSize).withCentre ({m.cx, m.cy});
    // The boss uses a lightened tint, so it cannot go through at() and repeats the same capped
    // alpha calculation.
    m.g.setColour (m.tint.interpolatedWith (juce::Colours::white, 0.21875f)
                       .withAlpha ((juce::uint8)std::min (255, (int)std::round (0.94f * m.baseAlpha * 255.0f))));
    m.g.fillEllipse (boss);
    m.g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x40));
    m.g.drawEllipse (boss, 0.8f);
}

void paintSprings (const Material& m)
{
    const int count = rounded (2.0f * m.density) + 1;
    const auto length = (0.62f + 0.27f * m.size) * m.W();
    const auto spacing = (0.38f + 0.25f * m.density) * m.H() / (float)count;
    // Gives 12 to 22 segments for a size from 0 to 1, and an even number so that the zigzag ends
    // on the same side whatever the size.
    const int segments = 2 * rounded (5.0f * m.size) + 12;
    const auto left = m.cx - length / 2.0f;
    for (int i = 0; i < count; ++i)
    {
        // Centres the springs on the middle line; a single spring lies exactly on it.
        const auto y = m.cy + ((float)i - (float)(count - 1) / 2.0f) * spacing;
        juce::Path coil;
        coil.startNewSubPath (left, y);
        for (int s = 1; s <= segments; ++s)
            coil.lineTo (left + length * (float)s / (float)segments, y + (s % 2 == 1 ? 0.27f : -0.27f) * spacing);
        m.g.setColour (m.at (0.72f));
        // The curved joints soften the corners of the zigzag so that it reads as a coil.
        m.g.strokePath (coil, juce::PathStrokeType (1.7f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        m.g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x33));
        // Short stubs at both ends overlap the coil by 1 unit and stick out by 3.
        m.g.drawLine (left - 3.0f, y, left + 1.0f, y, 1.2f);
        m.g.drawLine (left + length - 1.0f, y, left + length + 3.0f, y, 1.2f);
    }
}

void paintMembrane (const Material& m)
{
    const auto width = (0.6f + 0.28f * m.size) * m.W();
    const auto height = (0.43f + 0.14f * m.size) * m.H();
    // The drum is moved 3 units below the centre. The layers then build upwards: the shell from
    // 20% of the height, a shadow ellipse over it, and the lighter head on top.
    const auto left = m.cx - width / 2.0f, top = m.cy - height / 2.0f + 3.0f;
    m.g.setColour (m.at (0.64f));
    m.g.fillRoundedRectangle (left, top + 0.2f * height, width, 0.8f * height, 3.0f);
    m.g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x33));
    m.g.fillEllipse (left, top + 0.11f * height, width, 0.37f * height);
    const Rect head (left, top, width, 0.34f * height);
    m.g.setColour (m.tint.interpolatedWith (juce::Colours::white, 0.2f)
                       .withAlpha ((juce::uint8)std::min (255, (int)std::round (0.88f * m.baseAlpha * 255.0f))));
    m.g.fillEllipse (head);
    m.g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x38));
    m.g.drawEllipse (head, 1.0f);
    const int rods = rounded (3.0f * m.density) + 3;
    m.g.setColour (m.at (0.64f));
    for (int l = 0; l < rods; ++l)
    {
        // Each rod stands in the middle of its equal share of the width, so none falls on the edge
        // of the shell.
        const auto x = left + width * ((float)l + 0.5f) / (float)rods;
        m.g.drawLine (x, top + 0.26f * height, x, top + height - 2.0f, 0.8f);
    }
}

void paintCeramic (const Material& m)
{
    const auto vw = (0.62f + 0.26f * m.size) * m.W(), vh = (0.64f + 0.22f * m.size) * m.H();
    const auto l = m.cx - vw / 2.0f, t = m.cy - vh / 2.0f, b = t + vh;
    const auto nh = 0.28f * vh;
    // The body starts inside the neck, at 44% of its height, where the rim drawn later covers its
    // straight upper edge.
    const auto ys = t + 0.44f * nh;
    juce::Path vase;
    // Traces the right side down, the rounded base, then the left side up. The horizontal
    // fractions are mirrored in pairs that add up to 1, such as 0.87 and 0.13, and must be changed
    // in pairs to keep the vase symmetrical.
    vase.startNewSubPath (l + 0.13f * vw, ys);
    vase.lineTo (l + 0.87f * vw, ys);
    vase.cubicTo (l + 0.82f * vw, t + 0.55f * vh, l + 0.75f * vw, t + 0.83f * vh, l + 0.7f * vw, b - 0.05f * vh);
    vase.quadraticTo (l + 0.5f * vw, b, l + 0.3f * vw, b - 0.05f * vh);
    vase.cubicTo (l + 0.25f * vw, t + 0.83f * vh, l + 0.18f * vw, t + 0.55f * vh, l + 0.13f * vw, ys);
    vase.closeSubPath();
    m.g.setColour (m.at (0.88f));
    m.g.fillPath (vase);

    const int bands = rounded (5.0f * m.density);
    for (int k = 0; k < bands; ++k)
    {
        // Here g is a fraction of the body's height, not the graphics context. The inset grows
        // with it to follow the taper: halfway down, a band is inset by 21.5% of the vase width on
        // both sides.
        const auto g = 0.18f + 0.66f * (float)k / (float)(bands + 1);
        const auto y = std::trunc (ys + g * (b - ys));
        const auto inset = (0.13f + 0.17f * g) * vw;
        m.g.setColour (juce::Colour (0xff6f3928).withAlpha (0.14f + 0.16f * m.density));
        m.g.fillRect (l + inset, y, std::max (0.0f, vw - 2.0f * inset), 1.0f);
        m.g.setColour (juce::Colours::white.withAlpha (0.05f + 0.07f * m.density));
        m.g.fillRect (l + inset + 1.0f, y + 1.0f, std::max (0.0f, vw - 2.0f * inset - 2.0f), 1.0f);
    }

    // The neck and the lip are collected in one path and filled once; two separate fills would
    // show their overlap as a darker patch, because the colour is translucent.
    juce::Path rim;
    rim.addRoundedRectangle (l + 0.085f * vw, t + 0.24f * nh, 0.83f * vw, 0.68f * nh, 0.12f * nh);
    const Rect lip (l + 0.07f * vw, t, 0.86f * vw, 0.55f * nh);
    rim.addEllipse (lip);
    const auto darker =
        juce::Colour ((juce::uint8) (m.tint.getRed() * 0.9756f), (juce::uint8) (m.tint.getGreen() * 0.9756f),
                      (juce::uint8) (m.tint.getBlue() * 0.9756f));
    m.g.setColour (darker.withAlpha ((juce::uint8)std::min (255, (int)std::round (0.94f * m.baseAlpha * 255.0f))));
    m.g.fillPath (rim);
    // The dark opening goes over the filled rim, and the light outline of the lip comes last so
    // that neither fill covers it.
    m.g.setColour (juce::Colour (0xc7241a18));
    m.g.fillEllipse (l + 0.12f * vw, t + 0.055f * nh, 0.76f * vw, 0.36f * nh);
    m.g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x3d));
    m.g.drawEllipse (lip.getX() + 0.5f, lip.getY() + 0.5f, std::max (0.0f, lip.getWidth() - 1.0f),
                     std::max (0.0f, lip.getHeight() - 1.0f), 0.9f);
}

void paintResonator (const FramedDisplay& d)
{
    namespace p = positions::resonator::parameter;
    const auto values = effectShownValues (d.paint);
    const auto brightness = values[p::brightness];
    const auto index = resonatorMaterialIndex (values[p::material]);
    // More brightness both whitens the tint, from 8% to 32%, and makes it more opaque, from 0.52
    // to 0.9.
    const auto tint = materialColours[index].interpolatedWith (juce::Colours::white, 0.08f + 0.24f * brightness);
    const auto alpha = juce::jlimit (0.0f, 1.0f, 0.52f + 0.38f * brightness);

    const auto x0 = d.content.getX() + 12.0f, width = std::max (d.content.getWidth() - 24.0f, 0.0f);
    const auto height = std::max (d.content.getHeight(), 0.0f);
    // Up to 15 units at the bottom are kept for the material's name. Content shorter than that
    // gives the drawing no height at all.
    const auto strip = std::min (height, 15.0f);
    const auto drawing = height - strip;
    const Rect area (x0, d.content.getY(), width, drawing);
    const Material material{d.g(),
                            tint,
                            alpha,
                            values[p::size],
                            values[p::density],
                            area,
                            x0 + width / 2.0f,
                            d.content.getY() + drawing / 2.0f};
    using Painter = void (*) (const Material&);
    // The order is that of the material numbers. The index comes from resonatorMaterialIndex,
    // which stays within 0 to 8, so the table needs nine entries.
    static constexpr Painter painters[] = {&paintPipes, &paintPlates,  &paintGlass,    &paintWood,   &paintStones,
                                           &paintGong,  &paintSprings, &paintMembrane, &paintCeramic};
    painters[index](material);

    const auto stripCentre = d.content.getY() + height - strip / 2.0f;
    // The text box is at least as tall as the font and centred on the strip, so a strip squeezed
    // below 12.6 units does not shrink it.
    drawFaceText (d.g(), resonatorMaterialName (values[p::material]).toUpperCase(), tint.withAlpha (alpha),
                  juce::Justification::centred, true, 12.6f,
                  Rect (x0, stripCentre - std::max (12.6f, strip) / 2.0f, width, std::max (12.6f, strip)));
}

} // namespace

// Blends the input with a tanh saturation and a sine fold. With both controls at zero the blend
// amount is zero and either mode returns x unchanged, so the curve is a straight diagonal.
float waveshaperTransfer (bool asymmetric, float x, float drive, float fold) noexcept
{
    const auto D = juce::jlimit (0.0f, 1.0f, drive), F = juce::jlimit (0.0f, 1.0f, fold);
    // Drive covers 0 to 24 dB: 0.5 gives a gain of about 4 and 1 about 15.8.
    const auto gain = std::pow (10.0f, 24.0f * D / 20.0f);
    // Dividing by the tanh of the gain makes the saturated curve reach 1 at an input of 1 whatever
    // the drive.
    const auto normaliser = std::max (std::tanh (gain), 0.001f);
    // An S-shaped ease of the fold control: 0.25 gives about 0.16, 0.5 gives 0.5 and 1 gives 1.
    const auto s = F * F * (3.0f - 2.0f * F);
    // Either control alone can bring in the shaped signal, as the larger of the two sets the
    // blend.
    const auto m = std::max (s, D);
    const auto w = (1.0f + 3.0f * F) * gain * pi / 2.0f;
    if (!asymmetric)
    {
        const auto t = std::tanh (gain * x) / normaliser;
        // The inner bracket moves from tanh to sine as the fold rises, and m moves from the dry
        // input to that result; with s and m both 1 only the sine is left.
        return x + m * (t + s * (std::sin (w * x) - t) - x);
    }
    const auto k = 0.65f * m;
    // Stretches positive inputs and shrinks negative ones: at full drive k is 0.65, so 0.5 becomes
    // 0.825 and -0.5 becomes -0.175.
    const auto h = x >= 0.0f ? x * (1.0f + k) : x * (1.0f - k);
    const auto l = std::tanh (gain * h) / normaliser;
    const auto y1 = h + m * (l + s * (std::sin (w * h) - l) - h);
    const auto c = 0.25f * D + k;
    const auto h2 = x >= 0.0f ? x * (1.0f + c) : x * (1.0f - c);
    const auto o = std::tanh (gain * h2) / normaliser;
    // Adds the difference to a more strongly skewed tanh, which fades out as the fold takes over,
    // and a lift that depends on the size of x alone. The lift therefore raises both halves of the
    // curve and vanishes at zero.
    return y1 + (1.0f - s) * m * (o - l) + (0.4f + 0.6f * D) * 0.32f * m * (1.0f - std::exp (-gain * std::abs (x)));
}

int phaserStageCount (float stages) noexcept
{
    return std::isfinite (stages) ? juce::jlimit (1, 16, (int)std::round (stages)) : 1;
}

float phaserTraceSpacing (int stageCount) noexcept
{
    // Up to five stages keep the full 3.2 spacing; beyond that the gaps shrink, down to 1 at
    // sixteen, so that the stack still fits.
    return std::min (16.0f / (float)std::max (1, stageCount), 3.2f);
}

std::array<float, 3> phaserLayerAlphas (float feedback, float mix) noexcept
{
    const auto amount = std::abs (feedback);
    // The two faint layers depend only on the amount of feedback, not its sign, while the main
    // trace is at least 0.28 for a mix of zero or more.
    return {0.05f * amount, 0.1f * amount, 0.28f + 0.3f * mix};
}

int resonatorMaterialIndex (float material) noexcept
{
    // A value that is not finite selects the first material, so the result can index the
    // nine-entry tables directly.
    return std::isfinite (material) ? juce::jlimit (0, 8, (int)std::round (material)) : 0;
}

juce::String resonatorMaterialName (float material)
{
    const auto& definition = findModuleDefinition (kinds::resonator, 0, false);
    // The name is formatted from the same rounded index that picks the painter, so the label and
    // the picture agree between two steps: 2.6 gives material 3 for both.
    return definition.parameters[positions::resonator::parameter::material].formatValue (
        (float)resonatorMaterialIndex (material));
}

std::optional<float> waveshaperInputDot (const DisplayPaint& paint) noexcept
{
    namespace slot = live_values::waveshaper;
    // The comparison is negated so that a level that is not a number also yields no dot, as does a
    // signal too quiet to show.
    if (!showsLiveValues (paint) || !(live::value (paint.record, slot::inputLevel) > 0.0001f))
        return std::nullopt;
    // Limited to the range the curve is drawn over, so an overloaded input leaves the dot at the
    // curve's end instead of outside the plot.
    return juce::jlimit (-1.0f, 1.0f, live::value (paint.record, slot::inputSample));
}

std::unique_ptr<DisplayState> makeWaveshaperDisplayState()
{
    // This is the type paintWaveshaper asks for through stateAs, and the caller owns it; keeping
    // it between paints is what lets the cached outlines be reused.
    return std::make_unique<WaveshaperDisplayState>();
}

void paintWaveshaperDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, thinFrame, &paintWaveshaper);
}

void paintPhaserDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, thinFrame, &paintPhaser);
}

void paintFlangerDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, thinFrame, &paintFlanger);
}

void paintTapEchoDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintTapEcho);
}

void paintResonatorDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintResonator);
}
} // namespace tessivane

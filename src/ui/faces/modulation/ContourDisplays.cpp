// The contour displays of the modulation section: the slew limiter's input and output traces, and the
// slope pair's two contour generators side by side (their shapes from the controls, or their recent
// output with a dot at the current value).

#include "ui/displays/DisplayFrame.h"
#include "ui/faces/modulation/ModulationDisplays.h"

#include "base/CompactNumber.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "model/SocketLookup.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
// The trace, title and live dot of half B use this fixed colour, while half A takes the module's
// accent.
const juce::Colour slopeB{0xff94cdd8};
// Index of the newest end of a trace. Dividing by it, not by the length, puts sample 0 on the left
// edge and the last sample exactly on the right edge.
constexpr int historyLast = live::historyLength - 1;

// The slope pair's controls of half A; half B's follow four places later.
namespace slope = positions::slope_pair::parameter;
// Adding half * halfStride to riseA, curveA or levelA reaches the same control of the other half.
// This holds only while B's controls keep A's order and spacing; the mode is chosen by name
// instead and does not depend on it.
constexpr int halfStride = slope::riseB - slope::riseA;

const juce::PathStrokeType thinTrace (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

// Builds both traces over the same x positions, either from the record or as a fixed sketch, and
// strokes them only at the end so both cases share one look.
void paintSlew (const FramedDisplay& d)
{
    const auto c = d.content;
    // The traces keep 2 units free at each side and 1 above and below. The lower limit of zero
    // stops a very small display from giving a negative size, which would mirror the traces.
    const auto width = std::max (c.getWidth() - 4.0f, 0.0f);
    const auto height = std::max (c.getHeight() - 2.0f, 0.0f);
    const auto bottom = c.getY() + 1.0f + height;
    const auto xOf = [&] (int i) { return c.getX() + 2.0f + (float)i / (float)historyLast * width; };

    juce::Path input, output;
    const auto& record = d.record();
    if (showsLiveValues (d.paint))
    {
        const auto& flow = live::flowHistory (record);
        const auto& step = live::stepHistory (record);
        // One range covers both traces, so their heights can be compared. With flow in -2..1 and
        // step in 0..3 the range is -2..3, and 0.5 lies at mid-height in either trace.
        auto low =
            std::min (*std::min_element (flow.begin(), flow.end()), *std::min_element (step.begin(), step.end()));
        auto high =
            std::max (*std::max_element (flow.begin(), flow.end()), *std::max_element (step.begin(), step.end()));
        // A nearly flat history keeps a range of at least 1, so it sits mid-height.
        if (high - low < 1.0f)
            low -= 0.5f, high += 0.5f;
        // The widening above also keeps this divisor from being zero: a history that is 3
        // throughout gets the range 2.5..3.5. The y axis points down, hence the subtraction from
        // the bottom.
        const auto yOf = [&] (float v) { return bottom - (v - low) / (high - low) * height; };
        input.startNewSubPath (xOf (0), yOf (flow[0]));
        output.startNewSubPath (xOf (0), yOf (step[0]));
        for (int i = 1; i < live::historyLength; ++i)
        {
            input.lineTo (xOf (i), yOf (flow[(size_t)i]));
            output.lineTo (xOf (i), yOf (step[(size_t)i]));
        }
    }
    else
    {
        // A step and the ramp the slew makes of it.
        input.startNewSubPath (xOf (0), bottom);
        output.startNewSubPath (xOf (0), bottom);
        for (int i = 1; i < live::historyLength; ++i)
        {
            // The input jumps at a quarter of the width. The output starts to climb there and
            // arrives at three quarters, since 2 * (0.75 - 0.25) = 1; the limit holds it level
            // before and after.
            const auto f = (float)i / (float)historyLast;
            input.lineTo (xOf (i), f < 0.25f ? bottom : bottom - height);
            output.lineTo (xOf (i), bottom - juce::jlimit (0.0f, 1.0f, 2.0f * (f - 0.25f)) * height);
        }
    }
    auto& g = d.g();
    // The faint input goes down first so the stronger output stays readable where the two overlap.
    g.setColour (withAlphaByte (colours::secondary, 0x66));
    g.strokePath (input, thinTrace);
    g.setColour (d.accent);
    g.strokePath (output, juce::PathStrokeType (1.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

// The contour of one half from its rise, curve and level: up over the first `rise` of the width, down
// over the rest, bent by the curve.
float contourShape (float f, bool first, float rise, float curve) noexcept
{
    // A rise of 0 never counts as rising, so the division by rise below is only reached with a
    // positive rise.
    const bool rising = first ? rise > 0.0f : f < rise;
    // u runs from 0 to 1 within the current section. With a rise of 1 the last point, f = 1,
    // counts as falling; u is then 0 and the contour ends at its top instead of dividing by zero.
    const auto u = rising         ? juce::jlimit (0.0f, 1.0f, f / rise)
                   : rise >= 1.0f ? 0.0f
                                  : juce::jlimit (0.0f, 1.0f, (f - rise) / (1.0f - rise));
    // The bend is zero at both ends of a section, so the curve never moves the corners, and it is
    // strongest in the middle. With rise 0.5 and curve 1, f = 0.25 gives u = 0.5 and bend = -0.25,
    // so the result is 0.25 instead of 0.5.
    const auto bend = curve * u * (u - 1.0f);
    return rising ? u + bend : 1.0f - u + bend;
}

void paintSlopeHalf (const FramedDisplay& d, int half)
{
    auto& g = d.g();
    const auto c = d.content;
    const auto& p = d.module().parameters;
    const auto& record = d.record();
    const bool liveShown = showsLiveValues (d.paint);
    const auto halfWidth = c.getWidth() / 2.0f;
    // For a content width of 200, A covers 0 to 92 and B covers 104 to 196, which leaves a gap of
    // 12 between them.
    const auto left = c.getX() + (float)half * (halfWidth + 4.0f);
    const auto usable = halfWidth - 8.0f;
    // The top 15 units belong to the title and the number. A content height of 75 leaves a contour
    // height of 56, centred 43 below the top.
    const auto contourHeight = std::max (std::max (c.getHeight() - 15.0f, 0.0f) - 4.0f, 0.0f);
    const auto centre = c.getY() + 15.0f + contourHeight / 2.0f;
    const auto colour = half == 0 ? d.accent : slopeB;

    const int modeIndex = half == 0 ? slope::modeA : slope::modeB;
    const auto& mode = definitionOf (d.module()).parameters[(size_t)modeIndex];
    g.setColour (colour);
    g.setFont (juce::Font (11.9f, juce::Font::bold));
    g.drawFittedText ((half == 0 ? "A  " : "B  ") + mode.formatValue (p[(size_t)modeIndex]).toUpperCase(),
                      juce::Rectangle<float> (left, c.getY(), usable, 12.0f).getSmallestIntegerContainer(),
                      juce::Justification::centredLeft, 1, 0.75f);
    const auto value = liveShown ? live::outputValue (record, half) : 0.0f;
    g.setFont (juce::Font (12.6f));
    g.drawFittedText (formatCompactNumber ((double)value),
                      juce::Rectangle<float> (left, c.getY() - 0.3f, usable, 12.6f).getSmallestIntegerContainer(),
                      juce::Justification::centredRight, 1, 0.75f);

    if (usable > 0.0f)
    {
        g.setColour (withAlphaByte (colours::track, 0xb2));
        g.fillRect (left, std::round (centre), usable, 1.0f);
    }

    // The record's two histories carry one half each here: A reads the one the slew limiter uses
    // for its input, B the one it uses for its output.
    const auto& history = half == 0 ? live::flowHistory (record) : live::stepHistory (record);
    // A live history is drawn at its own scale once it passes -1..1.
    float peak = 1.0f;
    // Starting from 1 means a quiet signal is not blown up to full height; only a history that
    // goes beyond -1..1 is shrunk.
    for (const auto v : history)
        peak = std::max (peak, std::abs (v));
    const auto offset = half * halfStride;
    const auto rise = p[(size_t)(slope::riseA + offset)], curve = p[(size_t)(slope::curveA + offset)];
    const auto level = p[(size_t)(slope::levelA + offset)];

    juce::Path contour;
    for (int i = 0; i < 96; ++i)
    {
        const auto f = (float)i / 95.0f;
        // The whole-number division picks the nearest earlier sample and still lands exactly on
        // the first and last one. Without live values the level scales the shape, and its sign
        // decides the side of the centre line.
        const auto shape =
            liveShown ? history[(size_t)(historyLast * i / 95)] / peak : contourShape (f, i == 0, rise, curve) * level;
        // A shape of 1 reaches 44 percent of the contour height from the centre, so a margin of 6
        // percent stays free on each side.
        const juce::Point<float> point (left + f * usable, centre - 0.44f * contourHeight * shape);
        if (i == 0)
            contour.startNewSubPath (point);
        else
            contour.lineTo (point);
    }
    g.setColour (colour);
    g.strokePath (contour, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    if (liveShown)
    {
        // The dot shares the contour's scale. The peak comes from the history alone, so a current
        // value beyond it is held at the edge: value 1.5 with peak 1 is drawn at 1.
        const auto shown = juce::jlimit (-1.0f, 1.0f, value / peak);
        g.fillEllipse (
            juce::Rectangle<float> (4.0f, 4.0f).withCentre ({left + usable, centre - 0.44f * contourHeight * shown}));
    }
}

void paintSlopePair (const FramedDisplay& d)
{
    paintSlopeHalf (d, 0);
    paintSlopeHalf (d, 1);
}
} // namespace

void paintSlewDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintSlew);
}

void paintSlopePairDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintSlopePair);
}
} // namespace tessivane

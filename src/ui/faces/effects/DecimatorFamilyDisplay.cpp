// Four neighbouring processors in one painter: the decimator's input against its held and quantised
// output, the diffuser's decaying echo bars, the ring modulator's carrier (or its live signals) and the
// envelope follower's level and envelope with the threshold line. Live traces come from the record's
// two histories; otherwise the picture is made from the controls.

#include "ui/displays/DisplayFrame.h"
#include "ui/faces/effects/EffectDisplays.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
// The preview length matches the fixed 96-element arrays that decimatedPreview takes and returns.
constexpr int previewSamples = 96;
constexpr float previewRate = 48000.0f;

// The plot below the 19-unit top strip, and its centre line.
struct Plot
{
    juce::Rectangle<float> content;
    float height = 0.0f;
    float centre = 0.0f;

    // The plot loses 19 units above and 15 below, each step floored at zero so a tiny area cannot
    // give a negative height. An area 100 tall gives a height of 66 and a centre 52 below its top.
    // The centre is computed from the height, so the height must stay declared before it.
    explicit Plot (juce::Rectangle<float> area)
        : content (area)
        , height (std::max (std::max (area.getHeight() - 19.0f, 0.0f) - 15.0f, 0.0f))
        , centre (area.getY() + 19.0f + height / 2.0f)
    {
    }

    float top() const noexcept { return content.getY() + 19.0f; }
    // Full scale reaches 44% of the height on either side of the centre, which leaves a 6% margin
    // at the top and bottom; larger values are flattened at that limit.
    float bipolarY (float v) const noexcept { return centre - 0.44f * height * juce::jlimit (-1.0f, 1.0f, v); }
    float unipolarY (float v) const noexcept { return top() + height - height * juce::jlimit (0.0f, 1.0f, v); }
};

const juce::PathStrokeType traceStroke (1.4f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

// Spreads the values from the left edge to the right edge inclusive, so the step is a division by
// count - 1 and an array needs at least two elements.
template <size_t count>
void plotTrace (juce::Graphics& g, const Plot& plot, const std::array<float, count>& values, juce::Colour colour,
                bool bipolar)
{
    juce::Path trace;
    for (size_t i = 0; i < count; ++i)
    {
        const juce::Point<float> point (plot.content.getX() + (float)i / (float)(count - 1) * plot.content.getWidth(),
                                        bipolar ? plot.bipolarY (values[i]) : plot.unipolarY (values[i]));
        if (i == 0)
            trace.startNewSubPath (point);
        else
            trace.lineTo (point);
    }
    g.setColour (colour);
    g.strokePath (trace, traceStroke);
}

juce::Colour inputColour()
{
    return withAlphaByte (colours::secondary, 0x59);
}

void paintLiveTraces (const FramedDisplay& d, const Plot& plot, bool bipolar)
{
    // The input history goes down first so that the accent trace stays readable where the two
    // cross.
    plotTrace (d.g(), plot, live::flowHistory (d.record()), inputColour(), bipolar);
    plotTrace (d.g(), plot, live::stepHistory (d.record()), d.accent, bipolar);
}

void paintDecimator (const FramedDisplay& d, const Plot& plot, const std::array<float, 6>& values)
{
    if (showsLiveValues (d.paint))
        return paintLiveTraces (d, plot, true);
    std::array<float, previewSamples> input;
    // One cycle takes 64 samples, so the 96 samples show one and a half cycles peaking at 0.75.
    for (int i = 0; i < previewSamples; ++i)
        input[(size_t)i] = 0.75f * (float)std::sin (2.0 * juce::MathConstants<double>::pi * i / 64.0);
    plotTrace (d.g(), plot, input, inputColour(), true);
    plotTrace (d.g(), plot, decimatedPreview (input, values[0], values[1]), d.accent, true);
}

void paintDiffuser (const FramedDisplay& d, const Plot& plot, const std::array<float, 6>& values)
{
    // Twice the sum of both output peaks, so a sum of 0.5 already gives full brightness. Without a
    // fresh record a fixed 0.2 keeps the bars visible, at up to 26% of the plot height.
    const auto brightness =
        d.paint.fresh
            ? juce::jlimit (0.0f, 1.0f, 2.0f * (live::outputPeak (d.record(), 0) + live::outputPeak (d.record(), 1)))
            : 0.2f;
    // A control at 0 gives a rate of 5 and the last bar fades to under 1%; at 1 the rate is 1.5
    // and that bar keeps about 23%.
    const auto decayRate = 5.0f - 3.5f * values[0];
    const bool frozen = values[5] > 0.5f;
    auto& g = d.g();
    for (int i = 0; i < 32; ++i)
    {
        const auto f = ((float)i + 0.5f) / 32.0f;
        // Freezing replaces the decay with one weight for the whole row, so the bars become
        // equally tall and equally opaque.
        const auto weight = frozen ? 0.8f : std::exp (-f * decayRate);
        const auto height = weight * (0.12f + 0.7f * brightness) * plot.height;
        g.setColour (d.accent.withAlpha (juce::jlimit (0.0f, 1.0f, 0.25f + 0.6f * weight)));
        g.fillRoundedRectangle (juce::Rectangle<float> (3.0f, height)
                                    .withCentre ({plot.content.getX() + f * plot.content.getWidth(), plot.centre}),
                                1.0f);
    }
}

void paintRingModulator (const FramedDisplay& d, const Plot& plot, const std::array<float, 6>& values)
{
    // With the carrier input connected the controls no longer describe the carrier, so the
    // recorded histories are drawn instead.
    if (((d.paint.connectedInputs >> positions::ring_modulator::input::carrier) & 1u) != 0)
        return paintLiveTraces (d, plot, true);
    const bool triangle = values[2] >= 0.5f;
    const auto bias = values[1];
    // Takes a position in cycles and keeps its fractional part. The triangle runs from -1 at 0 to
    // 1 at half a cycle. The bias then blends the shape towards a constant 1: with a bias of 0.5,
    // a trough of -1 becomes 0.
    const auto wave = [&] (double u)
    {
        const auto t = (float)(u - std::floor (u));
        const auto shape =
            triangle ? 1.0f - 4.0f * std::abs (t - 0.5f) : (float)std::sin (2.0 * juce::MathConstants<double>::pi * u);
        return shape * (1.0f - bias) + bias;
    };
    std::array<float, previewSamples> spread, carrier;
    const auto phase = (double)live::phase (d.record());
    for (int i = 0; i < previewSamples; ++i)
    {
        // The picture covers exactly two cycles, and the live phase moves both traces together.
        // The spread trace leads by up to half a cycle when its control is 1.
        const auto u = 2.0 * i / (previewSamples - 1) + phase;
        spread[(size_t)i] = wave (u + 0.5 * (double)values[3]);
        carrier[(size_t)i] = wave (u);
    }
    plotTrace (d.g(), plot, spread, withAlphaByte (d.accent, 0x59), true);
    plotTrace (d.g(), plot, carrier, d.accent, true);
}

void paintEnvelopeFollower (const FramedDisplay& d, const Plot& plot, const std::array<float, 6>& values)
{
    // Converts decibels to a linear level, so -20 becomes 0.1; at -100 or below the threshold
    // counts as zero and the line rests on the bottom.
    const auto threshold = values[3] > -100.0f ? std::pow (10.0f, values[3] / 20.0f) : 0.0f;
    if (plot.content.getWidth() > 0.0f)
    {
        d.g().setColour (withAlphaByte (d.accent, 0x40));
        d.g().fillRect (plot.content.getX(),
                        std::round (plot.top() + plot.height - std::min (values[4] * threshold, 1.0f) * plot.height),
                        plot.content.getWidth(), 1.0f);
    }
    paintLiveTraces (d, plot, false);
}

using FamilyContent = void (*) (const FramedDisplay&, const Plot&, const std::array<float, 6>&);

// The plot and centre line the four share, then the kind's own picture.
template <FamilyContent content>
void paintFamily (const FramedDisplay& d)
{
    const Plot plot (d.content);
    auto& g = d.g();
    if (plot.content.getWidth() > 0.0f)
    {
        g.setColour (withAlphaByte (colours::track, 0x99));
        g.fillRect (plot.content.getX(), std::round (plot.centre), plot.content.getWidth(), 1.0f);
    }

    // The effective (modulated) controls while the engine publishes them, else the panel's.
    std::array<float, 6> values;
    // The content painters index this array by position, so its order must remain that of the
    // module's parameters.
    for (int i = 0; i < 6; ++i)
        values[(size_t)i] =
            showsLiveValues (d.paint) ? live::parameterInEffect (d.record(), i) : d.module().parameters[(size_t)i];
    content (d, plot, values);
}
} // namespace

int decimatorHoldFactor (float rate) noexcept
{
    // A rate that is not finite, or is below 1, becomes 1, which keeps the division defined and
    // ends at the longest hold of 32.
    const auto hertz = std::isfinite (rate) ? std::max (rate, 1.0f) : 1.0f;
    return juce::jlimit (1, 32, (int)std::lround (previewRate / hertz));
}

std::array<float, 96> decimatedPreview (const std::array<float, 96>& input, float rate, float bits) noexcept
{
    const auto hold = decimatorHoldFactor (rate);
    // Bits become steps per unit of amplitude: 3 bits give 4 steps, 1 bit gives 1. Bits that are
    // not finite fall back to 1.
    const auto levels = std::pow (2.0f, (std::isfinite (bits) ? juce::jlimit (1.0f, 24.0f, bits) : 1.0f) - 1.0f);
    std::array<float, 96> output{};
    float held = 0.0f;
    for (size_t i = 0; i < input.size(); ++i)
    {
        // A new value is taken at every multiple of the hold, index 0 included, so the initial
        // zero is not shown as such. The top code is one step short of full scale, as in signed
        // integers: with 4 steps, an input of 1 rounds to 4, is limited to 3 and comes out as
        // 0.75.
        if (i % (size_t)hold == 0)
            held = juce::jlimit (-levels, levels - 1.0f, std::round (input[i] * levels)) / levels;
        output[i] = held;
    }
    return output;
}

void paintDecimatorDisplay (const DisplayPaint& paint)
{
    // The painter is chosen at compile time, so each template instance is a plain function that
    // paintFramedDisplay can call with nothing but the framed display.
    paintFramedDisplay (paint, {}, &paintFamily<&paintDecimator>);
}

void paintDiffuserDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintFamily<&paintDiffuser>);
}

void paintRingModulatorDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintFamily<&paintRingModulator>);
}

void paintEnvelopeFollowerDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintFamily<&paintEnvelopeFollower>);
}
} // namespace tessivane

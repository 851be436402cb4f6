// The Wake filter's three simultaneous outputs (low-pass, band-pass, high-pass) as coloured curves
// over the live spectrum, with a marker at the cutoff, an LP / BP / HP legend and the labels.

#include "ui/displays/DisplayFrame.h"
#include "ui/faces/filters/FilterDisplays.h"

#include "catalogue/KindPositions.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
using Complex = std::complex<double>;
// Upper index of the frequency table, so a full curve has 321 points, 0 to 320.
constexpr double pi = juce::MathConstants<double>::pi;
constexpr int lastPoint = 320;
constexpr float minDb = -36.0f, maxDb = 24.0f;
const juce::Colour lowPassColour{0xff83cfc8}, bandPassColour{0xffc1a8ec}, highPassColour{0xff88b9ec};
const juce::Colour cutoffMarker{0x5283cfc8}, legendBox{0xe0141a22};
namespace parameter = positions::wake_filter::parameter;

// Builds the table once, on first use, and then only looks values up. Entries are spaced by equal
// ratios from 20 Hz to 20 kHz; entry 160, halfway, is about 632 Hz. The index is not checked, so i
// must stay within 0 to lastPoint.
double evaluationFrequency (int i) noexcept
{
    static const auto table = []
    {
        std::array<double, lastPoint + 1> frequencies{};
        for (int k = 0; k < lastPoint; ++k)
            frequencies[(size_t)k] = 20.0 * std::pow (1000.0, (double)k / lastPoint);
        // Written outright so that rounding in pow cannot push the last entry off 20 kHz.
        frequencies[lastPoint] = 20000.0;
        return frequencies;
    }();
    return table[(size_t)i];
}

// Maps a complex gain to a y position, clamped to minDb and maxDb. With a graph 100 high, a
// magnitude of 1 is 0 dB, so y is top + 100 - 100 * 36 / 60 = top + 40. A zero magnitude goes
// straight to minDb because its logarithm would be minus infinity.
float outputY (Complex value, float top, float graphHeight) noexcept
{
    const auto magnitude = std::abs (value);
    const auto level = magnitude > 0.0 ? std::max (20.0 * std::log10 (magnitude), (double)minDb) : (double)minDb;
    return (top + graphHeight) - graphHeight * (std::min ((float)level, maxDb) - minDb) / (maxDb - minDb);
}

// Evaluates a four-pole feedback ladder at the table frequencies and mixes its stages into the
// three outputs. The paths are cleared first, as they keep their points between paints.
void rebuildCurves (WakeFilterDisplayState& state, const std::array<float, 6>& p, juce::Rectangle<float> graph,
                    double rate)
{
    state.lowPassPath.clear();
    state.bandPassPath.clear();
    state.highPassPath.clear();
    // Keeps the cutoff within the axis and below Nyquist, where the tangent on the next line would
    // blow up. At 44.1 kHz the upper limit is 19845 Hz.
    const auto cutoff =
        p[parameter::cutoff] < 20.0f ? 20.0 : std::min ({(double)p[parameter::cutoff], 0.45 * rate, 20000.0});
    // Taking the tangent here and for the evaluated frequency makes their ratio exactly 1 at the
    // cutoff, whatever the sample rate.
    const auto warpedCutoff = std::tan (pi * cutoff / rate);
    // The cap stays below 4, where the denominator at the cutoff reaches zero: there pole to the
    // fourth is -0.25, so 3.95 leaves 1 - 0.9875 = 0.0125. Resonance 0.5 gives 2.9575, while 1
    // would give 4.75 and is capped.
    const auto feedback =
        std::min ((7.08 - 2.33 * (double)p[parameter::resonance]) * (double)p[parameter::resonance], 3.95);
    const auto level = (double)p[parameter::level], slope = (double)p[parameter::slope];
    // Stops below Nyquist, so at low sample rates the curves end before the right edge.
    for (int i = 0; i <= lastPoint && evaluationFrequency (i) < rate / 2.0; ++i)
    {
        const auto pole = 1.0 / Complex (1.0, std::tan (pi * evaluationFrequency (i) / rate) / warpedCutoff);
        // The factor 1 + feedback cancels the loss that feedback causes at low frequencies: where
        // pole is near 1, input is near 1 as well.
        const auto input = (1.0 + feedback) / (1.0 + feedback * std::pow (pole, 4));
        const Complex y1 = input * pole, y2 = y1 * pole, y3 = y2 * pole, y4 = y3 * pole;
        // Slope blends from two poles at 0 to four poles at 1; level scales this output alone.
        const auto lowPass = level * (y2 + slope * (y4 - y2));
        // At the cutoff without feedback, y1 - y2 is 0.5, so both the slope 0 and the slope 1 form
        // peak at 1.
        const auto bandPass = 2.0 * (y1 - y2) + slope * (4.0 * (y2 - 2.0 * y3 + y4) - 2.0 * (y1 - y2));
        const auto highPass = (input - 2.0 * y1 + y2) / (1.0 + feedback);

        const auto x = graph.getX() + (float)i * graph.getWidth() / (float)lastPoint;
        const std::pair<juce::Path*, Complex> outputs[] = {
            {&state.lowPassPath, lowPass}, {&state.bandPassPath, bandPass}, {&state.highPassPath, highPass}};
        for (const auto& [path, value] : outputs)
        {
            const juce::Point<float> point (x, outputY (value, graph.getY(), graph.getHeight()));
            if (i == 0)
                path->startNewSubPath (point);
            else
                path->lineTo (point);
        }
    }
}

void paintWakeContent (const FramedDisplay& d)
{
    // Without a stored state the curves go into a local one that lasts for this call.
    auto* state = d.paint.stateAs<WakeFilterDisplayState>();
    WakeFilterDisplayState scratch;
    paintWakeFilterResponse (state != nullptr ? *state : scratch, d.g(), responseParameters (d.paint),
                             d.paint.canvas.spectrum, d.content, d.paint.sampleRate);
}
} // namespace

void paintWakeFilterResponse (WakeFilterDisplayState& state, juce::Graphics& g, const std::array<float, 6>& parameters,
                              SpectrumTrace* spectrum, juce::Rectangle<float> area, double sampleRate)
{
    const auto rate = responseSampleRate (sampleRate);
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const juce::Rectangle<float> graph (x, y, w, std::max (h - 14.0f, 0.0f));
    paintResponseGrid (g, graph, 20000.0f, minDb, maxDb);
    if (spectrum != nullptr)
        paintSpectrumOverlay (*spectrum, g, graph);
    // Both conditions guard the drawing: log needs a positive frequency, and a graph of no height
    // has no room for a line. A cutoff of 200 Hz lands a third of the way across, since log 10 /
    // log 1000 is 1/3.
    if (const auto marked = std::min (0.45 * rate, (double)parameters[parameter::cutoff]);
        graph.getHeight() > 0.0f && marked > 0.0)
    {
        g.setColour (cutoffMarker);
        g.fillRect ((float)juce::roundToInt (x + w * (float)(std::log (marked / 20.0) / std::log (1000.0))), y, 1.0f,
                    graph.getHeight());
    }

    const std::array<float, 4> bounds{x, y, w, graph.getHeight()};
    // Strokes are redrawn on each paint, but the paths are recomputed only when bounds, rate or
    // parameters differ. A new input to rebuildCurves must join this key, or stale curves will
    // stay on screen.
    if (state.cachedBounds != bounds || state.cachedSampleRate != rate || state.cachedParameters != parameters)
    {
        rebuildCurves (state, parameters, graph, rate);
        state.cachedBounds = bounds;
        state.cachedSampleRate = rate;
        state.cachedParameters = parameters;
    }
    const juce::PathStrokeType stroke (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const std::pair<const juce::Path*, juce::Colour> curves[] = {{&state.lowPassPath, lowPassColour},
                                                                 {&state.bandPassPath, bandPassColour},
                                                                 {&state.highPassPath, highPassColour}};
    for (const auto& [path, colour] : curves)
    {
        g.setColour (colour);
        g.strokePath (*path, stroke);
    }

    // Three cells of 24 make up the 72. In a narrower area the later cells shrink: a width of 50
    // leaves 24, 24 and 2. The box is filled before the loop because removeFromLeft eats the
    // rectangle away.
    auto legend = juce::Rectangle<float> (x + w - std::min (w, 72.0f), y, std::min (w, 72.0f), 14.0f);
    g.setColour (legendBox);
    g.fillRoundedRectangle (legend, 3.0f);
    const std::pair<const char*, juce::Colour> cells[] = {
        {"LP", lowPassColour}, {"BP", bandPassColour}, {"HP", highPassColour}};
    for (const auto& [text, colour] : cells)
        drawDisplayText (g, text, colour, juce::Justification::centred, false, 9.0f,
                         legend.removeFromLeft (std::min (24.0f, legend.getWidth())));

    const juce::Rectangle<float> strip (x, y + graph.getHeight() + 2.0f, w,
                                        std::max (h - graph.getHeight() - 2.0f, 0.0f));
    drawDisplayText (g, "20 Hz", colours::dim, juce::Justification::centredLeft, false, 8.0f, strip);
    drawDisplayText (g, "20 kHz", colours::dim, juce::Justification::centredRight, false, 8.0f, strip);
}

void paintWakeFilterDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {true}, &paintWakeContent);
}

std::unique_ptr<DisplayState> makeWakeFilterDisplayState()
{
    return std::make_unique<WakeFilterDisplayState>();
}
} // namespace tessivane

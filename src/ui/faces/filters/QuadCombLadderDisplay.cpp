// The response displays of the Quad Peak Filter (two curves, left and right, with a dot on each peak),
// the Comb Resonator and the Ladder Filter: 512 evaluations per curve, kept as strokes rendered into an
// image at device resolution, so a still display costs one image draw.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/DisplayLayers.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/filters/FilterDisplays.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tessivane
{
using namespace display;

namespace
{
using Complex = std::complex<double>;
constexpr double pi = juce::MathConstants<double>::pi;
// Must equal the length of the magnitude and frequency arrays, which spell out 512.
constexpr int pointCount = 512;
constexpr float minDb = -36.0f, maxDb = 30.0f;
constexpr float labelStrip = 14.0f;
const juce::Colour quadLeft{0xff87ddd7}, quadRight{0xfff0b588};
const juce::Colour legendBox{0xe0141a22};
namespace ladderParameter = positions::ladder_filter::parameter;
namespace combParameter = positions::comb_resonator::parameter;
namespace quadParameter = positions::quad_peak_filter::parameter;

// Magnitudes are held at a millionth (-120 dB) or more so that zero never reaches the logarithm.
// Levels under -36 dB lie on the bottom edge and those over 30 dB on the top; 0 dB sits 36 / 66,
// about 0.55, of the height above the bottom.
float levelY (double magnitude, float top, float graphHeight) noexcept
{
    const auto level = (float)(20.0 * std::log10 (std::max (magnitude, 0.000001)));
    if (level < minDb)
        return top + graphHeight;
    return (top + graphHeight) - graphHeight * (std::min (level, maxDb) - minDb) / (maxDb - minDb);
}

// The values that do not depend on frequency, worked out once per curve and reused for all of its
// points.
struct LadderSetup
{
    double sampleRate, warpedCutoff, feedback, gain;
};

LadderSetup ladderSetup (const std::array<float, 6>& p, double rate) noexcept
{
    const auto top = std::clamp (0.45 * rate, 20.0, 20000.0);
    const auto cutoff = std::clamp ((double)p[ladderParameter::cutoff], 20.0, top);
    // The cutoff is warped as if the filter ran at four times the rate. ladderMagnitude must use
    // the same factor of 4, or its ratio would no longer be 1 at the cutoff.
    return {rate, std::tan (pi * cutoff / (4.0 * rate)), ladderDisplayFeedback (p[ladderParameter::resonance]),
            std::sqrt ((double)p[ladderParameter::drive] * 5.0 + 1.0)};
}

// Four equal one-pole stages inside a feedback loop. At the cutoff t is 1 and (1 + i) to the
// fourth is -4, so the gain without drive is 1/4 (-12 dB) at no feedback and 1 / 0.05 = 20 (26 dB)
// at the 3.95 limit. At 0 Hz it is 1 / (1 + feedback), so the bass sinks as resonance rises.
double ladderMagnitude (const LadderSetup& s, double f) noexcept
{
    const auto t = std::tan (pi * f / (4.0 * s.sampleRate)) / s.warpedCutoff;
    return s.gain / std::abs (std::pow (Complex (1.0, t), 4) + s.feedback);
}

struct CombSetup
{
    double sampleRate;
    double delay;    // whole samples
    double fraction; // the rest, interpolated linearly
    double damping, feedback, wet, dry;
};

CombSetup combSetup (const std::array<float, 6>& p, double rate) noexcept
{
    // The delay is one period of the tuned frequency, at least 2 samples. At a rate of 48000, 440
    // Hz takes 109.09 samples: 109 whole and 0.09 as the fraction. A frequency of zero or below,
    // or a quotient that is not finite, gives 2.
    const auto samples =
        p[combParameter::frequency] > 0.0f && std::isfinite (rate / (double)p[combParameter::frequency])
            ? std::max (rate / (double)p[combParameter::frequency], 2.0)
            : 2.0;
    const auto whole = std::floor (samples);
    return {rate,
            whole,
            samples - whole,
            std::exp (-2.0 * pi * std::min (0.45 * rate, (double)p[combParameter::damping]) / rate),
            p[combParameter::polarity] < 0.5f ? (double)p[combParameter::feedback]
                                              : -(double)p[combParameter::feedback],
            (double)p[combParameter::mix] * std::sqrt ((double)p[combParameter::drive] * 5.0 + 1.0),
            1.0 - (double)p[combParameter::mix]};
}

// Evaluates the comb at one frequency by treating a one-sample delay as a rotation by -q. At 0 Hz
// all rotations are 1, so a feedback of 0.5 gives the wet path a gain of 1 / (1 - 0.5) = 2.
double combMagnitude (const CombSetup& s, double f) noexcept
{
    const auto q = 2.0 * pi * f / s.sampleRate;
    const auto step = std::polar (1.0, -q);
    // The whole delay times a linear blend of two neighbouring samples, weighted by the fraction.
    // The blend also dulls the highest frequencies a little when the delay falls between samples.
    const auto delayed = std::polar (1.0, -q * s.delay) * ((1.0 - s.fraction) + s.fraction * step);
    // The damping filter in the loop has a gain of 1 at 0 Hz and less above, so higher resonances
    // of the comb come out lower.
    const auto lowPass = (1.0 - s.damping) / (1.0 - s.damping * step);
    return std::abs (s.dry + s.wet * delayed / (1.0 - s.feedback * lowPass * delayed));
}

// Logarithmic from 20 Hz to fMax, so the right edge moves with the rate. The curve points and the
// quad peak dots share it and therefore line up.
float axisFraction (double frequency, double fMax) noexcept
{
    return frequency < 20.0 ? 0.0f : (float)(std::log (std::min (fMax, frequency) / 20.0) / std::log (fMax / 20.0));
}

// Needs the state's frequencies and x positions filled in beforehand; it computes the levels and
// rebuilds the paths. Strokes and image are left stale, and the caller renews them.
void evaluateCurves (QuadCombLadderDisplayState& state, const ResponseCurves& model, const std::array<float, 6>& p,
                     double rate, float top, float graphHeight)
{
    ++state.evaluations;
    std::array<std::array<double, 512>, 2> magnitudes{};
    model.evaluate (p, rate, state.frequencies, magnitudes);
    for (int c = 0; c < 2; ++c)
    {
        auto& path = state.curvePaths[(size_t)c];
        // Both paths are cleared even for a model with one curve, so a second curve from an
        // earlier model cannot remain.
        path.clear();
        if (c >= model.curves)
            continue;
        path.preallocateSpace (3 * pointCount + 3);
        for (int j = 0; j < pointCount; ++j)
        {
            const juce::Point<float> point (state.xPositions[(size_t)j],
                                            levelY (magnitudes[(size_t)c][(size_t)j], top, graphHeight));
            if (j == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
        }
    }
}

void paintQuadPeakMarks (juce::Graphics& g, const std::array<float, 6>& p, juce::Rectangle<float> graph, double rate,
                         double fMax)
{
    const auto quad = quadPeakSetup (p, rate);
    for (int peak = 0; peak < 4; ++peak)
    {
        // Peaks 0 and 1 belong to the left side, 2 and 3 to the right.
        const auto side = peak / 2;
        const auto f = quad.frequencies[(size_t)peak];
        // The height comes from the response of the whole pair, not of the single peak, because
        // the drawn curve is that sum; the dot would float off the line otherwise.
        const auto y = levelY (std::abs (quadPeakPairResponse (quad, side, f)), graph.getY(), graph.getHeight());
        g.setColour (side == 0 ? quadLeft : quadRight);
        g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f)
                           .withCentre ({graph.getX() + graph.getWidth() * axisFraction (f, fMax), y}));
    }

    const auto legendWidth = std::min (graph.getWidth(), 38.0f);
    const juce::Rectangle<float> legend (graph.getRight() - legendWidth, graph.getY(), legendWidth, 14.0f);
    g.setColour (legendBox);
    g.fillRoundedRectangle (legend, 3.0f);
    // Each letter gets 19 pixels at the full width of 38. In a narrower legend L keeps its share
    // first and R takes what is left.
    const auto half = std::min (legendWidth, 19.0f);
    drawDisplayText (g, "L", quadLeft, juce::Justification::centred, false, 9.0f, legend.withWidth (half));
    drawDisplayText (g, "R", quadRight, juce::Justification::centred, false, 9.0f, legend.withTrimmedLeft (half));
}

void evaluateQuadPeak (const std::array<float, 6>& p, double rate, const std::array<double, 512>& frequencies,
                       std::array<std::array<double, 512>, 2>& magnitudes)
{
    const auto quad = quadPeakSetup (p, rate);
    for (size_t j = 0; j < frequencies.size(); ++j)
        for (int side = 0; side < 2; ++side)
            magnitudes[(size_t)side][j] = std::abs (quadPeakPairResponse (quad, side, frequencies[j]));
}

// Writes the first row alone, matching the single curve its model declares; the second row keeps
// the caller's zeros.
void evaluateComb (const std::array<float, 6>& p, double rate, const std::array<double, 512>& frequencies,
                   std::array<std::array<double, 512>, 2>& magnitudes)
{
    const auto comb = combSetup (p, rate);
    for (size_t j = 0; j < frequencies.size(); ++j)
        magnitudes[0][j] = combMagnitude (comb, frequencies[j]);
}

void evaluateLadder (const std::array<float, 6>& p, double rate, const std::array<double, 512>& frequencies,
                     std::array<std::array<double, 512>, 2>& magnitudes)
{
    const auto ladder = ladderSetup (p, rate);
    for (size_t j = 0; j < frequencies.size(); ++j)
        magnitudes[0][j] = ladderMagnitude (ladder, frequencies[j]);
}

void decorateQuadPeak (juce::Graphics& g, const std::array<float, 6>& p, juce::Rectangle<float> graph, double rate,
                       double fMax)
{
    paintQuadPeakMarks (g, p, graph, rate, fMax);
}
} // namespace

QuadPeakSetup quadPeakSetup (const std::array<float, 6>& p, double sampleRate) noexcept
{
    QuadPeakSetup setup;
    setup.sampleRate = responseSampleRate (sampleRate);
    // The inverse of the quality factor: 1 / 0.5 = 2 at no resonance, 1 / 20 = 0.05 at full.
    // Squaring the resonance leaves most of the sharpening to the upper part of the range.
    setup.damping = 1.0 / ((double)p[quadParameter::resonance] * (double)p[quadParameter::resonance] * 19.5 + 0.5);
    setup.gain = std::sqrt ((double)p[quadParameter::drive] * 5.0 + 1.0);
    // Clamped before rounding so that a huge value cannot overflow the int, then held to the four
    // modes. A value that is not finite gives mode 0.
    setup.mode = std::isfinite (p[quadParameter::mode])
                     ? std::clamp (juce::roundToInt (std::clamp (p[quadParameter::mode], -1.0f, 4.0f)), 0, 3)
                     : 0;
    // Each side's two peaks lie symmetrically about the cutoff, up to 1.5 octaves away for a
    // spread of 1. With a cutoff of 1000 that gives about 354 and 2828 Hz.
    const std::array<double, 4> octaves{-1.5 * p[quadParameter::spreadLeft], 1.5 * p[quadParameter::spreadLeft],
                                        -1.5 * p[quadParameter::spreadRight], 1.5 * p[quadParameter::spreadRight]};
    for (size_t i = 0; i < 4; ++i)
    {
        const auto unlimited = (double)p[quadParameter::cutoff] * std::exp2 (octaves[i]);
        // The upper limit keeps the tangent below finite and positive; the lower one keeps it from
        // becoming a zero divisor in quadPeakPairResponse.
        const auto f = unlimited < 10.0 ? 10.0 : std::min (unlimited, 0.45 * setup.sampleRate);
        setup.frequencies[i] = f;
        setup.warped[i] = std::tan (pi * f / setup.sampleRate);
    }
    return setup;
}

// Sums two second-order filters at half weight each, as complex values, so their phases can
// reinforce or cancel. Taking magnitudes before the sum would lose that, which is why callers
// apply std::abs to the result.
std::complex<double> quadPeakPairResponse (const QuadPeakSetup& setup, int side, double frequency) noexcept
{
    const auto t = std::tan (pi * frequency / setup.sampleRate);
    const auto peak = [&] (double warped)
    {
        // Normalised so that s is i at the peak's own frequency. There s * s + 1 vanishes and the
        // denominator is damping * i: the low-pass reaches 1 / damping, which is 20 at full
        // resonance, the band-pass gives 1 and the notch 0.
        const Complex s (0.0, t / warped);
        const auto denominator = s * s + setup.damping * s + 1.0;
        const auto numerator = setup.mode == 1   ? setup.damping * s
                               : setup.mode == 2 ? s * s
                               : setup.mode == 3 ? s * s + 1.0
                                                 : Complex (1.0);
        return numerator / denominator;
    };
    // Side 0 starts at peak 0 and side 1 at peak 2; clamping keeps other sides within the array.
    const auto first = (size_t)(2 * std::clamp (side, 0, 1));
    return setup.gain * (0.5 * peak (setup.warped[first]) + 0.5 * peak (setup.warped[first + 1]));
}

// Rises with the cube: 0.5 gives 0.69, and 0.9 would give 4.01 but is held at 3.95. At 4 the
// denominator in ladderMagnitude would reach zero at the cutoff, so the limit keeps the peak
// finite.
double ladderDisplayFeedback (float resonance) noexcept
{
    return std::min (5.5 * std::pow ((double)resonance, 3.0), 3.95);
}

// The highest frequency drawn: 20 kHz, or just under Nyquist at low rates. A response rate of
// 32000 gives 15680.
double quadCombLadderTopFrequency (double sampleRate) noexcept
{
    return std::min (0.49 * responseSampleRate (sampleRate), 20000.0);
}

juce::String topFrequencyLabel (double frequency)
{
    char text[32];
    // This format drops trailing zeros: 20000 reads "20 kHz" and 15680 reads "15.68 kHz".
    std::snprintf (text, sizeof (text), "%.6g", frequency / 1000.0);
    return juce::String (text) + " kHz";
}

const ResponseCurves& quadPeakCurves()
{
    // One object for the life of the program. Its address also identifies the model in the display
    // state's cache, so a copy would count as a different model.
    static const ResponseCurves curves{
        2, {quadLeft, quadRight}, juce::PathStrokeType::curved, &evaluateQuadPeak, &decorateQuadPeak};
    return curves;
}

const ResponseCurves& combCurves()
{
    static const ResponseCurves curves{1,
                                       {juce::Colour (findModuleDefinition (kinds::combResonator, 0, false).colour)},
                                       juce::PathStrokeType::beveled,
                                       &evaluateComb,
                                       nullptr};
    return curves;
}

const ResponseCurves& ladderCurves()
{
    static const ResponseCurves curves{1,
                                       {juce::Colour (findModuleDefinition (kinds::ladderFilter, 0, false).colour)},
                                       juce::PathStrokeType::curved,
                                       &evaluateLadder,
                                       nullptr};
    return curves;
}

namespace
{
// The strip under the graph: its lowest and its highest frequency.
void paintFrequencyLabels (juce::Graphics& g, juce::Rectangle<float> area, double fMax)
{
    const juce::Rectangle<float> strip (area.getX(), area.getY() + area.getHeight() - 12.0f, area.getWidth(), 12.0f);
    drawDisplayText (g, "20 Hz", colours::dim, juce::Justification::centredLeft, false, 8.0f, strip);
    drawDisplayText (g, topFrequencyLabel (fMax), colours::dim, juce::Justification::centredRight, false, 8.0f, strip);
}
} // namespace

// Refreshes in stages: sample positions when the bounds or rate change, magnitudes also when the
// parameters or model do, and the image also when the pixel scale does. The rate and top frequency
// are derived here, so the cache compares the values the curve was really computed with.
void paintQuadCombLadderResponse (juce::Graphics& g, const ResponseCurves& model,
                                  const std::array<float, 6>& parameters, QuadCombLadderDisplayState& state,
                                  juce::Rectangle<float> area, double sampleRate)
{
    const auto rate = responseSampleRate (sampleRate);
    const auto fMax = quadCombLadderTopFrequency (rate);
    const auto x = area.getX(), y = area.getY(), w = area.getWidth();
    const auto graphHeight = std::max (area.getHeight() - labelStrip, 0.0f);
    // The frequency labels belong to the fixed layer, the curves to the moving one.
    const auto layer = paintedDisplayLayer();
    // A fixed-layer pass needs no curve, so it leaves the cache untouched.
    if (!drawsMovingLayer (layer))
        return paintFrequencyLabels (g, area, fMax);
    const std::array<float, 4> bounds{x, y, w, graphHeight};
    const auto scale = physicalPixelScale (g);

    const bool placed = state.cacheValid && state.cachedBounds == bounds && state.cachedSampleRate == rate;
    const bool dirty = !placed || state.cachedParameters != parameters || state.cachedModel != &model;
    if (!placed)
        for (int j = 0; j < pointCount; ++j)
        {
            // Equal steps in the logarithm, so the points are evenly spaced across the graph: the
            // first at 20 Hz, the last at fMax. This has to run before evaluateCurves, which reads
            // both arrays.
            const auto f = 20.0 * std::pow (fMax / 20.0, (double)j / (double)(pointCount - 1));
            state.frequencies[(size_t)j] = f;
            state.xPositions[(size_t)j] = x + w * axisFraction (f, fMax);
        }
    if (dirty)
        evaluateCurves (state, model, parameters, rate, y, graphHeight);

    // A change of scale alone redraws the strokes and the image from the existing paths, without
    // evaluating the response again.
    if (dirty || scale != state.cachedScale || !state.curveImage.isValid())
    {
        for (size_t c = 0; c < 2; ++c)
        {
            state.strokePaths[c].clear();
            juce::PathStrokeType (1.5f, model.joint, juce::PathStrokeType::rounded)
                .createStrokedPath (state.strokePaths[c], state.curvePaths[c], {}, scale);
        }
        // The extra 8 leaves a margin of 4 on each side, so strokes along the graph's edge are not
        // cut off. A width of 200 at scale 2 needs 416 pixels. The minimum of 1 avoids an empty
        // image when the graph has no height.
        state.curveImage = juce::Image (juce::Image::ARGB, std::max (1, (int)std::ceil ((w + 8.0f) * scale)),
                                        std::max (1, (int)std::ceil ((graphHeight + 8.0f) * scale)), true);
        juce::Graphics image (state.curveImage);
        // Moves the margin's corner to the image's origin, then scales up to device pixels. The
        // draw below applies the exact inverse, so the curve returns to its place in the graph.
        image.addTransform (juce::AffineTransform::translation (-(x - 4.0f), -(y - 4.0f)).scaled (scale));
        for (int c = 0; c < 2; ++c)
        {
            image.setColour (model.colours[(size_t)c]);
            image.fillPath (state.strokePaths[(size_t)c]);
        }
    }
    if (!g.isClipEmpty())
    {
        // The image is drawn with the current opacity, which earlier translucent colours may have
        // lowered.
        g.setOpacity (1.0f);
        g.drawImageTransformed (state.curveImage,
                                juce::AffineTransform::scale (1.0f / scale).translated (x - 4.0f, y - 4.0f));
    }
    // The keys are stored after the comparisons above have used the old ones; storing them earlier
    // would hide a change.
    state.cachedScale = scale;
    state.cachedParameters = parameters;
    state.cachedBounds = bounds;
    state.cachedSampleRate = rate;
    state.cachedModel = &model;
    state.cacheValid = true;

    // Marks are drawn afresh on each paint, over the image and not into it, with the same
    // parameters as the curve beneath them.
    if (model.decorate != nullptr)
        model.decorate (g, parameters, {x, y, w, graphHeight}, rate, fMax);
    if (drawsFixedLayer (layer))
        paintFrequencyLabels (g, area, fMax);
}

// Takes the module's first six parameters, or all six modulated ones together. The modulated set
// is used if live values are shown, its first entry is positive and no control is held nor the
// graph dragged, so an edit shows the value being set.
std::array<float, 6> responseParameters (const DisplayPaint& paint)
{
    std::array<float, 6> values;
    std::copy_n (paint.module.parameters.begin(), values.size(), values.begin());
    const bool editing = paint.canvas.heldControl >= 0 || paint.canvas.graphDragged;
    const auto& modulated = live::modulatedParameters (paint.record);
    if (showsLiveValues (paint) && modulated[0] > 0.0f && !editing)
        values = modulated;
    return values;
}

namespace
{
template <const ResponseCurves& (*curvesOf)()>
void paintResponseContent (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto& paint = d.paint;
    const auto rate = responseSampleRate (paint.sampleRate);
    // Takes off the same strip as paintQuadCombLadderResponse does from the whole content, so the
    // grid and spectrum share the curve's graph.
    const auto graph = d.content.withHeight (std::max (d.content.getHeight() - labelStrip, 0.0f));
    const auto layer = paintedDisplayLayer();
    if (drawsFixedLayer (layer))
        paintResponseGrid (g, graph, (float)quadCombLadderTopFrequency (rate), minDb, maxDb);
    if (paint.canvas.spectrum != nullptr && drawsMovingLayer (layer))
        paintSpectrumOverlay (*paint.canvas.spectrum, g, graph);
    // Used when the paint brings no state; the curve is then evaluated and rendered anew for that
    // paint.
    QuadCombLadderDisplayState scratch;
    auto* state = paint.stateAs<QuadCombLadderDisplayState>();
    paintQuadCombLadderResponse (g, curvesOf(), responseParameters (paint), state != nullptr ? *state : scratch,
                                 d.content, rate);
}
} // namespace

void paintQuadPeakDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintResponseContent<&quadPeakCurves>);
}

void paintCombDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintResponseContent<&combCurves>);
}

void paintLadderDisplay (const DisplayPaint& paint)
{
    // Drawn in the Multimode Filter's colour, as the Iron VCF's is.
    paintFramedDisplay (paint, {.filter = true, .accentKind = kinds::multimodeFilter},
                        &paintResponseContent<&ladderCurves>);
}

// Must match the type that paintResponseContent requests. One state type serves all three
// displays, as the cache also records which model it holds.
std::unique_ptr<DisplayState> makeQuadCombLadderDisplayState()
{
    return std::make_unique<QuadCombLadderDisplayState>();
}
} // namespace tessivane

// The Multimode and Iron filters' response graph: the effective response filled and glowing over the
// live spectrum, a thin ghost of the response as set while modulation moves it away, handles at the
// cutoff (or on the three formant peaks) and the 20 Hz / 20 kHz labels.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/DisplayLayers.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/LiveModuleData.h"
#include "ui/faces/filters/FilterDisplays.h"

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
namespace multimode = positions::multimode_filter;
namespace iron = positions::iron_filter::parameter;
// The floor of the graph and also the level returned for silence, so a gain of zero lands on the
// bottom edge rather than at minus infinity.
constexpr float bottomDb = -24.0f;
constexpr double pi = juce::MathConstants<double>::pi;
// The formant bank's scale, and the display's: coincident peaks show +6 dB.
constexpr double formantScale = 3.9810717;
// About 0.501. Three coincident peaks leave formantResponse at 3.98 (12 dB), and 3.98 * 0.501 =
// 1.995, which is 6 dB on the graph.
constexpr double formantDisplayGain = 1.9952623 / formantScale;

bool isFormantCode (int code) noexcept
{
    return code == 8 || code == 9;
}

// Formant curves peak near 6 dB, so they get a lower ceiling. The grid and the curve both take
// their top from here and would disagree if either used another value.
float topDbOf (int code) noexcept
{
    return isFormantCode (code) ? 10.0f : 24.0f;
}

// Logarithmic over the three decades from 20 Hz to 20 kHz: 20 gives 0, 200 gives 1/3, 2000 gives
// 2/3 and 20000 gives 1. Frequencies outside that span stick to the nearer edge.
float axisFraction (float frequency) noexcept
{
    return frequency < 20.0f ? 0.0f : std::log (std::min (frequency, 20000.0f) / 20.0f) / std::log (1000.0f);
}

// The test for a positive gain keeps zero, negative and NaN gains away from the logarithm; they
// take the floor.
double decibelsOrFloor (double gain) noexcept
{
    return gain > 0.0 ? std::max (20.0 * std::log10 (gain), (double)bottomDb) : (double)bottomDb;
}

// The highest frequency a cutoff or formant may take at a rate.
double highestTuning (double rate) noexcept
{
    // Staying at 0.45 of the rate keeps a tuning below Nyquist, where the tangent used for warping
    // would blow up. At 44100 the limit is 19845; at 48000 the 20000 cap applies. The lower bound
    // of 1 keeps the limit positive.
    return std::clamp (0.45 * rate, 1.0, 20000.0);
}

// The level in dB of one of the eight filter responses.
double filterLevel (int code, double rate, float frequency, float cutoff, float resonance) noexcept
{
    const auto nyquist = rate / 2.0;
    const auto fc = std::min (std::isfinite (frequency) ? std::max ((double)frequency, 0.0) : 0.0, nyquist);
    // Codes pair up: clearing the lowest bit gives the response family, and that bit chooses the
    // steeper, two-section form. Code 5 is family 4 with the bit set, a 24 dB band-pass. Codes
    // outside 0 to 9 fall back to 0.
    const auto mode = code < 0 || code >= 10 ? 0 : code;
    const auto family = mode & ~1; // 0 low-pass, 2 high-pass, 4 band-pass, 6 notch
    // The two ends are answered by their limits because the tangent ratio below is useless there.
    // At 0 Hz the high-pass and band-pass are silent; at Nyquist the low-pass and band-pass are.
    if (fc <= 0.0)
        return family == 2 || family == 4 ? bottomDb : 0.0;
    if (fc >= nyquist)
        return family == 2 || family == 6 ? 0.0 : bottomDb;

    const auto fMax = highestTuning (rate);
    // The inner minimum keeps the lower bound from passing the upper one at very low rates, which
    // std::clamp does not allow. A cutoff that is not finite becomes as high as the rate permits.
    const auto c = std::clamp (std::isfinite (cutoff) ? (double)cutoff : 20000.0, std::min (fMax, 20.0), fMax);
    const auto r = std::isfinite (resonance) ? std::clamp ((double)resonance, 0.0, 1.0) : 0.0;
    // Runs from 1 at no resonance to 4 at full, rising slowly at first because the resonance is
    // squared: 0.5 gives about 1.41.
    const auto sharpness = std::exp2 (2.0 * r * r);
    // Frequency relative to the cutoff after bilinear warping: exactly 1 at the cutoff, towards 0
    // below it and growing without bound towards Nyquist. The section formula depends on frequency
    // through this ratio alone.
    const auto w = std::tan (pi * fc / rate) / std::tan (pi * c / rate);
    const auto a = 1.0 - w * w;
    const auto numerator = [&] (double q)
    {
        switch (family)
        {
            case 2:
                return w * w;
            case 4:
                return w / q;
            case 6:
                return std::abs (a);
            default:
                return 1.0;
        }
    };
    // Magnitude of one second-order section. At the cutoff w is 1 and a is 0, so a low-pass gives
    // q itself: 0.707 (-3 dB) without resonance, 2.83 (9 dB) with full resonance. A notch gives 0
    // there and lands on the floor.
    const auto section = [&] (double q) { return numerator (q) / std::sqrt (a * a + w * w / (q * q)); };
    // The two steep sections use the fourth-order Butterworth pair, whose product is again 0.707,
    // so both slopes pass -3 dB at the cutoff without resonance. Full resonance multiplies each
    // section by 4, giving 11.3 or about 21 dB, still under the 24 dB ceiling.
    const auto gain = (mode & 1) == 0 ? section (0.70710677 * sharpness)
                                      : section (0.5411961 * sharpness) * section (1.306563 * sharpness);
    return std::isfinite (gain) ? decibelsOrFloor (gain) : bottomDb;
}

// The six formants lie in one array, set 1 at 0 to 2 and set 2 at 3 to 5. Modes other than 9 get
// set 1. The pointer reaches into the model, which must outlive it.
const float* formantSetOf (const FilterDisplayModel& model) noexcept
{
    return model.formants.data() + (model.modeCode == 9 ? 3 : 0);
}

// Strokes into a path kept from frame to frame, reusing its storage.
void strokeInto (juce::Path& stroke, const juce::Path& curve, float width, float scale)
{
    // The scale tells JUCE how finely to break up the outline's curves, so a stroke made for one
    // scale may look coarse at a larger one.
    juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath (stroke, curve, {}, scale);
}

// The shadow goes down first and shows as a 1.5 pixel rim around the smaller fill; the white ring
// is drawn last, just inside the fill's edge.
void paintHandle (juce::Graphics& g, juce::Point<float> centre, juce::Colour shadow, juce::Colour fill)
{
    g.setColour (shadow);
    g.fillEllipse (juce::Rectangle<float> (13.0f, 13.0f).withCentre (centre));
    g.setColour (fill);
    g.fillEllipse (juce::Rectangle<float> (10.0f, 10.0f).withCentre (centre));
    g.setColour (juce::Colour (0xe0ffffff));
    g.drawEllipse (juce::Rectangle<float> (9.2f, 9.2f).withCentre (centre), 1.1f);
}

// True while the graph is dragged or control 0 or 1 is held. filterEffectiveModel then keeps the
// set values, so the curve follows the hand instead of the modulation.
bool editingResponse (const DisplayPaint& paint) noexcept
{
    return paint.canvas.graphDragged || paint.canvas.heldControl == 0 || paint.canvas.heldControl == 1;
}

// The set model of a kind; whether its resonance follows the live value only while RES has a cable.
template <FilterDisplayModel (*setModelOf) (const Module&), bool resonanceNeedsCable>
void paintFilterResponseContent (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto& paint = d.paint;
    const auto graph = filterGraphIn (paint.area);
    const auto rate = paint.sampleRate;
    const auto set = setModelOf (paint.module);
    // The set model and the shown one are both kept: their difference decides whether a ghost is
    // drawn, and while the response is edited they are equal.
    const auto shown = filterEffectiveModel (paint, set, resonanceNeedsCable);
    auto* state = paint.stateAs<FilterDisplayState>();
    const auto layer = paintedDisplayLayer();

    if (drawsFixedLayer (layer))
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (graph.getSmallestIntegerContainer());
        paintResponseGrid (g, graph, 20000.0f, bottomDb, topDbOf (shown.modeCode));
    }
    if (drawsMovingLayer (layer))
    {
        const juce::Graphics::ScopedSaveState saved (g);
        // Clips the spectrum, curves and handles to the graph. The glow stroke and a handle at the
        // very edge would otherwise run into the margins and the label strip.
        g.reduceClipRegion (graph.getSmallestIntegerContainer());
        if (paint.canvas.spectrum != nullptr)
            paintSpectrumOverlay (*paint.canvas.spectrum, g, graph);

        // Stands in when the paint carries no state. It starts without a valid cache, so the curve
        // is then rebuilt on each paint instead of being reused.
        FilterDisplayState scratch;
        auto& curves = state != nullptr ? *state : scratch;
        // The ghost needs a cutoff shift of more than 0.5 Hz, so tiny live wobble does not flicker
        // it on; a difference in resonance of any size shows it. It is painted before the main
        // curve, which then lies on top.
        if (std::abs (shown.cutoff - set.cutoff) > 0.5f || shown.resonance != set.resonance)
            paintFilterCurve (g, set, true, curves.ghostCurve, graph, rate);
        paintFilterCurve (g, shown, false, curves.mainCurve, graph, rate);

        if (isFormantCode (shown.modeCode))
        {
            const juce::Colour fills[] = {juce::Colour (0xfa72d2f0), juce::Colour (0xfad4bd57),
                                          juce::Colour (0xfad77caa)};
            const auto handles = filterHandlePositions (shown, graph, rate);
            for (size_t k = 0; k < handles.size(); ++k)
                paintHandle (g, handles[k], juce::Colour (0xc70c0e12), fills[k]);
        }
        else
            paintHandle (g, filterResponsePoint (shown, graph, rate, shown.cutoff), juce::Colour (0xbf0c0e12),
                         juce::Colour (0xf572d2f0));
    }

    // The labels belong to the fixed layer but sit below the graph, so they are drawn here, after
    // the clipped blocks have restored the graphics state.
    if (!drawsFixedLayer (layer))
        return;
    const auto area = paint.area;
    const juce::Rectangle<float> strip (area.getX(), area.getBottom() - 12.0f, area.getWidth(), 12.0f);
    drawDisplayText (g, "20 Hz", colours::dim, juce::Justification::centredLeft, false, 8.0f, strip);
    drawDisplayText (g, "20 kHz", colours::dim, juce::Justification::centredRight, false, 8.0f, strip);
}
} // namespace

int filterModeCode (float modeParameter) noexcept
{
    // Choices in panel order: LP 12, BP 12, HP 12, LP 24, HP 24, BP 24, notch 12, notch 24, formant 1, 2.
    static constexpr int codes[10] = {0, 4, 2, 1, 3, 5, 6, 7, 8, 9};
    // Clamping before rounding keeps a huge value from overflowing the conversion to int, and the
    // second clamp makes the index valid. A parameter of 3 picks the fourth entry, code 1; NaN or
    // infinity picks choice 0.
    const auto choice = std::isfinite (modeParameter)
                            ? std::clamp (juce::roundToInt (std::clamp (modeParameter, -1.0f, 10.0f)), 0, 9)
                            : 0;
    return codes[choice];
}

// Takes off 12 pixels for the label strip, 7 at each side, 6 above and 8 below: a 200 by 100 area
// leaves a graph of 186 by 74. Areas too small for the margins give a size of zero, not a negative
// one.
juce::Rectangle<float> filterGraphIn (juce::Rectangle<float> displayArea) noexcept
{
    const auto inner = std::max (displayArea.getHeight() - 12.0f, 0.0f);
    return {displayArea.getX() + 7.0f, displayArea.getY() + 6.0f, std::max (displayArea.getWidth() - 14.0f, 0.0f),
            std::max (inner - 14.0f, 0.0f)};
}

// Gives the graph without a paint call, so that a press can be tested against handle positions
// computed for the same rectangle.
juce::Rectangle<float> filterGraphBounds (Kind kind)
{
    return filterGraphIn (displayBoundsForKind (kind, 2, 4));
}

// Returns a linear gain, not decibels: the weighted mean of three band-pass peaks times the bank's
// scale. The formants are expected with the cutoff's scaling already applied, as
// filterResponsePoint does.
float formantResponse (int modeCode, double sampleRate, float frequency, float first, float second, float third,
                       float resonance)
{
    const auto rate = responseSampleRate (sampleRate);
    const auto nyquist = rate / 2.0;
    const auto fc = std::clamp (std::isfinite (frequency) ? (double)frequency : 0.0, 0.0, nyquist);
    // A band-pass passes nothing at 0 Hz or at Nyquist, and leaving here keeps the tangents below
    // finite.
    if (fc <= 0.0 || fc >= nyquist)
        return 0.0f;
    const auto u = std::tan (pi * fc / rate);
    const auto r = std::isfinite (resonance) ? std::clamp ((double)resonance, 0.0, 1.0) : 0.0;
    // Works as the quality factor of each peak: 2.5 at no resonance and about 14.1 at full. A
    // larger value makes the peak narrower and leaves its height at 1.
    const auto bandwidth = 2.5 * std::exp2 (2.5 * r);
    const auto fMax = highestTuning (rate);
    // Gain of one band-pass peak. At its own formant p is 1 and d shrinks to 1 / bandwidth
    // squared, so the quotient is exactly 1 whatever the resonance.
    const auto peak = [&] (float formant)
    {
        const auto f = std::clamp (std::isfinite (formant) ? (double)formant : 20000.0, std::min (fMax, 20.0), fMax);
        const auto p = u / std::tan (pi * f / rate);
        const auto d = (1.0 - p * p) * (1.0 - p * p) + p * p / (bandwidth * bandwidth);
        return d > 0.0 ? (p / bandwidth) / std::sqrt (d) : 1.0;
    };
    // Set 1 leans on its lowest formant, set 2 on its highest.
    const std::array<double, 3> weights = modeCode == 9 ? std::array{0.52, 0.78, 1.0} : std::array{1.0, 0.78, 0.52};
    const auto sum = weights[0] * peak (first) + weights[1] * peak (second) + weights[2] * peak (third);
    // Dividing by the weights' sum, 2.3, makes three coincident peaks give the full scale of 3.98.
    // A lone peak of weight 1 gives 1 / 2.3 * 3.98, about 1.73.
    const auto result = sum / (weights[0] + weights[1] + weights[2]) * formantScale;
    return std::isfinite (result) ? (float)result : 0.0f;
}

// The single mapping from a frequency to a point on the curve. The curve, the cutoff handle and
// the formant handles all use it, which is what keeps the handles on the line.
juce::Point<float> filterResponsePoint (const FilterDisplayModel& model, juce::Rectangle<float> graph,
                                        double sampleRate, float frequency)
{
    const auto rate = responseSampleRate (sampleRate);
    double level = bottomDb;
    if (isFormantCode (model.modeCode))
    {
        const auto* set = formantSetOf (model);
        // In the formant modes the cutoff moves the whole bank: at 20000 the peaks sit at their
        // stored frequencies, at 10000 each lies an octave lower.
        const auto k = model.cutoff / 20000.0f;
        const auto gain = (double)formantResponse (model.modeCode, rate, frequency, set[0] * k, set[1] * k, set[2] * k,
                                                   model.resonance) *
                          formantDisplayGain;
        level = decibelsOrFloor (gain);
    }
    else
        level = filterLevel (model.modeCode, rate, frequency, model.cutoff, model.resonance);

    const auto top = topDbOf (model.modeCode);
    // Keeps the point inside the graph vertically. With the 24 dB top, 0 dB lies at 24 / 48, half
    // the height; with the formant top it lies at 10 / 34, nearer the upper edge.
    const auto clamped = std::clamp ((float)level, bottomDb, top);
    return {graph.getX() + graph.getWidth() * axisFraction (frequency),
            graph.getY() + graph.getHeight() * (top - clamped) / (top - bottomDb)};
}

// Rebuilds the curve when its model, bounds or rate change and the strokes also when the pixel
// scale does. The ghost and the main curve need separate caches, since sharing one would rebuild
// it twice per paint.
void paintFilterCurve (juce::Graphics& g, const FilterDisplayModel& model, bool ghost, FilterCurveCache& cache,
                       juce::Rectangle<float> graph, double sampleRate)
{
    const auto x = graph.getX(), y = graph.getY(), w = graph.getWidth(), h = graph.getHeight();
    if (!cache.cacheValid || cache.cachedBounds != graph || cache.cachedSampleRate != sampleRate ||
        !(cache.cachedModel == model))
    {
        // One segment per pixel of width, and at least two, so a graph of no width still yields a
        // path.
        auto n = juce::roundToInt (w);
        if (n < 3)
            n = 2;
        cache.curvePath.clear();
        // A path point takes three numbers. The spare four points leave room for the two corners
        // and the closing mark of the fill.
        cache.curvePath.preallocateSpace (3 * (n + 4));
        cache.curvePath.startNewSubPath (filterResponsePoint (model, graph, sampleRate, 20.0f));
        for (int i = 1; i <= n; ++i)
        {
            // The last point uses 20000 itself, so rounding in the power cannot leave the curve
            // short of the right edge.
            const auto f = i == n ? 20000.0f : 20.0f * std::pow (1000.0f, (float)i / (float)n);
            cache.curvePath.lineTo (filterResponsePoint (model, graph, sampleRate, f));
        }
        cache.fillPath = cache.curvePath;
        cache.fillPath.lineTo (x + w, y + h);
        cache.fillPath.lineTo (x, y + h);
        cache.fillPath.closeSubPath();
        cache.cachedBounds = graph;
        cache.cachedModel = model;
        cache.cachedSampleRate = sampleRate;
        cache.cacheValid = true;
        // A scale of 0 cannot match the real one, so the test below empties the strokes that still
        // belong to the old curve.
        cache.cachedScale = 0.0f;
    }
    // Only the strokes this call draws are made: the effective curve moves at every frame while it is
    // modulated, and each stroke costs about as much as filling it. A new curve or scale empties them.
    const auto scale = physicalPixelScale (g);
    if (cache.cachedScale != scale)
    {
        cache.thinStroke.clear();
        cache.glowStroke.clear();
        cache.lineStroke.clear();
        cache.cachedScale = scale;
    }
    if (ghost && cache.thinStroke.isEmpty())
        strokeInto (cache.thinStroke, cache.curvePath, 1.0f, scale);
    // The glow and the line are made together, so an empty line stroke stands for both being
    // missing.
    if (!ghost && cache.lineStroke.isEmpty())
    {
        strokeInto (cache.glowStroke, cache.curvePath, 4.0f, scale);
        strokeInto (cache.lineStroke, cache.curvePath, 1.35f, scale);
    }

    if (ghost)
    {
        g.setColour (juce::Colour (0x3dd78a4a));
        g.fillPath (cache.thinStroke);
        return;
    }
    // Painted from back to front: the gradient fill, the wide faint glow, then the bright line.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0x4c55b7dd), y, juce::Colour (0x0455b7dd), y + h));
    g.fillPath (cache.fillPath);
    g.setColour (juce::Colour (0x2955b7dd));
    g.fillPath (cache.glowStroke);
    g.setColour (juce::Colour (0xf072d2f0));
    g.fillPath (cache.lineStroke);
}

// Applies the same cutoff scaling as filterResponsePoint, so each handle sits at its shifted
// formant: a stored 1000 Hz with the cutoff at 10000 is drawn at 500 Hz. Overlapping peaks raise
// the handle along with the curve.
std::array<juce::Point<float>, 3> filterHandlePositions (const FilterDisplayModel& model, juce::Rectangle<float> graph,
                                                         double sampleRate)
{
    const auto* set = formantSetOf (model);
    std::array<juce::Point<float>, 3> handles;
    for (size_t k = 0; k < handles.size(); ++k)
        handles[k] = filterResponsePoint (model, graph, sampleRate, set[k] * model.cutoff / 20000.0f);
    return handles;
}

// Returns the nearest handle less than 9 pixels away, or -1. The strict comparison gives a tie to
// the lower index, which matters when formants coincide.
int filterHandleAt (const std::array<juce::Point<float>, 3>& handles, juce::Point<float> point) noexcept
{
    int nearest = -1;
    auto best = 9.0f;
    for (size_t k = 0; k < handles.size(); ++k)
        if (const auto distance = handles[k].getDistanceFrom (point); distance < best)
        {
            best = distance;
            nearest = (int)k;
        }
    return nearest;
}

// Reads the values as set on the module, without modulation. The gesture relies on this too when
// it looks for the pressed peak.
FilterDisplayModel multimodeFilterModel (const Module& module)
{
    FilterDisplayModel model;
    model.modeCode = filterModeCode (module.parameters[multimode::parameter::mode]);
    model.cutoff = module.parameters[multimode::parameter::cutoff];
    model.resonance = module.parameters[multimode::parameter::resonance];
    for (size_t set = 0; set < 2; ++set)
        for (size_t k = 0; k < 3; ++k)
            model.formants[3 * set + k] = module.formants[set][k];
    return model;
}

// Fills in the cutoff and resonance and leaves the mode and formants at the model's defaults.
FilterDisplayModel ironFilterModel (const Module& module)
{
    FilterDisplayModel model;
    model.cutoff = module.parameters[iron::cutoff];
    model.resonance = module.parameters[iron::resonance];
    return model;
}

// Starts from the set model and replaces the cutoff, and perhaps the resonance, by live values.
// Mode and formants stay as set, since modulation reaches the formant bank through the cutoff.
FilterDisplayModel filterEffectiveModel (const DisplayPaint& paint, const FilterDisplayModel& set,
                                         bool resonanceNeedsCable)
{
    auto model = set;
    const auto liveCutoff = live::filterCutoff (paint.record);
    // Written as a negated comparison so that a live cutoff of NaN is refused together with zero
    // and negative ones.
    if (editingResponse (paint) || !showsLiveValues (paint) || !(liveCutoff > 0.0f))
        return model;
    model.cutoff = liveCutoff;
    // Tests the resonance input's bit among the connected inputs. Without a cable the Multimode
    // Filter keeps its set resonance, so no ghost appears for the resonance alone.
    if (!resonanceNeedsCable || ((paint.connectedInputs >> multimode::input::resonance) & 1u) != 0)
        model.resonance = live::filterResonance (paint.record);
    return model;
}

void paintMultimodeFilterDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {true}, &paintFilterResponseContent<&multimodeFilterModel, true>);
}

void paintIronFilterDisplay (const DisplayPaint& paint)
{
    // Drawn in the Multimode Filter's colour, as the Ladder Filter's is.
    paintFramedDisplay (paint, {.filter = true, .accentKind = kinds::multimodeFilter},
                        &paintFilterResponseContent<&ironFilterModel, false>);
}

// Must create the type that paintFilterResponseContent asks for through stateAs; it holds the
// ghost's and the main curve's caches between paints.
std::unique_ptr<DisplayState> makeFilterDisplayState()
{
    return std::make_unique<FilterDisplayState>();
}
namespace
{
// The response curve moves with its live values, the engine's rate and the canvas's analysis; `moved`
// adds the kind's own inputs and values.
void responseLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas, bool moved)
{
    using namespace live_areas;
    bool changed = false;
    // With no live values now or before, only the rate and the spectrum can call for a repaint and
    // `moved` is ignored. Checking wasLive as well gives one more repaint when live values stop,
    // which returns the curve to its set position.
    if (!change.live && !change.wasLive)
        changed = change.sampleRateChanged || change.spectrumChanged;
    else
        changed = change.liveChanged() || differs (change.current.displayValue, change.previous.displayValue) ||
                  anyDiffers (change.current.liveValues, change.previous.liveValues, 0, 6) || moved ||
                  change.sampleRateChanged || change.spectrumChanged;
    if (changed)
        areas.add (change.area);
}
} // namespace

void filterResponseLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    responseLiveAreas (change, areas, false);
}

// The resonance input is passed on because filterEffectiveModel reads the live resonance subject
// to that input.
void multimodeFilterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    responseLiveAreas (change, areas, change.inputMoved (positions::multimode_filter::input::resonance));
}

// Both live values count here, since this filter's resonance follows its live value with or
// without a cable.
void ironFilterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    responseLiveAreas (change, areas,
                       liveValueDiffers (change, live_values::filter::cutoff) ||
                           liveValueDiffers (change, live_values::filter::resonance));
}
} // namespace tessivane

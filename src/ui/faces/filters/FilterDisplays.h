#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/ResponsePlots.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <complex>
#include <cstdint>
#include <memory>

// The filters' response displays and the geometry the canvas's pointer handling shares with them, on
// the plots of displays/ResponsePlots.h.
namespace tessivane
{
// ---- Multimode and Iron filter (FilterResponseDisplay.cpp) -------------------------------------------

// The response a filter mode draws: 0 low-pass 12, 1 low-pass 24, 2 high-pass 12, 3 high-pass 24,
// 4 band-pass 12, 5 band-pass 24, 6 notch 12, 7 notch 24, 8 and 9 the formant banks of sets 1 and 2.
int filterModeCode (float modeParameter) noexcept;

struct FilterDisplayModel
{
    int modeCode = 0;
    float cutoff = 1000.0f;
    float resonance = 0.0f;
    std::array<float, 6> formants{800.0f, 3000.0f, 10000.0f, 800.0f, 3000.0f, 10000.0f};

    bool operator== (const FilterDisplayModel&) const = default;
};

// One drawn curve and what it was built from.
struct FilterCurveCache
{
    juce::Path curvePath, fillPath, thinStroke, glowStroke, lineStroke;
    float cachedScale = 0.0f;
    juce::Rectangle<float> cachedBounds;
    FilterDisplayModel cachedModel;
    double cachedSampleRate = 0.0;
    bool cacheValid = false;
};

struct FilterDisplayState : DisplayState
{
    FilterCurveCache mainCurve;  // the effective response
    FilterCurveCache ghostCurve; // the response as set on the panel, while modulation moves it
};

// The graph of a Multimode, Iron, Ladder or Wake filter display in panel coordinates: the display area
// inset by 7 at the sides and 6 at the top, less the 12 of the frame and the 14 of the label strip.
juce::Rectangle<float> filterGraphBounds (Kind kind);
// The graph inside a display area (what `filterGraphBounds` gives for the kind's own area).
juce::Rectangle<float> filterGraphIn (juce::Rectangle<float> displayArea) noexcept;

// The response at a frequency, in graph coordinates: 20 Hz..20 kHz across, -24 dB at the bottom and
// +24 dB (+10 dB for the formant banks) at the top. A rate of 0 or not finite counts as 44100.
juce::Point<float> filterResponsePoint (const FilterDisplayModel& model, juce::Rectangle<float> graph,
                                        double sampleRate, float frequency);

// The formant bank's magnitude at a frequency: the weighted mean of three resonant peaks, scaled so
// that coincident peaks give 3.98 (0 where undefined).
float formantResponse (int modeCode, double sampleRate, float frequency, float first, float second, float third,
                       float resonance);

// Paints one curve (the ghost as a thin line, the effective one filled and glowing), rebuilding the
// cache only when the model, graph or rate changed and re-stroking it when the pixel scale did.
void paintFilterCurve (juce::Graphics& g, const FilterDisplayModel& model, bool ghost, FilterCurveCache& cache,
                       juce::Rectangle<float> graph, double sampleRate);

// The three formant handles: the response points at each formant of the mode's set scaled by
// cutoff / 20 kHz.
std::array<juce::Point<float>, 3> filterHandlePositions (const FilterDisplayModel& model, juce::Rectangle<float> graph,
                                                         double sampleRate);

// The handle the pointer presses: the nearest closer than 9, the first of equally near ones; -1.
int filterHandleAt (const std::array<juce::Point<float>, 3>& handles, juce::Point<float> point) noexcept;

// The model the panel sets: the Multimode Filter's mode, cutoff, resonance and formants; the Iron
// filter's cutoff and resonance (a 2-pole low-pass).
FilterDisplayModel multimodeFilterModel (const Module& module);
FilterDisplayModel ironFilterModel (const Module& module);
// The model the display shows: the live cutoff and resonance the engine ran with while live values
// count, the cutoff is positive and the user is not editing; a resonance that needs a cable on RES to
// move keeps the set value without one.
FilterDisplayModel filterEffectiveModel (const DisplayPaint& paint, const FilterDisplayModel& set,
                                         bool resonanceNeedsCable);

void paintMultimodeFilterDisplay (const DisplayPaint& paint);
void paintIronFilterDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeFilterDisplayState();

// ---- Quad peak, comb and ladder (QuadCombLadderDisplay.cpp) -----------------------------------------

// The Quad Peak Filter's four peaks as its display evaluates them.
struct QuadPeakSetup
{
    double sampleRate = 44100.0;
    double damping = 1.0; // k
    double gain = 1.0;    // g
    int mode = 0;         // 0 low-pass, 1 band-pass, 2 high-pass, 3 notch
    std::array<double, 4>
        frequencies{};              // left pair, then right pair, as evaluated (0.45 x rate at most, 10 Hz at least)
    std::array<double, 4> warped{}; // tan (pi F / rate)
};

QuadPeakSetup quadPeakSetup (const std::array<float, 6>& parameters, double sampleRate) noexcept;
// The complex response of one side's pair of peaks (0 left, 1 right) at a frequency.
std::complex<double> quadPeakPairResponse (const QuadPeakSetup& setup, int side, double frequency) noexcept;

// How one kind's response is drawn: one or two curves, their colours and joints, the evaluation of
// their magnitudes at the display's frequencies, and what the kind draws over them on every paint.
struct ResponseCurves
{
    using Magnitudes = std::array<std::array<double, 512>, 2>;
    using Evaluate = void (*) (const std::array<float, 6>& parameters, double sampleRate,
                               const std::array<double, 512>& frequencies, Magnitudes& magnitudes);
    using Decorate = void (*) (juce::Graphics& g, const std::array<float, 6>& parameters, juce::Rectangle<float> graph,
                               double sampleRate, double topFrequency);

    int curves = 1;
    std::array<juce::Colour, 2> colours;
    juce::PathStrokeType::JointStyle joint = juce::PathStrokeType::curved;
    Evaluate evaluate = nullptr;
    Decorate decorate = nullptr;
};

// The Quad Peak (left and right curves, a dot on each peak, an L / R legend), the Comb Resonator and the
// Ladder Filter.
const ResponseCurves& quadPeakCurves();
const ResponseCurves& combCurves();
const ResponseCurves& ladderCurves();

struct QuadCombLadderDisplayState : DisplayState
{
    std::array<float, 6> cachedParameters{};
    std::array<float, 4> cachedBounds{}; // x, y, width, graph height
    double cachedSampleRate = 0.0;
    const ResponseCurves* cachedModel = nullptr;
    bool cacheValid = false;
    std::array<juce::Path, 2> curvePaths, strokePaths;
    float cachedScale = 0.0f;
    juce::Image curveImage;
    std::array<double, 512> frequencies{};
    std::array<float, 512> xPositions{};
    int evaluations = 0; // how often the curves were evaluated (for the tests of the cache)
};

// The Ladder Filter's feedback as its display draws it: 5.5 x resonance^3, held at 3.95 (below
// self-oscillation, where the curve would grow without bound).
double ladderDisplayFeedback (float resonance) noexcept;

// The right end of the graph: 0.49 x the rate, at most 20 kHz.
double quadCombLadderTopFrequency (double sampleRate) noexcept;
// The right label: "20 kHz", "15.68 kHz".
juce::String topFrequencyLabel (double frequency);

// Draws a kind's response curves (and what the kind draws over them) with their labels into `area`
// (graph above a 14-high label strip). The curves are evaluated only when an input changed.
void paintQuadCombLadderResponse (juce::Graphics& g, const ResponseCurves& curves,
                                  const std::array<float, 6>& parameters, QuadCombLadderDisplayState& state,
                                  juce::Rectangle<float> area, double sampleRate);

// The six values a response display draws: the panel's, or the modulated ones the engine publishes
// while live values count and the user's own gesture is not on the module.
std::array<float, 6> responseParameters (const DisplayPaint& paint);

void paintQuadPeakDisplay (const DisplayPaint& paint);
void paintCombDisplay (const DisplayPaint& paint);
void paintLadderDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeQuadCombLadderDisplayState();

// ---- Wake filter (WakeFilterDisplay.cpp) --------------------------------------------------------------

struct WakeFilterDisplayState : DisplayState
{
    std::array<float, 6> cachedParameters{};
    double cachedSampleRate = 0.0;
    std::array<float, 4> cachedBounds{};
    juce::Path lowPassPath, bandPassPath, highPassPath;
};

void paintWakeFilterResponse (WakeFilterDisplayState& state, juce::Graphics& g, const std::array<float, 6>& parameters,
                              SpectrumTrace* spectrum, juce::Rectangle<float> area, double sampleRate);

void paintWakeFilterDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeWakeFilterDisplayState();

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void filterResponseLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void multimodeFilterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void ironFilterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

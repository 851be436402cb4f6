#pragma once

#include "displays/DisplayPainters.h"
#include "displays/ResponsePlots.h"
#include "wavetables/Wavetable.h"
#include "facekit/WavetablePreview.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <complex>
#include <cstdint>
#include <memory>
#include <mutex>

// The frequency-domain displays: the filter, equaliser, shifter and wavetable response displays and the
// geometry the canvas's pointer handling shares with them, on the plots of displays/ResponsePlots.h.
namespace tessivane
{
// ---- Frequency and Pitch Shifters (ShifterDisplay.cpp) ------------------------------------------------

// The Frequency and Pitch Shifters' input and output spectra over a hertz axis (frequency shifter) or a
// keyboard with its Cs labelled (pitch shifter); "No signal" without analyser data.
enum class ShifterAxis
{
    hertz,
    keyboard
};
void paintShifterDisplay (juce::Graphics& g, ShifterAxis axis, juce::Colour outputColour, QuadSpectrum* spectrum,
                          juce::Rectangle<float> area);
// The label of a C on the pitch shifter's keyboard: "C4" for note 60, "C-1" for note 0.
juce::String shifterNoteLabel (int note);
void paintFrequencyShifterDisplay (const DisplayPaint& paint);
void paintPitchShifterDisplay (const DisplayPaint& paint);

// ---- Tiltwerk (TiltwerkDisplay.cpp) -------------------------------------------------------------------

// What a Tiltwerk face keeps: its static face as an image at the device's pixel scale, the prewarped
// plot frequencies of the rate, and the response curve of the values it was built for.
struct TiltwerkDisplayState : DisplayState
{
    juce::Image backgroundImage;
    float imageScale = 0.0f;
    double topFrequency = 0.0;
    double tanRate = 0.0, tanTop = 0.0;
    std::array<double, 121> tanTable{};

    juce::Path responsePath, strokePath;
    double cachedSampleRate = -1.0;
    float cachedCutoff = 0.0f, cachedTilt = 0.0f;
    int cachedType = 0;
    float strokeScale = 0.0f;
};

// The face in panel coordinates: the grid from 20 Hz to half the rate (at most 20 kHz), -24..+24 dB,
// the input spectrum when given, the cutoff marker and the curve (a flat line while bypassed or at a
// tilt of 0). A rate of 0 counts as 48000.
void paintTiltwerkDisplay (TiltwerkDisplayState& state, juce::Graphics& g, int type, bool bypassed,
                           QuadSpectrum* spectrum, float cutoff, float tilt, double sampleRate);
// The tilt (dB) and the cutoff (Hz) Tiltwerk's display draws: those in effect while TILT and CUTOFF
// have cables.
struct TiltwerkShownValues
{
    float tilt = 0.0f, cutoff = 0.0f;
};
TiltwerkShownValues tiltwerkShownValues (const DisplayPaint& paint) noexcept;
void paintTiltwerkModuleDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeTiltwerkDisplayState();

// ---- 10-Band EQ (GraphicEqDisplay.cpp) ----------------------------------------------------------------

struct GraphicEqDisplayState : DisplayState
{
    std::array<float, 20> cachedParameters{}; // the ten gains and ten Qs the curve was built from
    double cachedSampleRate = -1.0;
    float strokeScale = 0.0f;
    juce::Path responsePath, fillPath, strokePath;
};

// The x of band k (0..9) on the face.
float graphicEqBandX (int band) noexcept;
// Where band k is grabbed: a 26-square around its handle in the Graph view, its whole slider column in
// the Sliders view.
juce::Rectangle<float> graphicEqBandPosition (const Module& module, int band);
// The first band whose grab area holds the point (right and bottom edges excluded), or -1.
int graphicEqBandAt (const Module& module, juce::Point<float> point);
// The control the face highlights: none while bypassed; the control the user's gesture holds; the band
// under the pointer; the first of the 20 controls under it; else -1 (0..9 gains, 10..19 Qs).
int graphicEqHighlight (const Module& module, int heldControl, juce::Point<float> pointer);

void paintGraphicEqDisplay (GraphicEqDisplayState& state, juce::Graphics& g, const Module& module, int highlight,
                            QuadSpectrum* spectrum, double sampleRate, juce::Point<float> hover);
void paintGraphicEqModuleDisplay (const DisplayPaint& paint);
int graphicEqTargetAt (const DisplayHit& hit);
std::unique_ptr<DisplayState> makeGraphicEqDisplayState();

// ---- 4-Band Parametric EQ (ParametricEqDisplay.cpp) ----------------------------------------------------

struct ParametricEqDisplayState : DisplayState
{
    juce::Image backgroundImage; // the panel, grid, labels and header row
    float imageScale = 0.0f;
    float strokeScale = 0.0f;
    double cachedSampleRate = 0.0;
    std::array<double, 360> tanTable{}; // tan (pi f / rate) of the plot frequencies below Nyquist, else 0
    std::array<float, 12> cachedBandValues{};
    std::array<juce::Path, 4> bandFillPaths;
    juce::Path responsePath, strokePath;
    int rebuilds = 0; // how often the curve was rebuilt (for the tests of the cache)
};

// The four bells' coefficients for a set of band values (frequency, gain and Q of each band in turn).
struct ParametricEqResponse
{
    struct Band
    {
        float frequency = 0.0f, gain = 0.0f, q = 1.0f;
        double k = 0.0, a = 1.0, h = 1.0, d = 0.0; // d = 0: a flat band
    };
    double sampleRate = 48000.0;
    std::array<Band, 4> bands;

    // Frequencies held to 20 Hz..min (0.475 x rate, 20 kHz), Qs to 0.1..10.
    void prepare (const std::array<float, 12>& values, double rate) noexcept;
};

// The 360-point response over `area` (-24..+24 dB, 0 dB in the middle).
void traceParametricEqResponse (const ParametricEqDisplayState& state, juce::Path& path,
                                const ParametricEqResponse& response, juce::Rectangle<float> area);
// The band whose handle is nearest and closer than 14, the higher band on a tie; -1.
int parametricEqBandAt (const Module& module, juce::Point<float> point);
// The band values the curve shows: the parameters, or what a band's input carries while live values
// count; a bypassed band's gain is 0.
std::array<float, 12> parametricEqBandValues (const DisplayPaint& paint);

// A rate of 0 or below counts as 48000.
void paintParametricEqDisplay (ParametricEqDisplayState& state, juce::Graphics& g, const Module& module,
                               const std::array<float, 12>& values, int highlight, QuadSpectrum* spectrum,
                               double sampleRate);
void paintParametricEqModuleDisplay (const DisplayPaint& paint);
int parametricEqTargetAt (const DisplayHit& hit);
std::unique_ptr<DisplayState> makeParametricEqDisplayState();

// ---- Wavetable Oscillator and Wavetable Filter (WavetableDisplays.cpp) ---------------------------------

// The table a module plays: its imported table, else its built-in one.
const WavetablePtr& moduleWavetable (const Module& module);
// "1 frame" for a table of one whole frame, "n frames" otherwise.
juce::String wavetableFrameCountText (const Wavetable& table);
// The selector strip's hover zone (x 20..428, y 54..83, right and bottom edges excluded).
bool isOnWavetableSelector (juce::Point<float> point) noexcept;
// The strip naming the module's table, its frame count and the browse glyph.
void paintWavetableSelector (juce::Graphics& g, const Module& module, bool hovered);

struct WavetableOscillatorDisplayState : DisplayState
{
    ui::WavetablePreviewCache previewCache;
};

// The Wavetable Filter's grid and labels at pixel scales 1, 2 and 4, each rendered once, shared by every
// Wavetable Filter display alive.
struct WavetableFilterBackground
{
    std::array<juce::Image, 3> images;
    std::array<std::once_flag, 3> once;
    int renders = 0; // how many images were rendered (for the tests of the sharing)

    const juce::Image& imageFor (int slot);

private:
    void renderImage (int slot);
};

// One Wavetable Filter's response curve: the magnitude of the current frame's kernel (frames blended by
// the position), warped so the chosen frequency lands on a quarter of the kernel's band, and mixed with
// the dry signal.
struct WavetableFilterDisplayState : DisplayState
{
    WavetableFilterDisplayState();

    void paint (juce::Graphics& g, const WavetablePtr& table, SpectrumTrace* spectrum, float position, float frequency,
                float mix, double sampleRate);

    std::int64_t pointCount = 0;
    std::array<double, 257> warpTangents{}, warpCosines{}, warpNegSines{};
    std::shared_ptr<WavetableFilterBackground> background;
    juce::Path strokePath, curvePath;
    float cachedScale = 0.0f;
    std::weak_ptr<const Wavetable> cachedTable;
    float cachedPosition = 0.0f, cachedFrequency = 0.0f, cachedMix = 0.0f;
    double cachedSampleRate = 0.0;
    int evaluations = 0; // how often the curve was evaluated (for the tests of the cache)

private:
    void rebuild (const WavetablePtr& table, float position, float frequency, float mix, double sampleRate);
};

// What the wavetable displays draw: the oscillator's position, the filter's position, frequency and
// mix (each the one in effect while its input has a cable).
float wavetableOscillatorShownPosition (const DisplayPaint& paint) noexcept;
struct WavetableFilterShownValues
{
    float position = 0.0f, frequency = 0.0f, mix = 0.0f;
};
WavetableFilterShownValues wavetableFilterShownValues (const DisplayPaint& paint) noexcept;
void paintWavetableOscillatorDisplay (const DisplayPaint& paint);
void paintWavetableFilterDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeWavetableOscillatorDisplayState();
std::unique_ptr<DisplayState> makeWavetableFilterDisplayState();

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
FilterDisplayModel filterEffectiveModel (const DisplayPaint& paint, const FilterDisplayModel& set, bool resonanceNeedsCable);

void paintMultimodeFilterDisplay (const DisplayPaint& paint);
void paintIronFilterDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeFilterDisplayState();

// ---- Quad peak, comb and ladder (QuadCombLadderDisplay.cpp) -----------------------------------------

// The Quad Peak Filter's four peaks as its display evaluates them.
struct QuadPeakSetup
{
    double sampleRate = 44100.0;
    double damping = 1.0;  // k
    double gain = 1.0;     // g
    int mode = 0;          // 0 low-pass, 1 band-pass, 2 high-pass, 3 notch
    std::array<double, 4> frequencies{}; // left pair, then right pair, as evaluated (0.45 x rate at most, 10 Hz at least)
    std::array<double, 4> warped{};      // tan (pi F / rate)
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
void paintQuadCombLadderResponse (juce::Graphics& g, const ResponseCurves& curves, const std::array<float, 6>& parameters,
                                  QuadCombLadderDisplayState& state, juce::Rectangle<float> area, double sampleRate);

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
void wavetableOscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void wavetableFilterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void graphicEqLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void parametricEqLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void tiltwerkLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void shifterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void pitchShifterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

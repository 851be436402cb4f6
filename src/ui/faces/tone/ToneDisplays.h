#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/ResponsePlots.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <complex>
#include <cstdint>
#include <memory>

// The tone kinds' response displays (Tiltwerk, the equalisers) and the geometry the canvas's pointer
// handling shares with them, on the plots of displays/ResponsePlots.h.
namespace tessivane
{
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
// Where the band's handle of a 10-band EQ sits on its face, for a finger's value bubble: by the band's
// centre frequency across, by its gain up and down (GraphicEqReadout.cpp).
juce::Point<float> graphicEqBandAnchor (const Module& module, int band);
// The bubble above a band's handle while a finger holds its gain.
FaceReadout graphicEqReadout (const FaceReadoutAsk& ask);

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

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void graphicEqLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void parametricEqLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void tiltwerkLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);

// ---- All-pass packets and the CV shaper's curve (CurveDisplays.cpp) -------------------------------

// Wave packets through a chain of all-pass stages: nine rows, the middle one filled.
void paintAllPassPackets (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> area, float timeNorm,
                          float coefficient);

// Where the packet's centre sits, as a share of the width, for a normalised time.
float allPassPacketCentre (float timeNorm) noexcept;

// What the all-pass display draws: the delay (normalised on the Time knob's scale) and the
// coefficient, each the one in effect while its input has a cable.
struct AllPassShownValues
{
    float timeNorm = 0.0f, coefficient = 0.0f;
};
AllPassShownValues allPassShownValues (const DisplayPaint& paint) noexcept;
void paintAllPassDisplay (const DisplayPaint& paint);
void paintCvShaperDisplay (const DisplayPaint& paint);

// The CV shaper's plot rectangle in panel coordinates for its panel size.
juce::Rectangle<float> cvShaperPlotBounds (float panelWidth, float panelHeight) noexcept;

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void allPassLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void cvShaperLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

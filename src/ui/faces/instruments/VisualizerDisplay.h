#pragma once

#include "catalogue/SocketLabels.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <vector>

// The Visualizer's display: ten views of up to six inputs drawn from the live record's 128 values per
// input and from the canvas's analysis of the inputs (spectra, spectrogram, animation clock). The
// painter keeps its geometry, history, particles and images in a `VisualizerDisplayState` between
// paints and rebuilds geometry only when what it shows changed.
namespace tessivane
{
struct VisualizerView;

namespace visualizer
{
inline constexpr int inputs = 6;
inline constexpr int points = 128;
inline constexpr int layers = 12;
inline constexpr int historyFrames = 24;
inline constexpr int maxParticles = 160;

enum Mode
{
    scope,
    orbit,
    kaleidoscope,
    terrain,
    spectrum,
    spectrogram,
    aurora,
    tunnel,
    flower,
    particles
};

// The parameters as the display reads them.
struct Settings
{
    int mode = 0;
    float gain = 1.0f; // linear; 0 at -100 dB or lower
    int palette = 0;
    float detail = 6.0f;
    float glow = 0.65f;
    bool hold = false;
    bool dotMatrix = false;
};
Settings settingsOf (const Module& module) noexcept;

// The colour of input `input` (0 = "A") in a palette 0..3.
juce::Colour inputColour (int palette, int input);

using Block = std::array<std::array<float, points>, inputs>;
} // namespace visualizer

// The scale labels around the spectrum and spectrogram plots of a display with bounds `bounds`: each
// text with its box and justification (none in the other modes).
struct VisualizerFrameLabel
{
    const char* text;
    juce::Rectangle<float> box;
    juce::Justification justification;
};
std::vector<VisualizerFrameLabel> visualizerFrameLabels (int mode, juce::Rectangle<float> bounds);

struct VisualizerParticle
{
    float x = 0.0f, y = 0.0f, size = 1.0f, depth = 0.0f, alpha = 0.0f;
};

// What the Visualizer's display keeps for one module between paints.
struct VisualizerDisplayState final : DisplayState
{
    std::array<juce::Path, visualizer::inputs * visualizer::layers> traces, wideStrokes, coreStrokes;
    std::array<juce::Path, visualizer::inputs> spectrumGlowStrokes;
    std::array<visualizer::Block, visualizer::historyFrames> history{};
    visualizer::Block lastSamples{};
    std::array<std::array<VisualizerParticle, visualizer::maxParticles>, visualizer::inputs> particles{};
    std::array<int, visualizer::inputs> particleCounts{};
    std::array<std::array<juce::Path, 3>, visualizer::inputs> trails;
    std::array<juce::Image, visualizer::inputs> sprites;
    std::array<juce::uint32, visualizer::inputs> spriteColours{};

    std::array<float, 4> builtBounds{};
    float builtGain = -1.0f, builtScale = -1.0f, builtDetail = -1.0f, builtGlow = -1.0f;
    double builtTime = -1.0;
    int builtMode = -1;
    int historyIndex = 0, historyCount = 0;
    std::uint32_t builtMask = 0;
    std::int32_t builtGeneration = 0;
    bool hadLive = false, builtReduced = false;
    int rebuilds = 0; // geometry rebuilds so far

    // The reduced-resolution frame of the heavy modes at small zoom, with the keys it was drawn for.
    juce::Image frameImage;
    std::array<float, 4> frameArea{};
    float frameScale = 0.0f;
    std::array<float, 8> frameParameters{};
    int frameRenders = 0; // paints of the Visualizer into an image or the panel
};
std::unique_ptr<DisplayState> makeVisualizerDisplayState();

// Draws the picture into `bounds` (saving and restoring the graphics state). `analysis` is the
// canvas's analysis of the module's inputs; null reads as silence with the clock at 0.
void paintVisualizer (juce::Graphics& g, const Module& module, const LiveModuleData& record, bool liveFresh,
                      std::uint32_t inputMask, VisualizerDisplayState& state, const VisualizerView* analysis,
                      juce::Rectangle<float> bounds, bool reducedDetail, PatchLabelStyle labelStyle);

// Chooses where the picture is drawn: straight into the panel, into the state's reduced-resolution
// image (Terrain and Particles at a zoom of 50 % or less), or into the canvas's shared scratch image
// (the modes from Aurora on, at the lowest render quality on a high-density display).
void paintVisualizerDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& record, bool liveFresh,
                             std::uint32_t connected, VisualizerDisplayState& state, const VisualizerView* analysis,
                             juce::Rectangle<float> bounds, juce::Image* scratch, PatchLabelStyle labelStyle);

// The painter table's row.
void paintVisualizerRow (const DisplayPaint& paint);

// ---- Per-mode pieces (VisualizerCurves.cpp, VisualizerParticles.cpp, VisualizerDotMatrix.cpp) ----------

namespace visualizer
{
// What the point rules of one input read.
struct CurveInput
{
    const std::array<float, points>& values;
    const std::array<float, points>* next = nullptr; // Orbit: the next patched input's row
    const VisualizerDisplayState& state;
    const std::array<float, points>* bands = nullptr; // Spectrum: the input's analyser levels
    int input = 0, position = 0, count = 1;
    float gain = 1.0f, level = 0.0f, lowLevel = 0.0f, detail = 6.0f, glow = 0.65f;
    double time = 0.0;
    int trigger = 0;
    bool live = false;
    juce::Rectangle<float> plot;
};

// Layer count of a curve mode for a plot width.
int layerCount (int mode, float plotWidth, float detail, bool reducedDetail) noexcept;
// Point p of layer L of N.
juce::Point<float> curvePoint (int mode, const CurveInput& in, int p, int layer, int layerCount) noexcept;

// The particle count for a Detail, and the hash the layout comes from.
int particleCount (float detail, bool reducedDetail) noexcept;
float particleHash (std::uint32_t x) noexcept;

struct ParticleInput
{
    const std::array<float, points>& values;
    int input = 0;
    float gain = 1.0f, level = 0.0f, lowLevel = 0.0f, highLevel = 0.0f, detail = 6.0f, glow = 0.65f;
    double time = 0.0;
    juce::Rectangle<float> plot;
    bool reducedDetail = false;
};
void buildParticles (VisualizerDisplayState& state, const ParticleInput& in);
void drawParticles (juce::Graphics& g, VisualizerDisplayState& state, const ParticleInput& in, juce::Colour colour);

// The dot-matrix spectrum: 37 columns by 21 rows. `levels` holds the six inputs' band levels (null:
// none); only the inputs in `activeMask` light dots.
void paintDotMatrix (juce::Graphics& g, juce::Rectangle<float> bounds, const Settings& settings,
                     std::uint32_t activeMask, const VisualizerView* analysis);
// The height in dots (0..21) of a bar for a band level at a linear gain.
int dotMatrixBarHeight (float level, float gain) noexcept;
} // namespace visualizer

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void visualizerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);

// The six input colour marks beside the Visualizer's sockets.
void paintVisualizerMarkers (juce::Graphics& g, const Module& module);
} // namespace tessivane

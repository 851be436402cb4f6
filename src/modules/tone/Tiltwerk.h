#pragma once

#include "dsp/GlideRamp.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>

// Tiltwerk: a stereo tilt equaliser, a low shelf and a high shelf in series around one cutoff whose
// gains move in opposite directions; the type keeps only the cutting or the boosting side, and an
// optional soft clip rounds the output.
namespace tessivane
{
// One second-order shelf section (a state-variable filter with its outputs mixed in).
struct TiltShelf
{
    double g = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double bandMix = 0.0, shelfMix = 0.0; // the shelf mix weighs the low-pass (low shelf) or high-pass output
    double scale = 1.0;                   // of the frequency warp
    std::array<std::array<double, 2>, 2> states{}; // per channel

    // Runs the states on x; returns the band-pass and low-pass outputs.
    std::pair<double, double> run (std::array<double, 2>& state, double x) const noexcept;
};

struct TiltShelfPair
{
    TiltShelf low, high;
    double lastCutoff = -1.0, lastLowGain = 0.0, lastHighGain = 0.0;
    double t = 0.0; // tan (pi cutoff / fs)
    bool designed = false;
};

// Designs the pair for a cutoff (Hz) and the two shelf gains (dB); sections whose inputs did not change
// keep their coefficients. Shared with the module's response display.
void processTiltwerk (TiltShelfPair& pair, double sampleRate, double cutoff, double lowGain, double highGain) noexcept;

// The shelf gains (dB) for a tilt (dB) and the weights of the cutting and boosting sides.
std::pair<double, double> tiltShelfGains (double tilt, double cutWeight, double boostWeight) noexcept;

struct TiltwerkState : RuntimeState
{
    explicit TiltwerkState (double sampleRate) noexcept;

    double sampleRate = 44100.0;
    GlideRamp<float> tilt, cutWeight, boostWeight, softClip, cutoff; // 10 ms; the cutoff geometric
    TiltShelfPair pair;
    float liveTilt = 0.0f, liveCutoff = 1000.0f;
    float lastCutoff = -1.0f, lastTiltInput = 0.0f, lastCutoffInput = 0.0f;
    bool rampsRunning = true;
    bool pending = true; // section 2 waits for the first non-zero mix, then starts from section 1's states
    bool initialised = false;

    void setTargets (float tiltDb, float cutoffHz, int type, bool softClipOn) noexcept;
    std::array<float, 2> process (std::array<float, 2> input, float tiltInput, float cutoffInput) noexcept;
    void reset() noexcept override;
};

void makeTiltwerkState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void refreshTiltwerk (const BlockPreparation& block, ModuleNode& node) noexcept;
void processTiltwerkNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The tilt and the cutoff in effect, on the TILT and CUTOFF inputs' entries.
void publishTiltwerkDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane

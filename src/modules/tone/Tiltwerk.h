#pragma once

#include "dsp/GlideRamp.h"
#include "dsp/TiltShelves.h"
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

#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ParameterRamp.h"

#include <cstdint>
#include <limits>

// The Sample Player: a trimmed region of the loaded sample as a one-shot or a loop, started by TRIG,
// by the editor or (TRIG unpatched) once by itself, read through the windowed-sinc path from half-rate
// copies when it plays faster than the source and "Filtered Downsampling" is on.
namespace tessivane
{
struct SamplePlayerState : RuntimeState
{
    double position = 0.0; // frames
    std::int32_t passStart = 0;
    bool playing = false;
    bool startedOnce = false;
    bool previousTrigger = false;
    bool keepSeek = false; // a seek made while stopped: the next start (not a TRIG edge) plays from it

    float cachedNote = std::numeric_limits<float>::quiet_NaN();
    double cachedEngineRate = 0.0, cachedSourceRate = 0.0;
    double rate = 1.0; // source frames per output sample

    std::int32_t pendingPlay = 0; // from the editor: positive plays, negative stops
    float pendingSeek = -1.0f;    // from the editor: 0..1 of the sample, or -1

    ParameterRamp level; // 5 ms
    float displayNote = 0.0f;
    float displayPlayhead = 0.0f;
};

void makeSamplePlayerState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// The editor's play, stop and seek requests of the block, for the module they name.
void prepareSamplePlayerNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processSamplePlayer (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The panel: the note offset and the playhead (0..1) as kind values, playing as the status.
void publishSamplePlayerDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane

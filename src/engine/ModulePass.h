#pragma once

#include "catalogue/Edition.h"
#include "engine/BlockState.h"
#include "engine/CableReaders.h"
#include "engine/CompiledGraph.h"
#include "engine/NoteState.h"

#include <array>

namespace tessivane
{
// What the module processors see of the block and of the current sample.
struct ModulePassContext
{
    GraphEngine::CompiledGraph& graph;
    NodeList& nodes;
    const std::array<VoiceRecord, 16>& voices;
    const BlockGestures& gestures;
    const BlockTransport& transport;
    BusAccumulators& buses;
    double sampleRate = 44100.0;
    Edition edition = Edition::effect;
    bool nonRealtime = false;

    // The current sample.
    int sampleIndex = 0;
    bool lastSample = false;
    std::int32_t focusVoice = 0;
    double position = 0.0;      // host position in quarter notes
    bool transportJump = false; // the host jumped: set on the block's first sample only
    CableSample mainInput{};    // the host's main input as it arrives
    CableSample sidechainInput{};
    CableSample alignedDry{}; // the main input delayed by the graph's latency
    float outputGain = 0.0f;  // what the Multi Out bus meters measure against

    // The node being processed: a voice that has just started a new note runs from reset.
    bool restarted = false;

    int voiceFor (const GraphEngine::ModuleNode& node) const noexcept { return readerVoice (node, focusVoice); }
};

// Runs every node once, in processing order, then pushes the delayed outputs. The bus sums start
// at zero.
void runModulePass (ModulePassContext& context) noexcept;

// The part of a module's state a voice throws away when it starts a new note (see RuntimeState::reset).
void resetModuleState (GraphEngine::Runtime& runtime) noexcept;
} // namespace tessivane

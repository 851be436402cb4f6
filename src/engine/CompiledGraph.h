#pragma once

#include "dsp/QualityPitchShifter.h"
#include "engine/GraphEngine.h"
#include "engine/LatencyReport.h"
#include "engine/interface/ModuleNode.h"
#include "engine/interface/OutputLanes.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace tessivane
{
// One compiled patch: everything the block loop needs to render it. Made by one build on the message
// thread and never changed after it is published, apart from the block loop's own per-block state.
struct GraphEngine::CompiledGraph
{
    struct DelayedOutput
    {
        std::int64_t node = 0;
        std::int64_t port = 0;
    };

    CompiledGraph();

    // Message thread, while building: the spectral pitch shifter's set-up for `mode` (Quality or
    // Balanced) at `sampleRate`; the cached one when it was made for that rate, else a new one that
    // takes its place in the cache. Null for any other mode.
    std::shared_ptr<const QualityPitchShifter::Setup> pitchShifterSetup (int mode, double sampleRate);

    // A stretch of the node order that the pass renders either node by node over the whole run, or
    // sample by sample (a loop closed by a cable that reads a node at or after its reader).
    struct PassStep
    {
        std::int32_t first = 0;
        std::int32_t last = 0;
        bool sampleBySample = false;
        // The step's entries of `passEntries`: firstEntry .. endEntry - 1.
        std::int32_t firstEntry = 0;
        std::int32_t endEntry = 0;
    };

    // What the pass does with one node, or with every voice of one module, in each run: decided when
    // the graph is built from facts that stay as they are for the graph's life (voices, runtime,
    // processor, which outputs may carry pairs), so a run walks the list without asking them again.
    struct PassEntry
    {
        enum class Form : std::uint8_t
        {
            plain,          // one node of one voice: its processor over the run
            voice,          // a voice of a polyphonic module: follows its voice record first
            voicesTogether, // every voice of one module in one call of its kind (`voices` nodes)
            silent          // no processor: its lanes are silence
        };
        ModuleNode* node = nullptr;
        std::int32_t index = 0;
        std::int32_t voices = 1;
        Form form = Form::plain;
        bool shapesEachCall = false; // outputs that may carry pairs: their shape is set before each call
    };

    // A node whose kind has work before every block (its own preparation, or a stereo effect taking its
    // parameters), with the hooks its row gives; made with the graph.
    struct BlockHooks
    {
        ModuleNode* node = nullptr;
        KindProcessor::PrepareBlock prepareBlock = nullptr;
        KindProcessor::RefreshParameters refreshParameters = nullptr;
        bool retargetsLevel = false; // a stereo stage: its output level ramps to the node's gain
    };

    std::vector<ModuleNode> nodes; // processing order; a module's voices are adjacent, voice 0 first
    OutputLaneStore outputLanes;   // behind every node's output lanes and masks
    std::vector<PassStep> passSteps;
    std::vector<PassEntry> passEntries; // every step's entries, in processing order
    std::vector<BlockHooks> blockHooks; // in processing order
    // Every voice of a polyphonic module that has a runtime, with the runtime and its voice record's
    // index, so the block loop follows the voice records without looking either up.
    struct VoiceNode
    {
        ModuleNode* node = nullptr;
        NodeRuntime* runtime = nullptr;
        std::int32_t voice = 0;
    };
    std::vector<VoiceNode> voiceNodes;
    // Audio thread: every node rested in the last block prepared without a display, at this tempo
    // (not a number until then): the next such block at the same tempo has nothing generic to do.
    double restingTempo = std::numeric_limits<double>::quiet_NaN();
    std::int32_t previousRunEnd = 0; // audio thread: the run position of the last sample rendered
    std::vector<std::int64_t> scratchNodes;
    std::vector<const float*> sourcePointerPool;
    std::vector<std::int64_t> sequencerNodes;
    std::vector<std::int64_t> moduleIndex; // first node of every module, by module id
    std::vector<Cable> hostAudioCables;
    std::vector<Cable> cables; // the patch's cables: a graph change that rewires them fades
    std::vector<std::int64_t> arpeggiatorNodes;
    std::vector<std::int64_t> polyphonicFeedbackSources;
    std::vector<DelayedOutput> delayLines;
    std::array<std::shared_ptr<HostAlignmentDelay<float>>, 2> mainInputDelays;
    // Balanced, then Quality. Each build takes them over from the graph before it, so an edit does not
    // make the windows and transforms again.
    std::array<std::shared_ptr<const QualityPitchShifter::Setup>, 2> pitchShifterSetups;
    std::array<std::int32_t, 128> hostedLatency{};
    std::int32_t outputBusMask = 1;
    LatencyReport latencyReport;
    double tempo = 120.0;
    std::int32_t voices = 1;
    std::int32_t placedModules = 0;
    std::array<double, 128> noteFrequencies{};
    std::array<float, 128> tuningOffsets{};
    bool mtsEsp = false;
    bool midiOutActive = false;
    bool deviceMotion = false;
    bool hearsSidechain = false; // a Sidechain Input is placed: the block loop reads the host's sidechain
    bool hearsMainInput = false; // an Audio Input is placed: the block loop reads the host's main input
    bool snapshotSelectPatched = false;
    SnapshotSlotList snapshotSlots; // the exchange's used slots, followed by the block frame
    std::array<std::int32_t, 3> midiChannelMasks{};
    std::uint64_t morphSerial = 0;
    std::uint64_t morphVersion = 0;
    float morphTimeMs = 0.0f;
    std::int64_t morphFromSlot = -1;
    std::int32_t morphSourceModule = 0;
    std::uint64_t morphSourceToken = 0;
    std::int64_t morphToSlot = -1;
    // Every node, and the nodes with parameters that may glide, by module id (a module's voices in
    // order): a morph pairs the new graph's gliding nodes with the nodes of the graph before.
    std::vector<std::int64_t> nodesByModule;
    std::vector<std::int64_t> morphingNodes;

    // Audio thread: the nodes with metered outputs this block, refilled before every block within the
    // capacity the build reserves (one entry per node).
    std::vector<ModuleNode*> meteredNodes;

    CompiledGraph* retiredLink = nullptr;
};
} // namespace tessivane

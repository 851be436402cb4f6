#pragma once

#include "catalogue/ModuleDefinition.h"
#include "engine/CompiledGraph.h"
#include "model/Patch.h"
#include "model/PatchLimits.h"
#include "model/Snapshot.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

// What the steps of one graph build share. Internal to the engine.
namespace tessivane::graph_build
{
inline bool isKindOneOf (Kind kind, std::initializer_list<Kind> kinds) noexcept
{
    return std::find (kinds.begin(), kinds.end(), kind) != kinds.end();
}

// One cable as the module it feeds sees it.
struct CableRecord
{
    std::int32_t cable = 0; // position in the patch
    std::int32_t sourcePosition = 0;
    std::int32_t sourcePort = 0;
    std::int32_t targetPort = 0;
    std::int32_t delay = 0;
    bool delayed = false; // arrives a sample late, so it does not hold up placement
    bool feedback = false;
    bool audioFeedback = false;
};

// What the build knows of one module of the patch, by its position.
struct ModuleEntry
{
    const ModuleDefinition* definition = nullptr;
    std::vector<CableRecord> records; // cables into the module, in patch order
    std::int32_t voices = 1;
    std::int32_t firstNode = -1;         // in the new graph; -1 until placed
    std::int32_t previousFirstNode = -1; // in the latest graph, for the same instance; -1 for none
    std::uint64_t outputsInUse = 0;      // for a kind that watches them (KindProcessor::watchesOutputsInUse)
    std::uint64_t cabledOutputs = 0;     // every kind: the outputs with a cable
    std::array<std::int32_t, maxNodeOutputs> requiredOutputDelay{};
    bool feedbackSource = false;
};

struct BuildState
{
    const Patch& patch;
    GraphEngine::CompiledGraph& graph;
    const GraphEngine::CompiledGraph* previousGraph; // the latest graph, or null
    const std::optional<SnapshotMorph>& morph;
    double sampleRate;
    std::vector<ModuleEntry> modules;                        // by patch position
    std::vector<std::pair<std::int32_t, int>> positionsById; // (module id, position), sorted
    bool hasDelayedConnections = false;
    const ProcessorTable* processors = nullptr; // every kind's row

    // Patch position of the module with `id`, or -1.
    int positionOf (std::int32_t id) const noexcept;

    // The latest graph's node for `voice` of the module at `position`, when it is the same instance.
    const GraphEngine::ModuleNode* previousNode (int position, int voice = 0) const noexcept;
};

// Fills the template node of the module at `position` from the module, its definition and its
// cables: everything but what depends on the voice.
void setUpNode (GraphEngine::ModuleNode& node, BuildState& state, int position, const KindProcessor& row);

// The read mode and source voice of every cable for one voice of the node.
void assignReadModes (GraphEngine::ModuleNode& node, int voice) noexcept;

// Gives every cable into an event input its gate state: lent by `previous` (the same voice of the same
// instance in the latest graph) when the runtime was taken over and the cable is the same, else new.
void attachGateInputs (GraphEngine::ModuleNode& node, const GraphEngine::ModuleNode* previous, bool runtimeTakenOver);

// Resolves every input binding to plain pointers now that all nodes exist.
void finishInputBindings (GraphEngine::CompiledGraph& graph, std::size_t cableCount, int patchVoices);

// Whether a voice may keep the runtime of `previous` (the same voice of the same instance).
enum class ReuseVerdict
{
    newRuntime,
    reuse
};
ReuseVerdict judgeReuse (const GraphEngine::ModuleNode& candidate, const GraphEngine::ModuleNode* previous,
                         const GraphEngine::ModuleNode* previousFirst, const GraphEngine::CompiledGraph* previousGraph,
                         int patchVoices, const KindProcessor& row) noexcept;

// The steps of the pass: runs of nodes rendered node by node, and the loops rendered sample by sample
// (see KindProcessor.h). After the input bindings are finished.
void planPassSteps (GraphEngine::CompiledGraph& graph);

// The per-block lists the block loop walks: the nodes with kind work before each block (their rows'
// hooks), and the voices of polyphonic modules. Once the nodes are final.
void planBlockWork (GraphEngine::CompiledGraph& graph, const ProcessorTable& processors);

// Which outputs carry notes and which nodes follow an arpeggiator, then the graph's arpeggiator and
// polyphonic feedback node lists.
void propagateNoteOutputs (BuildState& state, const ProcessorTable& processors);
void collectNodeLists (BuildState& state);
} // namespace tessivane::graph_build

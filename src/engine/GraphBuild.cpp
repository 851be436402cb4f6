/*
 * Turns a patch into a compiled graph of module nodes and hands it to the engine.
 * GraphEngine::build makes one GraphBuilder, whose run validates the patch, plans the latency,
 * files the cables under their target modules, places the modules in dependency order, attaches
 * delay lines and publishes the result. The steps share a BuildState, whose module entries are
 * indexed by the module's position in the patch. Where the previous graph holds the same module,
 * its runtimes and delay lines can be taken over, so that an edit does not restart what it leaves
 * alone.
 */
#include "catalogue/Kinds.h"
#include "engine/BuildContext.h"
#include "engine/GraphEngine.h"
#include "engine/LatencyCompensation.h"
#include "engine/RuntimeSetUp.h"
#include "model/HostedPluginHandle.h"
#include "model/PatchValidation.h"
#include "model/SocketLookup.h"
#include "model/VoiceTable.h"
#include "tuning/ScalaTuning.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <type_traits>

namespace tessivane
{
// Storing the finished build must not be able to fail half-way.
static_assert (std::is_nothrow_move_assignable_v<Patch> && std::is_nothrow_move_constructible_v<Patch>);

namespace graph_build
{
// Binary search over (id, position) pairs, which indexModules must have sorted. Positions start at
// 0, so the probe {id, -1} sorts before the pairs of that id. With the pairs {5, 1} and {9, 0}, id
// 9 yields position 0; id 7 also lands on {9, 0}, fails the id test and yields -1.
int BuildState::positionOf (std::int32_t id) const noexcept
{
    const auto found =
        std::lower_bound (positionsById.begin(), positionsById.end(), std::pair<std::int32_t, int>{id, -1});
    return found != positionsById.end() && found->first == id ? found->second : -1;
}

// Finds the node that played this voice in the previous graph, or null if there is no such graph,
// module or voice. A module's voices lie side by side, so after a change from 4 voices to 6,
// voices 4 and 5 get null. The entries are filled by mapPreviousModules, which must have run.
const GraphEngine::ModuleNode* BuildState::previousNode (int position, int voice) const noexcept
{
    const auto first = modules[(size_t)position].previousFirstNode;
    if (previousGraph == nullptr || first < 0)
        return nullptr;
    const auto& node = previousGraph->nodes[(size_t)first];
    return voice < node.voices ? &previousGraph->nodes[(size_t)(first + voice)] : nullptr;
}
} // namespace graph_build

using namespace graph_build;

// One run of GraphEngine::build. Works on its own graph until the very end, where it publishes the
// graph in one step; an invalid patch, or an exception on the way, leaves the engine as it was.
class GraphBuilder
{
public:
    // Keeps references to the engine and the patch, so both must outlive the builder.
    // engine.latest, the graph stored by the last successful build, serves as the previous graph.
    GraphBuilder (GraphEngine& engineToUse, const Patch& patchToBuild, bool forcePreparation,
                  const std::optional<SnapshotMorph>& morphRequest)
        : engine (engineToUse)
        , patch (patchToBuild)
        , force (forcePreparation)
        , graph (std::make_unique<GraphEngine::CompiledGraph>())
        , state{patch, *graph, engine.latest, morphRequest, engine.rate, {}, {}, false, &engine.processorTable}
    {
    }

    // The steps build on each other: the latency plan needs the voice table from indexModules,
    // recordCables needs the sorted ids, and place needs the cable records, the previous nodes and
    // the reserved vector. An early return, for an invalid patch or for modules that cannot be
    // placed, adds nothing to `released`.
    void run (GraphEngine::ReleasedRuntimes& released)
    {
        bool needsDelay = false;
        CableSet feedbackCables;
        if (validatePatch (patch, needsDelay, &feedbackCables).isNotEmpty())
            return;

        // Costly to make and the same for every graph at this rate.
        if (state.previousGraph != nullptr)
            graph->pitchShifterSetups = state.previousGraph->pitchShifterSetups;
        // makeRuntime passes this tempo to new runtimes, so it is set before the first module is
        // placed.
        graph->tempo = (double)patch.bpm;
        graph->voices = patch.voices;
        graph->cables = patch.cables;
        setUpTuning();
        indexModules();
        prepareHostedPlugins();

        const auto plan = planLatency (patch, voiceTable, feedbackCables, engine.rate, engine.outputBusMask.load(),
                                       engine.processorTable);
        graph->hostedLatency = plan.hostedLatency;
        graph->latencyReport = plan.report;
        graph->outputBusMask = engine.outputBusMask.load();

        recordCables (plan, feedbackCables);
        mapPreviousModules();
        reserveNodes();
        if (!placeAll())
            return;

        // The steps from here on work on the whole node vector and must wait until placeAll has
        // put in the last node.
        propagateNoteOutputs (state, engine.processorTable);
        collectNodeLists (state);
        attachOutputDelays (plan);
        attachMainInputDelays();
        graph->outputLanes.attach (graph->nodes);
        finishInputBindings (*graph, patch.cables.size(), patch.voices);
        planPassSteps (*graph);
        planBlockWork (*graph, engine.processorTable);
        carryMorph();
        listBlockRateNodes();
        store (released);
    }

private:
    void setUpTuning()
    {
        auto frequencies = equalTemperamentFrequencies();
        parseScalaTuning (patch.tuning, frequencies); // a faulty tuning plays equal temperament
        graph->mtsEsp = patch.tuning.mtsEsp;
        for (size_t note = 0; note < frequencies.size(); ++note)
        {
            const double frequency = frequencies[note];
            // Read before it is overwritten: the slot's initial content is the reference for the
            // offset.
            const double equal = graph->noteFrequencies[note];
            graph->noteFrequencies[note] = frequency;
            // The offset is in semitones: 880 Hz against a reference of 440 Hz gives 12 * log2 (2)
            // = 12. A zero, negative or non-finite frequency has no usable logarithm and gets
            // offset 0, though the frequency itself is stored as it came.
            graph->tuningOffsets[note] = std::isfinite (frequency) && frequency > 0.0 && frequency != equal
                                             ? (float)(12.0 * std::log2 (frequency / equal))
                                             : 0.0f;
        }
    }

    void indexModules()
    {
        voiceTable = computeVoiceTable (patch);
        const auto count = patch.modules.size();
        state.modules.resize (count);
        state.positionsById.reserve (count);
        for (size_t position = 0; position < count; ++position)
        {
            const auto& module = patch.modules[position];
            auto& entry = state.modules[position];
            entry.definition = &definitionOf (module);
            // A module past the end of the voice table counts as having one voice.
            entry.voices = position < voiceTable.size() ? voiceTable[position] : 1;
            state.positionsById.emplace_back (module.id, (int)position);
        }
        std::sort (state.positionsById.begin(), state.positionsById.end());
    }

    void prepareHostedPlugins()
    {
        for (const auto& module : patch.modules)
            // The Host module's plug-in is prepared at the patch's rate before the graph plays it.
            if (module.kind == kinds::host && module.hostedPlugin != nullptr)
                module.hostedPlugin->prepare (engine.rate, force);
    }

    // Files each cable under its target, because placeAll asks a module which sources it has to
    // wait for. On the source's entry it marks the cabled outputs and whether a feedback cable
    // leaves the module.
    void recordCables (const LatencyPlan& plan, const CableSet& feedbackCables)
    {
        for (size_t c = 0; c < patch.cables.size(); ++c)
        {
            const auto& cable = patch.cables[c];
            const int source = state.positionOf (cable.from.module);
            const int target = state.positionOf (cable.to.module);
            // positionOf gives -1 for an id that is not in the patch; such a cable is dropped
            // before the position is used as an index.
            if (source < 0 || target < 0)
                continue;
            const auto& sourceModule = patch.modules[(size_t)source];
            const auto& targetModule = patch.modules[(size_t)target];
            const auto* output = socketDefinition (sourceModule, cable.from);
            const auto* input = socketDefinition (targetModule, cable.to);
            const bool audioOut = output != nullptr && output->type == SignalType::audio;
            const bool audioIn = input != nullptr && input->type == SignalType::audio;
            const bool feedback = c < feedbackCables.size() && feedbackCables[c];

            // A cable into an External module carries nothing the graph renders.
            if (targetModule.kind == kinds::external)
                continue;

            // The Host module's audio cables are kept for the plug-in's bus layout.
            if ((sourceModule.kind == kinds::host && audioOut) || (targetModule.kind == kinds::host && audioIn))
                graph->hostAudioCables.push_back (cable);
            if (feedback)
                state.modules[(size_t)source].feedbackSource = true;
            // The masks have 64 bits, and shifting by a negative amount or by 64 and more is
            // undefined behaviour, so other ports are left out. Port 3 sets the bit with the value
            // 8.
            if (cable.from.port >= 0 && cable.from.port < 64)
            {
                const auto bit = std::uint64_t{1} << cable.from.port;
                state.modules[(size_t)source].cabledOutputs |= bit;
                if (engine.processorTable[sourceModule.kind].watchesOutputsInUse)
                    state.modules[(size_t)source].outputsInUse |= bit;
            }
            CableRecord record;
            record.cable = (std::int32_t)c;
            record.sourcePosition = source;
            record.sourcePort = cable.from.port;
            record.targetPort = cable.to.port;
            record.delay = plan.cableDelay[c];
            const auto delayedInputs = engine.processorTable[targetModule.kind].delayedInputs;
            // A delayed record does not hold up placement: its target may go in before its source.
            // That applies to feedback cables and to inputs whose bit is set in the kind's mask; a
            // mask of 4 means port 2 alone.
            record.delayed =
                feedback || (cable.to.port >= 0 && cable.to.port < 64 && ((delayedInputs >> cable.to.port) & 1u) != 0);
            record.feedback = feedback;
            record.audioFeedback = feedback && (audioOut || audioIn);
            state.hasDelayedConnections = state.hasDelayedConnections || record.delayed;
            state.modules[(size_t)target].records.push_back (record);
        }
    }

    // Matches the previous graph's nodes to modules by id and instance token. A module with a
    // known id but another token counts as new and finds no previous node.
    void mapPreviousModules()
    {
        const auto* previous = state.previousGraph;
        if (previous == nullptr)
            return;
        for (size_t i = 0; i < previous->nodes.size();)
        {
            const auto& node = previous->nodes[i];
            const int position = state.positionOf (node.moduleId);
            if (position >= 0 && patch.modules[(size_t)position].instanceToken == node.instanceToken)
                state.modules[(size_t)position].previousFirstNode = (std::int32_t)i;
            // Steps over the module's other voices: a 16-voice module at node 3 is followed by the
            // next module at node 19. The minimum of 1 keeps the loop moving.
            i += (size_t)std::max (node.voices, 1);
        }
    }

    // A module of a kind that is no part of the graph (a text note) is never placed.
    bool makesNoNodes (const Module& module) const noexcept { return engine.processorTable[module.kind].makesNoNodes; }

    // Counts one node per voice. The makesNoNodes test is the one placeAll uses, so the reserved
    // room covers each push_back in place.
    void reserveNodes()
    {
        size_t nodes = 0;
        for (size_t position = 0; position < patch.modules.size(); ++position)
            if (!makesNoNodes (patch.modules[position]))
                nodes += (size_t)state.modules[position].voices;
        // Bindings point into the node vector: it must never move once filling starts.
        graph->nodes.reserve (nodes);
        graph->scratchNodes.reserve (nodes);
    }

    // Places modules in passes until all are in: a module goes in once every cable it waits for
    // comes from a module already placed.
    bool placeAll()
    {
        // Kinds without nodes are never placed; if they were counted, the loop would end in a pass
        // without progress and fail the build.
        auto remaining = (size_t)std::count_if (patch.modules.begin(), patch.modules.end(),
                                                [this] (const Module& module) { return !makesNoNodes (module); });
        while (remaining > 0)
        {
            bool progress = false;
            for (size_t position = 0; position < patch.modules.size(); ++position)
            {
                const auto& entry = state.modules[position];
                if (entry.firstNode >= 0 || makesNoNodes (patch.modules[position]))
                    continue;
                // A source placed earlier in the same pass already counts. For a chain from A to B
                // to C, the patch order A, B, C takes one pass and the order C, B, A takes three.
                // A module without cables is ready at once, as all_of is true for an empty list.
                const bool ready = std::all_of (entry.records.begin(), entry.records.end(),
                                                [this] (const CableRecord& record) {
                                                    return record.delayed ||
                                                           state.modules[(size_t)record.sourcePosition].firstNode >= 0;
                                                });
                if (!ready)
                    continue;
                place ((int)position);
                --remaining;
                progress = true;
            }
            // Another pass would find the same state, so the modules left over can never become
            // ready. Returning false makes run stop before anything is stored.
            if (!progress)
                return false;
        }
        return true;
    }

    // Sets up one node as a pattern and pushes a copy of it for each voice, so the module's nodes
    // are contiguous from firstNode on. What differs between voices is set inside the loop.
    void place (int position)
    {
        const auto& module = patch.modules[(size_t)position];
        auto& entry = state.modules[(size_t)position];

        const auto& processor = engine.processorTable[module.kind];
        GraphEngine::ModuleNode node;
        node.outputLevelParameter = processor.outputLevelParameter;
        setUpNode (node, state, position, processor);
        if (processor.configure != nullptr)
            processor.configure (node, {module, *entry.definition, state.previousNode (position), engine.rate});
        // These fields are taken from the kind's row after configure has run, so configure cannot
        // override them.
        node.process = processor.process;
        node.processVoices = processor.processVoices;
        node.settledRun = processor.settledRun;
        node.stereoCapableOutputs = processor.stereoCapableOutputs;
        node.outputCount = (std::int32_t)std::min (entry.definition->outputs.size(), (size_t)maxNodeOutputs);
        const auto first = (std::int32_t)graph->nodes.size();
        const auto* previousFirst = state.previousNode (position);

        for (int voice = 0; voice < entry.voices; ++voice)
        {
            node.voiceIndex = voice;
            assignReadModes (node, voice);
            // The pattern still holds the runtime of the voice before. Without the reset, voice 1
            // would share the runtime of voice 0, because makeRuntime is called only when the
            // pointer is null.
            node.runtime.reset();

            const auto* previous = state.previousNode (position, voice);
            const auto verdict =
                judgeReuse (node, previous, previousFirst, state.previousGraph, patch.voices, processor);
            // Reuse shares the previous runtime instead of copying it, so the voice carries on
            // with its state. The verdict must imply that `previous` exists, since it is
            // dereferenced without a further test.
            if (verdict == ReuseVerdict::reuse)
                node.runtime = previous->runtime;
            if (node.runtime == nullptr)
                node.runtime = makeRuntime (module, node, voice, processor);
            attachGateInputs (node, previous, verdict == ReuseVerdict::reuse);
            graph->nodes.push_back (node);
        }

        if (processor.followsChannelNotes && entry.voices == 1)
        {
            // Channel 0 stands for all 16 channels and gives 0xffff; channel 3 gives 1 << 2 = 4.
            // The masks are combined with or, so modules with the same mask index add up their
            // channels.
            const int channel = std::clamp (node.midiChannel, 0, 16);
            const auto mask = channel == 0 ? 0xffff : 1 << (channel - 1);
            graph->midiChannelMasks[(size_t)std::clamp (node.midiMaskIndex, 0, 2)] |= mask;
        }
        // A firstNode of 0 or more is the sign that a module is placed, and it is what waiting
        // targets test. It is set once the nodes are in the vector.
        entry.firstNode = first;
        ++graph->placedModules;
    }

    // Runs for each voice that takes over no runtime. Every call draws a serial from the engine,
    // and the runtime is set up completely before the node gets it.
    std::shared_ptr<GraphEngine::Runtime> makeRuntime (const Module& module, const GraphEngine::ModuleNode& node,
                                                       int voice, const KindProcessor& processor)
    {
        auto runtime = std::make_shared<GraphEngine::Runtime>();
        const RuntimeSetUpContext context{module,
                                          node,
                                          engine.rate,
                                          voice,
                                          engine.nextRuntimeSerial(),
                                          engine.released,
                                          engine.renderQuality.load(),
                                          engine.engineEdition,
                                          graph->tempo};
        setUpNewRuntime (*runtime, context, processor);
        return runtime;
    }

    // Gives each voice its own line on every output port that the plan delays. Nodes without such
    // a port keep an empty outputDelays vector.
    void attachOutputDelays (const LatencyPlan& plan)
    {
        for (size_t position = 0; position < state.modules.size(); ++position)
        {
            const auto& entry = state.modules[position];
            if (entry.firstNode < 0)
                continue;
            const auto* previousFirst = state.previousNode ((int)position);
            for (int port = 0; port < maxNodeOutputs; ++port)
            {
                const auto length = plan.requiredOutputDelay[position][(size_t)port];
                if (length <= 0)
                    continue;
                for (int voice = 0; voice < entry.voices; ++voice)
                {
                    const auto index = (size_t)(entry.firstNode + voice);
                    auto& node = graph->nodes[index];
                    // Sized for all ports at the first need, so that a line can be found by its
                    // port number.
                    if (node.outputDelays.empty())
                        node.outputDelays.resize ((size_t)maxNodeOutputs);
                    auto& line = node.outputDelays[(size_t)port];
                    // A line keeps its contents across edits while the module keeps its shape.
                    if (previousFirst != nullptr && previousFirst->kind == node.kind &&
                        previousFirst->voices == node.voices)
                        if (const auto* previous = state.previousNode ((int)position, voice);
                            previous != nullptr && previous->outputDelay (port) != nullptr)
                            line = previous->outputDelays[(size_t)port];
                    // A kept line fits only at exactly the planned length. When an edit changes
                    // the delay from 64 to 128, a new line takes its place here, while the
                    // previous graph keeps its own.
                    if (line == nullptr || line->length() != (size_t)length)
                        line = std::make_shared<HostAlignmentDelay<CableSample>> ((size_t)length);
                    // Recorded as node index and port, which lets the lines be walked without
                    // searching the nodes.
                    graph->delayLines.push_back ({(std::int64_t)index, port});
                }
            }
        }
    }

    // The effect's dry input must line up with the patch's delayed output.
    void attachMainInputDelays()
    {
        const auto latency = graph->latencyReport.latency;
        // For other editions, or without latency, the lines stay as the new graph made them, and
        // none are carried over from the previous graph.
        if (engine.engineEdition != Edition::effect || latency < 1)
            return;
        for (size_t channel = 0; channel < graph->mainInputDelays.size(); ++channel)
        {
            auto& line = graph->mainInputDelays[channel];
            if (state.previousGraph != nullptr)
                line = state.previousGraph->mainInputDelays[channel];
            // As with the output lines, only a line of the exact length is carried over.
            if (line == nullptr || line->length() != (size_t)latency)
                line = std::make_shared<HostAlignmentDelay<float>> ((size_t)latency);
        }
    }

    // A new request takes the next serial number. Without one, the previous graph's morph is
    // copied together with its serial, so an ordinary edit does not count as another request.
    void carryMorph()
    {
        if (state.morph.has_value())
        {
            const auto& morph = *state.morph;
            // Counted by the engine only once the graph is stored.
            graph->morphSerial = engine.morphRequested + 1;
            graph->morphVersion = morph.version;
            graph->morphTimeMs = morph.morphTime;
            graph->morphFromSlot = morph.fromSlot;
            graph->morphSourceModule = morph.sourceModule;
            graph->morphSourceToken = morph.sourceToken;
            graph->morphToSlot = morph.toSlot;
        }
        else if (const auto* previous = state.previousGraph)
        {
            graph->morphSerial = previous->morphSerial;
            graph->morphVersion = previous->morphVersion;
            graph->morphTimeMs = previous->morphTimeMs;
            graph->morphFromSlot = previous->morphFromSlot;
            graph->morphSourceModule = previous->morphSourceModule;
            graph->morphSourceToken = previous->morphSourceToken;
            graph->morphToSlot = previous->morphToSlot;
        }

        // The source Snapshot Switch's own knob has the last word on the morph time.
        const int position = state.positionOf (graph->morphSourceModule);
        // With the source module gone from the patch, the morph time set above stands.
        if (position < 0)
            return;
        const auto& module = patch.modules[(size_t)position];
        // Only a Snapshot Switch starts a morph of its own.
        if (module.kind != kinds::snapshotSwitch || module.instanceToken != graph->morphSourceToken)
            return;
        const auto& parameters = state.modules[(size_t)position].definition->parameters;
        // Definition and module hold their parameters in the same order, so the index found by id
        // also picks the value. The second bound covers a module that has fewer values than its
        // definition has parameters.
        for (size_t index = 0; index < parameters.size() && index < module.parameters.size(); ++index)
            if (parameters[index].id == "morphTime")
                graph->morphTimeMs = module.parameters[index];
    }

    // The lists the block loop walks once per block; the metered-node list is refilled by every block
    // and never grows past the nodes.
    void listBlockRateNodes()
    {
        auto& nodes = graph->nodes;
        auto& byModule = graph->nodesByModule;
        byModule.resize (nodes.size());
        std::iota (byModule.begin(), byModule.end(), std::int64_t{0});
        // Sorting indices leaves the nodes where the bindings point. Nodes with the module ids 7,
        // 7, 3 give the order 2, 0, 1; the stable sort keeps the voices of a module in ascending
        // order.
        std::stable_sort (byModule.begin(), byModule.end(),
                          [&nodes] (std::int64_t a, std::int64_t b)
                          { return nodes[(size_t)a].moduleId < nodes[(size_t)b].moduleId; });
        // Walking the sorted list puts morphingNodes in module order as well.
        for (const auto index : byModule)
            if (nodes[(size_t)index].morph.mayGlide())
                graph->morphingNodes.push_back (index);
        // Room for every node is set aside now, so that refilling the list needs no allocation.
        graph->meteredNodes.reserve (nodes.size());
    }

    void store (GraphEngine::ReleasedRuntimes& released)
    {
        // Everything that can fail happens before the first change to the engine.
        Patch copy = patch;
        const auto* waiting = engine.pending.peek();
        // Makes room for one entry per node of the waiting graph, so that collecting it below does
        // not have to grow the list after the engine has changed.
        released.reserve (released.size() + (waiting != nullptr ? waiting->nodes.size() : 0));

        // Copying a patch can throw, so the copy was made above; the move cannot, as the
        // static_assert near the top ensures.
        engine.lastPatch = std::move (copy);
        if (state.morph.has_value())
            engine.morphRequested = graph->morphSerial;
        engine.deviceMotion.store (graph->deviceMotion);
        // Must come before release(), which empties the unique_ptr. The next build reads this
        // pointer as its previous graph.
        engine.latest = graph.get();
        // A graph still waiting was never seen by the audio thread: it goes straight away.
        GraphEngine::collect (engine.pending.publish (graph.release()), released);
    }

    GraphEngine& engine;
    const Patch& patch;
    const bool force;
    // Declared before `state`, whose initialiser dereferences it: members are initialised in the
    // order of their declaration.
    std::unique_ptr<GraphEngine::CompiledGraph> graph;
    BuildState state;
    std::array<int, maxModulesPerPatch> voiceTable{};
};

// The builder lives only for this call. If run returns early or throws, its unique_ptr deletes the
// unfinished graph.
void GraphEngine::build (ReleasedRuntimes& releasedRuntimes, const Patch& patch, bool forcePluginPreparation,
                         const std::optional<SnapshotMorph>& morph)
{
    GraphBuilder builder (*this, patch, forcePluginPreparation, morph);
    builder.run (releasedRuntimes);
}
} // namespace tessivane

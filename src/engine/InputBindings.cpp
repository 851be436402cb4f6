/*
 * Completes the inputs of compiled nodes: it picks which voice of each source a reader hears,
 * gives event sources a gate object that can carry over from an earlier node, and replaces simple
 * sources by direct pointers to their output lanes. The source voices must be assigned before the
 * bindings are finished, because the node to point at is found from them. Some stored pointers
 * lead into the graph's node list and pointer pool, so neither may be reallocated afterwards. An
 * input that doesn't qualify for pointers keeps its source records as the description of what to
 * read.
 */
#include "engine/BuildContext.h"

#include <algorithm>

namespace tessivane::graph_build
{
namespace
{
using ModuleNode = GraphEngine::ModuleNode;

// A source read through a plain pointer into its left lane: one voice, undelayed, no notes, no stereo
// pair, an output the node has, and a node the reader comes after, so its run is rendered by then.
bool isPlainSource (const GraphEngine::SourceRecord& record, const std::vector<ModuleNode>& nodes, int reader) noexcept
{
    // The voices of a module are adjacent nodes: first node 5 and voice 2 give node 7.
    const int index = record.sourceFirstNode + record.sourceVoice;
    // A node that reads itself fails here too, since its index equals the reader's.
    if (index < 0 || index >= reader)
        return false;
    const auto& source = nodes[(size_t)index];
    // The range test comes first because a shift by a negative or too large count is undefined.
    const bool mayBeStereo = record.sourcePort >= 0 && record.sourcePort < 64 &&
                             ((source.stereoCapableOutputs >> record.sourcePort) & 1u) != 0;
    return record.readMode == ReadMode::singleVoice && record.delay == 0 && !record.carriesNotes && !mayBeStereo &&
           record.sourcePort >= 0 && record.sourcePort < source.outputCount;
}

// Hands out each binding by reference, in rising input order, so the callers change the node in
// place.
template <typename Visit>
void forEachBinding (ModuleNode& node, Visit&& visit)
{
    for (std::int64_t input = 0; input < node.inputCount; ++input)
        visit ((int)input, node.inputs[(size_t)input]);
}
} // namespace

void assignReadModes (ModuleNode& node, int voice) noexcept
{
    forEachBinding (node,
                    [&node, voice] (int input, GraphEngine::InputBinding& binding)
                    {
                        // The every-voice input hears every voice (see readModeFor).
                        const bool readsMatchingVoice = node.voices > 1 && input != node.everyVoiceInput;
                        // Voice 2 of a four-voice reader takes voice 2 of a four-voice source, but
                        // voice 0 of a source with one voice.
                        for (auto& record : binding.sources)
                            record.sourceVoice = record.sourceVoices > 1 && readsMatchingVoice ? voice : 0;
                    });
}

// Sharing the earlier node's gate object, instead of copying it, lets its state continue across a
// rebuild. Without a takeover or a matching source, the record starts with a new one.
void attachGateInputs (ModuleNode& node, const ModuleNode* previous, bool runtimeTakenOver)
{
    forEachBinding (node,
                    [previous, runtimeTakenOver] (int input, GraphEngine::InputBinding& binding)
                    {
                        for (auto& record : binding.sources)
                        {
                            if (record.signalType != (std::int32_t)SignalType::event)
                                continue;
                            // Drops a gate object the record may already hold, so the null test
                            // below really means that no match was found.
                            record.gateInput.reset();
                            // The earlier node may have had fewer inputs, so the position is
                            // checked before it is looked up.
                            if (runtimeTakenOver && previous != nullptr && input < previous->inputCount)
                                for (const auto& earlier : previous->input (input).sources)
                                    if (earlier.sameSourceAs (record) && earlier.gateInput != nullptr)
                                    {
                                        record.gateInput = earlier.gateInput;
                                        break;
                                    }
                            if (record.gateInput == nullptr)
                                record.gateInput = std::make_shared<GraphEngine::Runtime::GateInput>();
                        }
                    });
}

// Expects the node list to be complete and in its final order, with source voices already
// assigned. Ten cables and four voices reserve 40 pool entries.
void finishInputBindings (GraphEngine::CompiledGraph& graph, std::size_t cableCount, int patchVoices)
{
    auto& nodes = graph.nodes;
    // The pool never grows once pointers into it are handed out: every entry is one cable read by
    // one voice node.
    graph.sourcePointerPool.reserve (cableCount * (size_t)std::max (patchVoices, 1));

    for (auto& node : nodes)
    {
        const int reader = (int)(&node - nodes.data());
        forEachBinding (node,
                        [&node, &nodes, &graph, reader] (int, GraphEngine::InputBinding& binding)
                        {
                            auto& sources = binding.sources;
                            // The all_of test below is true for an empty list, so an unconnected
                            // input has to leave here.
                            if (sources.empty())
                                return;

                            if (sources.size() == 1)
                            {
                                // A lone, undelayed note source gets a pointer to its whole node.
                                // It then fails the plain-source test because it carries notes, so
                                // it gets no lane pointer.
                                auto& record = sources.front();
                                if (record.readMode == ReadMode::singleVoice && record.carriesNotes &&
                                    !record.feedback && record.delay == 0)
                                    record.sourceNode = &nodes[(size_t)(record.sourceFirstNode + record.sourceVoice)];
                            }

                            // One source that isn't plain decides for the whole input: with three
                            // cables and one of them delayed, none gets a pointer.
                            if (!std::all_of (sources.begin(), sources.end(),
                                              [&nodes, reader] (const auto& record)
                                              { return isPlainSource (record, nodes, reader); }))
                                return;

                            if (sources.size() == 1)
                            {
                                // A single source needs no pool entry: its lane pointer sits in
                                // the binding itself.
                                const auto& record = sources.front();
                                binding.count = 1;
                                binding.value = nodes[(size_t)(record.sourceFirstNode + record.sourceVoice)].output (
                                    record.sourcePort);
                                return;
                            }
                            auto& pool = graph.sourcePointerPool;
                            // Growing the pool would move the entries handed out before. It is sized for every
                            // cable on every voice, so this cannot happen; should it, the input is read cable by
                            // cable instead.
                            if (pool.size() + sources.size() > pool.capacity())
                                return;
                            // Set only after the capacity check, so an input that gives up there
                            // keeps its old count.
                            binding.count = (std::int32_t)sources.size();
                            // Taken before the pushes: with 6 entries in the pool, three sources
                            // fill 6 to 8 and the input's list starts at 6.
                            const auto first = pool.size();
                            for (const auto& record : sources)
                                pool.push_back (nodes[(size_t)(record.sourceFirstNode + record.sourceVoice)].output (
                                    record.sourcePort));
                            binding.values = pool.data() + first;
                        });
    }

    // Records the first node of each module: voice counts 4, 1 and 2 give 0, 4 and 5. The minimum
    // step of 1 keeps a count of zero from looping forever.
    for (size_t i = 0; i < nodes.size(); i += (size_t)std::max (nodes[i].voices, 1))
        graph.moduleIndex.push_back ((std::int64_t)i);
    GraphEngine::sortModuleIndex (graph.moduleIndex, nodes);
}
} // namespace tessivane::graph_build

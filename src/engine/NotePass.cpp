/*
 * Settles which outputs carry notes and which nodes sit downstream of an arpeggiator, then gathers
 * node indices into the graph's lists. Note flags start from each node's own outputs and move
 * along the source records, node by node, until they stop changing. The list step reads the
 * arpeggiator flags this leaves behind, so it has to run after propagation.
 */
#include "engine/BuildContext.h"

#include <algorithm>

namespace tessivane::graph_build
{
void propagateNoteOutputs (BuildState& state, const ProcessorTable& processors)
{
    auto& nodes = state.graph.nodes;
    // Without delayed connections the nodes are in an order where every source comes first, and one
    // pass settles everything. Flags only ever get set, so repeated passes end.
    for (size_t pass = 0; pass <= nodes.size() + 1; ++pass)
    {
        bool changed = false;
        for (auto& node : nodes)
        {
            std::uint32_t notes = 0;
            bool arpeggiated = node.isArpeggiator;
            for (std::int64_t input = 0; input < node.inputCount; ++input)
                for (auto& record : node.inputs[(size_t)input].sources)
                {
                    // A negative index means the source had no first node when the record was
                    // made, so it is looked up by module id before it is used as an index.
                    if (record.sourceFirstNode < 0)
                    {
                        const int position = state.positionOf (record.sourceModuleId);
                        record.sourceFirstNode = position >= 0 ? state.modules[(size_t)position].firstNode : -1;
                    }
                    jassert (record.sourceFirstNode >= 0);
                    const auto& source = nodes[(size_t)(record.sourceFirstNode + record.sourceVoice)];
                    record.carriesNotes = record.sourcePort >= 0 && record.sourcePort < 64 &&
                                          ((source.propagatedNoteOutputs >> record.sourcePort) & 1u) != 0;
                    arpeggiated = arpeggiated || source.isArpeggiator;
                    // Bit n stands for input n: a note cable into input 2 adds 4. Inputs from 32
                    // up still get carriesNotes but are left out of the mask.
                    if (input < 32 && record.carriesNotes)
                        notes |= 1u << input;
                }

            const auto passNotes = processors[node.kind].passNotes;
            const auto outputs = (passNotes != nullptr ? passNotes (node, notes) : 0) | node.noteOutputs;
            changed = changed || outputs != node.propagatedNoteOutputs || arpeggiated != node.isArpeggiator;
            node.propagatedNoteOutputs = outputs;
            node.isArpeggiator = arpeggiated;
        }
        // A delayed cable can read a node later in the list, whose flags reach the reader only on
        // the next pass.
        if (!changed || !state.hasDelayedConnections)
            break;
    }
}

void collectNodeLists (BuildState& state)
{
    auto& graph = state.graph;
    // Only voice 0 of an arpeggiator holds its collected notes.
    for (size_t i = 0; i < graph.nodes.size(); ++i)
        if ((*state.processors)[graph.nodes[i].kind].arpeggiates && graph.nodes[i].voiceIndex == 0 &&
            graph.nodes[i].runtime != nullptr)
            graph.arpeggiatorNodes.push_back ((std::int64_t)i);

    for (const auto& entry : state.modules)
    {
        // With firstNode 10 and 4 voices, nodes 10 to 13 are candidates.
        if (entry.firstNode < 0 || !entry.feedbackSource || entry.voices < 2)
            continue;
        for (int voice = 0; voice < entry.voices; ++voice)
            if (!graph.nodes[(size_t)(entry.firstNode + voice)].isArpeggiator)
                graph.polyphonicFeedbackSources.push_back (entry.firstNode + voice);
    }
}
} // namespace tessivane::graph_build

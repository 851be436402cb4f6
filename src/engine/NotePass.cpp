#include "catalogue/Kinds.h"
#include "engine/BuildContext.h"
#include "base/Rounding.h"
#include "engine/interface/MixerSettings.h"

#include <algorithm>

namespace tessivane::graph_build
{
namespace
{
using ModuleNode = GraphEngine::ModuleNode;

// The outputs of a node that pass on a note arriving at its inputs. `notes` has bit k set when input
// k carries notes.
std::uint64_t passedNoteOutputs (const ModuleNode& node, std::uint32_t notes) noexcept
{
    const auto in = [notes] (int input) { return input >= 0 && input < 32 && (notes >> input) & 1u; };
    const auto connected = [&node] (int input)
    { return input >= 0 && input < node.inputCount && !node.input (input).sources.empty(); };
    const auto outputIf = [] (bool set, int output) { return set ? std::uint64_t{1} << output : std::uint64_t{}; };

    switch (node.kind)
    {
        case kinds::vca:
            return outputIf (in (0), 0) | outputIf (connected (2) ? in (2) : in (0), 1);
        case kinds::mixer:
        case kinds::advancedMixer:
        case kinds::stereoMixer:
        case kinds::stereoAdvancedMixer:
        {
            bool left = false;
            bool right = false;
            const auto* settings = node.settingsAs<MixerSettings>();
            if (settings == nullptr)
                return 0;
            for (const auto& channel : settings->channels)
            {
                left = left || in (channel.audioInput);
                const bool ownRight = channel.secondAudioInput != -1 && connected (channel.secondAudioInput);
                right = right || (ownRight ? in (channel.secondAudioInput) : in (channel.audioInput));
            }
            return outputIf (left, 0) | outputIf (right && node.kind != kinds::mixer, 1);
        }
        case kinds::slopePair:
            return node.bypassed ? 0 : 0b111;
        case kinds::cvMixer:
        {
            if (node.bypassed || notes == 0)
                return 0;
            const auto* settings = node.settingsAs<MixerSettings>();
            const bool submixes = settings != nullptr && settings->submixes;
            return 0b11 | outputIf (submixes && (in (0) || in (1)), 2) | outputIf (submixes && (in (2) || in (3)), 3);
        }
        case kinds::xyMixer:
            return outputIf (in (0) || in (1) || in (2) || in (3), 0);
        case kinds::scope2:
        case kinds::slewGlide:
            return outputIf (in (0), 0);
        case kinds::sampleHold:
            return node.bypassed ? outputIf (in (0), 0) : 1;
        case kinds::sequentialSwitch:
        {
            if (node.bypassed)
                return outputIf (in (0), 0);
            const int signals = std::clamp (roundHalfEven (node.parameters[0]), 1, 16);
            bool any = false;
            for (int j = 1; j <= signals; ++j)
                any = any || in (j <= 4 ? j - 1 : j + 2);
            return outputIf (any, 0);
        }
        case kinds::signalMath:
            return node.bypassed ? outputIf (in (0), 0) : outputIf (in (0) || in (1), 0);
        case kinds::rectifier:
            return node.bypassed ? outputIf (in (0), 0) : outputIf (in (0) && node.parameters[0] < 4.0f, 0);
        case kinds::passiveMixer:
            return outputIf (notes != 0, 0);
        case kinds::quantizer:
        case kinds::midiRange:
        case kinds::midiTranspose:
            return node.bypassed && connected (0) ? outputIf (in (0), 0) : 0;
        case kinds::cvShaper:
            return node.bypassed ? outputIf (in (0), 0) : 0;
        default:
            return 0;
    }
}
} // namespace

void propagateNoteOutputs (BuildState& state)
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
                for (auto& record : node.input (input).sources)
                {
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
                    if (input < 32 && record.carriesNotes)
                        notes |= 1u << input;
                }

            const auto outputs = passedNoteOutputs (node, notes) | node.noteOutputs;
            changed = changed || outputs != node.propagatedNoteOutputs || arpeggiated != node.isArpeggiator;
            node.propagatedNoteOutputs = outputs;
            node.isArpeggiator = arpeggiated;
        }
        if (!changed || !state.hasDelayedConnections)
            break;
    }
}

void collectNodeLists (BuildState& state)
{
    auto& graph = state.graph;
    // Only voice 0 of an Arpeggiator holds its collected notes.
    for (size_t i = 0; i < graph.nodes.size(); ++i)
        if (graph.nodes[i].kind == kinds::arpeggiator && graph.nodes[i].voiceIndex == 0 &&
            graph.nodes[i].runtime != nullptr)
            graph.arpeggiatorNodes.push_back ((std::int64_t)i);

    for (const auto& entry : state.modules)
    {
        if (entry.firstNode < 0 || !entry.feedbackSource || entry.voices < 2)
            continue;
        for (int voice = 0; voice < entry.voices; ++voice)
            if (!graph.nodes[(size_t)(entry.firstNode + voice)].isArpeggiator)
                graph.polyphonicFeedbackSources.push_back (entry.firstNode + voice);
    }
}
} // namespace tessivane::graph_build

#include "model/RemovalBridges.h"

#include "model/CableInsertion.h"
#include "model/KindRoles.h"
#include "model/ModuleLookup.h"
#include "model/PatchLimits.h"
#include "model/SocketLookup.h"
#include "model/SocketMatching.h"

#include <algorithm>
#include <array>

namespace tessivane
{
namespace
{
// Source cables per channel, indexed by StereoSide (mono, left, right).
using ChannelSources = std::array<std::vector<const Cable*>, 3>;

std::size_t channelOf (const SocketDefinition& socket)
{
    return (std::size_t)stereoSideOfSocket (socket.name);
}

bool isBridgeableInput (const Module& removed, const SocketDefinition& input)
{
    if (input.type != SignalType::audio || input.parameterIndex >= 0)
        return false;
    // The stereo mixers name their channels "A L", "B R" and so on; any of them carries the signal.
    return isStereoMixerKind (removed.kind) || nameIsOneOf (input.name, {"IN", "L", "R", "IN L", "IN R"});
}

bool isKnownSignalType (SignalType type)
{
    return type == SignalType::audio || type == SignalType::control || type == SignalType::event;
}

const SocketDefinition* sourceSocketOf (const Patch& patch, const Cable& cable)
{
    const auto* source = findModule (patch, cable.from.module);
    return source != nullptr ? socketDefinition (*source, cable.from) : nullptr;
}

// A channel bridges only when all its sources enter the module at one input, each from an existing
// output (an audio one, unless a Feedback Delay is removed).
bool channelCanBridge (const Patch& patch, const std::vector<const Cable*>& sources, bool feedbackDelay)
{
    return std::all_of (sources.begin(), sources.end(),
                        [&] (const Cable* source)
                        {
                            const auto* socket = sourceSocketOf (patch, *source);
                            return source->to == sources.front()->to && socket != nullptr &&
                                   (feedbackDelay || socket->type == SignalType::audio);
                        });
}
} // namespace

std::vector<Cable> bridgeCablesForRemoval (const Patch& patch, std::int32_t moduleId)
{
    const auto* removed = findModule (patch, moduleId);
    // Removing an external module bridges nothing: no cable is ever proposed around one.
    if (removed == nullptr || removed->kind == kinds::external)
        return {};

    const auto feedbackDelay = removed->kind == kinds::feedbackDelay;

    ChannelSources sources;
    int remainingCables = 0;
    for (const auto& cable : patch.cables)
    {
        const auto fromRemoved = cable.from.module == moduleId;
        const auto toRemoved = cable.to.module == moduleId;
        if (!fromRemoved && !toRemoved)
            ++remainingCables;
        if (!toRemoved || fromRemoved)
            continue;

        const auto* input = socketDefinition (*removed, cable.to);
        if (input != nullptr && isBridgeableInput (*removed, *input))
            sources[channelOf (*input)].push_back (&cable);
    }

    auto& right = sources[(std::size_t)StereoSide::right];
    if (right.empty())
        right = sources[(std::size_t)StereoSide::left];

    std::vector<Cable> bridges;
    for (const auto& fed : patch.cables)
    {
        if (fed.from.module != moduleId || fed.to.module == moduleId)
            continue;

        const auto* destination = findModule (patch, fed.to.module);
        const auto* output = socketDefinition (*removed, fed.from);
        const auto* input = destination != nullptr ? socketDefinition (*destination, fed.to) : nullptr;
        if (output == nullptr || input == nullptr || output->type != SignalType::audio)
            continue;
        // Only a Feedback Delay passes its signal on into modulation inputs.
        if (!feedbackDelay && (input->type != SignalType::audio || input->parameterIndex >= 0))
            continue;
        if (!nameIsOneOf (output->name, {"OUT", "L", "R", "OUT L", "OUT R"}))
            continue;

        const auto& channel = sources[channelOf (*output)];
        if (channel.empty() || !channelCanBridge (patch, channel, feedbackDelay))
            continue;

        const auto destinationInputs = (int)definitionOf (*destination).inputs.size();
        for (const auto* source : channel)
        {
            const auto* sourceSocket = sourceSocketOf (patch, *source);
            if (fed.to.port >= destinationInputs || sourceSocket == nullptr || !isKnownSignalType (sourceSocket->type))
                continue;

            const Cable bridge{source->from, fed.to, source->feedback || fed.feedback};
            const auto sameSockets = [&bridge] (const Cable& other) { return hasSameEndpoints (other, bridge); };
            if (std::any_of (patch.cables.begin(), patch.cables.end(), sameSockets) ||
                std::any_of (bridges.begin(), bridges.end(), sameSockets))
                continue;

            // Half a bridge would leave a channel silent; past the limit the module goes unbridged.
            if (remainingCables + (int)bridges.size() >= maxCablesPerPatch)
                return {};
            bridges.push_back (bridge);
        }
    }
    return bridges;
}
} // namespace tessivane

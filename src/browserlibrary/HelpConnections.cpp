/*
 * Matches a help suggestion, given as kinds and socket names, against the modules and cables of a
 * patch. Socket names become port indices first; the end that the help module plays is then fixed,
 * and the other end goes to the best-ranked module of its kind. The check for an existing
 * connection reuses that choice and looks for its cables, so the ranking must put modules that are
 * already wired first. Suggestions for a complete voice take another path and compare the patch
 * with a voice plan. Nothing here changes the patch.
 */
#include "browserlibrary/HelpConnections.h"

#include "catalogue/DefinitionLookup.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/VoicePlan.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace tessivane::ui
{
namespace
{
// Port indices of one suggested cable; a stereo suggestion has two of these between the same two
// modules.
struct PortPair
{
    int output = -1;
    int input = -1;
};

// Returns the position of the first socket with exactly this name, which serves as its port
// number, or -1 for a null or unknown name.
int socketIndex (const std::vector<SocketDefinition>& sockets, const char* name)
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < sockets.size(); ++i)
        if (sockets[i].name == juce::String::fromUTF8 (name))
            return (int)i;
    return -1;
}

// Looks the names up in each kind's catalogue definition, not in a placed module. One unknown name
// voids the whole pair, so callers never get a half-valid one.
std::optional<PortPair> resolvePorts (Kind fromKind, const char* output, Kind toKind, const char* input)
{
    const PortPair pair{socketIndex (findModuleDefinition (fromKind, 0, false).outputs, output),
                        socketIndex (findModuleDefinition (toKind, 0, false).inputs, input)};
    if (pair.output < 0 || pair.input < 0)
        return std::nullopt;
    return pair;
}

struct ConnectionEnd
{
    Kind kind = 0;
    std::int32_t module = 0;
    int port = 0;
    std::uint64_t token = 0;
};

// The module that plays one end of the connection for the help module `anchor`.
ConnectionEnd pickConnectionEnd (const Patch& patch, const Module& anchor, const std::vector<PortPair>& pairs,
                                 const std::set<std::int32_t>& neighbours, Kind kind, int port, bool outputSide)
{
    // The help module always takes the end of its own kind, even if another module of that kind is
    // closer or already wired.
    if (anchor.kind == kind)
        return {kind, anchor.id, port, anchor.instanceToken};

    // Both counts are per module id. Occupancy is filled only when picking the destination, so for
    // a source it stays 0 and does not affect the ranking.
    std::map<std::int32_t, int> occupancy, existing;
    for (const auto& cable : patch.cables)
        for (const auto& pair : pairs)
        {
            // Counts cables from any source, so a stereo destination with both inputs taken scores
            // 2 and loses to one with a free input.
            if (!outputSide && cable.to.port == pair.input)
                ++occupancy[cable.to.module];
            // From here on only exact matches of output and input count: a half-wired stereo pair
            // gives 1, a complete one 2.
            if (cable.from.port != pair.output || cable.to.port != pair.input)
                continue;
            if (!outputSide && cable.from.module == anchor.id)
                ++existing[cable.to.module];
            if (outputSide && cable.to.module == anchor.id)
                ++existing[cable.from.module];
        }

    const bool anchorIsOscillator = isVoiceOscillatorKind (anchor.kind);
    const juce::Point<float> anchorPosition (anchor.x, anchor.y);
    // Best first: more existing cables, fewer occupied inputs, playing, wired to the help module, nearer, older.
    auto rank = [&] (const Module& candidate)
    {
        // Distance is measured to the socket the cable would reach, scaled to the size of the
        // module's face, not to the module's corner.
        const auto socket = juce::Point<float> (candidate.x, candidate.y) +
                            socketPosition (candidate, port, outputSide) * faceScale (candidate.kind);
        // Tuples compare from the left and the smallest wins, hence the negated cable count: 2
        // cables give -2, which beats -1 and 0. The id comes last, so equal candidates still get a
        // fixed order.
        return std::make_tuple (-existing[candidate.id], occupancy[candidate.id], candidate.bypassed ? 1 : 0,
                                neighbours.count (candidate.id) > 0 ? 0 : 1,
                                anchorPosition.getDistanceSquaredFrom (socket), candidate.id);
    };

    const Module* best = nullptr;
    for (const auto& candidate : patch.modules)
    {
        if (candidate.kind != kind)
            continue;
        // For an oscillator, a distant module is passed over so that a new one is asked for
        // instead. Modules already wired to it are exempt, otherwise an existing long cable would
        // not be recognised as made.
        if (anchorIsOscillator && existing[candidate.id] == 0 &&
            moduleGapSquared (anchor, candidate) > nearModuleGapSquared)
            continue;
        if (best == nullptr || rank (candidate) < rank (*best))
            best = &candidate;
    }
    if (best == nullptr)
        return {kind, 0, port, 0};
    return {kind, best->id, port, best->instanceToken};
}

bool hasCable (const Patch& patch, std::int32_t from, int output, std::int32_t to, int input)
{
    // The flag marks the output end and the input end. Only the two ends are compared, so other
    // properties of a cable do not matter.
    const Cable wanted{{from, output, true}, {to, input, false}};
    return std::any_of (patch.cables.begin(), patch.cables.end(),
                        [&] (const Cable& cable) { return cable.from == wanted.from && cable.to == wanted.to; });
}
} // namespace

std::optional<ResolvedHelpConnection> resolveHelpConnection (const Patch& patch, const HelpTarget& target,
                                                             const HelpConnection& connection)
{
    const auto* anchor = findModule (patch, target.moduleId);
    if (anchor == nullptr || (anchor->kind != connection.fromKind && anchor->kind != connection.toKind))
        return std::nullopt;

    std::vector<PortPair> pairs;
    const auto first =
        resolvePorts (connection.fromKind, connection.fromSocket, connection.toKind, connection.toSocket);
    if (!first.has_value())
        return std::nullopt;
    pairs.push_back (*first);
    // Both cables must resolve; a stereo suggestion is never reduced to its first cable.
    if (connection.isStereoPair())
    {
        const auto second =
            resolvePorts (connection.fromKind, connection.fromSocket2, connection.toKind, connection.toSocket2);
        if (!second.has_value())
            return std::nullopt;
        pairs.push_back (*second);
    }

    // Modules cabled to the help module in either direction, through any sockets. This only breaks
    // ties in the ranking, unlike the exact matches counted per pair.
    std::set<std::int32_t> neighbours;
    for (const auto& cable : patch.cables)
    {
        if (cable.from.module == anchor->id)
            neighbours.insert (cable.to.module);
        if (cable.to.module == anchor->id)
            neighbours.insert (cable.from.module);
    }

    // Both ends are ranked by the sockets of the first pair; the second cable follows the modules
    // chosen here.
    const auto source = pickConnectionEnd (patch, *anchor, pairs, neighbours, connection.fromKind, first->output, true);
    const auto destination =
        pickConnectionEnd (patch, *anchor, pairs, neighbours, connection.toKind, first->input, false);

    ResolvedHelpConnection resolved;
    resolved.fromKind = source.kind;
    resolved.fromModule = source.module;
    resolved.fromPort = source.port;
    resolved.fromToken = source.token;
    resolved.toKind = destination.kind;
    resolved.toModule = destination.module;
    resolved.toPort = destination.port;
    resolved.toToken = destination.token;
    resolved.anchorModule = anchor->id;
    resolved.anchorToken = anchor->instanceToken;
    resolved.version = target.documentVersion;
    if (pairs.size() > 1)
        resolved.rightPorts = std::make_pair (pairs[1].output, pairs[1].input);
    return resolved;
}

bool isHelpConnectionMade (const Patch& patch, const HelpTarget& target, const HelpConnection& connection)
{
    if (connection.completeVoice)
    {
        const auto* anchor = findModule (patch, target.moduleId);
        if (anchor == nullptr || !isVoiceAnchorKind (anchor->kind))
            return false;
        const auto plan = suggestNoteGateConnection (patch, *anchor);
        // A part with id 0 is one the patch does not have yet, so the voice cannot be complete and
        // its cables need no checking.
        if (plan.oscillator == 0 || plan.noteSource == 0 || plan.envelope == 0 || plan.vca == 0 || plan.output == 0)
            return false;
        const auto cables = suggestedWiringCables (plan);
        return std::all_of (
            cables.begin(), cables.end(),
            [&] (const Cable& cable)
            { return hasCable (patch, cable.from.module, cable.from.port, cable.to.module, cable.to.port); });
    }

    const auto resolved = resolveHelpConnection (patch, target, connection);
    if (!resolved.has_value())
        return false;
    if (!hasCable (patch, resolved->fromModule, resolved->fromPort, resolved->toModule, resolved->toPort))
        return false;
    // A mono suggestion is done after its first cable; a stereo one also needs the right-hand
    // cable between the same two modules.
    return !resolved->rightPorts.has_value() || hasCable (patch, resolved->fromModule, resolved->rightPorts->first,
                                                          resolved->toModule, resolved->rightPorts->second);
}
} // namespace tessivane::ui

/*
 * Cable edits on the live patch: making a connection, settling one that was refused for want of a
 * delay, and removing cables. connect tries the change on a copy, and a refusal that a delay could
 * cure fills a request recording the modules and sources involved. addFeedbackDelay takes that
 * request back, checks that it still fits, repeats the change and then either marks the cable as
 * delayed or puts a new module in its path. Both hold the lock from first read to commit, so the
 * copy cannot go stale. An empty string means there is nothing to report.
 */
#include "model/PatchDocument.h"

#include "catalogue/KindPositions.h"
#include "model/CableInsertion.h"
#include "model/ModuleLookup.h"
#include "model/ModulePlacement.h"
#include "model/PatchCommit.h"
#include "model/SocketLookup.h"
#include "model/SocketMatching.h"

#include <algorithm>

namespace tessivane
{
namespace
{
const juce::String feedbackPathChanged ("The feedback path changed. Patch the cable again.");

namespace delayParameter = positions::feedback_delay::parameter;
// Parameters are stored as floats, so the unit choice is written as one too.
constexpr float samplesUnit = 1.0f;

void recordToken (std::map<int, std::uint64_t>& tokens, const Patch& patch, int moduleId)
{
    // emplace keeps the first entry for an id, so a module that is both an endpoint and a source
    // is recorded once. An id that names no module adds nothing.
    if (const auto* module = findModule (patch, moduleId))
        tokens.emplace (moduleId, module->instanceToken);
}

// What the user's answer must find unchanged: the sockets' modules, whatever feeds the input.
FeedbackConnection describeRefusedConnection (const Patch& patch, const Cable& connection,
                                              const std::optional<Cable>& movedCable, std::uint64_t version)
{
    FeedbackConnection request;
    request.connection = connection;
    request.movedCable = movedCable;
    request.sources = sourcesConnectedTo (patch.cables, connection.to);
    request.version = version;

    recordToken (request.moduleTokens, patch, connection.from.module);
    recordToken (request.moduleTokens, patch, connection.to.module);
    for (const auto& source : request.sources)
        recordToken (request.moduleTokens, patch, source.module);
    if (movedCable.has_value())
    {
        recordToken (request.moduleTokens, patch, movedCable->from.module);
        recordToken (request.moduleTokens, patch, movedCable->to.module);
    }
    return request;
}

// Comparing tokens as well as ids catches the case where module 5 was replaced by another module 5
// with a different token.
bool describesPatch (const FeedbackConnection& request, const Patch& patch)
{
    if (findModule (patch, request.connection.to.module) == nullptr)
        return false;
    // The request stored the sources as they were before the refused cable, so the patch given
    // here must not contain that cable yet.
    if (sourcesConnectedTo (patch.cables, request.connection.to) != request.sources)
        return false;
    return std::all_of (request.moduleTokens.begin(), request.moduleTokens.end(),
                        [&patch] (const auto& entry)
                        {
                            const auto* module = findModule (patch, entry.first);
                            return module != nullptr && module->instanceToken == entry.second;
                        });
}

// Routes the connection through a new Feedback Delay that returns nothing yet and waits one sample.
juce::String insertFeedbackDelay (Patch& patch, const Cable& connection)
{
    // Only a patch already at a limit is turned away here. The finished patch still has to pass
    // patchRuleViolation in addFeedbackDelay.
    if ((int)patch.modules.size() >= maxModulesPerPatch || (int)patch.cables.size() >= maxCablesPerPatch)
        return "There is no room in this patch for a Feedback Delay and its cables.";

    const auto* destination = findModule (patch, connection.to.module);
    const auto* destinationSocket = destination != nullptr ? socketDefinition (*destination, connection.to) : nullptr;
    if (destinationSocket == nullptr)
        return feedbackPathChanged;

    auto delay = makeFeedbackDelayModule (firstFreeModuleId (patch), feedbackDelayPosition (patch, *destination));
    delay.parameters[delayParameter::level] = 0.0f;
    delay.parameters[delayParameter::timeSamples] = 1.0f;
    delay.parameters[delayParameter::timeUnit] = samplesUnit;

    // A right-hand socket gives channel 1, anything else gives 0.
    const int channel = stereoSideOfSocket (destinationSocket->name) == StereoSide::right ? 1 : 0;
    const auto id = delay.id;
    // destination points into patch.modules, and this push may move the modules in memory, so
    // everything needed from it is read beforehand. The id is copied first because delay is moved
    // from here.
    patch.modules.push_back (std::move (delay));
    applyCableInsertions (patch, id, {{connection, channel, channel, true}});
    return {};
}
} // namespace

juce::String PatchDocument::connect (Endpoint first, Endpoint second, std::optional<Cable> movedCable,
                                     std::optional<FeedbackConnection>* request)
{
    // A drag may start at either end, and the rest of the code expects the output first. Two
    // outputs or two inputs stay in the order given.
    if (!first.output && second.output)
        std::swap (first, second);
    // A moved cable keeps its feedback mark, while a new one starts without it.
    const Cable connection{first, second, movedCable.has_value() && movedCable->feedback};

    const juce::ScopedLock sl (lock);
    // checkDraggedConnection changes this copy, so any refusal below leaves the live patch as it
    // was.
    auto prepared = live.patch;
    if (const auto message = checkDraggedConnection (prepared, connection, movedCable); message.isNotEmpty())
        return message;

    // A cable dropped back where it came from leaves the list unchanged, and returning here avoids
    // committing an edit that does nothing.
    if (prepared.cables == live.patch.cables)
        return {};

    bool needsDelay = false;
    if (const auto message = validatePatch (prepared, needsDelay); message.isNotEmpty())
    {
        // The live patch is described, not the copy: the copy already holds the new cable, so its
        // sources would not match when addFeedbackDelay compares them. The message is returned
        // whether or not a request is filled.
        if (needsDelay && request != nullptr)
            *request = describeRefusedConnection (live.patch, connection, movedCable, generation.load());
        return message;
    }

    commitPreparedPatch (*this, std::move (prepared));
    return {};
}

juce::String PatchDocument::addFeedbackDelay (const FeedbackConnection& request, FeedbackDelayPlacement placement)
{
    const juce::ScopedLock sl (lock);
    // Undo, redo and restore raise the generation, which makes an older request void.
    // describesPatch then compares the modules and sources themselves.
    if (request.version != generation.load() || !describesPatch (request, live.patch))
        return feedbackPathChanged;

    auto prepared = live.patch;
    if (const auto message = checkDraggedConnection (prepared, request.connection, request.movedCable);
        message.isNotEmpty())
        return message;

    bool needsDelay = false;
    // Here the refusal is the expected result. If the patch now fails for another reason, that
    // message is returned, and if it passes without a delay, the path the user was asked about is
    // gone.
    if (const auto message = validatePatch (prepared, needsDelay); !needsDelay)
        return message.isNotEmpty() ? message : feedbackPathChanged;

    if (placement == FeedbackDelayPlacement::delayedCable)
    {
        // The connection is the cable the drop just added, the last one between its sockets.
        const auto connection =
            std::find_if (prepared.cables.rbegin(), prepared.cables.rend(),
                          [&request] (const Cable& cable) { return hasSameEndpoints (cable, request.connection); });
        if (connection == prepared.cables.rend())
            return feedbackPathChanged;
        connection->feedback = true;
    }
    else if (const auto message = insertFeedbackDelay (prepared, request.connection); message.isNotEmpty())
    {
        return message;
    }

    // The copy has changed since validatePatch saw it, by a feedback mark or by a module and its
    // cables, so the rules are checked once more before the commit.
    if (const auto message = patchRuleViolation (prepared); message.isNotEmpty())
        return message;

    commitPreparedPatch (*this, std::move (prepared));
    return {};
}

void PatchDocument::disconnect (int cableIndex)
{
    const juce::ScopedLock sl (lock);
    if (cableIndex < 0 || cableIndex >= (int)live.patch.cables.size())
        return;

    // Removing a cable cannot break a patch rule, so there is nothing to prove.
    applyEdit (
        [cableIndex] (DocumentState& state)
        {
            // The index is tested again against the list it erases from, since erasing at or past
            // the end is undefined.
            if (cableIndex < (int)state.patch.cables.size())
                state.patch.cables.erase (state.patch.cables.begin() + cableIndex);
        },
        true, 0);
}

void PatchDocument::disconnectPort (Endpoint socket)
{
    const juce::ScopedLock sl (lock);
    if (!hasCableAt (live.patch, socket))
        return;

    // All cables at the socket go in a single edit.
    applyEdit (
        [socket] (DocumentState& state)
        { std::erase_if (state.patch.cables, [socket] (const Cable& cable) { return isCableAt (cable, socket); }); },
        true, 0);
}
} // namespace tessivane

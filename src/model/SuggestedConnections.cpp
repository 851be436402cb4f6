/*
 * Turns a suggestion request into a trial patch and a preview of what it would change, without
 * touching the live patch. computeSuggestedConnectionPreview hands the request to
 * planHelpConnection or planVoice, which first check that it still matches the live patch, then
 * copy that patch, add the modules it lacks and list the cables. The cables and the trial patch
 * are checked before describeChanges compares the trial with the live patch. New modules must be
 * appended after the live ones, because that comparison tells them apart by their place in the
 * list.
 */
#include "model/SuggestedConnections.h"

#include "catalogue/ModuleSize.h"
#include "model/CableInsertion.h"
#include "model/DefaultPatches.h"
#include "model/FeedbackConnection.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/ModulePlacement.h"
#include "model/PatchLimits.h"
#include "model/PatchValidation.h"
#include "model/VoicePlan.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// Space left between a suggested module and the module it is placed beside.
constexpr float besideGap = 16.0f;
// How far left of an oscillator a new note source is wanted.
constexpr float noteSourceOffset = 288.0f;

juce::Result changed()
{
    return juce::Result::fail (suggestionPatchChangedMessage);
}

juce::Result noRoom()
{
    return juce::Result::fail (suggestionNoRoomMessage);
}

// The token must match as well as the id, since an id alone could come to name a different module.
bool isLiveModule (const Patch& live, std::int32_t id, std::uint64_t token, std::optional<Kind> kind = std::nullopt)
{
    const auto* module = findModule (live, id);
    return module != nullptr && module->instanceToken == token && (!kind.has_value() || module->kind == *kind);
}

// A help connection may ask for a new module only while the patch has none of that kind to use:
// otherwise the help panel would have picked it, so the request is out of date. An oscillator's help
// ignores modules too far away to belong with it.
bool mayAddModuleOfKind (const Patch& live, Kind kind, const Module& anchor)
{
    return std::none_of (live.modules.begin(), live.modules.end(),
                         [&] (const Module& module)
                         {
                             // The comparison is strict, so a module exactly at the distance limit
                             // still counts as near and blocks a new one.
                             return module.kind == kind && !(isVoiceOscillatorKind (anchor.kind) &&
                                                             moduleGapSquared (module, anchor) > nearModuleGapSquared);
                         });
}

// An id of 0 stands for a module still to be made, and its token is then ignored.
bool helpEndIsCurrent (const Patch& live, std::int32_t moduleId, Kind kind, std::uint64_t token, const Module& anchor)
{
    return moduleId != 0 ? isLiveModule (live, moduleId, token, kind) : mayAddModuleOfKind (live, kind, anchor);
}

// Makes the modules a help connection needs and returns its cables.
juce::Result planHelpConnection (const Patch& live, std::uint64_t version, bool hasMainInput,
                                 const ResolvedHelpConnection& request, Patch& result, std::vector<Cable>& planned)
{
    const auto* anchor = findModule (live, request.anchorModule);
    if (anchor == nullptr || anchor->instanceToken != request.anchorToken || version != request.version)
        return changed();

    if (!helpEndIsCurrent (live, request.fromModule, request.fromKind, request.fromToken, *anchor) ||
        !helpEndIsCurrent (live, request.toModule, request.toKind, request.toToken, *anchor))
        return changed();

    // The copy is made after the checks, so an outdated request leaves result as it was.
    result = live;
    auto fromModule = request.fromModule;
    auto toModule = request.toModule;

    if (fromModule == 0)
    {
        // Both choices point into live, so they stay valid while result's module list grows. The
        // lookup cannot give null, because helpEndIsCurrent has already found a nonzero toModule
        // there.
        const auto* besides = toModule != 0 ? findModule (live, toModule) : anchor;
        if (!placeSuggestedModule (result, hasMainInput, request.fromKind, fromModule, SuggestedModuleSide::left,
                                   *besides))
            return noRoom();
    }

    if (toModule == 0)
    {
        // The source is copied, not referenced, because appending the next module to result may
        // move the list's storage. By now fromModule is nonzero, whether it was given or just
        // made.
        const auto source = *findModule (result, fromModule);
        if (!placeSuggestedModule (result, hasMainInput, request.toKind, toModule, SuggestedModuleSide::right, source))
            return noRoom();
    }

    // Placement has filled in any id that was 0, so the cables can name both ends.
    planned.push_back ({{fromModule, request.fromPort, true}, {toModule, request.toPort, false}, false});
    if (request.rightPorts.has_value())
        planned.push_back (
            {{fromModule, request.rightPorts->first, true}, {toModule, request.rightPorts->second, false}, false});
    return juce::Result::ok();
}

// Fills the voice's empty roles with new modules laid out around the anchor and returns its cables.
juce::Result planVoice (const Patch& live, std::uint64_t version, const VoiceSuggestionRequest& request, Patch& result,
                        std::vector<Cable>& planned)
{
    const auto* anchor = findModule (live, request.module);
    if (anchor == nullptr || anchor->instanceToken != request.instanceToken || version != request.version ||
        !isVoiceAnchorKind (anchor->kind))
        return changed();

    // The plan holds the ids of modules that already fill a role and 0 for the empty roles, which
    // the calls below fill in.
    auto plan = suggestNoteGateConnection (live, *anchor);
    result = live;

    const auto box = moduleFootprint (*anchor);
    // Looks the module up in result on each call, since it may be one just added and earlier
    // pointers may no longer hold. The id must exist there.
    const auto rightOf = [&result] (std::int32_t id)
    {
        const auto* module = findModule (result, id);
        return juce::Point<float>{module->x + moduleFootprint (*module).getWidth() + besideGap, module->y};
    };

    // The order matters: the VCA is placed beside the oscillator and the output beside the VCA, so
    // each needs the id set by an earlier call. The || chain evaluates them left to right and
    // stops at the first failure.
    if (!addSuggestedModule (result, plan.oscillator, kinds::oscillator,
                             {anchor->x + box.getWidth() + besideGap, anchor->y}) ||
        !addSuggestedModule (result, plan.noteSource, kinds::midiIn, {anchor->x - noteSourceOffset, anchor->y}) ||
        !addSuggestedModule (result, plan.envelope, kinds::adsrEnvelope,
                             {anchor->x, anchor->y + box.getHeight() + besideGap}) ||
        !addSuggestedModule (result, plan.vca, kinds::vca, rightOf (plan.oscillator)) ||
        !addSuggestedModule (result, plan.output, kinds::audioOutput, rightOf (plan.vca)))
        return noRoom();

    planned = suggestedWiringCables (plan);
    return juce::Result::ok();
}

void describeChanges (const Patch& live, const Patch& result, const std::vector<Cable>& planned,
                      SuggestedConnectionPreview& preview)
{
    // Modules new in the trial patch are not found in live and get no token; a repeated id keeps
    // its first entry.
    const auto recordToken = [&live, &preview] (std::int32_t id)
    {
        if (const auto* module = findModule (live, id))
            preview.moduleTokens.emplace (id, module->instanceToken);
    };

    // Everything past the live count is new, which holds while planners append and never remove or
    // reorder modules.
    preview.newModules.assign (result.modules.begin() + (std::ptrdiff_t)live.modules.size(), result.modules.end());
    for (const auto& cable : planned)
    {
        recordToken (cable.from.module);
        recordToken (cable.to.module);
        for (const auto& existing : live.cables)
        {
            // Collects cables that already end at the same input. If input B is fed from A and the
            // plan connects C to B, the cable from A is listed as existing, the one from C as new,
            // and A's token is recorded too.
            if (existing.to != cable.to)
                continue;
            preview.existingCables.push_back (existing);
            recordToken (existing.from.module);
        }

        // A planned cable that is already in the patch is listed as existing and not as new.
        if (std::none_of (live.cables.begin(), live.cables.end(),
                          [&cable] (const Cable& existing) { return hasSameEndpoints (existing, cable); }))
            preview.newCables.push_back (cable);
    }
}

// On failure both the patch and moduleId are left unchanged. On success, pointers into the patch's
// module list may no longer be valid.
bool addModule (Patch& patch, std::int32_t& moduleId, Kind kind, juce::Point<float> wanted)
{
    if ((int)patch.modules.size() >= maxModulesPerPatch)
        return false;

    const auto position = findFreeModulePosition (patch, kind, wanted);
    if (!position.has_value())
        return false;

    const auto id = firstFreeModuleId (patch);
    patch.modules.push_back (makeCatalogueModule (id, kind, position->x, position->y));
    moduleId = id;
    return true;
}

bool samePlace (const Module& a, const Module& b)
{
    // Exact: a preview shows modules exactly where applying puts them. Not-a-number never matches.
    return a.id == b.id && a.kind == b.kind && a.x == b.x && a.y == b.y;
}
} // namespace

// The requests themselves are not compared, nor are the new modules' settings beyond what
// samePlace looks at.
bool isSamePreview (const SuggestedConnectionPreview& a, const SuggestedConnectionPreview& b)
{
    return a.newCables == b.newCables && a.existingCables == b.existingCables && a.moduleTokens == b.moduleTokens &&
           std::equal (a.newModules.begin(), a.newModules.end(), b.newModules.begin(), b.newModules.end(), samePlace);
}

// A nonzero id means the role is already filled, which counts as success without adding anything.
bool addSuggestedModule (Patch& patch, std::int32_t& moduleId, Kind kind, juce::Point<float> wanted)
{
    return moduleId != 0 || addModule (patch, moduleId, kind, wanted);
}

bool placeSuggestedModule (Patch& patch, bool hasMainInput, Kind kind, std::int32_t& moduleId, SuggestedModuleSide side,
                           const Module& anchor)
{
    if (moduleId != 0)
        return true;
    if (kind == kinds::audioInput && !hasMainInput)
        return false;

    // On the left, the new module's own width is needed and must come from its kind, as it does
    // not exist yet. With an anchor at x 500 and widths of 100, left gives 500 - 16 - 100 = 384
    // and right gives 500 + 100 + 16 = 616.
    const auto x = side == SuggestedModuleSide::left
                       ? anchor.x - besideGap - (float)moduleSize (kind).first * faceScale (kind)
                       : anchor.x + moduleFootprint (anchor).getWidth() + besideGap;
    if (!addModule (patch, moduleId, kind, {x, anchor.y}))
        return false;

    // The last module is the one addModule has just appended, so this must come after its success.
    if (kind == kinds::wavetableFilter)
        patch.modules.back().builtInWavetable = WavetableBank::talkbox;
    return true;
}

juce::Result computeSuggestedConnectionPreview (const Patch& live, std::uint64_t version, bool hasMainInput,
                                                const SuggestedConnectionRequest& request, Patch& result,
                                                SuggestedConnectionPreview& preview)
{
    // Resets the preview first, so a failed call leaves nothing in it but the request. result may
    // already hold trial modules by then and should be used after success alone.
    preview = SuggestedConnectionPreview{request, {}, {}, {}, {}};

    std::vector<Cable> planned;
    const auto made = std::visit (
        [&] (const auto& asked)
        {
            if constexpr (std::is_same_v<std::decay_t<decltype (asked)>, ResolvedHelpConnection>)
                return planHelpConnection (live, version, hasMainInput, asked, result, planned);
            else
                return planVoice (live, version, asked, result, planned);
        },
        request);
    if (made.failed())
        return made;

    // Cables are checked once all modules have been placed, since either end may be a module that
    // exists just in result.
    for (const auto& cable : planned)
        if (const auto message = checkDraggedConnection (result, cable, std::nullopt); message.isNotEmpty())
            return juce::Result::fail (message);

    bool needsDelay = false;
    if (const auto message = validatePatch (result, needsDelay); message.isNotEmpty())
        return juce::Result::fail (message);

    describeChanges (live, result, planned, preview);
    return juce::Result::ok();
}
} // namespace tessivane

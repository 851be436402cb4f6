/*
 * Adds modules to the patch, either one at a time from the catalogue or as a whole fragment with
 * its cables, groups and optionally its macros. Both methods hold the document lock, build the
 * complete result in a copy of the live patch, test that copy with patchRuleViolation and only
 * then hand it to commitPreparedPatch. An early return therefore leaves the live patch as it was.
 * Ids are chosen against the patch being extended, and whatever refers to a module has to be
 * renumbered before the final rule check.
 */
#include "model/PatchDocument.h"

#include "catalogue/DefinitionLookup.h"
#include "model/CableInsertion.h"
#include "model/DefaultPatches.h"
#include "model/GroupGeometry.h"
#include "model/HostedPluginHandle.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/ModulePlacement.h"
#include "model/PatchCommit.h"

#include <algorithm>
#include <map>

namespace tessivane
{
namespace
{
// The standalone application has no main input: its audio input is the sidechain.
Kind kindForDocument (Kind kind, bool hasMainInput)
{
    // With no main input, an audioInput becomes a sidechainInput; other kinds pass through, as
    // does audioInput when a main input exists.
    return !hasMainInput && kind == kinds::audioInput ? kinds::sidechainInput : kind;
}

// Enrols the module in the group and enlarges the group to contain it; the module itself is not
// moved. Id 0 means no group, and an unknown id is ignored in the same way.
void joinGroup (Patch& patch, int groupId, const Module& module)
{
    if (groupId == 0)
        return;

    const auto group = std::find_if (patch.groups.begin(), patch.groups.end(),
                                     [groupId] (const ModuleGroup& candidate) { return candidate.id == groupId; });
    if (group == patch.groups.end())
        return;

    group->members.push_back (module.id);
    // The union can only grow the box. If the group spans x 0 to 100 and the module with its
    // margin spans 80 to 200, the group ends up at x 0 with width 200.
    const auto bounds = unionOfBoxes ({group->x, group->y, group->width, group->height},
                                      groupMarginRectangle (*group, moduleBox (module)));
    group->x = bounds.getX();
    group->y = bounds.getY();
    group->width = bounds.getWidth();
    group->height = bounds.getHeight();
}

// Builds the failed result for insertModuleFragment. The flag lets a caller tell a shortage of
// macro slots from other refusals without reading the message.
PatchDocument::InsertResult refusal (const juce::String& message, bool tooFewMacroSlots = false)
{
    PatchDocument::InsertResult result;
    result.result = juce::Result::fail (message);
    result.tooFewMacroSlots = tooFewMacroSlots;
    return result;
}
} // namespace

// Returns the new module's id, or 0 if nothing was added. An explicit cable takes precedence over
// autoWire; with neither, the plan stays empty and the module arrives unconnected.
int PatchDocument::add (Kind kind, juce::Point<float> position, std::optional<Cable> cable, bool, int groupId,
                        bool autoWire)
{
    // External modules come only from files; a kind the catalogue does not know is no module at all.
    if (kind == kinds::external || findModuleDefinition (kind, 0, false).kind != kind)
        return 0;
    kind = kindForDocument (kind, hasMainInput);

    const juce::ScopedLock sl (lock);
    if ((int)live.patch.modules.size() >= maxModulesPerPatch)
        return 0;

    const auto id = firstFreeModuleId (live.patch);
    const auto place = snapToModuleGrid (position);
    auto module = makeCatalogueModule (id, kind, place.x, place.y);
    if (kind == kinds::wavetableFilter)
        module.builtInWavetable = WavetableBank::talkbox;

    // Planning reads the live patch, which does not hold the module yet, so the module is passed
    // separately.
    CableInsertionPlan plan;
    if (cable.has_value())
        plan = matchInsertionSockets (live.patch, module, *cable, true);
    else if (autoWire)
        plan = planCableInsertion (live.patch, module);

    auto prepared = live.patch;
    prepared.modules.push_back (module);
    joinGroup (prepared, groupId, module);
    // The module must already be in the copy here, because the new cables refer to it by id.
    applyCableInsertions (prepared, id, plan);

    // The plan was proven on its own; the module itself (an unknown kind, a position that is not a
    // number) and the grown group still have to pass.
    if (patchRuleViolation (prepared).isNotEmpty())
        return 0;

    commitPreparedPatch (*this, std::move (prepared));
    return id;
}

// Macros are copied first, then modules, cables and groups, and macro targets are renumbered last,
// once every new module id is known.
PatchDocument::InsertResult PatchDocument::insertModuleFragment (const Patch& fragment, juce::Point<float> offset,
                                                                 bool withMacros)
{
    const juce::ScopedLock sl (lock);

    if (fragment.modules.empty())
        return refusal ("This selection contains no modules.");

    // The limits are inclusive: a total equal to the maximum is accepted.
    const auto moduleCount = (int)(live.patch.modules.size() + fragment.modules.size());
    if (moduleCount > maxModulesPerPatch)
        return refusal ("This patch would contain " + juce::String (moduleCount) + " modules. The limit is " +
                        juce::String (maxModulesPerPatch) + ".");

    const auto cableCount = (int)(live.patch.cables.size() + fragment.cables.size());
    if (cableCount > maxCablesPerPatch)
        return refusal ("This patch would contain " + juce::String (cableCount) + " cables. The limit is " +
                        juce::String (maxCablesPerPatch) + ".");

    // The fragment must be valid by itself before its ids are trusted, since the renumbering below
    // relies on each reference having a matching module.
    if (const auto message = patchRuleViolation (fragment); message.isNotEmpty())
        return refusal (message);

    auto prepared = live.patch;
    InsertResult inserted;

    if (withMacros)
    {
        for (int slot = 0; slot < macroSlotCount; ++slot)
        {
            const auto& macro = fragment.macros[(size_t)slot];
            if (macro.targets.empty())
                continue;

            // The search runs on the copy, so slots filled earlier in this loop are taken into
            // account. Slot numbers may change: a macro from fragment slot 0 can land in slot 3.
            const auto freeSlot = firstEmptyMacroSlot (prepared);
            if (freeSlot < 0)
                return refusal ("This patch has too few free macro slots.", true);

            auto& target = prepared.macros[(size_t)freeSlot];
            target.targets = macro.targets;
            target.value = macro.value;
            target.name = macro.name;
            // Once this slot has targets it can no longer be the recorded initial empty macro, so
            // the record is reset to -1.
            if (prepared.initialEmptyMacro == freeSlot)
                prepared.initialEmptyMacro = -1;
            inserted.macroSlots.push_back (freeSlot);
        }
    }

    std::map<int, int> newIds;
    int candidate = 1;
    for (const auto& original : fragment.modules)
    {
        // The search includes copies already added, so ids stay unique. With live ids 1, 2 and 4,
        // two fragment modules receive 3 and 5.
        while (findModule (prepared, candidate) != nullptr)
            ++candidate;

        auto copy = original;
        newIds.emplace (original.id, candidate);
        copy.id = candidate;
        // The copy must not carry the original's instance token, snapshot key or plugin handle, as
        // it is a separate module.
        copy.instanceToken = 0;
        copy.snapshotKey = juce::Uuid::null();
        copy.x += offset.x;
        copy.y += offset.y;
        if (copy.hostedPlugin != nullptr)
            copy.hostedPlugin = copy.hostedPlugin->createUnloadedCopy();
        copy.kind = kindForDocument (copy.kind, hasMainInput);
        prepared.modules.push_back (std::move (copy));
        inserted.moduleIds.push_back (candidate);
    }

    // The fragment passed the rules, so every id its cables, groups and targets name is one of its
    // modules.
    const auto newId = [&newIds] (int oldId)
    {
        const auto found = newIds.find (oldId);
        jassert (found != newIds.end());
        return found != newIds.end() ? found->second : oldId;
    };

    for (auto cable : fragment.cables)
    {
        cable.from.module = newId (cable.from.module);
        cable.to.module = newId (cable.to.module);
        prepared.cables.push_back (cable);
    }

    int groupCandidate = 1;
    for (auto group : fragment.groups)
    {
        while (std::any_of (prepared.groups.begin(), prepared.groups.end(),
                            [groupCandidate] (const ModuleGroup& other) { return other.id == groupCandidate; }))
            ++groupCandidate;

        group.id = groupCandidate;
        group.x += offset.x;
        group.y += offset.y;
        for (auto& member : group.members)
            member = newId (member);
        prepared.groups.push_back (std::move (group));
    }

    // Until this point the copied targets still hold fragment ids. Only slots filled by this
    // insertion are visited; renumbering others would redirect existing macros.
    for (const auto slot : inserted.macroSlots)
        for (auto& target : prepared.macros[(size_t)slot].targets)
            target.module = newId (target.module);

    // Two valid patches can still combine into an invalid one, for example when the offset moves a
    // module out of range, so the merged patch is checked too.
    if (const auto message = patchRuleViolation (prepared); message.isNotEmpty())
        return refusal (message);

    commitPreparedPatch (*this, std::move (prepared));
    return inserted;
}
} // namespace tessivane

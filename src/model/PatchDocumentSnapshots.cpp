/*
 * Stores the patch's parameter values in numbered slots and brings them back. Capture files the
 * values under each module's snapshot key, and a recall uses that key to find them again.
 * Recalling first collects the differing modules and gliding parameters without touching the
 * patch, leaves early if nothing would change, and then sets up the morph data before a single
 * edit writes values, macros and selection. Every entry point holds the lock throughout, which
 * keeps the collected module positions valid until the edit uses them.
 */
#include "model/PatchDocument.h"

#include "catalogue/KindPositions.h"
#include "catalogue/MorphGlide.h"
#include "model/ModuleLookup.h"
#include "model/ModuleValueChanges.h"
#include "model/SampleRegion.h"
#include "model/SnapshotCapture.h"
#include "model/SnapshotMacroPositions.h"
#include "model/SocketLookup.h"

#include <algorithm>
#include <bitset>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr int snapshotNameLength = 64;

bool isSnapshotSlot (int slot) noexcept
{
    return slot >= 0 && slot < snapshotSlotsPerDocument;
}

juce::String cutSnapshotName (const juce::String& name)
{
    // Cutting comes before trimming, so the result can be shorter than the limit, and a name made
    // of spaces becomes empty.
    return name.substring (0, snapshotNameLength).trim();
}

// What the snapshot panel shows for a used slot.
juce::String displayedSnapshotName (const DocumentState& state, int slot)
{
    // Slots count from zero but are shown from one: slot 0 without a stored name appears as
    // "Snapshot 1".
    const auto& stored = state.snapshotNames[(size_t)slot];
    return stored.isNotEmpty() ? stored : "Snapshot " + juce::String (slot + 1);
}

// The recalled values of one module, or nothing when the snapshot leaves it as it is. Morph bits are
// only collected when a Snapshot Switch will glide between the values.
std::optional<ModuleValueChange> recallModule (const Module& module, size_t position,
                                               const std::map<juce::String, float>& stored, bool collectMorphBits,
                                               std::bitset<maxParametersPerModule>& morphBits)
{
    // Starting from the present values means that whatever the loop skips stays as it is.
    auto values = module.parameters;
    const auto& parameters = definitionOf (module).parameters;
    const auto count = std::min (parameters.size(), (size_t)maxParametersPerModule);

    for (size_t i = 0; i < count; ++i)
    {
        if (module.locks[i])
            continue;

        // A parameter the snapshot does not know, or holds no finite value for, keeps its present
        // setting.
        const auto entry = stored.find (parameters[i].id);
        if (entry == stored.end() || !std::isfinite (entry->second))
            continue;

        // The range is the one in the kind's definition: with a range of 0 to 10, a stored 12 is
        // recalled as 10.
        values[i] = std::clamp (entry->second, parameters[i].minimum, parameters[i].maximum);
        if (collectMorphBits && glidesDuringMorph (parameters[i]))
            morphBits.set (i);
    }

    // A locked edge combined with a recalled one can leave the start at or past the end. The start
    // gives way if it is free, otherwise the end does; with both locked the region stays as it is.
    if (module.kind == sample_region::kind && values[sample_region::start] >= values[sample_region::end])
    {
        if (!module.locks[sample_region::start])
            values[sample_region::start] =
                sample_region::startBelow (values[sample_region::start], values[sample_region::end]);
        else if (!module.locks[sample_region::end])
            values[sample_region::end] =
                sample_region::endAbove (values[sample_region::end], values[sample_region::start]);
    }

    if (values == module.parameters)
        return std::nullopt;
    return ModuleValueChange{position, values};
}

// Every macro whose position the snapshot can tell already stands there.
bool macrosMatchSnapshot (const Patch& patch, const SnapshotParameters& snapshot)
{
    // A macro whose position cannot be derived does not count as a mismatch.
    for (int slot = 0; slot < macroSlotCount; ++slot)
        if (const auto position = deriveMacroValueFromTargets (patch, snapshot, slot))
            if (*position != patch.macros[(size_t)slot].value)
                return false;
    return true;
}
} // namespace

// Capturing into a used slot replaces both its values and its name. An empty name is allowed here,
// and the slot then shows its numbered default.
void PatchDocument::captureSnapshot (int slot, const juce::String& name)
{
    const juce::ScopedLock sl (lock);
    if (!isSnapshotSlot (slot))
        return;

    endGesture();
    applyEdit (
        [slot, storedName = cutSnapshotName (name)] (DocumentState& state)
        {
            auto& patch = state.patch;
            auto snapshot = std::make_shared<SnapshotParameters>();

            // Modules without a key get one in the live patch: recalls find them by it.
            for (auto& module : patch.modules)
                captureModuleParameters (*snapshot, module, module);

            for (int macroSlot = 0; macroSlot < macroSlotCount; ++macroSlot)
                if (macroStoresPositionInSnapshot (patch.macros[(size_t)macroSlot], patch.modules))
                    snapshot->macroPositions[macroSlot] = patch.macros[(size_t)macroSlot].value;

            // The slot receives a new object and the old one is not modified, so anything still
            // sharing the old one keeps its values.
            state.snapshots[(size_t)slot] = std::move (snapshot);
            state.snapshotNames[(size_t)slot] = storedName;
            state.selectedSnapshot = slot;
        },
        false, 0);
}

void PatchDocument::renameSnapshot (int slot, juce::String name, std::uint64_t documentVersion)
{
    const juce::ScopedLock sl (lock);
    if (!isCurrentVersion (documentVersion) || !isSnapshotSlot (slot) || live.snapshots[(size_t)slot] == nullptr)
        return;

    auto newName = cutSnapshotName (name);
    // The comparison is with the name on display, so entering "Snapshot 3" for the unnamed third
    // slot makes no edit and leaves it without a stored name.
    if (newName.isEmpty() || newName == displayedSnapshotName (live, slot))
        return;

    endGesture();
    applyEdit ([slot, newName] (DocumentState& state) { state.snapshotNames[(size_t)slot] = newName; }, false, 0);
}

void PatchDocument::deleteSnapshot (int slot, std::uint64_t documentVersion)
{
    const juce::ScopedLock sl (lock);
    if (!isCurrentVersion (documentVersion) || !isSnapshotSlot (slot) || live.snapshots[(size_t)slot] == nullptr)
        return;

    endGesture();
    applyEdit (
        [slot] (DocumentState& state)
        {
            state.snapshots[(size_t)slot].reset();
            state.snapshotNames[(size_t)slot] = {};
            // Deleting another slot leaves the selection alone; -1 means that no slot is selected.
            if (state.selectedSnapshot == slot)
                state.selectedSnapshot = -1;
        },
        false, 0);
}

void PatchDocument::recallSnapshot (int slot, std::optional<std::uint64_t> documentVersion,
                                    std::optional<SnapshotSwitchSource> source)
{
    const juce::ScopedLock sl (lock);
    if ((documentVersion.has_value() && !isCurrentVersion (*documentVersion)) || !isSnapshotSlot (slot))
        return;

    // This shared pointer keeps the snapshot alive on its own, and the edit below captures it too.
    const auto snapshot = live.snapshots[(size_t)slot];
    if (snapshot == nullptr)
        return;

    auto& patch = live.patch;
    const Module* sourceModule = nullptr;
    if (source.has_value())
    {
        sourceModule = findModule (patch, source->module);
        // Only a Snapshot Switch recalls a snapshot from the patch.
        if (sourceModule == nullptr || sourceModule->kind != kinds::snapshotSwitch ||
            sourceModule->instanceToken != source->instanceToken || sourceModule->bypassed ||
            (source->skipWhenSelected && slot == live.selectedSnapshot))
            return;
    }
    else
    {
        // A recall from the panel morphs as the patch's Snapshot Switch would.
        const auto found = std::find_if (patch.modules.begin(), patch.modules.end(),
                                         [] (const Module& module)
                                         { return module.kind == kinds::snapshotSwitch && !module.bypassed; });
        // The first switch in module order that is not bypassed is taken. Without one, no morph
        // bits are collected and the morph time is 0.
        sourceModule = found != patch.modules.end() ? &*found : nullptr;
    }

    std::vector<ModuleValueChange> changes;
    std::map<int, std::bitset<maxParametersPerModule>> morphMasks;
    for (size_t position = 0; position < patch.modules.size(); ++position)
    {
        const auto& module = patch.modules[position];
        const auto stored = snapshot->moduleParameters.find (module.snapshotKey);
        // A Snapshot Switch keeps its own values through every recall.
        if (module.kind == kinds::snapshotSwitch || stored == snapshot->moduleParameters.end())
            continue;

        std::bitset<maxParametersPerModule> morphBits;
        // A change names its module by position, not by pointer, so it can be applied to the state
        // the edit is given.
        if (auto recalled = recallModule (module, position, stored->second, sourceModule != nullptr, morphBits))
            changes.push_back (*recalled);
        // A mask is kept even when the module's values did not change: it tells which parameters
        // may glide, not which ones moved.
        if (morphBits.any())
            morphMasks[module.id] = morphBits;
    }

    // Recalling the selected slot again changes nothing: no undo entry, no new version, no morph.
    if (changes.empty() && slot == live.selectedSnapshot && live.wiringBaseline != nullptr &&
        macrosMatchSnapshot (patch, *snapshot))
        return;

    // sourceModule points into the live patch, so all that is needed from it is copied out before
    // the gesture ends and the edit runs.
    const auto morphTime =
        sourceModule != nullptr ? sourceModule->parameters[positions::snapshot_switch::parameter::morphTime] : 0.0f;
    const auto sourceId = sourceModule != nullptr ? sourceModule->id : 0;
    const auto sourceToken = sourceModule != nullptr ? sourceModule->instanceToken : 0;
    // Read now because the edit overwrites the selection.
    const auto previousSlot = live.selectedSnapshot;

    endGesture();
    // The same number goes into the morph record and the pending morph, which ties the two to one
    // recall.
    const auto recallVersion = ++version;
    morphRecord = {recallVersion, previousSlot, slot, clock(), morphTime};
    // A recall that moves only macros or the selection still gets a morph record, but no pending
    // morph.
    if (!changes.empty())
        pendingMorph =
            SnapshotMorph{morphTime, sourceId, sourceToken, std::move (morphMasks), recallVersion, previousSlot, slot};

    // Worked out before the list is moved into the lambda, after which its contents can no longer
    // be relied on.
    const bool structural = !changes.empty();
    applyEdit (
        [slot, snapshot, recalled = std::move (changes)] (DocumentState& state)
        {
            auto& edited = state.patch;
            applyModuleValueChanges (edited, recalled);

            // Positions are derived from the edited patch, so the recalled values have to be in
            // place first.
            for (int macroSlot = 0; macroSlot < macroSlotCount; ++macroSlot)
                if (const auto position = deriveMacroValueFromTargets (edited, *snapshot, macroSlot))
                    edited.macros[(size_t)macroSlot].value = *position;

            // The baseline is taken from the patch with the recalled values in it, and later
            // recalls keep an existing one.
            if (state.wiringBaseline == nullptr)
                state.wiringBaseline = std::make_shared<const WiringSuggestionBaseline> (edited);
            state.selectedSnapshot = slot;
        },
        structural, 0);
}

// Returns a copy made under the lock, so a reader cannot see a record that a recall has half
// written.
PatchDocument::MorphRecord PatchDocument::getMorphRecord() const
{
    const juce::ScopedLock sl (lock);
    return morphRecord;
}
} // namespace tessivane

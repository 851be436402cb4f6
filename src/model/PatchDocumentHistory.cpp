#include "model/PatchDocument.h"

#include "model/MacroTargetRules.h"
#include "model/MixerShapes.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SampleRegion.h"
#include "model/SocketLookup.h"

#include <algorithm>

namespace tessivane
{
namespace
{
// The live module with the stored layout: what an undo of a layout-only step installs, so that sound
// changes made since (automation, engine-reported steps, MIDI learn) stay.
Module withLayoutOf (const Module& stored, const Module& current)
{
    auto result = current;
    result.customLabel = stored.customLabel;
    result.x = stored.x;
    result.y = stored.y;
    result.minimized = stored.minimized;
    result.visualizerGraphOnly = stored.visualizerGraphOnly;
    result.hostWidth = stored.hostWidth;
    result.hostHeight = stored.hostHeight;
    result.textWidth = stored.textWidth;
    result.textHeight = stored.textHeight;
    result.shaperWidth = stored.shaperWidth;
    result.shaperHeight = stored.shaperHeight;
    result.padSize = stored.padSize;
    result.extraInputs = stored.extraInputs;
    result.padNotesLocked = stored.padNotesLocked;
    result.notes = stored.notes;
    result.notesFontSize = stored.notesFontSize;
    result.eqSliders = stored.eqSliders;
    return result;
}

// Kinds between which parameter locks survive a restore: parameter j means the same thing in both.
bool canCarryLocks (Kind from, Kind to) noexcept
{
    // A mixer's mono and stereo forms number their parameters alike.
    const auto mixerWidth = [] (Kind kind) { return hasStereoForm (kind) ? (isAdvancedMixerKind (kind) ? 4 : 2) : 0; };
    return from == to || (isPadKind (from) && isPadKind (to)) ||
           (mixerWidth (from) != 0 && mixerWidth (from) == mixerWidth (to));
}

// Locked values of the live patch win over the incoming ones.
void carryLockedValues (const Patch& livePatch, Patch& incoming)
{
    for (const auto& current : livePatch.modules)
    {
        auto* replacement = findModule (incoming, current.id);
        if (replacement == nullptr || !canCarryLocks (current.kind, replacement->kind))
            continue;

        const auto& currentParameters = definitionOf (current).parameters;
        const auto& parameters = definitionOf (*replacement).parameters;
        const auto count = std::min ({currentParameters.size(), parameters.size(), (size_t)maxParametersPerModule});

        for (size_t j = 0; j < count; ++j)
        {
            if (!current.locks[j])
                continue;

            // Kept within the incoming range at both ends: the carried value must stay valid for the
            // incoming definition, whose parameter j may span less.
            replacement->parameters[j] =
                std::clamp (current.parameters[j], parameters[j].minimum, parameters[j].maximum);
            replacement->locks[j] = true;
        }
    }
}

// A Sample Player plays from start to end: the unlocked one of the two gives way.
void keepSampleStartBeforeEnd (Patch& patch)
{
    for (auto& module : patch.modules)
    {
        auto& values = module.parameters;
        const auto start = (size_t)sample_region::start;
        const auto end = (size_t)sample_region::end;
        if (module.kind != sample_region::kind || values[start] < values[end])
            continue;

        if (module.locks[start])
            values[end] = sample_region::lowestEnd (values[start]);
        else
            values[start] = sample_region::highestStart (values[end]);
    }
}

// Macros that drive a single parameter show that parameter's value.
void refreshSingleTargetMacros (Patch& patch)
{
    for (auto& macro : patch.macros)
        if (macro.targets.size() == 1)
            if (const auto* module = findModule (patch, macro.targets.front().module))
                refreshSingleTargetMacro (macro, *module);
}
} // namespace

void PatchDocument::undo()
{
    stepHistory (undoStack, redoStack);
}

void PatchDocument::redo()
{
    stepHistory (redoStack, undoStack);
}

// Undo and redo mirror each other. The push onto the other stack is never cut to the limit: it only
// gives back the entry that the opposite step took.
void PatchDocument::stepHistory (std::vector<HistoryEntry>& from, std::vector<HistoryEntry>& to)
{
    const juce::ScopedLock sl (lock);
    endGesture();
    if (from.empty())
        return;

    auto entry = std::move (from.back());
    from.pop_back();
    to.push_back ({live, entry.structural, 0, 0.0});
    applyHistoryState (entry);
}

void PatchDocument::applyHistoryState (HistoryEntry& entry)
{
    auto& patch = entry.state.patch;

    if (!entry.structural)
    {
        for (auto& stored : patch.modules)
            if (const auto* current = findLiveModule (stored.id); current != nullptr && current->kind == stored.kind)
                stored = withLayoutOf (stored, *current);

        for (int slot = 0; slot < macroSlotCount; ++slot)
        {
            auto& macro = patch.macros[(size_t)slot];
            const auto& currentMacro = live.patch.macros[(size_t)slot];
            if (macro.targets == currentMacro.targets)
                macro.value = currentMacro.value;
            else if (macro.targets.size() == 1)
                if (const auto* module = findModule (patch, macro.targets.front().module))
                    refreshSingleTargetMacro (macro, *module);
        }
    }
    else
    {
        // A module keeps its runtime only while it is the same instance as the live one.
        for (auto& stored : patch.modules)
            if (const auto* current = findLiveModule (stored.id);
                current == nullptr || current->instanceToken != stored.instanceToken)
                stored.instanceToken = 0;
    }

    ++version;
    ++generation;
    live = std::move (entry.state);
    if (entry.structural)
        sequenceRecords.clear();

    notifyChanged ({.callEditCallback = true, .structural = entry.structural});
}

void PatchDocument::restore (DocumentState state, bool replaceHistory, RestoreWiring)
{
    const juce::ScopedLock sl (lock);
    ++version;
    ++generation;
    ++restoreCount;

    for (auto& module : state.patch.modules)
    {
        module.instanceToken = 0;
        if (!hasMainInput && module.kind == kinds::audioInput)
            module.kind = kinds::sidechainInput;
    }
    state.wiringBaseline = std::make_shared<const WiringSuggestionBaseline> (state.patch);

    if (replaceHistory)
    {
        live = std::move (state);
        sequenceRecords.clear();
        undoStack.clear();
        redoStack.clear();
        discardGesture();
        notifyChanged ({.structural = true});
        return;
    }

    endGesture();

    if (mtsEspLocked.load() && live.patch.tuning.mtsEsp)
        state.patch.tuning = live.patch.tuning;

    carryLockedValues (live.patch, state.patch);
    keepSampleStartBeforeEnd (state.patch);
    refreshSingleTargetMacros (state.patch);

    applyEdit ([&state] (DocumentState& target) { target = std::move (state); }, true, 0);
}
} // namespace tessivane

#include "model/PatchDocument.h"

#include "base/LabelSanitising.h"
#include "model/MacroDrivenTarget.h"
#include "model/MacroTargetRules.h"
#include "model/ModuleLookup.h"
#include "model/ModuleValueChanges.h"
#include "model/ParameterEditRules.h"
#include "model/PatchValidation.h"
#include "model/SampleRegion.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
bool isMacroSlot (int slot) noexcept
{
    return slot >= 0 && slot < macroSlotCount;
}

std::optional<size_t> positionOfModule (const Patch& patch, int moduleId)
{
    for (size_t i = 0; i < patch.modules.size(); ++i)
        if (patch.modules[i].id == moduleId)
            return i;
    return std::nullopt;
}

bool isDrivenIndex (int index) noexcept
{
    return index >= 0 && index < maxParametersPerModule;
}

bool isFullRange (const MacroTarget& target) noexcept
{
    return target.startProportion() == 0.0f && target.endProportion() == 1.0f;
}

bool hasTargetOn (const Macro& macro, int moduleId, int parameter)
{
    return std::any_of (macro.targets.begin(), macro.targets.end(),
                        [&] (const MacroTarget& target)
                        { return target.module == moduleId && target.parameter == parameter; });
}

// The working copies of one macro move: a copy of each module the macro's targets reach, made the
// first time a target reaches it, so a move copies nothing else of the patch.
struct MacroMove
{
    struct Copy
    {
        size_t position; // in the patch
        Module module;
    };

    struct Write
    {
        size_t copy;
        int index;
        float value;
    };

    Copy& copyOf (const Patch& patch, size_t position)
    {
        for (auto& copy : copies)
            if (copy.position == position)
                return copy;
        return copies.emplace_back (Copy{position, patch.modules[position]});
    }

    std::vector<Copy> copies;
    std::vector<Write> writes; // in target order
};

// The target value rule for every target of the macro at position x, with the side effects each
// write has on its module.
MacroMove moveMacroTargets (const Patch& patch, const Macro& macro, float x)
{
    MacroMove move;

    for (const auto& target : macro.targets)
    {
        const auto position = positionOfModule (patch, target.module);
        if (!position.has_value())
            continue;

        auto& copy = move.copyOf (patch, *position);
        auto& values = copy.module.parameters;

        // The switch of a rate pair moves first, so the member this target drives follows the switch
        // position that the same move sets.
        if (const auto pair = ratePairOf (copy.module.kind, target.parameter))
        {
            const auto switchTarget =
                std::find_if (macro.targets.begin(), macro.targets.end(),
                              [&] (const MacroTarget& other)
                              { return other.module == target.module && other.parameter == pair->switchIndex; });
            if (switchTarget != macro.targets.end() && isDrivenIndex (pair->switchIndex))
                values[(size_t)pair->switchIndex] = targetValueAtPosition (*switchTarget, copy.module, x);
        }

        const auto aimed = aimAtDrivenParameter (macro.targets, target, copy.module, values);
        if (!isDrivenIndex (aimed.parameter))
            continue;

        const auto value = targetValueAtPosition (aimed, copy.module, x);
        writeParameterValue (copy.module, aimed.parameter, value);
        move.writes.push_back ({(size_t)(&copy - move.copies.data()), aimed.parameter, value});
    }

    // A later target's side effect (a Slew relinking its times, a Quantizer spelling out its scale)
    // must not overwrite what an earlier target set.
    for (const auto& write : move.writes)
        move.copies[write.copy].module.parameters[(size_t)write.index] = write.value;

    return move;
}

// A macro keeps a Sample Player's start below its end without moving a side it does not target.
void keepSampleRegionsInOrder (MacroMove& move, const Macro& macro)
{
    for (auto& copy : move.copies)
    {
        auto& module = copy.module;
        if (module.kind != sample_region::kind)
            continue;

        auto& values = module.parameters;
        const auto end = values[sample_region::end];
        if (hasTargetOn (macro, module.id, sample_region::start))
            values[sample_region::start] = sample_region::startBelow (values[sample_region::start], end);
        if (hasTargetOn (macro, module.id, sample_region::end))
            values[sample_region::end] = sample_region::endAbove (end, values[sample_region::start]);
    }
}

// A macro with one full-range continuous target stores the position its written value really has,
// so a target on a whole-number parameter shows where its rounded value sits.
float positionToStore (const Patch& patch, const Macro& macro, const MacroMove& move, float x)
{
    if (macro.targets.size() != 1 || move.writes.empty())
        return x;

    const auto& write = move.writes.front();
    const auto& copy = move.copies[write.copy];
    const auto& target = macro.targets.front();
    const auto aimedBefore = aimAtDrivenParameter (macro.targets, target, patch.modules[copy.position]);
    if (aimedBefore.values.selectsValues() || !isFullRange (aimedBefore))
        return x;

    const auto& parameter = targetParameterDefinition (retargetedCopy (target, write.index), copy.module);
    return parameter.toNormalisedValue (copy.module.parameters[(size_t)write.index]);
}

// The checks of the patch rules for one slot holding `macro`.
juce::String checkMacroAgainst (const Patch& patch, int slot, const Macro& macro)
{
    auto candidate = patch;
    candidate.macros[(size_t)slot] = macro;
    return validateMacros (candidate, slot);
}

bool isDefaultMacroSlot (const Patch& patch, int slot)
{
    const auto& macro = patch.macros[(size_t)slot];
    return macro.targets.empty() && macro.value == 0.0f && macro.name.isEmpty() &&
           patch.macroMidiCC[(size_t)slot] == -1 && !patch.performancePlacement[(size_t)slot].has_value() &&
           patch.macroAppearance[(size_t)slot] == PerformanceAppearance{} && patch.initialEmptyMacro != slot;
}

int indexInMacroOrder (const Patch& patch, int slot)
{
    const auto& order = patch.macroOrder;
    const auto found = std::find (order.begin(), order.end(), slot);
    return found != order.end() ? (int)(found - order.begin()) : -1;
}
} // namespace

//==============================================================================
void PatchDocument::setMacro (int slot, float position)
{
    const juce::ScopedLock sl (lock);
    if (!isMacroSlot (slot) || !std::isfinite (position))
        return;

    const auto& macro = live.patch.macros[(size_t)slot];
    if (macro.targets.empty())
        return;

    const auto x = std::clamp (position, 0.0f, 1.0f);
    auto move = moveMacroTargets (live.patch, macro, x);
    keepSampleRegionsInOrder (move, macro);
    const auto value = positionToStore (live.patch, macro, move, x);
    // Writes refer to copies by index, so the copies are put in patch order only now.
    std::sort (move.copies.begin(), move.copies.end(),
               [] (const auto& a, const auto& b) { return a.position < b.position; });

    // Control-rate callers (automation, MIDI controllers) mostly repeat what is already in place.
    const bool valuesInPlace =
        std::all_of (move.copies.begin(), move.copies.end(),
                     [this] (const MacroMove::Copy& copy)
                     { return copy.module.parameters == live.patch.modules[copy.position].parameters; });
    if (valuesInPlace && value == macro.value)
        return;

    std::vector<ModuleValueChange> changes;
    changes.reserve (move.copies.size());
    for (const auto& copy : move.copies)
        changes.push_back ({copy.position, copy.module.parameters});

    applyEdit (
        [slot, value, changes = std::move (changes)] (DocumentState& state)
        {
            applyModuleValueChanges (state.patch, changes);
            // Set last: the refresh must not move the macro that was just set.
            state.patch.macros[(size_t)slot].value = value;
        },
        true, 0);
}

//==============================================================================
bool PatchDocument::setMacroMapping (int slot, Macro macro)
{
    const juce::ScopedLock sl (lock);
    if (!isMacroSlot (slot) || checkMacroAgainst (live.patch, slot, macro).isNotEmpty())
        return false;

    macro.name = sanitiseLabel (macro.name);
    const auto& current = live.patch.macros[(size_t)slot];
    const bool targetsChanged = macro.targets != current.targets;

    if (targetsChanged)
    {
        // A macro with one target starts where that target's parameter stands.
        if (macro.targets.empty())
            macro.value = 0.0f;
        else
            refreshSingleTargetMacroInPatch (macro, live.patch);
    }
    else
    {
        if (macro.name == current.name)
            return false;
        macro.value = current.value;
    }

    applyEdit (
        [slot, targetsChanged, newMacro = std::move (macro)] (DocumentState& state)
        {
            auto& patch = state.patch;
            if (targetsChanged && patch.initialEmptyMacro == slot)
                patch.initialEmptyMacro = -1;
            patch.macros[(size_t)slot] = newMacro;
        },
        false, 0);
    return true;
}

void PatchDocument::setMacroTargetRange (int slot, int moduleId, int parameterIndex, float first, float second)
{
    const juce::ScopedLock sl (lock);
    const auto isProportion = [] (float value) { return value >= 0.0f && value <= 1.0f; };
    if (!isMacroSlot (slot) || !isProportion (first) || !isProportion (second))
        return;

    auto macro = live.patch.macros[(size_t)slot];
    const auto target =
        std::find_if (macro.targets.begin(), macro.targets.end(),
                      [&] (const MacroTarget& t) { return t.module == moduleId && t.parameter == parameterIndex; });
    if (target == macro.targets.end())
        return;

    // A value selection steps through its values and has no range to set. Without the module the
    // mapping below refuses the macro anyway.
    if (const auto* module = findLiveModule (moduleId))
        if (aimAtDrivenParameter (macro.targets, *target, *module).values.selectsValues())
            return;

    target->range = {first, second};
    setMacroMapping (slot, std::move (macro));
}

void PatchDocument::updateMacroTargetSelection (int slot, int targetIndex, MacroTarget newTarget)
{
    const juce::ScopedLock sl (lock);
    if (!isMacroSlot (slot))
        return;

    const auto& macro = live.patch.macros[(size_t)slot];
    if (targetIndex < 0 || (size_t)targetIndex >= macro.targets.size())
        return;

    const auto* module = findLiveModule (macro.targets[(size_t)targetIndex].module);
    if (module == nullptr)
        return;

    // The new definition must leave a patch that still loads.
    auto edited = macro;
    edited.targets[(size_t)targetIndex] = newTarget;
    if (checkMacroAgainst (live.patch, slot, edited).isNotEmpty())
        return;

    const auto oldAimed = aimAtDrivenParameter (macro.targets, macro.targets[(size_t)targetIndex], *module);
    const auto newAimed = aimAtDrivenParameter (edited.targets, newTarget, *module);
    const int driven = newAimed.parameter;

    // Only switching a selection on, changing it or switching it off moves the parameter; a change
    // between two continuous definitions leaves it where it is.
    std::optional<float> value;
    if (newAimed.values.selectsValues())
        value = newAimed.valueAtPosition (macro.value);
    else if (oldAimed.values.selectsValues())
        value = targetValueAtPosition (newAimed, *module, macro.value);

    auto working = *module;
    if (value.has_value() && isDrivenIndex (driven))
    {
        auto& values = working.parameters;
        if (working.kind == sample_region::kind && driven == sample_region::end)
            value = sample_region::endAbove (*value, values[sample_region::start]);
        else if (working.kind == sample_region::kind && driven == sample_region::start)
            value = sample_region::startBelow (*value, values[sample_region::end]);
        writeParameterValue (working, driven, *value);
    }

    const bool structural = working.parameters != module->parameters;
    applyEdit (
        [slot, targetIndex, moduleId = module->id, values = working.parameters,
         target = std::move (newTarget)] (DocumentState& state)
        {
            auto& patch = state.patch;
            auto& editedMacro = patch.macros[(size_t)slot];
            editedMacro.targets[(size_t)targetIndex] = target;

            if (auto* targetModule = findModule (patch, moduleId))
            {
                const auto old = targetModule->parameters;
                targetModule->parameters = values;
                refreshMacrosAfterChange (patch, *targetModule, old);
            }

            refreshSingleTargetMacroInPatch (editedMacro, patch);
        },
        structural, 0);
}

void PatchDocument::setMacroName (int slot, const juce::String& name, std::uint64_t documentVersion)
{
    const juce::ScopedLock sl (lock);
    if (!isMacroSlot (slot) || !isCurrentVersion (documentVersion))
        return;

    auto sanitised = sanitiseLabel (name);
    if (sanitised == live.patch.macros[(size_t)slot].name)
        return;

    applyEdit ([slot, sanitised] (DocumentState& state) { state.patch.macros[(size_t)slot].name = sanitised; }, false,
               0);
}

bool PatchDocument::moveMacro (int slot, int target, bool after, std::uint64_t documentVersion)
{
    const juce::ScopedLock sl (lock);
    if (slot == target || !isCurrentVersion (documentVersion))
        return false;

    const int from = indexInMacroOrder (live.patch, slot);
    const int beside = indexInMacroOrder (live.patch, target);
    if (from < 0 || beside < 0)
        return false;

    // The entry goes in front of the one now at `before`; in front of itself or of its successor it
    // would stay where it is.
    const int before = after ? beside + 1 : beside;
    if (before == from || before == from + 1)
        return false;

    const int destination = before > from ? before - 1 : before;
    applyEdit (
        [from, destination] (DocumentState& state)
        {
            auto& order = state.patch.macroOrder;
            if (from < destination)
                std::rotate (order.begin() + from, order.begin() + from + 1, order.begin() + destination + 1);
            else
                std::rotate (order.begin() + destination, order.begin() + from, order.begin() + from + 1);
        },
        false, 0);
    return true;
}

void PatchDocument::removeMacro (int slot)
{
    const juce::ScopedLock sl (lock);
    if (!isMacroSlot (slot) || isDefaultMacroSlot (live.patch, slot))
        return;

    applyEdit (
        [slot] (DocumentState& state)
        {
            auto& patch = state.patch;
            const auto index = (size_t)slot;
            if (patch.initialEmptyMacro == slot)
                patch.initialEmptyMacro = -1;
            patch.macros[index] = Macro{};
            patch.macroMidiCC[index] = -1;
            patch.performancePlacement[index].reset();
            patch.macroAppearance[index] = PerformanceAppearance{};
        },
        false, 0);
}
} // namespace tessivane

/*
 * Locks parameters and maps MIDI controllers to module parameters and macros. The single-target
 * setters check their arguments against the live patch and return early when the value is already
 * there, while the ones that cover a group or the whole patch apply their edit without comparing.
 * Mappings follow one rule across modules and macros alike: a controller is taken from its old
 * place before it is written to the new one.
 */
#include "model/PatchDocument.h"

#include "catalogue/KindPositions.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr int pitchShifterModeParameter = positions::pitch_shifter::parameter::mode;
constexpr int lowestController = -1; // -1: no controller
// MIDI controller numbers run from 0 to 127.
constexpr int highestController = 127;

bool tokenMatches (const Module& module, std::optional<std::uint64_t> token) noexcept
{
    // Without a token the caller accepts whichever module now has the id.
    return !token.has_value() || *token == module.instanceToken;
}

bool isParameterOf (const Module& module, int index)
{
    // The lock and controller arrays have the same length for every kind, so an index must fit
    // both the array and the kind's own list. For a kind with 4 parameters, index 4 is refused
    // even where the array has room.
    return index >= 0 && index < maxParametersPerModule && (size_t)index < definitionOf (module).parameters.size();
}

// The Pitch Shifter's mode follows the older two-mode convention only for the mapping it was read
// with; any change to that mapping ends it.
void clearControllerOfParameter (Module& module, int index)
{
    module.cc[(size_t)index] = -1;
    if (module.kind == kinds::pitchShifter && index == pitchShifterModeParameter)
        module.binaryModeCC = false;
}

// A controller moves one thing only: mapping it somewhere takes it from wherever it was.
void takeControllerAway (Patch& patch, int controller)
{
    // Call this only with a controller of 0 or more. Given -1 it would match every unmapped
    // parameter and so end the two-mode flag of a Pitch Shifter whose mode has no controller.
    for (auto& module : patch.modules)
        for (int index = 0; index < maxParametersPerModule; ++index)
            if (module.cc[(size_t)index] == controller)
                clearControllerOfParameter (module, index);

    std::replace (patch.macroMidiCC.begin(), patch.macroMidiCC.end(), controller, -1);
}

void setLocks (Module& module, bool locked)
{
    // Fills the whole array, including places beyond the parameters that the module's kind
    // defines.
    module.locks.fill (locked);
}
} // namespace

void PatchDocument::setParameterLocked (int moduleId, int index, bool locked, std::optional<std::uint64_t> token)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    // The null test has to come first, since the later ones read the module.
    if (module == nullptr || !tokenMatches (*module, token) || !isParameterOf (*module, index) ||
        module->locks[(size_t)index] == locked)
        return;

    applyModuleEdit (
        moduleId, [index, locked] (Module& target, DocumentState&) { target.locks[(size_t)index] = locked; }, true, 0);
}

void PatchDocument::setAllParameterLocks (bool locked)
{
    const juce::ScopedLock sl (lock);
    applyEdit (
        [locked] (DocumentState& state)
        {
            for (auto& module : state.patch.modules)
                setLocks (module, locked);
        },
        true, 0);
}

void PatchDocument::setGroupParameterLocks (int groupId, bool locked)
{
    const juce::ScopedLock sl (lock);
    const auto& groups = live.patch.groups;
    const auto group =
        std::find_if (groups.begin(), groups.end(), [groupId] (const ModuleGroup& g) { return g.id == groupId; });
    if (group == groups.end())
        return;

    // The member list is copied into the edit, so the edit does not depend on the iterator into
    // the live groups. Member ids that name no module are skipped.
    applyEdit (
        [members = group->members, locked] (DocumentState& state)
        {
            for (const auto id : members)
                if (auto* module = findModule (state.patch, id))
                    setLocks (*module, locked);
        },
        true, 0);
}

void PatchDocument::setMidiCC (int moduleId, int index, int controller, std::optional<std::uint64_t> token)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr || controller < lowestController || controller > highestController ||
        !tokenMatches (*module, token) || !isParameterOf (*module, index) || module->cc[(size_t)index] == controller)
        return;

    applyEdit (
        [moduleId, index, controller] (DocumentState& state)
        {
            // This must run before the new mapping is written, or it would erase that too. If
            // controller 7 sits on parameter 2 of module 1 and is mapped to parameter 0 of module
            // 3, the first becomes -1 and the second 7.
            if (controller >= 0)
                takeControllerAway (state.patch, controller);
            if (auto* target = findModule (state.patch, moduleId))
            {
                // Clearing first ends the Pitch Shifter's two-mode flag even when another
                // controller follows at once.
                clearControllerOfParameter (*target, index);
                target->cc[(size_t)index] = controller;
            }
        },
        true, 0);
}

void PatchDocument::setMacroMidiCC (int slot, int controller)
{
    const juce::ScopedLock sl (lock);
    // The slot range is tested before the slot is used as an index.
    if (slot < 0 || slot >= macroSlotCount || controller < lowestController || controller > highestController ||
        controller == live.patch.macroMidiCC[(size_t)slot])
        return;

    // A macro that drives nothing cannot be given a controller, but one can always be taken away.
    if (controller >= 0 && live.patch.macros[(size_t)slot].targets.empty())
        return;

    applyEdit (
        [slot, controller] (DocumentState& state)
        {
            // Module parameters lose the controller as well as other macros. The slot is written
            // afterwards because the replacement in takeControllerAway covers this slot too.
            if (controller >= 0)
                takeControllerAway (state.patch, controller);
            state.patch.macroMidiCC[(size_t)slot] = controller;
        },
        true, 0);
}

void PatchDocument::clearMidiMappings()
{
    const juce::ScopedLock sl (lock);
    // The arrays are filled directly, since clearControllerOfParameter would also reset those
    // flags. Parameter locks are not touched.
    applyEdit (
        [] (DocumentState& state)
        {
            // The Pitch Shifter's two-mode flags are left as they are.
            for (auto& module : state.patch.modules)
                module.cc.fill (-1);
            state.patch.macroMidiCC.fill (-1);
        },
        true, 0);
}
} // namespace tessivane

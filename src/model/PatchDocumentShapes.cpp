/*
 * Changes how many inputs or buttons a module has, and whether a mixer is mono or stereo. Each
 * public call checks the request against the live module, asks whether cables would be lost, and
 * then makes one edit that finds the module again by id. The result is true when the module has
 * the requested form afterwards, even if no edit was needed, and false when the request was
 * refused.
 */
#include "model/PatchDocument.h"

#include "model/ControllerShapes.h"
#include "model/MixerShapes.h"

namespace tessivane
{
namespace
{
// Growing a Passive Mixer only adds unpatched inputs, which sound the same as before.
} // namespace

bool PatchDocument::setMixerInputCount (int moduleId, int count, bool disconnect)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr || !isSizedMixerKind (module->kind))
        return false;

    const auto limits = channelLimits (module->kind);
    if (count < limits.minimum || count > limits.maximum)
        return false;

    const auto current = channelCount (*module);
    if (count == current)
        return true;
    // The range is half open and counts from zero: going from 8 inputs to 6 removes channels 6 and
    // 7.
    if (count < current)
        return removeMixerInputs (*module, {count, current}, disconnect);

    const bool structural = module->kind != kinds::passiveMixer;
    applyEdit ([moduleId, count] (DocumentState& state) { growMixerChannels (state.patch, moduleId, count); },
               structural, 0);
    return true;
}

bool PatchDocument::removeMixerInputs (const Module& module, juce::Range<int> channels, bool disconnect)
{
    // setMixerInputCount calls this with the lock already held, which works because the lock can
    // be taken again by the same thread.
    const juce::ScopedLock sl (lock);
    const auto moduleId = module.id; // `module` may live in the state the edit replaces
    const auto* current = findLiveModule (moduleId);
    if (current == nullptr || !isSizedMixerKind (current->kind))
        return false;

    // The range must start at or after the minimum count, so the first channels always stay. With
    // a minimum of 2 and 4 channels, {2, 4} is accepted, but {1, 2} is refused although 3 channels
    // would remain.
    if (channels.isEmpty() || channels.getStart() < channelLimits (current->kind).minimum ||
        channels.getEnd() > channelCount (*current))
        return false;

    // Nothing has changed at this point, so the caller can repeat the call with disconnect set to
    // drop the cables.
    if (!disconnect && hasCableIntoInputs (live.patch, moduleId, inputsOfChannels (current->kind, channels)))
        return false;

    applyEdit ([moduleId, channels] (DocumentState& state) { removeMixerChannels (state.patch, moduleId, channels); },
               true, 0);
    return true;
}

bool PatchDocument::setMixerStereo (int moduleId, bool stereo, bool disconnect)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr || !hasStereoForm (module->kind))
        return false;

    // Mono and stereo are separate kinds, so an unchanged kind means the mixer already has the
    // requested form.
    const auto newKind = mixerKindForForm (module->kind, stereo);
    if (newKind == module->kind)
        return true;

    if (!disconnect && mixerFormSwitchDisconnects (live.patch, *module, newKind))
        return false;

    applyEdit ([moduleId, newKind] (DocumentState& state) { switchMixerForm (state.patch, moduleId, newKind); }, true,
               0);
    return true;
}

bool PatchDocument::setControllerButtonCount (int moduleId, int count, bool disconnect)
{
    const juce::ScopedLock sl (lock);
    const auto* module = findLiveModule (moduleId);
    if (module == nullptr || !isValidControllerButtonCount (*module, count))
        return false;

    // Tested before the cables, so asking for the present count succeeds whatever is patched.
    if (controllerButtonCount (*module) == count)
        return true;

    if (!disconnect && controllerCountDisconnects (live.patch, *module, count))
        return false;

    applyEdit ([moduleId, count] (DocumentState& state) { setControllerCount (state.patch, moduleId, count); }, true,
               0);
    return true;
}
} // namespace tessivane

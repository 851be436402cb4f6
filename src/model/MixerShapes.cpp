/*
 * Adds and removes channels and switches mixers between mono and stereo forms, carrying cables,
 * parameters and macros along. Channel ranges are first turned into input and parameter ranges by
 * kind, since kinds lay out their sockets differently. mixerFormRemap builds one table from old
 * inputs to new ones; mixerFormSwitchDisconnects reads it to tell beforehand whether the switch
 * affects connections, and switchMixerForm applies it. The edits change the patch in place, and
 * much of their order is fixed, because counts and tables must be taken from the old shape before
 * the module changes.
 */
#include "model/MixerShapes.h"

#include "catalogue/DefinitionBuilders.h"
#include "catalogue/KindTraits.h"
#include "model/GroupGeometry.h"
#include "model/IndexRepair.h"
#include "model/MacroTargetRules.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

#include <algorithm>
#include <set>

namespace tessivane
{
namespace
{
// The Sequential Switch's "steps": how many of its inputs it walks through.
constexpr int sequentialSwitchSteps = 0;
// Its CLOCK, RESET and SELECT inputs sit between signal inputs D and E.
constexpr int firstSignalInputAfterControls = 4;
constexpr int switchControlInputs = 3;

int sequentialSwitchInput (int channel) noexcept
{
    // Channel 3 is input 3, but channel 4 is input 7, as inputs 4 to 6 are the controls.
    return channel >= firstSignalInputAfterControls ? channel + switchControlInputs : channel;
}

// The parameters that the channels [start, end) own: a level per channel, and a pan as well on the
// quad kinds. Empty for the kinds whose parameters do not follow their channels.
juce::Range<int> parametersOfChannels (Kind kind, juce::Range<int> channels) noexcept
{
    const auto start = channels.getStart();
    const auto count = channels.getLength();

    // Each mixer kind's own first channel parameter and parameters per channel.
    switch (kind)
    {
        case kinds::mixer:
        case kinds::stereoMixer:
            return {start, start + count};
        // Parameter 0 belongs to no channel and each channel owns two: channels 1 and 2 own
        // parameters 3 to 6.
        case kinds::advancedMixer:
        case kinds::stereoAdvancedMixer:
            return {2 * start + 1, 2 * start + 1 + 2 * count};
        case kinds::cvMixer:
            return {start + 2, start + 2 + count};
        default:
            return {};
    }
}

void setRemap (MixerInputRemap& remap, int from, int to) noexcept
{
    if (from >= 0 && from < (int)remap.size())
        remap[(size_t)from] = to;
}

int remappedInput (const MixerInputRemap& remap, int input) noexcept
{
    return input >= 0 && input < (int)remap.size() ? remap[(size_t)input] : -1;
}

// Every macro that drives one parameter of the module follows that parameter again.
void refreshModuleMacros (Patch& patch, const Module& module)
{
    for (auto& macro : patch.macros)
        refreshSingleTargetMacro (macro, module);
}

// A single-output mixer can take only one cable per destination input from itself: of several, the
// first one built stays.
void keepFirstCablePerDestination (Patch& patch, int moduleId)
{
    // The short circuit below keeps other modules' cables out of the set, so only this mixer's own
    // cables compete for an input.
    std::set<std::pair<int, int>> destinations;
    std::vector<Cable> kept;
    kept.reserve (patch.cables.size());
    for (const auto& cable : patch.cables)
        if (cable.from.module != moduleId || destinations.insert ({cable.to.module, cable.to.port}).second)
            kept.push_back (cable);
    patch.cables = std::move (kept);
}
} // namespace

bool hasStereoForm (Kind kind) noexcept
{
    // The CV Mixer is the one channel mixer without a stereo form.
    return isChannelMixerKind (kind) && kind != kinds::cvMixer;
}

ChannelLimits channelLimits (Kind kind) noexcept
{
    const auto& traits = kindTraits (kind);
    return {traits.fewestChannels, traits.mostChannels};
}

int channelCount (const Module& module) noexcept
{
    return module.extraInputs + channelLimits (module.kind).minimum;
}

juce::Range<int> inputsOfChannels (Kind kind, juce::Range<int> channels) noexcept
{
    int first = channels.getStart();
    int end = channels.getEnd();

    if (hasStereoForm (kind))
    {
        const auto perChannel = mixerInputsPerChannel (kind);
        first *= perChannel;
        end *= perChannel;
    }
    else if (kind == kinds::sequentialSwitch)
    {
        first = sequentialSwitchInput (first);
        // Converts the last channel and adds 1: for channels 2 and 3 the end is 4, where
        // converting the end itself would give 7 and take in the controls.
        end = sequentialSwitchInput (end - 1) + 1;
    }

    // An empty range can come out reversed: [4, 4) on the switch gives 7 and 4, which becomes [7,
    // 7).
    return {first, std::max (first, end)};
}

bool hasCableIntoInputs (const Patch& patch, int moduleId, juce::Range<int> inputs)
{
    return std::any_of (patch.cables.begin(), patch.cables.end(),
                        [moduleId, inputs] (const Cable& cable)
                        { return cable.to.module == moduleId && inputs.contains (cable.to.port); });
}

void removeMixerChannels (Patch& patch, int moduleId, juce::Range<int> channels)
{
    auto* module = findModule (patch, moduleId);
    if (module == nullptr || channels.isEmpty())
        return;

    const auto kind = module->kind;
    const auto inputs = inputsOfChannels (kind, channels);

    // Cables are erased before the rest are shifted: with inputs 2 and 3 removed, a cable on 5
    // moves to 3, and would be erased if the order were reversed.
    std::erase_if (patch.cables, [moduleId, inputs] (const Cable& cable)
                   { return cable.to.module == moduleId && inputs.contains (cable.to.port); });
    for (auto& cable : patch.cables)
        if (cable.to.module == moduleId && cable.to.port >= inputs.getEnd())
            cable.to.port -= inputs.getLength();

    const auto parameters = parametersOfChannels (kind, channels);
    // Counted before extraInputs changes, so that it still includes the parameters being removed.
    const auto parameterCount = (int)definitionOf (*module).parameters.size();
    closeParameterGap (*module, parameters, parameterCount);

    module->extraInputs -= channels.getLength();
    module->instanceToken = 0;

    if (!parameters.isEmpty())
        removeMacroTargets (patch, moduleId, parameters, parameters.getLength());

    if (kind == kinds::sequentialSwitch)
    {
        // channelCount already sees the reduced extraInputs here: of 8 inputs walked, losing 2
        // leaves the steps at 6.
        auto& steps = module->parameters[sequentialSwitchSteps];
        steps = std::min (steps, (float)channelCount (*module));
        refreshModuleMacros (patch, *module);
    }
}

void growMixerChannels (Patch& patch, int moduleId, int count)
{
    auto* module = findModule (patch, moduleId);
    if (module == nullptr)
        return;

    const auto oldCount = channelCount (*module);
    const auto oldParameterCount = (int)definitionOf (*module).parameters.size();
    // `count` is the new total, not an increase; this undoes the sum in channelCount.
    module->extraInputs = count - channelLimits (module->kind).minimum;

    // Looked up again for the new channel count. The added slots get their defaults in place of
    // whatever they held.
    const auto& definition = definitionOf (*module);
    const auto newParameterCount = std::min ((int)definition.parameters.size(), maxParametersPerModule);
    for (int index = oldParameterCount; index < newParameterCount; ++index)
        module->parameters[(size_t)index] = definition.parameters[(size_t)index].defaultValue;

    // A switch that walked all its inputs goes on walking all of them; a shorter walk stays as it was.
    if (module->kind == kinds::sequentialSwitch)
    {
        auto& steps = module->parameters[sequentialSwitchSteps];
        if (steps == (float)oldCount)
            steps = (float)count;
        refreshModuleMacros (patch, *module);
    }

    growGroupToFitModule (patch, moduleId);
}

Kind mixerKindForForm (Kind kind, bool stereo) noexcept
{
    // Stays within the family: a kind that is not advanced maps to the plain pair.
    if (isAdvancedMixerKind (kind))
        return stereo ? kinds::stereoAdvancedMixer : kinds::advancedMixer;
    return stereo ? kinds::stereoMixer : kinds::mixer;
}

// Maps each old input to its new one, or to -1 where it has none. It must see the cables as they
// are before the switch: with both sides of a channel patched, the left keeps the audio input and
// the right gets -1; with only the right patched, the right takes that input.
MixerInputRemap mixerFormRemap (const Patch& patch, const Module& mixer, Kind newKind)
{
    MixerInputRemap remap;
    remap.fill (-1);

    const auto channels = channelCount (mixer);
    for (int channel = 0; channel < channels; ++channel)
    {
        const auto from = mixerChannelInputs (mixer.kind, channel);
        const auto to = mixerChannelInputs (newKind, channel);

        setRemap (remap, from.audio, to.audio);
        setRemap (remap, from.levelCv, to.levelCv);
        if (from.panCv >= 0 && to.panCv >= 0)
            setRemap (remap, from.panCv, to.panCv);

        // A channel patched on its right side only keeps that signal on the mono input.
        if (from.right >= 0 && !hasCableIntoInputs (patch, mixer.id, {from.audio, from.audio + 1}))
            setRemap (remap, from.right, to.audio);
    }

    return remap;
}

bool mixerFormSwitchDisconnects (const Patch& patch, const Module& mixer, Kind newKind)
{
    const auto remap = mixerFormRemap (patch, mixer, newKind);
    // For the single-output form a cable from any later output counts too, although the switch
    // moves it to output 0 and drops it only when an earlier cable from this mixer feeds the same
    // input.
    return std::any_of (patch.cables.begin(), patch.cables.end(),
                        [&remap, &mixer, newKind] (const Cable& cable)
                        {
                            return (cable.to.module == mixer.id && remappedInput (remap, cable.to.port) < 0) ||
                                   (newKind == kinds::mixer && cable.from.module == mixer.id && cable.from.port != 0);
                        });
}

void switchMixerForm (Patch& patch, int moduleId, Kind newKind)
{
    auto* mixer = findModule (patch, moduleId);
    if (mixer == nullptr || mixer->kind == newKind)
        return;

    // Must precede the change of kind, because the table reads the old layout from the mixer.
    const auto remap = mixerFormRemap (patch, *mixer, newKind);

    // The panel changes width about its centre, so the sockets stay near their cables.
    const auto oldWidth = moduleBox (*mixer).getWidth();
    mixer->kind = newKind;
    const auto newWidth = moduleBox (*mixer).getWidth();
    // Going from 200 to 120 wide moves x right by 40, and the clamp keeps it within the position
    // limit.
    mixer->x = std::clamp (mixer->x + (oldWidth - newWidth) / 2.0f, -modulePositionLimit, modulePositionLimit);

    const bool singleOutput = newKind == kinds::mixer;
    // Each cable is looked up once in the table, so ports that trade places cannot collide. A
    // cable from the mixer to itself can have both ends changed.
    for (auto& cable : patch.cables)
    {
        if (cable.to.module == moduleId)
            cable.to.port = remappedInput (remap, cable.to.port);
        if (singleOutput && cable.from.module == moduleId)
            cable.from.port = 0;
    }
    std::erase_if (patch.cables,
                   [moduleId] (const Cable& cable) { return cable.to.module == moduleId && cable.to.port < 0; });

    if (singleOutput)
    {
        // Needs the final input numbers, since a cable from the mixer to itself has its
        // destination remapped above.
        keepFirstCablePerDestination (patch, moduleId);
        for (auto& element : patch.performanceElements)
        {
            if (element.connection.sourceModule == moduleId)
            {
                // Elements hold their own source ports, so they are moved to the single output as
                // well, with -1 for the right side.
                element.connection.sourcePort = 0;
                element.connection.sourceRightPort = -1;
            }
        }
    }

    // Comes last, so that the group is fitted to the new width and position.
    growGroupToFitModule (patch, moduleId);
}
} // namespace tessivane

/*
 * Looks through a block's MIDI for what is needed outside the engine: controllers for learn and
 * the mapped slots, and wheel positions for the editor. controllerFilterFor settles which channels
 * count, using the engine's live zone layout or one built from the settings. captureControllers
 * moves that layout along as it reads, while publishWheels takes the filter as it is. If one
 * filter serves both, the order of the two calls decides which layout the wheels are judged by.
 */
#include "processor/BlockMidiWatch.h"

#include "engine/GraphEngine.h"
#include "engine/MidiControllerRules.h"
#include "engine/MidiInput.h"
#include "engine/MpeResponseWord.h"
#include "engine/PreviewState.h"
#include "processor/GraphMidiControl.h"

namespace tessivane
{
namespace
{
// The word is packed from the settings passed in, which the caller has clamped, so it agrees with
// the other fields even where the engine's own word held values out of range.
MpeZoneState zonesOf (const MpeSettings& settings) noexcept
{
    MpeZoneState zones;
    zones.enabled = settings.enabled;
    zones.lowerMembers = settings.lowerMembers;
    zones.upperMembers = settings.upperMembers;
    zones.lowerNoteBend = settings.lowerNoteBend;
    zones.lowerManagerBend = settings.lowerManagerBend;
    zones.upperNoteBend = settings.upperNoteBend;
    zones.upperManagerBend = settings.upperManagerBend;
    zones.word = packMpeSettings (settings);
    return zones;
}

// Short channel messages only: system messages and longer events never count.
template <typename Visit>
void forEachChannelMessage (const juce::MidiBuffer& midi, Visit&& visit) noexcept
{
    for (const auto metadata : midi)
    {
        // Program changes and channel pressure have two bytes and drop out here. Of the rest, B2
        // 07 64 reaches the visitor as status 0xB0, channel 3, controller 7 and value 100:
        // channels count from 1.
        if (metadata.numBytes != 3)
            continue;
        const auto* data = metadata.data;
        if (data[0] < 0x80 || data[0] >= 0xF0)
            continue;
        visit ((int)(data[0] & 0xF0), (int)(data[0] & 0x0F) + 1, (int)(data[1] & 127), (int)(data[2] & 127));
    }
}
} // namespace

bool ControllerFilter::countsForWheel (int channel) const noexcept
{
    // With MPE on the input channel setting plays no part; the manager channel is 1 for the lower
    // zone and 16 for the upper.
    if (zones.enabled)
        return isManagerChannel (channel);
    return midiChannel == -1 || midiChannel == channel;
}

// With MPE off only the channel is tested and every controller number passes. A strike or lift
// controller of -1 excludes nothing, as controller numbers start at 0.
bool ControllerFilter::countsForLearn (int channel, int controller) const noexcept
{
    if (!zones.enabled)
        return midiChannel == -1 || midiChannel == channel;
    return isManagerChannel (channel) && isAssignableMidiCC (controller) && controller != strikeController &&
           controller != liftController;
}

ControllerFilter controllerFilterFor (const GraphEngine& engine, int midiChannel, std::uint64_t responseWord) noexcept
{
    ControllerFilter filter;
    filter.midiChannel = midiChannel;
    // Read once, so the settings and the comparison with the applied word refer to the same value
    // even if it is changed meanwhile.
    const auto word = engine.mpeSettingsWordValue();
    const auto settings = clampMpeSettings (unpackMpeSettings (word));
    const auto& played = engine.mpeZoneState();
    // The engine's layout is used only if MPE is on in both places and the engine has already
    // applied this very word. Otherwise its layout belongs to older settings, and the new ones are
    // used with the parser in its initial state.
    if (settings.enabled && played.enabled && engine.appliedMpeSettingsWord() == word)
    {
        filter.zones = played;
        filter.parameterNumbers = engine.midiInputState().parameterNumberState();
    }
    else
        filter.zones = zonesOf (settings);
    const auto response = unpackMpeResponse (responseWord);
    filter.strikeController = response.strikeController;
    filter.liftController = response.liftController;
    return filter;
}

void captureControllers (const juce::MidiBuffer& midi, ControllerFilter& filter, GraphMidiControl& control) noexcept
{
    forEachChannelMessage (midi,
                           [&] (int status, int channel, int controller, int value)
                           {
                               if (status != 0xB0)
                                   return;
                               // Runs before the channel test and for controllers on every
                               // channel: a configuration message is a sequence of controllers,
                               // and the parser would lose its place if some were left out.
                               if (filter.zones.enabled)
                                   followZoneController (filter.zones, filter.parameterNumbers, channel, controller,
                                                         value);
                               if (filter.countsForLearn (channel, controller))
                                   control.controllerReceived (controller, value);
                           });
}

void publishWheels (const juce::MidiBuffer& midi, const ControllerFilter& filter, PreviewState& preview) noexcept
{
    // Starts from the position already published, so a block that only repeats it does not count
    // as a move.
    float lastSeen = preview.modWheel.load();
    bool moved = false;
    forEachChannelMessage (midi,
                           [&] (int status, int channel, int data1, int data2)
                           {
                               // The two 7-bit halves form a value from 0 to 16383 with its centre
                               // at 8192. Data bytes 0 and 64 give 0.0, two zeros give -1.0, and
                               // 127 and 127 give 8191 / 8192, just below 1.
                               if (status == 0xE0)
                                   preview.pitchWheel.store ((float)((data2 << 7 | data1) - 8192) / 8192.0f);
                               else if (status == 0xB0 && data1 == 1)
                               {
                                   const float position = (float)data2 / 127.0f;
                                   if (filter.zones.enabled)
                                       preview.modWheel.store (position);
                                   if (!filter.countsForWheel (channel))
                                       return;
                                   // The block loop does not publish the wheel for the editor: it is stored here in
                                   // both modes.
                                   preview.modWheel.store (position);
                                   // Each counted message is compared with the one before, so a
                                   // wheel that leaves 0 and returns to it within the block still
                                   // counts as moved.
                                   if (position != lastSeen)
                                   {
                                       lastSeen = position;
                                       moved = true;
                                   }
                               }
                           });
    // Raised after the positions are stored, and by one however many messages the block held.
    if (moved)
        preview.modWheelChanges.fetch_add (1);
}
} // namespace tessivane

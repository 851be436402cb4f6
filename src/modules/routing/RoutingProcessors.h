/*
 * Fills in the routing kinds' rows of the processor table at compile time, so that each row tells
 * the engine which functions to call for a node of that kind and which traits it has. A row gets
 * its process and state functions first, from a helper or field by field. Later statements then
 * add display, note passing, bypass, level and set-up entries to the same row. The helpers return
 * a whole row, so assigning one replaces whatever the row held before, and additions have to come
 * after it.
 */
#pragma once

#include "catalogue/KindPositions.h"
#include "modules/BypassRouting.h"
#include "modules/NotePassing.h"
#include "modules/ProcessorRows.h"
#include "modules/routing/AudioPorts.h"
#include "modules/routing/HostModule.h"
#include "modules/routing/Mixers.h"
#include "modules/routing/SequentialSwitch.h"

// The routing kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
// A hosted plug-in renders outside the pass: its node's outputs stay as they are.
inline void leaveOutputs (BlockContext&, ModuleNode&, int, int) noexcept {}

// The four audio ports share their state and block preparation and differ only in the process
// function passed in. Fields not set here keep the defaults of KindProcessor.
constexpr KindProcessor audioPortRow (KindProcessor::Process process) noexcept
{
    KindProcessor row;
    row.process = process;
    row.makeState = &makeAudioPortState;
    row.prepareBlock = &prepareAudioPortNode;
    return row;
}

// Touches only the rows indexed here and leaves the rest of the caller's array alone. A kind
// missing from one of the lists below simply keeps its row's value for that field.
constexpr void addRoutingProcessors (ProcessorTable::Rows& rows) noexcept
{
    using namespace positions;
    // The one is 64 bits wide before the shift, so input numbers up to 63 are valid; a plain int
    // would not reach that far.
    constexpr auto bit = [] (int input) { return std::uint64_t{1} << input; };

    rows[kinds::audioOutput] = audioPortRow (&processAudioOutput);
    rows[kinds::audioMultiOut] = audioPortRow (&processAudioMultiOut);
    rows[kinds::audioInput] = audioPortRow (&processAudioInput);
    rows[kinds::sidechainInput] = audioPortRow (&processSidechainInput);

    rows[kinds::mixer] = pairOutputRow (&processChannelMixer, &makeChannelMixerState, 0b1);
    rows[kinds::advancedMixer] = pairOutputRow (&processChannelMixer, &makeChannelMixerState, 0b11);
    rows[kinds::stereoMixer] = pairOutputRow (&processChannelMixer, &makeChannelMixerState, 0b11);
    rows[kinds::stereoAdvancedMixer] = pairOutputRow (&processChannelMixer, &makeChannelMixerState, 0b11);
    // The Passive Mixer is given no state maker, unlike the other mixers.
    rows[kinds::passiveMixer] = pairOutputRow (&processPassiveMixer, nullptr, 0b1);
    rows[kinds::cvMixer] = pairOutputRow (&processCvMixer, &makeCvMixerState, 0b11);
    // Set after the row's assignment above, which would otherwise overwrite it.
    rows[kinds::cvMixer].publishDisplay = &publishCvMixerDisplay;
    rows[kinds::xyMixer] = pairOutputRow (&processXyMixer, &makeXyMixerState, 0b1);
    // The Passive Mixer and XY Mixer are left out, so configureMixer is not attached to them.
    for (const Kind kind :
         {kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer, kinds::cvMixer})
        rows[(size_t)kind].configure = &configureMixer;

    rows[kinds::audioOutput].settledRun = &audioOutputSettledRun;

    // Set field by field, so everything not named here stays as it was in the row.
    rows[kinds::host].process = &processHostModule;
    rows[kinds::host].makeState = &makeHostState;
    rows[kinds::host].configure = &configureHostNode;
    rows[kinds::sequentialSwitch] = pairOutputRow (&processSequentialSwitch, &makeSequentialSwitchState, 0b1);

    rows[kinds::external].process = &leaveOutputs;

    rows[kinds::audioOutput].outputLevelParameter = audio_output::parameter::level;
    rows[kinds::audioInput].outputLevelParameter = audio_input::parameter::gain;
    // Uses the Audio Input's gain position for the sidechain as well, so the two kinds must keep
    // their gain at the same parameter index.
    rows[kinds::sidechainInput].outputLevelParameter = audio_input::parameter::gain;
    rows[kinds::audioMultiOut].outputLevelParameter = audio_multi_out::parameter::level;

    // Activity lights: four decaying values, six for the springs; the mixers light channels or inputs.
    {
        rows[kinds::sequentialSwitch].display.activity = DisplayTraits::Activity::firstValues;
        rows[kinds::sequentialSwitch].display.activityValues = 4;
    }
    for (const Kind kind : {kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer})
        rows[(size_t)kind].display.activity = DisplayTraits::Activity::mixerChannels;
    rows[kinds::passiveMixer].display.activity = DisplayTraits::Activity::patchedInputs;

    rows[kinds::audioOutput].display.busMeters = DisplayTraits::BusMeters::stereoBus;
    rows[kinds::sidechainInput].display.busMeters = DisplayTraits::BusMeters::sidechainBus;
    rows[kinds::audioMultiOut].display.busMeters = DisplayTraits::BusMeters::outputBuses;
    rows[kinds::mixer].passNotes = &note_passing::monoChannelMixer;
    for (const Kind kind : {kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer})
        rows[(size_t)kind].passNotes = &note_passing::stereoChannelMixer;
    rows[kinds::cvMixer].passNotes = &note_passing::cvMixer;
    rows[kinds::xyMixer].passNotes = &note_passing::xyMixer;
    rows[kinds::sequentialSwitch].passNotes = &note_passing::sequentialSwitch;
    rows[kinds::passiveMixer].passNotes = &note_passing::anyInput;
    rows[kinds::host].bypassPasses = &bypass_routing::stereoPair;
    for (const Kind kind : {kinds::mixer, kinds::audioOutput, kinds::advancedMixer, kinds::xyMixer, kinds::stereoMixer,
                            kinds::stereoAdvancedMixer, kinds::audioMultiOut})
        rows[(size_t)kind].bypassPasses = &bypass_routing::audioInputs;
    // Agrees with the bypass branch of processSequentialSwitch, which copies input 0 to output 0;
    // change the two together.
    rows[kinds::sequentialSwitch].bypassPasses = &bypass_routing::firstInput;
    rows[kinds::passiveMixer].bypassPasses = &bypass_routing::everyInput;
    // Every signal input, wherever the sized switch puts it, but clock, reset and select.
    rows[kinds::sequentialSwitch].followedInputs =
        ~(bit (sequential_switch::input::clock) | bit (sequential_switch::input::reset) |
          bit (sequential_switch::input::select));

    rows[kinds::passiveMixer].listsConnectedInputs = true;
    // The Sequential Switch's SELECT reads an LFO's wave as a clock of its own.
    rows[kinds::sequentialSwitch].lfoClockInput = sequential_switch::input::select;
    rows[kinds::sidechainInput].setUpNode = &setUpSidechainInputNode;
    rows[kinds::audioInput].setUpNode = &setUpAudioInputNode;

    rows[kinds::host].latency = &hostModuleLatency;
}
} // namespace tessivane

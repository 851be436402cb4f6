/*
 * Bridges an engine that works sample by sample and a plug-in that works in blocks.
 * configureHostNode prepares the block size and modulation list, and makeHostState creates the
 * state that processHostModule carries from sample to sample. For each sample it hands the note
 * inputs and the engine's MIDI to the HostMidi functions, plays one slot of the block buffer and
 * refills that slot with new input. On the last slot applyModulations and processBlock run the
 * plug-in in place, so one buffer holds both the output still to play and the input being
 * gathered.
 */
#include "modules/routing/HostModule.h"

#include "model/HostedPluginHandle.h"
#include "modules/ModuleNodeIo.h"
#include "modules/routing/HostMidi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace tessivane
{
namespace
{
namespace hostInput = positions::host::input;
constexpr int leftInput = hostInput::left, rightInput = hostInput::right, pitchInput = hostInput::pitch,
              gateInput = hostInput::gate;

// GATE takes precedence: while it is patched, each voice whose gate is above 0 sets its note's bit
// and fixedNote keeps its default of 60. PITCH sets fixedNote only while GATE is unpatched.
HostNoteInputs readNoteInputs (const BlockContext& context, const ModuleNode& node, const HostSettings& settings,
                               CablePosition at) noexcept
{
    HostNoteInputs notes;
    notes.channelFilter = settings.channelFilter;
    notes.gatePatched = inputPatched (node, gateInput);
    notes.pitchPatched = inputPatched (node, pitchInput);
    const auto& pitch = node.input (pitchInput);
    const auto& gate = node.input (gateInput);
    const auto noteOf = [&] (int voice)
    { return (int)std::lround (std::clamp (readNoteInput (context.nodes, voice, pitch, at), 0.0f, 127.0f)); };

    if (notes.gatePatched)
    {
        // The larger voice count wins, so one pitch with four gates still reads four gates. Voices
        // that round to the same note share one bit, and that note ends when the last of their
        // gates closes.
        const int voices = std::min (std::max (pitch.maxSourceVoices, gate.maxSourceVoices), 16);
        for (int voice = 0; voice < voices; ++voice)
            if (readGateInput (context.nodes, voice, gate, at).value > 0.0f)
                notes.gateNotes.set ((size_t)noteOf (voice));
    }
    else if (notes.pitchPatched)
        notes.fixedNote = noteOf (context.voiceFor (node));
    return notes;
}

// The engine's MIDI events at block sample `sample`, through the module's note handling.
void walkMidi (const BlockContext& context, HostedPluginAudio& audio, const HostNoteInputs& notes, int sample,
               bool send) noexcept
{
    if (context.midi == nullptr)
        return;
    // The cursor is kept between calls, so each sample continues the walk where the previous one
    // stopped. It points into the current host block's events, which is why processHostModule
    // restarts it at sample 0.
    if (!audio.cursorStarted)
    {
        audio.midiCursor = context.midi->cbegin();
        audio.cursorStarted = true;
    }
    const auto end = context.midi->cend();
    for (; audio.midiCursor != end; ++audio.midiCursor)
    {
        const auto event = *audio.midiCursor;
        // The event stays under the cursor for a later sample, which relies on the buffer being
        // ordered by position. Events earlier than `sample` are stepped over unhandled.
        if (event.samplePosition > sample)
            break;
        if (event.samplePosition == sample)
            handleHostMidiEvent (audio, notes, event.data, event.numBytes, send);
    }
}

void applyModulations (BlockContext& context, const ModuleNode& node, const HostSettings& settings,
                       HostedPluginHandle& plugin, CablePosition at) noexcept
{
    const int voice = context.voiceFor (node);
    for (const auto& modulation : settings.modulations)
    {
        const float input =
            readInput (context.nodes, voice, node.input (hostFirstModulationInput + modulation.input), 0.0f, at);
        const float value = hostModulationValue (input, modulation.bipolar);
        if (value >= 0.0f)
            plugin.setParameterFromModulation (modulation.parameterId, value, context.nonRealtime);
    }
}

// The gathered block through the plug-in; afterwards channels 0 and 1 hold what the module plays next.
void processBlock (const BlockContext& context, HostedPluginAudio& audio, HostedPluginHandle& plugin) noexcept
{
    // Refers to the storage of blockBuffer without copying it, so what the plug-in writes lands
    // where processHostModule reads the next samples.
    juce::AudioBuffer<float> block (audio.blockBuffer.getArrayOfWritePointers(), audio.blockBuffer.getNumChannels(),
                                    audio.blockSize);
    // The plug-in works on a copy in its own room: its MIDI output replaces the copy there, and the
    // block's events stay as they are for the next block when it is busy.
    audio.copyBlockMidiForPlugin();
    const bool processed = context.nonRealtime ? plugin.processWaiting (block, audio.pluginMidi, &audio)
                                               : plugin.tryProcess (block, audio.pluginMidi, &audio);
    if (processed)
    {
        audio.dropPluginMidiOutput();
        audio.blockMidi.clear();
    }
    else if (plugin.isProcessingStopped())
    {
        // A plug-in stopped after a failure plays silence until it is loaded again.
        block.clear (0, 0, audio.blockSize);
        block.clear (1, 0, audio.blockSize);
        audio.blockMidi.clear();
    }
    else
    {
        // Busy: an instrument is silent for the block, an effect passes its input on with the same lag;
        // the block's MIDI waits for the next block.
        if (plugin.isInstrument())
        {
            block.clear (0, 0, audio.blockSize);
            block.clear (1, 0, audio.blockSize);
        }
        // carriedMidi was emptied at the block's start, so the swap also leaves blockMidi empty.
        // The next block start swaps the events back, and both buffers keep their reserved
        // storage.
        audio.carriedMidi.swapWith (audio.blockMidi);
    }
    audio.validLength = audio.blockSize;
    audio.blockPosition = 0;
}

void writeSilence (ModuleNode& node, int position) noexcept
{
    writeStereo (node, position, 0.0f, 0.0f);
}
} // namespace

HostModuleState::HostModuleState (int blockSize, std::shared_ptr<HostedPluginHandle> hostedPlugin)
    : plugin (std::move (hostedPlugin))
    , audio (blockSize)
{
}

HostModuleState::~HostModuleState()
{
    if (plugin != nullptr)
        plugin->releaseAudio();
}

void makeHostState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<HostModuleState> (context.module.hostBufferSize, context.module.hostedPlugin);
    if (state.plugin != nullptr)
        state.plugin->addRuntimeUser();
}

// Bipolar input maps -1..1 onto 0..1: -1 gives 0, 0 gives 0.5 and 0.5 gives 0.75. The finite check
// comes first because std::clamp lets a NaN through.
float hostModulationValue (float input, bool bipolar) noexcept
{
    if (!std::isfinite (input))
        return -1.0f;
    return std::clamp (bipolar ? input * 0.5f + 0.5f : input, 0.0f, 1.0f);
}

void configureHostNode (ModuleNode& node, const SettingsContext& context)
{
    auto settings = std::make_shared<HostSettings>();
    const auto& module = context.module;
    settings->blockSize = std::clamp (module.hostBufferSize, 1, HostedPluginAudio::maxBlockSize);
    // Assignments outside the eight inputs or without a cable are left out, so applyModulations
    // needs no range check and an unpatched input leaves its parameter alone. A cable change takes
    // effect here only when the node is configured again.
    for (const auto& [parameterId, assignment] : module.hostCvAssignments)
        if (assignment.input >= 0 && assignment.input < 8 &&
            inputPatched (node, hostFirstModulationInput + assignment.input))
            settings->modulations.push_back ({parameterId, assignment.input, assignment.bipolar});
    node.settings = std::move (settings);
}

void processHostModule (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const auto* settings = node.settingsAs<HostSettings>();
    auto* state = kindStateOf<HostModuleState> (node);
    auto* audio = state != nullptr ? &state->audio : nullptr;
    auto* plugin = state != nullptr ? state->plugin.get() : nullptr;
    const int voice = context.voiceFor (node);

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const int sample = context.runStart + position;
        if (audio != nullptr && sample == 0)
            audio->cursorStarted = false;

        const auto [left, right] = readStereoInputs (context, node, voice, at, leftInput, rightInput);
        if (plugin == nullptr || audio == nullptr || settings == nullptr || node.bypassed)
        {
            writeStereo (node, position, left, right);
            continue;
        }

        const auto notes = readNoteInputs (context, node, *settings, at);
        const bool resetDue = followHostNoteModes (*audio, notes);
        const bool instance = plugin->hasActiveInstance();
        if (!instance)
        {
            // Nothing to play yet: the audio passes, and the notes held now reach the plug-in later.
            sendHostGateNotes (*audio, notes.gateNotes, false);
            walkMidi (context, *audio, notes, sample, false);
            writeStereo (node, position, left, right);
            continue;
        }

        // The block size changes only here, so a block keeps one length from its first slot to its
        // last. The carried events must be swapped in before this sample adds any of its own, or
        // the swap would move the new ones into the buffer that is cleared next.
        if (audio->blockPosition == 0)
        {
            audio->blockSize = std::clamp (settings->blockSize, 1, HostedPluginAudio::maxBlockSize);
            if (context.host != nullptr)
                audio->refresh (*context.host, sample, context.sampleRate, context.transport.blockTempo);
            else
                audio->refresh (nullptr, sample, context.sampleRate, context.transport.blockTempo);
            audio->blockMidi.swapWith (audio->carriedMidi);
            audio->carriedMidi.clear();
        }
        // Must come before this sample's notes: sent after them at the same position, its
        // note-offs would end notes that had just begun.
        if (resetDue || audio->resendNotes)
            sendHostNoteReset (*audio, audio->resendNotes);
        sendHostGateNotes (*audio, notes.gateNotes, true);
        walkMidi (context, *audio, notes, sample, true);

        const int slot = audio->blockPosition;
        auto& buffer = audio->blockBuffer;
        // The old output is read before the new input overwrites the slot. validLength is 0 until
        // a block has been processed, so the first block plays silence; when the size grows from
        // 32 to 64, slots 32 to 63 are silent once.
        if (slot < audio->validLength)
            writeStereo (node, position, buffer.getSample (0, slot), buffer.getSample (1, slot));
        else
            writeSilence (node, position);
        const auto [sideLeft, sideRight] =
            readStereoInputs (context, node, voice, at, hostInput::sidechainLeft, hostInput::sidechainRight);
        buffer.setSample (0, slot, left);
        buffer.setSample (1, slot, right);
        buffer.setSample (2, slot, sideLeft);
        buffer.setSample (3, slot, sideRight);
        audio->advance (1);

        if (slot + 1 >= audio->blockSize)
        {
            // Parameters move once per block, from the modulation inputs at its last sample.
            // processBlock sets blockPosition back to 0, so only the other branch advances it.
            applyModulations (context, node, *settings, *plugin, at);
            processBlock (context, *audio, *plugin);
        }
        else
            audio->blockPosition = slot + 1;
    }
}

std::int32_t hostModuleLatency (const Module& module, double) noexcept
{
    const auto& plugin = module.hostedPlugin;
    if (plugin == nullptr || !plugin->hasActiveInstance())
        return 0;
    // Added in 64 bits so that two large values cannot overflow, then capped to the return type. A
    // plug-in latency of 256 with a buffer of 64 gives 320.
    const auto total =
        (std::int64_t)std::max (plugin->latencySamples(), 0) + (std::int64_t)std::max (module.hostBufferSize, 0);
    return (std::int32_t)std::min<std::int64_t> (total, std::numeric_limits<std::int32_t>::max());
}
} // namespace tessivane

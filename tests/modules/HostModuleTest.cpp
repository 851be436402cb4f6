// The Host module: its block lag, what it plays while the plug-in is missing, busy or stopped, the
// MIDI and notes it hands the plug-in, and its modulation inputs.

#include "PatchPlayer.h"

#include "modules/routing/HostModule.h"
#include "support/AllocationCounter.h"
#include "support/FakePluginHandle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::host_module
{
namespace
{
// Plays a small patch through the engine with a fake plug-in in the Host module, then checks both
// the module's output and what the fake was given. HostPatch does the wiring: a known signal goes
// into the main input pair, the Host gathers it into blocks of its own size, and the plug-in's
// result is heard one such block later. Tests switch the fake between active, busy and stopped,
// and often play a first block so that the one-block lag and the start-up messages are out of the
// way before they measure.
constexpr std::int32_t inputId = 1, hostId = 2, midiId = 3;

// Audio Input -> Host, the Host's L output watched; the host plays a ramp into the main input.
struct HostPatch
{
    // The two sizes are independent. By default two player blocks of 32 fill one host block of 64;
    // tests that pass 64 for both get exactly one host block from each 64 samples recorded.
    explicit HostPatch (int bufferSize = 64, int playerBlock = 32)
        : player (48000.0, playerBlock)
    {
        player.add (inputId, kinds::audioInput);
        auto& host = player.add (hostId, kinds::host);
        // The fixture keeps its own share of the handle, so a test can take the plug-in away from
        // the module and still read the fake's counters.
        host.hostedPlugin = plugin;
        host.hostBufferSize = bufferSize;
        player.connect (inputId, 0, hostId, 0);
        player.connect (inputId, 1, hostId, 1);
        player.watch (hostId, 0);
        player.hostLeft.resize (4096);
        // The ramp runs from -0.25 to 0.249 and repeats every 500 samples. Neighbouring samples
        // differ, so a lag that is off by even one sample fails the comparison.
        for (size_t i = 0; i < player.hostLeft.size(); ++i)
            player.hostLeft[i] = 0.001f * (float)(i % 500) - 0.25f;
    }

    // Each call feeds hostLeft from its first sample again, while the module keeps its state.
    // After a call of 128 samples, the next one therefore opens with the block gathered from
    // hostLeft 64 to 127, and then plays hostLeft from 0.
    std::vector<float> record (int samples, const juce::MidiBuffer& midi = {})
    {
        return player.record (hostId, 0, samples, midi);
    }

    // The first sample at which `output` equals the host input delayed by `lag`, checked to the end.
    ::testing::AssertionResult lagsBy (const std::vector<float>& output, int lag, size_t from = 0) const
    {
        // Samples before the lag have no matching input and are skipped here, so a test that cares
        // about them checks them itself. The comparison is exact, which holds only when the
        // plug-in's gain is one.
        for (size_t i = std::max (from, (size_t)lag); i < output.size(); ++i)
            if (output[i] != player.hostLeft[i - (size_t)lag])
                return ::testing::AssertionFailure()
                       << "sample " << i << ": " << output[i] << " instead of " << player.hostLeft[i - (size_t)lag];
        return ::testing::AssertionSuccess();
    }

    // Declared before the player because members are initialised in this order, and the
    // constructor body hands this handle to the player's module.
    std::shared_ptr<FakePluginHandle> plugin = std::make_shared<FakePluginHandle>();
    PatchPlayer player;
};

// The position counts from the start of the recording the buffer is passed to. Note-ons have
// velocity 90, which lets tests tell a forwarded key from a note the module makes itself.
juce::MidiBuffer noteAt (int sample, int note, bool on, int channel = 1)
{
    juce::MidiBuffer midi;
    midi.addEvent (on ? juce::MidiMessage::noteOn (channel, note, (juce::uint8)90)
                      : juce::MidiMessage::noteOff (channel, note),
                   sample);
    return midi;
}

// The note messages the plug-in saw, as (status, note, velocity).
std::vector<std::array<int, 3>> notesSeen (const FakePluginHandle& plugin)
{
    std::vector<std::array<int, 3>> notes;
    // The mask drops the channel and the bit that separates note-on from note-off: 0x95 and 0x85
    // both give 0x80, while a controller, 0xB0, gives 0xA0 and is left out.
    for (const auto& event : plugin.midiSeen)
        if (event.bytes.size() == 3 && (event.bytes[0] & 0xE0) == 0x80)
            notes.push_back ({event.bytes[0], event.bytes[1], event.bytes[2]});
    return notes;
}

TEST (HostModule, OutputLagsItsInputByOneBlock)
{
    // Against the player's block of 32 these sizes cover two host blocks in one player block, one
    // in one, and one gathered over two.
    for (const int bufferSize : {16, 32, 64})
    {
        SCOPED_TRACE (bufferSize);
        HostPatch patch (bufferSize);
        patch.player.start();
        const auto output = patch.record (1024);
        // No block has been rendered yet, so the first bufferSize samples are silent.
        for (int i = 0; i < bufferSize; ++i)
            ASSERT_EQ (output[(size_t)i], 0.0f) << i;
        EXPECT_TRUE (patch.lagsBy (output, bufferSize));
        EXPECT_EQ (patch.plugin->lastBlockLength, bufferSize);
    }
}

TEST (HostModule, PassesAudioStraightThroughWithoutARunningPlugin)
{
    enum class Case
    {
        noPlugin,
        bypassed,
        stillLoading
    };
    for (const auto c : {Case::noPlugin, Case::bypassed, Case::stillLoading})
    {
        SCOPED_TRACE ((int)c);
        HostPatch patch;
        if (c == Case::noPlugin)
            patch.player.module (hostId).hostedPlugin = nullptr;
        if (c == Case::bypassed)
            patch.player.module (hostId).bypassed = true;
        if (c == Case::stillLoading)
            patch.plugin->active = false;
        patch.player.start();
        // A lag of zero: without a running plug-in the input is not held back by a block.
        EXPECT_TRUE (patch.lagsBy (patch.record (512), 0));
        EXPECT_EQ (patch.plugin->blocksProcessed, 0);
    }
}

TEST (HostModule, ABusyInstrumentGivesOneSilentBlockAndAnEffectPassesItsInput)
{
    for (const bool instrument : {true, false})
    {
        SCOPED_TRACE (instrument);
        HostPatch patch (64, 64);
        patch.plugin->instrument = instrument;
        // Doubling the level tells rendered audio apart from input that was merely passed on.
        patch.plugin->mainGain = 2.0f;
        patch.player.start();
        patch.record (128); // two blocks processed
        patch.plugin->busy = true;
        const auto busyBlock = patch.record (64); // the block gathered here is not rendered
        patch.plugin->busy = false;
        // The input began again at sample 0 for the busy call, so the block that was not rendered
        // holds hostLeft 0 to 63, and an effect gives it back at its original level.
        const auto nextBlock = patch.record (128);

        // While busy the module still plays the block before (rendered, doubled)...
        for (size_t i = 0; i < 64; ++i)
            ASSERT_FLOAT_EQ (busyBlock[i], 2.0f * patch.player.hostLeft[i + 64]) << i;
        // ...then the block it could not render: silence, or the input passed on.
        for (size_t i = 0; i < 64; ++i)
            ASSERT_EQ (nextBlock[i], instrument ? 0.0f : patch.player.hostLeft[i]) << i;
        // The first block gathered after the plug-in is free again is rendered as usual, doubled
        // and 64 samples late.
        for (size_t i = 64; i < 128; ++i)
            ASSERT_FLOAT_EQ (nextBlock[i], 2.0f * patch.player.hostLeft[i - 64]) << i;
    }
}

TEST (HostModule, NotesPlayedWhileThePluginIsBusyReachItInTheNextBlock)
{
    HostPatch patch (64, 64);
    patch.plugin->recordMidi = true;
    patch.player.start();
    patch.record (64);
    // Drops what the module sent at start-up, so that only the notes below are counted.
    patch.plugin->midiSeen.clear();
    patch.plugin->busy = true;
    patch.record (64, noteAt (10, 60, true));
    EXPECT_TRUE (notesSeen (*patch.plugin).empty());
    patch.plugin->busy = false;
    patch.record (64, noteAt (20, 60, false));

    const auto notes = notesSeen (*patch.plugin);
    ASSERT_EQ (notes.size(), 2u);
    EXPECT_EQ (notes[0], (std::array<int, 3>{0x90, 60, 90}));
    EXPECT_EQ (notes[1][0], 0x80);
    // The held-over note keeps its offset of 10 inside the later block, ahead of the new event at
    // 20.
    EXPECT_EQ (patch.plugin->midiSeen[0].position, 10);
    EXPECT_EQ (patch.plugin->midiSeen[1].position, 20);
}

TEST (HostModule, MidiHeldOverABusyPluginIsBoundedAndNeverAllocates)
{
    HostPatch patch (64, 64);
    patch.player.start();
    patch.record (64);
    patch.plugin->busy = true;
    juce::MidiBuffer flood;
    // 64 positions with 40 events each make 2560 events a block, or 23040 bytes at nine bytes an
    // event, so a few busy blocks are enough to fill the storage.
    for (int i = 0; i < 64; ++i)
        for (int k = 0; k < 40; ++k)
            flood.addEvent (juce::MidiMessage::controllerEvent (1, 1, k), i);
    juce::MidiBuffer block;
    block.addEvents (flood, 0, 64, 0);
    // The blocks are rendered directly instead of through record, so input and probe storage are
    // prepared here, outside the counted stretch.
    patch.player.feedHostInput (0, 64);
    probeRecordings()[{patch.player.probes.at ({hostId, 0}), 0}].reserve (100 * 64 + 64); // the probe's own
    // Thousands of events a block, for many blocks: the held-over MIDI stays within its storage.
    const auto allocations = allocationsDuring (
        [&]
        {
            for (int b = 0; b < 100; ++b)
                patch.player.renderBlock (block);
        });
    EXPECT_EQ (allocations, 0u);
    const auto* node = patch.player.node (hostId);
    ASSERT_NE (node, nullptr);
    const auto& audio = node->runtime->kindStateAs<HostModuleState>()->audio;
    EXPECT_LE (audio.carriedMidi.data.size(), HostedPluginAudio::midiBufferBytes);
    // Being within 64 bytes of the limit proves that the flood really filled the storage;
    // otherwise the upper bound would hold trivially.
    EXPECT_GT (audio.carriedMidi.data.size(), HostedPluginAudio::midiBufferBytes - 64);
    EXPECT_GT (audio.droppedMidiEvents.load(), 0u) << "what found no room is counted";
}

TEST (HostModule, APluginFloodingItsMidiOutputNeverMakesTheBlockAllocate)
{
    HostPatch patch (64, 64);
    // Three-byte events take nine bytes each: the first 10923 fit the block's reserve.
    constexpr int written = 12000, kept = HostedPluginAudio::midiBufferBytes / 9;
    // Positions rise from 0 to 63 across the 12000 events, and the mask keeps the controller value
    // within seven bits.
    for (int i = 0; i < written; ++i)
        patch.plugin->midiOutput.addEvent (juce::MidiMessage::controllerEvent (1, 1, i & 127), i * 64 / written);
    patch.player.start();
    patch.record (64);
    const auto* node = patch.player.node (hostId);
    ASSERT_NE (node, nullptr);
    auto& audio = node->runtime->kindStateAs<HostModuleState>()->audio;
    // The block just played has already dropped events, so the count below is taken from here.
    const auto dropped = audio.droppedMidiEvents.load();
    // Growing the array would normally move its storage, so an unchanged start address backs up
    // the allocation count.
    const auto* room = audio.pluginMidi.data.begin();

    patch.player.feedHostInput (0, 64);
    probeRecordings()[{patch.player.probes.at ({hostId, 0}), 0}].reserve (10 * 64 + 64); // the probe's own
    const auto allocations = allocationsDuring (
        [&]
        {
            for (int b = 0; b < 10; ++b)
                patch.player.renderBlock ({});
        });
    EXPECT_EQ (allocations, 0u);
    EXPECT_EQ (audio.pluginMidi.data.begin(), room) << "the plug-in's room was never reallocated";
    // Each block loses 12000 - 10923 = 1077 events, which makes 10770 over the ten blocks.
    EXPECT_EQ (audio.droppedMidiEvents.load() - dropped, 10u * (unsigned)(written - kept));
    EXPECT_TRUE (audio.blockMidi.isEmpty()) << "nothing of the plug-in's output is kept";
}

TEST (HostModule, AStoppedPluginIsSilent)
{
    HostPatch patch;
    patch.player.start();
    patch.record (128);
    patch.plugin->stopped = true;
    const auto output = patch.record (256);
    // The first 64 samples are the block rendered before the stop and may still sound.
    for (size_t i = 64; i < output.size(); ++i)
        ASSERT_EQ (output[i], 0.0f) << i;
}

TEST (HostModule, SidechainInputsReachThePluginsSecondPair)
{
    HostPatch patch;
    // The main pair stays connected but is muted, so only the signal from input 4, delayed by one
    // block, can match.
    patch.plugin->mainGain = 0.0f;
    patch.plugin->sidechainGain = 1.0f;
    patch.player.connect (inputId, 0, hostId, 4);
    patch.player.start();
    EXPECT_TRUE (patch.lagsBy (patch.record (512), 64));
}

TEST (HostModule, NotesHeldBeforeThePluginLoadsReachItOnceAfterAReset)
{
    HostPatch patch (64, 64);
    patch.plugin->recordMidi = true;
    patch.plugin->active = false;
    patch.player.start();
    auto held = noteAt (5, 64, true);
    held.addEvents (noteAt (9, 67, true), 0, -1, 0);
    held.addEvents (noteAt (12, 64, false), 0, -1, 0);
    patch.record (64, held); // 67 stays held
    patch.plugin->active = true;
    // Two blocks are played, so a reset or a held note sent again in the second block would show
    // up in the counts.
    patch.record (128);

    std::vector<std::array<int, 3>> controllers;
    for (const auto& event : patch.plugin->midiSeen)
        if ((event.bytes[0] & 0xF0) == 0xB0)
            controllers.push_back ({event.bytes[0], event.bytes[1], event.bytes[2]});
    // Three controllers on 16 channels make 48 messages.
    ASSERT_EQ (controllers.size(), 48u); // 64, 66 and 123 on all 16 channels, once
    EXPECT_EQ (controllers.front(), (std::array<int, 3>{0xB0, 64, 0}));
    EXPECT_EQ (controllers.back(), (std::array<int, 3>{0xBF, 123, 0}));
    const auto notes = notesSeen (*patch.plugin);
    ASSERT_EQ (notes.size(), 1u);
    // Key 64 was released before the plug-in became active and must not appear; 67 arrives with
    // the velocity it was played with.
    EXPECT_EQ (notes[0], (std::array<int, 3>{0x90, 67, 90}));
}

// MIDI In's NOTE and GATE into the Host's PITCH and GATE.
TEST (HostModule, GatePlaysNotesOnChannelOneAndSilencesTheKeyboardsNotes)
{
    HostPatch patch (64, 64);
    patch.plugin->recordMidi = true;
    patch.player.add (midiId, kinds::midiIn);
    patch.player.connect (midiId, 0, hostId, 2);
    patch.player.connect (midiId, 1, hostId, 3);
    patch.player.start();
    patch.record (64);
    patch.plugin->midiSeen.clear();
    // Played on channel 5 with velocity 90, a forwarded key would appear as 0x94 with 90. The note
    // made from the gate is 0x90 with 100, so the two cannot be confused.
    auto midi = noteAt (3, 62, true, 5);
    midi.addEvents (noteAt (40, 62, false, 5), 0, -1, 0);
    patch.record (128, midi);

    const auto notes = notesSeen (*patch.plugin);
    ASSERT_EQ (notes.size(), 2u);
    EXPECT_EQ (notes[0], (std::array<int, 3>{0x90, 62, 100}));
    EXPECT_EQ (notes[1], (std::array<int, 3>{0x80, 62, 0}));
}

TEST (HostModule, WithOnlyPitchPatchedEveryKeyPlaysTheFixedNote)
{
    HostPatch patch (64, 64);
    patch.plugin->recordMidi = true;
    // At one volt an octave, 0.25 V is three semitones above note 60.
    patch.player.hostLeft.assign (4096, 0.25f); // a quarter volt above C4: note 63
    patch.player.connect (inputId, 0, hostId, 2);
    patch.player.start();
    patch.record (64);
    patch.plugin->midiSeen.clear();
    juce::MidiBuffer keys;
    keys.addEvents (noteAt (2, 50, true), 0, -1, 0);
    keys.addEvents (noteAt (4, 70, true), 0, -1, 0);
    // The two keys overlap and both map to note 63, yet the plug-in must get one note-on and one
    // note-off. Which release ends the note is not checked.
    keys.addEvents (noteAt (30, 50, false), 0, -1, 0);
    keys.addEvents (noteAt (50, 70, false), 0, -1, 0);
    patch.record (128, keys);

    const auto notes = notesSeen (*patch.plugin);
    ASSERT_EQ (notes.size(), 2u);
    EXPECT_EQ (notes[0], (std::array<int, 3>{0x90, 63, 90}));
    EXPECT_EQ (notes[1][0], 0x80);
    EXPECT_EQ (notes[1][1], 63);
}

TEST (HostModule, ModulationInputsSetTheirParametersOncePerBlock)
{
    HostPatch patch (32, 64);
    patch.player.hostLeft.assign (4096, -0.5f);
    auto& host = patch.player.module (hostId);
    // Each assignment names a modulation input, counted from hostFirstModulationInput, and whether
    // it is bipolar. The third one points at an input without a cable and must set nothing.
    host.hostCvAssignments["cutoff"] = {0, true};
    host.hostCvAssignments["drive"] = {1, false};
    host.hostCvAssignments["unpatched"] = {2, false};
    patch.player.connect (inputId, 0, hostId, hostFirstModulationInput + 0);
    patch.player.connect (inputId, 0, hostId, hostFirstModulationInput + 1);
    patch.player.start();
    patch.record (64);

    const auto& sets = patch.plugin->parameterSets;
    ASSERT_EQ (sets.size(), 4u); // two 32-sample blocks, two patched assignments
    // For an input of -0.5 the bipolar mapping gives (-0.5 + 1) / 2 = 0.25, and the unipolar one
    // clamps to 0.
    for (const auto& [id, value] : sets)
        EXPECT_FLOAT_EQ (value, id == "cutoff" ? 0.25f : 0.0f) << id;
}

TEST (HostModule, ModulationValuesMapToTheParameterRange)
{
    struct Case
    {
        float input;
        bool bipolar;
        float expected;
    };
    // Unipolar values are clamped to 0..1 and bipolar ones mapped from -1..1. Input that is not
    // finite gives -1, which lies outside the parameter range and so cannot be mistaken for a
    // value; infinity is not clamped to 1.
    for (const auto& c : {Case{0.4f, false, 0.4f}, Case{1.7f, false, 1.0f}, Case{-0.2f, false, 0.0f},
                          Case{0.0f, true, 0.5f}, Case{-1.0f, true, 0.0f}, Case{0.5f, true, 0.75f},
                          Case{std::nanf (""), false, -1.0f}, Case{INFINITY, true, -1.0f}})
        EXPECT_FLOAT_EQ (hostModulationValue (c.input, c.bipolar), c.expected) << c.input << " " << c.bipolar;
}

TEST (HostModule, ThePluginSeesThePatchTempoWithoutAHostPosition)
{
    HostPatch patch;
    patch.player.patch.bpm = 97.0f;
    // With the transport emptied, the tempo of 97 can only come from the patch.
    patch.player.transport = {};
    patch.player.start();
    patch.record (256);
    // Stops the test here if no position was passed on, as the lines below dereference it.
    ASSERT_TRUE (patch.plugin->lastPosition.hasValue());
    EXPECT_DOUBLE_EQ (*patch.plugin->lastPosition->getBpm(), 97.0);
    EXPECT_EQ (patch.plugin->lastPosition->getTimeSignature()->numerator, 4);
}
} // namespace
} // namespace tessivane::test::host_module

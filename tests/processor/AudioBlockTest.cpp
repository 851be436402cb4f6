// The processor's audio block: suspension and panic, the "Bypass" ramp and host bypass, the transport
// without a play head, the editor's wheels and meter, and the channel limit.

#include "ProcessorTestSupport.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "processor/HostTransportReader.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::audio_block_test
{
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = 480;

void install (TessivaneAudioProcessor& processor, const Patch& patch)
{
    DocumentState state;
    state.patch = patch;
    processor.getDocument().restore (std::move (state), true, PatchDocument::RestoreWiring::rebuildBaseline);
}

// MIDI In wired to MIDI Out: every incoming note goes back out to the host.
Patch midiThrough()
{
    Patch patch;
    patch.modules.push_back (makeCatalogueModule (1, kinds::midiIn, 0.0f, 0.0f));
    patch.modules.push_back (makeCatalogueModule (2, kinds::midiOut, 200.0f, 0.0f));
    for (int port = 0; port < 3; ++port)
        patch.cables.push_back ({{1, port, true}, {2, port, false}, false});
    return patch;
}

void fill (juce::AudioBuffer<float>& buffer, float value)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, buffer.getNumSamples());
}

struct BlockRunner
{
    explicit BlockRunner (Edition edition)
        : fixture (edition)
        , processor (fixture.make())
    {
        processor.prepareToPlay (rate, blockSize);
    }

    // One block of constant input `level` on every channel; returns the first output channel.
    std::vector<float> run (float level, juce::MidiBuffer midi = {}, bool hostBypassed = false)
    {
        buffer.setSize (std::max (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels()),
                        blockSize);
        fill (buffer, level);
        midi.ensureSize (4096); // hosts hand over a MIDI buffer whose room outlasts the block
        if (hostBypassed)
            processor.processBlockBypassed (buffer, midi);
        else
            processor.processBlock (buffer, midi);
        output = midi;
        return {buffer.getReadPointer (0), buffer.getReadPointer (0) + blockSize};
    }

    test::ProcessorFixture fixture;
    TessivaneAudioProcessor& processor;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer output;
};

TEST (AudioBlockTest, ASuspendedBlockIsSilentAndReleasesNotesAndTheNextBlockSendsPanic)
{
    BlockRunner runner (Edition::effect);
    auto& processor = runner.processor;
    // Two voices, so the keyboard's note and the host's both stay on until the suspension.
    auto patch = midiThrough();
    patch.voices = 2;
    install (processor, patch);
    runner.processor.getKeyboardState().noteOn (1, 48, 1.0f);

    juce::MidiBuffer noteOn;
    noteOn.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100), 10);
    runner.run (0.5f, noteOn);
    EXPECT_EQ (processor.getPreviewState().keyboardHeldCount.load(), 2); // the keyboard sees the host's notes too

    processor.suspendProcessing (true);
    const auto suspended = runner.run (0.5f);
    EXPECT_EQ (*std::max_element (suspended.begin(), suspended.end()), 0.0f);
    int noteOffs = 0;
    for (const auto event : runner.output)
    {
        EXPECT_EQ (event.samplePosition, 0);
        EXPECT_TRUE (event.getMessage().isNoteOff());
        ++noteOffs;
    }
    EXPECT_EQ (noteOffs, 2); // the host's note and the keyboard's

    // The next block starts with All Sound Off and sustain off on all 16 channels, as the patch sees it:
    // the keyboard is cleared and the controllers arrive (MIDI learn sees them, value 0).
    // A key pressed while the host has suspended processing is dropped with the panic.
    processor.getKeyboardState().noteOn (1, 50, 1.0f);
    processor.suspendProcessing (false);
    runner.run (0.5f);
    EXPECT_EQ (processor.getPreviewState().keyboardHeldCount.load(), 0);
    for (const auto event : runner.output)
        EXPECT_FALSE (event.getMessage().isNoteOn()) << event.getMessage().getDescription();
    // The keyboard's display forgets its keys on the message thread, at the next tick.
    processor.runHousekeeping();
    EXPECT_FALSE (processor.getKeyboardState().isNoteOn (1, 48));
    for (int controller : {120, 64})
    {
        const auto slot = processor.getMidiControl().slotValue (controller);
        ASSERT_GE (slot, 0) << controller;
        EXPECT_EQ (slot & 127, 0) << controller;
    }
}

std::vector<std::pair<int, int>> noteOnsOf (const juce::MidiBuffer& midi)
{
    std::vector<std::pair<int, int>> notes; // note number, sample
    for (const auto event : midi)
        if (event.getMessage().isNoteOn())
            notes.emplace_back (event.getMessage().getNoteNumber(), event.samplePosition);
    return notes;
}

// The on-screen keyboard and the block meet without a lock: the keyboard's notes start the next block,
// the host's notes keep their samples (a system exclusive message in the block changes nothing), and
// the host's notes come back to light the keyboard's keys at the next tick without being played twice.
TEST (AudioBlockTest, TheKeyboardsNotesStartTheBlockAndTheHostsNotesLightTheKeyboard)
{
    BlockRunner runner (Edition::effect);
    auto& processor = runner.processor;
    install (processor, midiThrough());
    auto& keyboard = processor.getKeyboardState();
    keyboard.noteOn (1, 48, 1.0f);

    juce::MidiBuffer host;
    const std::uint8_t sysex[] = {0xf0, 0x7d, 0x01, 0x02, 0xf7};
    host.addEvent (sysex, (int)sizeof (sysex), 5);
    host.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8)100), 10);
    runner.run (0.0f, host);
    EXPECT_EQ (noteOnsOf (runner.output), (std::vector<std::pair<int, int>>{{48, 0}, {60, 10}}));
    EXPECT_EQ (processor.getPreviewState().keyboardHeldCount.load(), 2);
    EXPECT_FALSE (keyboard.isNoteOn (1, 60)) << "the display waits for the message thread";

    processor.runHousekeeping();
    EXPECT_TRUE (keyboard.isNoteOn (1, 60));
    EXPECT_EQ (processor.getPreviewState().keyboardHeldCount.load(), 2) << "shown, not counted again";
    runner.run (0.0f);
    EXPECT_TRUE (noteOnsOf (runner.output).empty()) << "the host's note is not played again";

    juce::MidiBuffer release;
    release.addEvent (juce::MidiMessage::noteOff (1, 60), 3);
    runner.run (0.0f, release);
    processor.runHousekeeping();
    EXPECT_FALSE (keyboard.isNoteOn (1, 60));
    EXPECT_EQ (processor.getPreviewState().keyboardHeldCount.load(), 1);
}

// Keys played while no block runs fill the queue to the block; what does not fit is dropped at once
// (the keyboard never waits), and the queue works again once a block has taken its notes.
TEST (AudioBlockTest, AFullKeyboardQueueDropsNotesInsteadOfWaiting)
{
    BlockRunner runner (Edition::effect);
    auto& processor = runner.processor;
    install (processor, midiThrough());
    auto& keyboard = processor.getKeyboardState();
    keyboard.noteOn (1, 40, 1.0f);
    for (int i = 0; i < ShortMidiFifo::capacity; ++i)
    {
        keyboard.noteOn (1, 90, 1.0f);
        keyboard.noteOff (1, 90, 0.0f);
    }
    runner.run (0.0f);
    EXPECT_EQ (noteOnsOf (runner.output).front(), (std::pair<int, int>{40, 0})) << "the oldest notes are kept";

    keyboard.noteOn (1, 70, 1.0f);
    runner.run (0.0f);
    const auto notes = noteOnsOf (runner.output);
    EXPECT_NE (std::find (notes.begin(), notes.end(), std::pair<int, int>{70, 0}), notes.end());
}

TEST (AudioBlockTest, BypassOnFadesTheStandaloneOverTwentyMilliseconds)
{
    BlockRunner runner (Edition::standalone);
    auto& processor = runner.processor;
    ASSERT_TRUE (processor.enableAllBuses());
    install (processor, makeDefaultPatch());
    processor.prepareToPlay (rate, blockSize);
    for (int block = 0; block < 4; ++block)
        runner.run (0.5f);
    const auto before = runner.run (0.5f);
    ASSERT_NEAR (before.back(), 0.5f, 0.01f);

    processor.getBypassParameter().setValue (1.0f);
    std::vector<float> faded;
    for (int block = 0; block < 3; ++block)
    {
        const auto samples = runner.run (0.5f);
        faded.insert (faded.end(), samples.begin(), samples.end());
    }
    const int rampLength = (int)std::floor (rate * 0.02); // 960 samples
    EXPECT_NEAR (faded[(size_t)rampLength / 2], 0.25f, 0.01f);
    EXPECT_GT (faded[(size_t)rampLength - 10], 0.0f);
    EXPECT_EQ (faded[(size_t)rampLength], 0.0f);
    EXPECT_EQ (faded.back(), 0.0f);
    EXPECT_EQ (processor.getPreviewState().bypassLevel.load(), 0.0f);

    processor.getBypassParameter().setValue (0.0f);
    const auto back = runner.run (0.5f);
    EXPECT_NEAR (back[(size_t)blockSize / 2], 0.125f, 0.01f);
}

TEST (AudioBlockTest, HostBypassSilencesTheStandaloneAndPassesTheEffectsInput)
{
    struct Case
    {
        Edition edition;
        float expected;
    };
    for (const auto& [edition, expected] : {Case{Edition::standalone, 0.0f}, Case{Edition::effect, 0.5f}})
    {
        BlockRunner runner (edition);
        ASSERT_TRUE (runner.processor.enableAllBuses());
        install (runner.processor, Patch{}); // nothing plays: only the dry path can carry the input
        runner.processor.prepareToPlay (rate, blockSize);
        for (int block = 0; block < 3; ++block)
            runner.run (0.5f, {}, true);
        const auto samples = runner.run (0.5f, {}, true);
        EXPECT_NEAR (samples.back(), expected, 0.01f) << (int)edition;
    }
}

// An LV2 host's enable switch reaches the effect as host-bypassed blocks: the patch is then heard at no
// level (the editor shows the bypass, the Audio Output's meter is gated to nothing), and at its own level
// again once the host plays it; the instance's own "Bypass" stays as it was.
TEST (AudioBlockTest, AHostBypassedEffectPublishesThatThePatchIsNotHeard)
{
    BlockRunner runner (Edition::effect);
    auto& processor = runner.processor;
    auto& level = processor.getPreviewState().bypassLevel;
    for (int block = 0; block < 3; ++block)
        runner.run (0.5f);
    EXPECT_EQ (level.load(), 1.0f);
    for (int block = 0; block < 2; ++block)
        runner.run (0.5f, {}, true);
    EXPECT_EQ (level.load(), 0.0f);
    EXPECT_EQ (processor.getBypassParameter().getValue(), 0.0f);
    runner.run (0.5f);
    EXPECT_EQ (level.load(), 1.0f);
}

// The level readings follow the output: a host-bypassed standalone block is silent, and so are the
// meters of its Audio Multi Out buses.
TEST (AudioBlockTest, AHostBypassedStandaloneBlockReadsAsSilent)
{
    BlockRunner runner (Edition::standalone);
    auto& processor = runner.processor;
    ASSERT_TRUE (processor.enableAllBuses());
    Patch patch;
    patch.modules.push_back (makeCatalogueModule (1, kinds::audioInput, 0.0f, 0.0f));
    patch.modules.push_back (makeCatalogueModule (2, kinds::audioMultiOut, 200.0f, 0.0f));
    patch.modules[0].parameters[0] = 0.0f;
    patch.modules[1].parameters[0] = 0.0f;
    patch.cables.push_back ({{1, 0, true}, {2, 2, false}, false}); // the input's pair to bus 2
    patch.cables.push_back ({{1, 1, true}, {2, 3, false}, false});
    install (processor, patch);
    processor.prepareToPlay (rate, blockSize);
    auto& preview = processor.getPreviewState();
    preview.displayWanted.store (1);

    const auto busPeak = [&preview]
    {
        for (const auto& record : preview.records)
            if (record.moduleId == 2)
                return record.busChannelPeaks[2];
        return -1.0f;
    };
    for (int block = 0; block < 3; ++block)
        runner.run (0.5f);
    const float played = busPeak();
    EXPECT_GT (played, 0.45f) << "played: the bus meter reads the input";
    // Host-bypassed, the meter sees silence: its reading falls away block by block.
    std::vector<float> readings;
    for (int block = 0; block < 4; ++block)
    {
        runner.run (0.5f, {}, true);
        readings.push_back (busPeak());
    }
    for (size_t block = 0; block < readings.size(); ++block)
        EXPECT_LT (readings[block], block == 0 ? played : readings[block - 1]) << block;
    EXPECT_EQ (processor.getBypassRamp().value(), 1.0f) << "the instance's own ramp is untouched";
}

TEST (AudioBlockTest, BypassOnCrossfadesTheEffectToItsDryInput)
{
    BlockRunner runner (Edition::effect);
    Patch quiet = makeDefaultPatch();
    quiet.cables.clear(); // the patch plays silence; the dry input is the only sound left
    install (runner.processor, quiet);
    runner.processor.prepareToPlay (rate, blockSize);
    runner.processor.getBypassParameter().setValue (1.0f);
    std::vector<float> samples;
    for (int block = 0; block < 3; ++block)
    {
        const auto run = runner.run (0.5f);
        samples.insert (samples.end(), run.begin(), run.end());
    }
    EXPECT_NEAR (samples[480], 0.25f, 0.01f);
    EXPECT_NEAR (samples.back(), 0.5f, 1.0e-6f);
}

TEST (AudioBlockTest, WithoutAPlayHeadTheTransportIsPlayingFourFourAtTheOwnTempo)
{
    const auto none = readHostTransport ({}, 0.0, false, false);
    EXPECT_EQ (none.tempo, 0.0);
    EXPECT_TRUE (none.playing);
    EXPECT_FALSE (none.hostPositionValid);
    EXPECT_EQ (none.numerator, 4);
    EXPECT_EQ (none.denominator, 4);
    EXPECT_EQ (none.quarterNotesPerBar, 4.0);
    EXPECT_EQ (none.ppqPosition, 0.0);
    EXPECT_EQ (readHostTransport ({}, 133.0, false, true).tempo, 133.0);

    // In a block: the effect publishes 0 BPM, the standalone its own tempo.
    BlockRunner effect (Edition::effect);
    effect.run (0.0f);
    EXPECT_EQ (effect.processor.getPreviewState().hostTempo.load(), 0.0);
    BlockRunner standalone (Edition::standalone);
    standalone.processor.setStandaloneTempo (97.0);
    standalone.run (0.0f);
    EXPECT_EQ (standalone.processor.getPreviewState().hostTempo.load(), 97.0);
}

TEST (AudioBlockTest, HostPositionsAreReadWithTheirRules)
{
    struct Case
    {
        int numerator, denominator;
        double bpm;
        bool standalone;
        double quarterNotesPerBar, tempo;
        bool hostPosition;
    };
    const Case cases[] = {
        {6, 8, 140.0, false, 3.0, 140.0, true}, {0, 4, 140.0, false, 4.0, 140.0, true}, // a zero numerator is ignored
        {7, 4, 0.0, false, 7.0, 0.0, true},  // the effect follows the host even without a tempo
        {3, 4, 0.0, true, 3.0, 110.0, true}, // the standalone keeps its own tempo; the position counts
        {4, 4, -5.0, true, 4.0, 110.0, true},
    };
    for (const auto& c : cases)
    {
        juce::AudioPlayHead::PositionInfo position;
        position.setTimeSignature (juce::AudioPlayHead::TimeSignature{c.numerator, c.denominator});
        position.setBpm (c.bpm);
        position.setPpqPosition (8.0);
        position.setIsPlaying (false);
        const auto transport = readHostTransport (position, 110.0, false, c.standalone);
        EXPECT_EQ (transport.quarterNotesPerBar, c.quarterNotesPerBar) << c.numerator << "/" << c.denominator;
        EXPECT_EQ (transport.tempo, c.tempo) << c.bpm;
        EXPECT_EQ (transport.hostPositionValid, c.hostPosition);
        EXPECT_FALSE (transport.playing);
        EXPECT_EQ (transport.ppqPosition, 8.0);
    }

    // A standalone host without a tempo or a position: playing, no host transport.
    juce::AudioPlayHead::PositionInfo bare;
    bare.setIsPlaying (false);
    const auto transport = readHostTransport (bare, 110.0, false, true);
    EXPECT_TRUE (transport.playing);
    EXPECT_FALSE (transport.hostPositionValid);

    // Nor with a position that is not a number: the patch plays as without a host.
    for (const double ppq : {std::nan (""), HUGE_VAL})
    {
        juce::AudioPlayHead::PositionInfo broken;
        broken.setIsPlaying (false);
        broken.setPpqPosition (ppq);
        const auto read = readHostTransport (broken, 110.0, false, true);
        EXPECT_TRUE (read.playing) << ppq;
        EXPECT_FALSE (read.hostPositionValid) << ppq;
        EXPECT_FALSE (read.ppqValid) << ppq;
        EXPECT_EQ (read.tempo, 110.0);
    }
}

TEST (AudioBlockTest, WheelsArePublishedForTheEditor)
{
    BlockRunner runner (Edition::effect);
    auto& preview = runner.processor.getPreviewState();
    struct Case
    {
        int value;
        float expected;
    };
    for (const auto& [value, expected] : {Case{0x2000, 0.0f}, Case{0x3FFF, 8191.0f / 8192.0f}, Case{0, -1.0f}})
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::pitchWheel (3, value), 0);
        runner.run (0.0f, midi);
        EXPECT_EQ (preview.pitchWheel.load(), expected) << value;
    }

    const auto changes = preview.modWheelChanges.load();
    juce::MidiBuffer moves;
    moves.addEvent (juce::MidiMessage::controllerEvent (1, 1, 64), 0);
    moves.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 5);
    runner.run (0.0f, moves);
    EXPECT_EQ (preview.modWheel.load(), 1.0f);
    EXPECT_EQ (preview.modWheelChanges.load(), changes + 1); // one change per block that moved it
    runner.run (0.0f, moves);
    EXPECT_EQ (preview.modWheelChanges.load(), changes + 2);
    juce::MidiBuffer same;
    same.addEvent (juce::MidiMessage::controllerEvent (1, 1, 127), 0);
    runner.run (0.0f, same);
    EXPECT_EQ (preview.modWheelChanges.load(), changes + 2);
}

TEST (AudioBlockTest, MeterLevelsFollowTheOutputAndStayAtOrBelowFour)
{
    BlockRunner runner (Edition::effect);
    auto& preview = runner.processor.getPreviewState();
    preview.outputMeterRequested.store (true);
    for (int block = 0; block < 50; ++block)
        runner.run (100.0f); // the effect passes it unclipped
    EXPECT_TRUE (preview.outputMeterActive.load());
    for (size_t side = 0; side < 2; ++side)
    {
        EXPECT_EQ (preview.outputPeak[side].load(), 4.0f);
        EXPECT_GT (preview.outputRms[side].load(), 3.9f);
        EXPECT_LE (preview.outputRms[side].load(), 4.0f);
    }

    preview.outputMeterRequested.store (false);
    runner.run (0.5f);
    EXPECT_FALSE (preview.outputMeterActive.load());
    EXPECT_EQ (preview.outputPeak[0].load(), 0.0f);
    EXPECT_EQ (preview.outputRms[1].load(), 0.0f);
}

TEST (AudioBlockTest, ChannelsBeyondThirtyTwoAreClearedAndTheBlockDoesNotAllocate)
{
    BlockRunner runner (Edition::effect);
    auto& processor = runner.processor;
    juce::AudioBuffer<float> wide (40, blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (4096);
    fill (wide, 0.5f);
    processor.processBlock (wide, midi); // the first block adopts the graph
    fill (wide, 0.5f);
    midi.clear();
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 20, 3), 0);
    const auto allocations = test::allocationsDuring ([&] { processor.processBlock (wide, midi); });
    EXPECT_EQ (allocations, 0u);
    for (int channel = TessivaneAudioProcessor::maxBlockChannels; channel < 40; ++channel)
        EXPECT_EQ (wide.getMagnitude (channel, 0, blockSize), 0.0f) << channel;
    EXPECT_NEAR (wide.getSample (0, blockSize - 1), 0.5f, 0.01f);
}
} // namespace
} // namespace tessivane::audio_block_test

// The frame around every block: the transport values, the floating-point state, blocks without a
// graph or without samples, gestures and pad taps from the editor, MIDI events that may be read, and
// a block that fails inside.

#include "BlockTestSupport.h"

#include "catalogue/Kinds.h"
#include "engine/DisplayStreams.h"
#include "engine/MidiEventCheck.h"
#include "engine/interface/BlockTransport.h"
#include "modules/drums/Drums.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <xmmintrin.h>
#endif

namespace tessivane::test::block_frame
{
namespace
{
// ---- Tempo and position -------------------------------------------------------------------------

TEST (BlockTransport, AHostTempoOfZeroOrNonsenseRunsAtThePatchTempo)
{
    // Each bad value tests a different check: zero and negative fail a sign test, NaN fails every
    // ordered comparison, and infinity would pass a plain "greater than zero", so a check of the
    // sign alone does not satisfy this loop.
    for (const double hostTempo :
         {0.0, -30.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    {
        HostTransport transport;
        transport.tempo = hostTempo;
        EXPECT_EQ (blockTempoFor (transport, 97.0), 97.0) << "host tempo " << hostTempo;
    }

    HostTransport transport;
    transport.tempo = 140.0;
    TransportMemory memory;
    const auto block = beginBlockTransport (memory, transport, 97.0, 48000.0, 64);
    EXPECT_EQ (block.blockTempo, 140.0);
    // 48 kHz gives 60 x 48000 = 2,880,000 samples per minute, so 140 BPM advances about 0.0000486
    // beats with each sample.
    EXPECT_DOUBLE_EQ (block.beatsPerSample, 140.0 / (60.0 * 48000.0));
}

TEST (BlockTransport, ThePatchTempoReachesTheBlockThroughTheEngine)
{
    auto patch = audioThroughPatch();
    patch.bpm = 87.0f;
    BlockHarness host (patch);
    // A host tempo of zero forces the fallback. 87 is exactly representable as a float, so the
    // patch's value can be compared exactly after it becomes a double.
    host.transport.tempo = 0.0;
    host.render (16);
    EXPECT_EQ (host.engine.lastBlockTransport().blockTempo, 87.0);
}

// One step of a transport script. Since `playing` defaults to true, a running block is written as
// its position alone, and a stopped one as {4.0, false}.
struct Playing
{
    double ppq;
    bool playing = true;
};

// Runs blocks of 64 samples at 120 BPM and 48 kHz and reports the jump flag of each.
std::vector<bool> jumpsOf (std::initializer_list<Playing> blocks)
{
    // One memory serves the whole script, because a jump is judged against what the block before
    // left behind. With a fresh memory for each block, each position would count as the first
    // usable one and be reported as a jump.
    TransportMemory memory;
    std::vector<bool> jumps;
    for (const auto& block : blocks)
    {
        HostTransport transport;
        transport.tempo = 120.0;
        // Both validity flags are raised for each step, so the position and the playing flag are
        // what decide the outcome.
        transport.hostPositionValid = transport.ppqValid = true;
        transport.ppqPosition = block.ppq;
        transport.playing = block.playing;
        jumps.push_back (beginBlockTransport (memory, transport, 120.0, 48000.0, 64).transportJump);
    }
    return jumps;
}

TEST (BlockTransport, JumpsAreDetectedBeyondTwoSamplesOfBeats)
{
    // At 120 BPM and 48 kHz one beat lasts 24,000 samples, so a block of 64 samples spans about
    // 0.00267 beats.
    constexpr double beat = 120.0 / (60.0 * 48000.0); // beats per sample
    constexpr double block = 64 * beat;

    EXPECT_EQ (jumpsOf ({{0.0}, {block}, {2 * block}, {3 * block}}), (std::vector<bool>{true, false, false, false}))
        << "the first usable position is a jump; continuous playing never is";
    // After a block at 0 the next position is expected at `block`. Arriving 3 samples early is
    // beyond the tolerance of two, while 1.5 samples early is within it and passes as rounding in
    // the host's position.
    EXPECT_EQ (jumpsOf ({{0.0}, {block - 3 * beat}}), (std::vector<bool>{true, true})) << "back by 3 samples";
    EXPECT_EQ (jumpsOf ({{0.0}, {block - 1.5 * beat}}), (std::vector<bool>{true, false})) << "back by 1.5";
    // A stopped transport is expected to stay where it is, so 4.0 twice is no jump. Starting to
    // play is one, even though the position is still 4.0.
    EXPECT_EQ (jumpsOf ({{4.0, false}, {4.0, false}, {4.0, true}}), (std::vector<bool>{true, false, true}))
        << "starting playback";
}

TEST (BlockTransport, TheJumpIsSeenOnTheFirstSampleOnlyAndPositionsAdvanceWhilePlaying)
{
    HostTransport transport;
    transport.hostPositionValid = transport.ppqValid = true;
    transport.ppqPosition = 8.0;
    TransportMemory memory;
    const auto block = beginBlockTransport (memory, transport, 120.0, 44100.0, 32);
    // The expected advance uses the block's own beatsPerSample, so this check stays about
    // positionAt() and does not depend on which tempo was chosen.
    EXPECT_DOUBLE_EQ (block.positionAt (10), 8.0 + 10.0 * block.beatsPerSample);
    transport.playing = false;
    EXPECT_EQ (beginBlockTransport (memory, transport, 120.0, 44100.0, 32).positionAt (10), 8.0);

    // The validity flags are still set here, so the value itself has to be found unusable. The
    // memory already holds a good position from the blocks above, and the NaN must not be reported
    // as a move away from it.
    transport.ppqPosition = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE (beginBlockTransport (memory, transport, 120.0, 44100.0, 32).transportJump)
        << "an unusable position detects nothing";
}

TEST (BlockTransport, TheBeatAccumulatorDoesNotDrift)
{
    TransportMemory memory;
    // One sample is 1/22050 beat, which binary cannot hold exactly. The loop adds it 2,646,000
    // times, which is one minute or 120 beats, so small rounding errors that lean the same way
    // would add up. The tolerance of 1e-9 beats is far less than a thousandth of a sample.
    const double beatsPerSample = 120.0 / (60.0 * 44100.0);
    for (int i = 0; i < 44100 * 60; ++i)
        advanceBeatAccumulator (memory, beatsPerSample);
    EXPECT_NEAR (memory.beatAccumulator, 120.0, 1e-9);
}

// ---- Floating point ------------------------------------------------------------------------------

// The thread's floating-point control word (rounding, flush-to-zero, denormals-are-zero).
std::uint64_t floatingPointControl()
{
#if defined(__x86_64__) || defined(__i386__)
    // On x86 this word also holds the sticky exception flags, so the equality checks below ask for
    // the whole word back and not just for the mode bits.
    return _mm_getcsr();
#elif defined(__aarch64__)
    std::uint64_t word = 0;
    // The `volatile` keeps the compiler from merging two reads of the register into one, which
    // would make a comparison of before and after meaningless.
    asm volatile("mrs %0, fpcr" : "=r"(word));
    return word;
#else
    return 0;
#endif
}

// Rounds toward zero while alive: a state the block must hand back unchanged.
struct UnusualRounding
{
#if defined(__x86_64__) || defined(__i386__)
    UnusualRounding()
    {
        // Both rounding bits are set on top of the saved word, so the caller's other settings,
        // such as its denormal mode, stay as they were.
        _mm_setcsr (saved | 0x6000u);
    }
    ~UnusualRounding()
    {
        _mm_setcsr (saved);
    }
    // Member initialisers run before the constructor's body, so this holds the caller's word from
    // before the change, and the destructor can put it back.
    const unsigned saved = _mm_getcsr();
#endif
};

TEST (BlockFloatingPoint, DenormalsAreFlushedInsideAndTheCallersStateComesBack)
{
    auto patch = audioThroughPatch();
    BlockHarness host (patch);
    host.setMainInput (1.0e-39f, 1.0e-39f);
    // 1.0e-39 lies below the smallest normal float, about 1.18e-38. `volatile` makes the
    // multiplication happen at run time in this thread's mode and not in the compiler.
    volatile float denormal = 1.0e-39f;
    ASSERT_NE (denormal * 1.0f, 0.0f) << "this thread keeps denormals";

    // The harness is built before the rounding changes, so preparation runs in the normal mode.
    // `before` is read after the change, so a block that merely restored the default mode would be
    // noticed.
    const UnusualRounding rounding;
    const auto before = floatingPointControl();
    host.render (16);
    EXPECT_EQ (floatingPointControl(), before);
    EXPECT_EQ (host.left (15), 0.0f) << "the input's denormal was flushed inside the block";

    // The exception must be caught inside the engine, since nothing here catches it, and the
    // caller's state has to come back on that path too.
    host.engine.injectBlockFaultForTesting ([] { throw std::runtime_error ("fault"); });
    host.render (16);
    EXPECT_EQ (floatingPointControl(), before) << "also when the block fails";
}

// ---- Blocks that render nothing -------------------------------------------------------------------

// A stand-in voice kind that notes the runs each voice renders.
std::vector<std::pair<int, int>> voiceRuns; // (voice, run length)

void noteVoiceRun (BlockContext&, ModuleNode& node, int start, int count) noexcept
{
    // This runs inside a noexcept function, so a vector that had to grow and failed would end the
    // program. The test reserves 16 entries first, and its longest block adds four.
    voiceRuns.emplace_back (node.voiceIndex, count);
    for (int position = start; position < start + count; ++position)
        node.output (0)[position] = node.companion (0)[position] = 0.0f;
}

const ProcessorTable& voiceRunTable()
{
    static const auto table = []
    {
        ProcessorTable::Rows rows = moduleProcessors().allRows();
        rows[kinds::vca] = {};
        rows[kinds::vca].process = &noteVoiceRun;
        return std::make_unique<ProcessorTable> (rows);
    }();
    return *table;
}

// Voice nodes render a sample alone only where one of them has yet to take its voice's new note (its
// readers hear it as idle until then); the blocks after it render each voice in whole runs.
TEST (BlockFrame, VoiceNodesRenderASampleAloneOnlyWhileTheyTakeANewNote)
{
    Patch patch;
    patch.voices = 2;
    addModule (patch, 5, kinds::vca).voiceMode = VoiceMode::polyphonic;
    BlockHarness harness (patch, 48000.0, Edition::effect, 2, 4096, voiceRunTable());
    const auto runsOfBlock = [&harness] (std::initializer_list<std::array<int, 3>> events)
    {
        voiceRuns.clear();
        // The reserve keeps capacity ready before the block starts. The lambda returns a copy of
        // the list, so the clear at the start of the next call does not touch a result already
        // handed out.
        voiceRuns.reserve (16); // nothing is allocated while the block renders
        harness.play (events, 64);
        return voiceRuns;
    };
    using Runs = std::vector<std::pair<int, int>>;
    // Two notes at sample 0 go to the two voices. Both nodes render sample 0 alone, in voice
    // order, and then share the other 63 samples as one run each: 1 + 63 = 64.
    EXPECT_EQ (runsOfBlock ({{0x90, 60, 100}, {0x90, 64, 100}}), (Runs{{0, 1}, {1, 1}, {0, 63}, {1, 63}}));
    EXPECT_EQ (runsOfBlock ({}), (Runs{{0, 64}, {1, 64}}));
    EXPECT_EQ (runsOfBlock ({}), (Runs{{0, 64}, {1, 64}}));
}

TEST (BlockFrame, WithoutAGraphEveryOutputChannelIsSilent)
{
    // The engine is not prepared, so it has no graph. Main and extra buffers are filled with 0.7
    // first, so silence must be written and cannot simply be found there.
    GraphEngine engine{moduleProcessors()};
    juce::AudioBuffer<float> output (2, 32);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (output.getWritePointer (c), 0.7f, 32);
    std::vector<float> extra (32, 0.7f);
    ExtraOutputChannels extraOutputs{};
    extraOutputs[5] = extra.data();
    SnapshotRecallExchange recall;
    engine.process (output, juce::MidiBuffer(), -1, nullptr, HostTransport{}, BlockInputs{}, extraOutputs, nullptr,
                    false, recall);
    EXPECT_TRUE (output.hasBeenCleared());
    EXPECT_EQ (output.getMagnitude (0, 32), 0.0f);
    // The extra channel is a bare pointer without a cleared flag, so its samples are read. One
    // sample left unwritten would make the maximum 0.7.
    EXPECT_EQ (*std::max_element (extra.begin(), extra.end()), 0.0f);
}

TEST (BlockFrame, ABlockOfNoSamplesLeavesMailboxesAndPadTapsForTheNextBlock)
{
    auto patch = audioThroughPatch();
    addModule (patch, 5, kinds::kick); // Kick
    BlockHarness host (patch);
    host.render (8);

    // The patch has no module 7. The gesture is looked for in the block's own record, so its id,
    // token and value can be checked without any module reacting to it.
    host.engine.postModuleValue (7, 0.25f, 77);
    host.engine.postPadTap (5, false, 5);
    host.render (0);
    EXPECT_FALSE (host.engine.lastBlockGestures().moduleValue.present);
    // The tap must wait in the engine's mailbox and not in the drum: a block without samples may
    // neither hand it over nor strike the drum.
    EXPECT_EQ (host.playingNode (5)->runtime->kindStateAs<DrumState>()->pendingPadTap, DrumVoice::noTap);
    EXPECT_EQ (host.playingNode (5)->runtime->display.level, 0.0f) << "the drum is not struck yet";

    host.render (8);
    const auto& value = host.engine.lastBlockGestures().moduleValue;
    ASSERT_TRUE (value.present);
    EXPECT_EQ (value.moduleId, 7);
    EXPECT_EQ (value.token, 77u);
    // The payload carries the bits of the float, so the cast gives back exactly 0.25.
    EXPECT_EQ (std::bit_cast<float> (value.payload), 0.25f);
    // The drum took the tap as a hit and sounds.
    EXPECT_EQ (host.playingNode (5)->runtime->kindStateAs<DrumState>()->pendingPadTap, DrumVoice::noTap);
    EXPECT_GT (host.playingNode (5)->runtime->display.level, 0.0f);

    host.render (8);
    EXPECT_FALSE (host.engine.lastBlockGestures().moduleValue.present) << "taken once";
}

// Blocks look into the mailboxes and wheels only after something was posted: a post made while blocks
// found nothing, or while a block rendered no samples, is still taken by the next block that renders, once.
TEST (BlockFrame, WhatIsPostedAfterQuietBlocksActsInTheNextBlockOnce)
{
    BlockHarness host (audioThroughPatch());
    const auto& bend = host.engine.midiInputState().channelControllers().bend;
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        host.render (8);
        host.render (8);
        EXPECT_FALSE (host.engine.lastBlockGestures().moduleSwitch.present);

        // The wheel goes to 0, 16383 and 0 in the three rounds, so it differs from the round
        // before each time and an old value cannot pass for the new one.
        const int wheel = round == 1 ? 16383 : 0;
        host.engine.postModuleSwitch (9, true, 99);
        host.engine.setPitchWheel (wheel);
        if (round == 2)
            host.render (0); // takes nothing: the block after it does
        host.render (8);
        const auto& gesture = host.engine.lastBlockGestures().moduleSwitch;
        ASSERT_TRUE (gesture.present);
        EXPECT_EQ (gesture.moduleId, 9);
        EXPECT_EQ (gesture.token, 99u);
        // The 14-bit wheel is centred on 8192: 0 gives (0 - 8192) / 8192 = -1, and 16383 gives
        // 8191 / 8192, just short of 1.
        EXPECT_FLOAT_EQ (bend[0], wheel == 0 ? -1.0f : 8191.0f / 8192.0f);

        host.render (8);
        EXPECT_FALSE (host.engine.lastBlockGestures().moduleSwitch.present) << "taken once";
    }
}

TEST (BlockFrame, PadTapsReachOnlyTheDrumTheyNameWithItsToken)
{
    auto patch = audioThroughPatch();
    addModule (patch, 5, kinds::glintra); // Glintra
    addModule (patch, 6, kinds::snare);   // Snare
    BlockHarness host (patch);
    host.render (8);

    // The `true` asks for the open hit. This tap carries the token the Glintra accepts, while the
    // next one names the right module with the wrong token, so a matching id alone must not strike
    // a drum.
    host.engine.postPadTap (5, true, 5);
    host.engine.postPadTap (6, false, 99); // stale token
    host.render (8);
    // The drums take their taps as they play: the Glintra sounds its open hit, the Snare stays silent.
    EXPECT_GT (host.playingNode (5)->runtime->display.level, 0.0f);
    EXPECT_EQ (host.playingNode (5)->runtime->display.state, 1) << "the open hit";
    EXPECT_EQ (host.playingNode (6)->runtime->display.level, 0.0f);
}

// ---- MIDI events ----------------------------------------------------------------------------------

struct MidiCase
{
    // The name also becomes the suffix of the generated test, so it must be unique and hold only
    // characters GoogleTest accepts there.
    const char* name;
    std::vector<std::uint8_t> bytes;
    bool readable;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// MidiCase. Otherwise a failure would print the raw bytes of the struct.
void PrintTo (const MidiCase& c, std::ostream* os)
{
    *os << c.name;
}

class MidiEventShape : public ::testing::TestWithParam<MidiCase>
{
};

TEST_P (MidiEventShape, IsReadOnlyWhenItsLengthMatchesItsStatusAndItsDataIsSevenBit)
{
    const auto& bytes = GetParam().bytes;
    // For the empty case data() may be null and the size is 0, so the length has to be tested
    // before the status byte is read.
    EXPECT_EQ (isInterpretableMidiEvent (bytes.data(), (int)bytes.size()), GetParam().readable);
}

// Program change and channel pressure take one data byte, the other readable messages two, so
// {0xc0, 5, 0} is refused for its extra byte although each byte is valid alone. Clock and sysex
// are real MIDI but not channel messages, and count as unreadable here.
INSTANTIATE_TEST_SUITE_P (
    Events, MidiEventShape,
    ::testing::Values (MidiCase{"noteOn", {0x90, 60, 100}, true}, MidiCase{"noteOffChannel16", {0x8f, 60, 0}, true},
                       MidiCase{"controller", {0xb0, 1, 127}, true}, MidiCase{"pitchBend", {0xe3, 0, 64}, true},
                       MidiCase{"programChange", {0xc0, 5}, true}, MidiCase{"channelPressure", {0xd2, 90}, true},
                       MidiCase{"truncatedNoteOn", {0x90, 60}, false},
                       MidiCase{"paddedProgramChange", {0xc0, 5, 0}, false}, MidiCase{"statusOnly", {0x90}, false},
                       MidiCase{"dataByteAbove127", {0x90, 0x80, 100}, false},
                       MidiCase{"velocityAbove127", {0xb0, 7, 0xff}, false},
                       MidiCase{"runningStatus", {60, 100}, false}, MidiCase{"clock", {0xf8}, false},
                       MidiCase{"sysex", {0xf0, 0x7e, 0xf7}, false}, MidiCase{"empty", {}, false}),
    [] (const auto& info) { return std::string (info.param.name); });

TEST (BlockFrame, MalformedAndLateMidiEventsDoNotDisturbTheBlock)
{
    BlockHarness host (audioThroughPatch());
    host.setMainInput (0.5f, 0.5f);
    const std::uint8_t truncated[] = {0x90, 60};
    host.midi.addEvent (truncated, 2, 0);
    host.midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.5f), -5);
    // The block has samples 0 to 15, so -5 and 4000 lie outside it on either side. Taken as they
    // are, such positions would split the block at places it does not have.
    host.midi.addEvent (juce::MidiMessage::noteOn (1, 62, 0.5f), 4000);
    host.render (16);
    EXPECT_FLOAT_EQ (host.left (15), 0.5f);
}

// ---- A block that fails -----------------------------------------------------------------------------

TEST (BlockFailure, IsSilentSilencesItsGraphAndIsReported)
{
    auto patch = audioThroughPatch();
    BlockHarness host (patch);
    host.setMainInput (0.5f, 0.5f);
    host.render (32);
    // This proves that the graph plays before the fault, so the silence below can be put down to
    // the failure.
    ASSERT_FLOAT_EQ (host.left (31), 0.5f);

    host.engine.injectBlockFaultForTesting ([] { throw std::runtime_error ("a module failed"); });
    host.render (32);
    EXPECT_EQ (host.output.getMagnitude (0, 32), 0.0f);
    EXPECT_EQ (host.engine.takeBlockFailures(), 1u);

    // Removing the fault does not bring the graph back: it stays silent until a rebuild replaces
    // it. The silent block is no new failure, and since the count was taken above, it now reads 0.
    host.engine.injectBlockFaultForTesting (nullptr);
    host.render (32);
    EXPECT_EQ (host.output.getMagnitude (0, 32), 0.0f) << "the failing graph stays silent";
    EXPECT_EQ (host.engine.takeBlockFailures(), 0u);

    moduleWithId (patch, 2).parameters[0] = -1.0f;
    host.rebuild (patch);
    host.render (256);
    // -1 dB is a factor of 10^(-1/20) = 0.8912509, so 0.5 becomes about 0.4456. The last of 256
    // samples is read, when the new graph has reached its level.
    EXPECT_NEAR (host.left (255), 0.5f * 0.8912509f, 1e-6f) << "a new graph plays again";
}
// A failed block never reaches its publication: the streams it claimed must still close, or the editor
// could not read them until some later block published them.
TEST (BlockFailure, ClosesTheDisplayStreamsItsBlockClaimed)
{
    Patch patch;
    addModule (patch, 1, kinds::audioInput);
    addModule (patch, 2, kinds::multimodeFilter); // draws the single stream of its slot, 1
    connect (patch, 1, 0, 2, 0);
    BlockHarness host (patch);
    auto preview = std::make_unique<PreviewState>();
    preview->displayWanted.store (1);
    host.preview = preview.get();
    host.setMainInput (0.5f, 0.5f);
    host.render (32);

    auto& stream = preview->streams[1];
    DisplayStreamCopy copy;
    // The first good block must have closed its claim, or this read would fail. It sets the
    // baseline of owner and count for the failed block.
    ASSERT_TRUE (readDisplayStream (stream, copy));
    ASSERT_EQ (copy.ownerId, 2);
    const int shown = copy.count;

    host.engine.injectBlockFaultForTesting ([] { throw std::runtime_error ("a module failed"); });
    host.render (32);
    EXPECT_TRUE (readDisplayStream (stream, copy)) << "the failed block left its claim open";
    EXPECT_EQ (copy.count, shown) << "what the failed block wrote is never published";

    host.engine.injectBlockFaultForTesting (nullptr);
    // The failed graph stays silent for good, so a new one is needed before the filter can draw
    // again. Its node then claims the same stream, shown by owner 2.
    host.rebuild (patch);
    host.render (32);
    ASSERT_TRUE (readDisplayStream (stream, copy));
    EXPECT_EQ (copy.ownerId, 2);
}
} // namespace
} // namespace tessivane::test::block_frame

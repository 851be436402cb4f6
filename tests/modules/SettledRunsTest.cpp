// A node whose kind says its run is settled silence is not rendered: the filter's answer, and the patch
// that plays to the bit as when every run renders.

#include "PatchPlayer.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "modules/filters/MultimodeFilterChannel.h"
#include "modules/filters/MultimodeFilterSettled.h"

#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

namespace tessivane::settled_runs_test
{
namespace
{
constexpr double rate = 48000.0;

// Renders `count` samples of `in` (one value throughout) through the channel.
std::vector<float> renderChannel (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings, float in,
                                  int count)
{
    std::vector<float> input ((size_t)count, in), out ((size_t)count, 1.0f);
    const float octaves = multimodeCutoffOctaves (channel, settings.cutoff);
    for (int start = 0; start < count; start += maxRunLength)
    {
        const int length = std::min (maxRunLength, count - start);
        std::vector<float> targets ((size_t)length, octaves);
        processMultimodeFilterOctaves (channel, settings, targets.data(), nullptr, input.data() + start,
                                       out.data() + start, length);
    }
    return out;
}

// Everything of the channel a run can move.
bool sameChannel (const MultimodeFilterChannel& a, const MultimodeFilterChannel& b)
{
    const auto sameRamp = [] (const LinearRamp& x, const LinearRamp& y)
    { return std::memcmp (&x, &y, sizeof (LinearRamp)) == 0; };
    const auto sameState = [] (const SvfState& x, const SvfState& y) { return x.s1 == y.s1 && x.s2 == y.s2; };
    const auto sameDesign = [] (const MultimodeFilterChannel::Designed& x, const MultimodeFilterChannel::Designed& y)
    { return std::memcmp (&x, &y, sizeof x) == 0; };
    bool same = a.countdown == b.countdown && a.response == b.response && a.cutoffHz == b.cutoffHz &&
                std::bit_cast<std::uint32_t> (a.cutoffLog2ForHz) == std::bit_cast<std::uint32_t> (b.cutoffLog2ForHz) &&
                sameRamp (a.log2Cutoff, b.log2Cutoff) && sameRamp (a.resonance, b.resonance) &&
                sameRamp (a.wet, b.wet) && sameDesign (a.singleDesign, b.singleDesign) &&
                sameDesign (a.doubleDesign, b.doubleDesign) && sameState (a.singleState, b.singleState) &&
                sameState (a.first24State, b.first24State) &&
                std::memcmp (&a.single, &b.single, sizeof a.single) == 0 &&
                std::memcmp (&a.first24, &b.first24, sizeof a.first24) == 0 &&
                std::memcmp (&a.second24, &b.second24, sizeof a.second24) == 0;
    for (size_t i = 0; i < a.weights.size(); ++i)
        same = same && sameRamp (a.weights[i], b.weights[i]);
    for (size_t i = 0; i < a.second24States.size(); ++i)
        same = same && sameState (a.second24States[i], b.second24States[i]);
    return same;
}

struct SettleCase
{
    const char* name;
    float burst;     // the input's level over the first 64 samples
    int quiet;       // samples of silence after it
    float resonance; // then a resonance setting ...
    std::int32_t response;
    float cutoff; // ... and a cutoff the next run aims at
    int before;   // samples rendered at the new settings before the answer is asked
    bool settled;
    bool moves = !settled; // whether the next run renders anything but silence that moves the countdown
};

TEST (MultimodeFilterSettled, SaysSettledExactlyWhenTheNextRunIsSilenceThatMovesOnlyTheCountdown)
{
    juce::ScopedNoDenormals flushed; // as every block runs
    const SettleCase cases[] = {
        {"silence from the start", 0.0f, 64, 0.28f, 0, 2400.0f, 0, true},
        {"the 24 dB band-pass at rest", 0.0f, 64, 0.28f, 5, 2400.0f, 2000, true},
        {"a tail still ringing", 1.0f, 200, 0.28f, 0, 2400.0f, 0, false},
        // Flushed to zero where they go below the smallest float, the states still move for a long time.
        {"a tail faded to the smallest floats", 1.0f, 48000, 0.28f, 0, 2400.0f, 5, false},
        {"a cutoff the glide has yet to aim at", 0.0f, 64, 0.28f, 0, 600.0f, 0, false},
        {"a cutoff glide under way", 0.0f, 64, 0.28f, 0, 600.0f, 100, false},
        {"a cutoff glide under way, its stages just designed", 0.0f, 64, 0.28f, 0, 600.0f, 97, false},
        {"a cutoff glide arrived", 0.0f, 64, 0.28f, 0, 600.0f, 1000, true},
        {"a resonance glide under way", 0.0f, 64, 0.6f, 0, 2400.0f, 100, false},
        {"a resonance glide under way, its stages just designed", 0.0f, 64, 0.6f, 0, 2400.0f, 97, false},
        {"a response crossfade under way", 0.0f, 64, 0.28f, 3, 2400.0f, 100, false},
        {"a resonance that oscillates by itself", 0.0f, 64, 1.0f, 1, 2400.0f, 2000, false},
        {"a formant response (not told)", 0.0f, 64, 0.28f, 8, 2400.0f, 2000, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        MultimodeFilterChannel channel (rate);
        MultimodeFilterSettings settings;
        renderChannel (channel, settings, c.burst, 64);
        renderChannel (channel, settings, 0.0f, c.quiet);
        settings.resonance = c.resonance;
        settings.response = c.response;
        settings.cutoff = c.cutoff;
        renderChannel (channel, settings, 0.0f, c.before);

        const bool settled =
            multimodeChannelSettled (channel, settings, multimodeCutoffOctaves (channel, c.cutoff), c.resonance);
        EXPECT_EQ (settled, c.settled);

        // The answer is right: a run of 61 samples (a countdown that does not wrap evenly) renders +0 and
        // moves nothing but the countdown where the channel says it has settled, and moves where it must.
        auto rested = channel;
        passSettledSamples (rested, 61);
        const auto out = renderChannel (channel, settings, 0.0f, 61);
        const bool silent =
            std::all_of (out.begin(), out.end(), [] (float y) { return std::bit_cast<std::uint32_t> (y) == 0; });
        const bool restsAsTold = silent && sameChannel (channel, rested);
        if (settled)
            EXPECT_TRUE (restsAsTold);
        EXPECT_EQ (restsAsTold, !c.moves);
    }
}

// The program's table, but every run renders.
const ProcessorTable& everyRunRenders()
{
    static const ProcessorTable table = []
    {
        auto rows = test::tableWithProbe().allRows();
        for (auto& row : rows)
            row.settledRun = nullptr;
        return ProcessorTable (rows);
    }();
    return table;
}

int settledRuns = 0;

// Settled runs by kind.
std::array<int, kinds::count> settledByKind{};

template <Kind kind>
bool countedSettledRun (BlockContext& context, ModuleNode& node, int count, SettledValues& held) noexcept
{
    const bool settled = moduleProcessors()[kind].settledRun (context, node, count, held);
    settledByKind[kind] += settled ? 1 : 0;
    if (kind == kinds::multimodeFilter)
        settledRuns += settled ? 1 : 0;
    return settled;
}

// The program's table, counting the settled runs of the kinds that settle.
const ProcessorTable& countingSettledRuns()
{
    static const ProcessorTable table = []
    {
        auto rows = test::tableWithProbe().allRows();
        rows[(size_t)kinds::multimodeFilter].settledRun = &countedSettledRun<kinds::multimodeFilter>;
        rows[(size_t)kinds::midiIn].settledRun = &countedSettledRun<kinds::midiIn>;
        rows[(size_t)kinds::adsrEnvelope].settledRun = &countedSettledRun<kinds::adsrEnvelope>;
        rows[(size_t)kinds::vca].settledRun = &countedSettledRun<kinds::vca>;
        rows[(size_t)kinds::audioOutput].settledRun = &countedSettledRun<kinds::audioOutput>;
        return ProcessorTable (rows);
    }();
    return table;
}

// What differs between two players of the same patch after a block: the program's outputs, every node's
// lanes, every module's record and every display stream, to the bit.
bool playersDiffer (test::PatchPlayer& a, test::PatchPlayer& b)
{
    const int samples = a.output.getNumSamples();
    bool differs = false;
    for (int channel = 0; channel < 2; ++channel)
        differs |= std::memcmp (a.output.getReadPointer (channel), b.output.getReadPointer (channel),
                                sizeof (float) * (size_t)samples) != 0;
    const auto& nodesA = a.engine.latestGraph()->nodes;
    const auto& nodesB = b.engine.latestGraph()->nodes;
    if (nodesA.size() != nodesB.size())
        return true;
    for (size_t n = 0; n < nodesA.size(); ++n)
        for (int port = 0; port < nodesA[n].outputCount; ++port)
        {
            differs |=
                std::memcmp (nodesA[n].output (port), nodesB[n].output (port), sizeof (float) * maxRunLength) != 0;
            differs |= std::memcmp (nodesA[n].companion (port), nodesB[n].companion (port),
                                    sizeof (float) * maxRunLength) != 0;
            differs |= nodesA[n].stereoOutputs != nodesB[n].stereoOutputs;
        }
    if (a.preview == nullptr || b.preview == nullptr)
        return differs || (a.preview == nullptr) != (b.preview == nullptr);
    const auto sameStream = [] (const DisplayStream& x, const DisplayStream& y)
    {
        return std::memcmp (x.ring.data(), y.ring.data(), sizeof (x.ring)) == 0 && x.writePosition == y.writePosition &&
               x.count == y.count && x.publishedWrite == y.publishedWrite && x.publishedCount == y.publishedCount &&
               x.sequence.load() == y.sequence.load();
    };
    for (size_t slot = 0; slot < a.preview->records.size(); ++slot)
    {
        differs |=
            std::memcmp (&a.preview->records[slot], &b.preview->records[slot], sizeof (ModulePreviewRecord)) != 0;
        differs |= !sameStream (a.preview->streams[slot], b.preview->streams[slot]);
        for (size_t k = 0; k < a.preview->groupStreams[slot].size(); ++k)
            differs |= !sameStream (a.preview->groupStreams[slot][k], b.preview->groupStreams[slot][k]);
    }
    differs |= a.preview->sequence.load() != b.preview->sequence.load();
    return differs;
}

// A note through an oscillator and a VCA into the filter, the mod wheel on its FREQ, the filter to the
// output; the editor shows every module and the filter's response stream.
void buildPatch (test::PatchPlayer& player)
{
    namespace filter = positions::multimode_filter;
    player.add (1, kinds::midiIn);
    player.add (2, kinds::oscillator);
    player.add (3, kinds::adsrEnvelope);
    player.add (4, kinds::vca);
    player.add (5, kinds::multimodeFilter);
    player.add (6, kinds::audioOutput);
    player.set (5, "resonance", 0.7f);
    player.connect (1, positions::midi_in::output::gate, 3, 0);
    player.connect (2, 0, 4, 0);
    player.connect (3, 0, 4, 1);
    player.connect (4, 0, 5, filter::input::left);
    player.connect (1, positions::midi_in::output::modulation, 5, filter::input::frequency);
    player.connect (5, 0, 6, 0);
    player.connect (5, 1, 6, 1);
    player.start();
    player.showDisplays();
    auto& directory = player.preview->directory;
    for (size_t i = 0; i < player.patch.modules.size(); ++i)
        directory[directory.size() - player.patch.modules.size() + i] = {(std::int32_t)i + 1, ~0, ~std::uint64_t{0}};
}

TEST (SettledRuns, APatchPlaysToTheBitAsWhenEveryRunRenders)
{
    // A second of silence (the filter settled from its start), the mod wheel moving the cutoff while
    // nothing sounds and a note during its glide, then, long after the glide arrived, a note whose designs
    // fall where the countdown of the settled runs left them, and its tail.
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 100), 48000);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.8f), 48240);
    midi.addEvent (juce::MidiMessage::noteOff (1, 64), 50000);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 30), 51000);
    midi.addEvent (juce::MidiMessage::noteOn (1, 67, 0.8f), 120013);
    midi.addEvent (juce::MidiMessage::noteOff (1, 67), 130000);
    constexpr int blockSize = 256, samples = 144000;

    test::PatchPlayer rendered (rate, blockSize, Edition::standalone, everyRunRenders());
    test::PatchPlayer resting (rate, blockSize, Edition::standalone, countingSettledRuns());
    buildPatch (rendered);
    buildPatch (resting);
    settledRuns = 0;
    int differingBlocks = 0, soundingBlocks = 0;
    for (int start = 0; start < samples; start += blockSize)
    {
        juce::MidiBuffer block;
        block.addEvents (midi, start, blockSize, -start);
        rendered.renderBlock (block);
        resting.renderBlock (block);
        bool sounds = false;
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto* a = rendered.output.getReadPointer (channel);
            sounds |= std::any_of (a, a + blockSize, [] (float x) { return x != 0.0f; });
        }
        differingBlocks += playersDiffer (rendered, resting) ? 1 : 0;
        soundingBlocks += sounds ? 1 : 0;
    }
    EXPECT_EQ (differingBlocks, 0);
    EXPECT_GT (soundingBlocks, 30);
    // Every run of the first second but the one that starts the filter was settled. (After a note the
    // filter's states linger at the smallest floats for longer than the rest of the recording.)
    EXPECT_EQ (settledRuns, 48000 / maxRunLength - 1);
}
// The standalone's still patch and what holds still in it: MIDI In into the ADSR's gate, a filter with no
// input into a VCA the ADSR opens, and a second VCA that the ADSR opens over MIDI In's velocity (a value
// that holds, not silence), each VCA into an Audio Output.
void buildStillPatch (test::PatchPlayer& player)
{
    namespace midi = positions::midi_in::output;
    namespace vca = positions::vca::input;
    player.add (1, kinds::midiIn);
    player.add (3, kinds::multimodeFilter);
    player.add (4, kinds::vca);
    player.add (6, kinds::adsrEnvelope);
    player.add (8, kinds::audioOutput);
    player.add (9, kinds::vca);
    player.add (10, kinds::audioOutput);
    player.connect (1, midi::gate, 6, positions::adsr::input::gate);
    player.connect (3, 0, 4, vca::left);
    player.connect (6, 0, 4, vca::cv);
    player.connect (4, 0, 8, 0);
    player.connect (4, 0, 8, 1);
    player.connect (1, midi::velocity, 9, vca::left);
    player.connect (6, 0, 9, vca::cv);
    player.connect (9, 0, 10, 0);
    player.set (6, "release", 0.05f);
    player.start();
}

TEST (SettledRuns, TheStillPatchRestsWhereNothingMovesAndPlaysToTheBitAsWhenEveryRunRenders)
{
    // Blocks of 100 (runs of 64 and 36): a still start; a note held into its sustain, bent while it holds,
    // the mod wheel moved; its release; the VCA's gain changed in a new graph; the editor closed and opened
    // again; a second note and its release.
    constexpr int blockSize = 100, samples = 96000;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.7f), 9000);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, 12000), 20050);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 90), 26000);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), 30000);
    midi.addEvent (juce::MidiMessage::noteOn (1, 64, 0.4f), 70000);
    midi.addEvent (juce::MidiMessage::noteOff (1, 64), 80000);

    test::PatchPlayer rendered (rate, blockSize, Edition::standalone, everyRunRenders());
    test::PatchPlayer resting (rate, blockSize, Edition::standalone, countingSettledRuns());
    buildStillPatch (rendered);
    buildStillPatch (resting);
    settledByKind = {};
    int differingBlocks = 0;
    for (int start = 0; start < samples; start += blockSize)
    {
        for (auto* player : {&rendered, &resting})
        {
            if (start == 10000)
                player->showDisplays();
            if (start == 40000)
            {
                player->set (4, "gain", 0.5f);
                player->set (9, "gain", 1.5f);
                player->rebuild();
            }
            if (start == 50000)
                player->preview = nullptr;
            if (start == 60000)
                player->showDisplays();
        }
        juce::MidiBuffer block;
        block.addEvents (midi, start, blockSize, -start);
        rendered.renderBlock (block);
        resting.renderBlock (block);
        differingBlocks += playersDiffer (rendered, resting) ? 1 : 0;
    }
    EXPECT_EQ (differingBlocks, 0);

    // Most runs rest: every kind of the patch rests in most of the time the patch holds still.
    const int runs = samples / blockSize * 2;
    for (const Kind kind : {kinds::midiIn, kinds::adsrEnvelope, kinds::vca, kinds::audioOutput, kinds::multimodeFilter})
    {
        const int modules = kind == kinds::vca || kind == kinds::audioOutput ? 2 : 1;
        SCOPED_TRACE (findKindRecord (kind)->name.toStdString());
        EXPECT_GT (settledByKind[kind], runs * modules / 2);
        EXPECT_LT (settledByKind[kind], runs * modules);
    }
}
} // namespace
} // namespace tessivane::settled_runs_test

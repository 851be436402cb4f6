// A node whose kind says its run is settled silence is not rendered: the filter's answer, and the patch
// that plays to the bit as when every run renders.

#include "PatchPlayer.h"

#include "catalogue/KindPositions.h"
#include "modules/filters/MultimodeFilterChannel.h"
#include "modules/filters/MultimodeFilterSettled.h"

#include <gtest/gtest.h>

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace tessivane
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
                sameRamp (a.log2Cutoff, b.log2Cutoff) && sameRamp (a.resonance, b.resonance) && sameRamp (a.wet, b.wet) &&
                sameDesign (a.singleDesign, b.singleDesign) && sameDesign (a.doubleDesign, b.doubleDesign) &&
                sameState (a.singleState, b.singleState) && sameState (a.first24State, b.first24State) &&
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
    float burst;         // the input's level over the first 64 samples
    int quiet;           // samples of silence after it
    float resonance;     // then a resonance setting ...
    std::int32_t response;
    float cutoff;        // ... and a cutoff the next run aims at
    int before;          // samples rendered at the new settings before the answer is asked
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
        const bool silent = std::all_of (out.begin(), out.end(), [] (float y) { return std::bit_cast<std::uint32_t> (y) == 0; });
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

bool countedSettledRun (BlockContext& context, ModuleNode& node, int count) noexcept
{
    const bool settled = moduleProcessors()[kinds::multimodeFilter].settledRun (context, node, count);
    settledRuns += settled ? 1 : 0;
    return settled;
}

// The program's table, counting the filter's settled runs.
const ProcessorTable& countingSettledRuns()
{
    static const ProcessorTable table = []
    {
        auto rows = test::tableWithProbe().allRows();
        rows[(size_t)kinds::multimodeFilter].settledRun = &countedSettledRun;
        return ProcessorTable (rows);
    }();
    return table;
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
        const int slot = resting.slotOf (5);
        bool sounds = false, differs = false;
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto* a = rendered.output.getReadPointer (channel);
            const auto* b = resting.output.getReadPointer (channel);
            differs |= std::memcmp (a, b, sizeof (float) * blockSize) != 0;
            sounds |= std::any_of (a, a + blockSize, [] (float x) { return x != 0.0f; });
        }
        differs |= std::memcmp (&rendered.preview->records[(size_t)slot], &resting.preview->records[(size_t)slot],
                                sizeof (ModulePreviewRecord)) != 0;
        differs |= std::memcmp (rendered.preview->streams[(size_t)slot].ring.data(),
                                resting.preview->streams[(size_t)slot].ring.data(), sizeof (float) * displayStreamLength) != 0;
        differingBlocks += differs ? 1 : 0;
        soundingBlocks += sounds ? 1 : 0;
    }
    EXPECT_EQ (differingBlocks, 0);
    EXPECT_GT (soundingBlocks, 30);
    // Every run of the first second but the one that starts the filter was settled. (After a note the
    // filter's states linger at the smallest floats for longer than the rest of the recording.)
    EXPECT_EQ (settledRuns, 48000 / maxRunLength - 1);
}
} // namespace
} // namespace tessivane

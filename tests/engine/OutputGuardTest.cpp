// What a node writes that is not finite stops where the node writes it: the pass makes the outputs that
// someone reads finite after every call of a processor, so whatever a misbehaving source writes, every
// reader downstream reads numbers (a value that was not finite as 0), through cables of every sort.

#include "BlockTestSupport.h"

#include "catalogue/KindPositions.h"
#include "engine/interface/BlockContext.h"
#include "modules/NodeAccess.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tessivane::test::output_guard
{
namespace
{
constexpr float hostile[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 0.5f,
                             -std::numeric_limits<float>::infinity(), -0.25f};
constexpr int hostileCount = (int)std::size (hostile);

int sourceSample = 0;

// Writes the hostile values into both lanes of both outputs, the first one a stereo pair on every
// other sample.
void writeHostile (BlockContext&, ModuleNode& node, int start, int count) noexcept
{
    for (int position = start; position < start + count; ++position, ++sourceSample)
    {
        const float value = hostile[sourceSample % hostileCount];
        writeSample (node, 0, position, value, value, sourceSample % 2 == 1);
        node.output (1)[position] = node.companion (1)[position] = value;
    }
}

// What the reader read, sample after sample: every reader on each of its three inputs.
std::vector<float> readValues;

void readEverything (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    namespace input = positions::vca::input;
    const int voice = context.voiceFor (node);
    for (int port = 0; port < 3; ++port)
    {
        const RunInput run (context.nodes, node.input (port), voice, 0.0f, context.at (start));
        float values[maxRunLength];
        run.values (start, count, values);
        for (int position = start; position < start + count; ++position)
        {
            const auto at = context.at (position);
            const auto whole = readControlInput (context.nodes, node, port, voice, 0.0f, at);
            const auto sample = run.sample (position);
            for (const float value :
                 {values[position - start], run (position), sample.value, sample.second, whole.value, whole.second,
                  readInput (context.nodes, voice, node.input (port), 0.0f, at),
                  readGateInput (context.nodes, voice, node.input (port), at).value,
                  readPitchInput (context.nodes, node, port, voice, at),
                  readNoteInput (context.nodes, voice, node.input (port), at)})
                readValues.push_back (value);
        }
    }
    for (int position = start; position < start + count; ++position)
        writeMono (node, 0, position,
                   readInput (context.nodes, voice, node.input (input::left), 0.0f, context.at (position)));
}

const ProcessorTable& guardTable()
{
    static const ProcessorTable table = []
    {
        auto rows = moduleProcessors().allRows();
        rows[(size_t)kinds::stereoMixer] = {};
        rows[(size_t)kinds::stereoMixer].process = &writeHostile;
        rows[(size_t)kinds::stereoMixer].stereoCapableOutputs = 0b1;
        rows[(size_t)kinds::vca] = {};
        rows[(size_t)kinds::vca].process = &readEverything;
        return ProcessorTable (rows);
    }();
    return table;
}

struct GuardCase
{
    const char* name;
    int voices;    // the source's voices, read by a one-voice reader
    bool feedback; // the reader's R reads a second reader after it
};

class OutputGuard : public ::testing::TestWithParam<GuardCase>
{
};

TEST_P (OutputGuard, NothingAReaderReadsIsNotFinite)
{
    namespace input = positions::vca::input;
    const auto& c = GetParam();
    Patch patch;
    patch.voices = c.voices;
    addModule (patch, 1, kinds::stereoMixer).voiceMode = c.voices > 1 ? VoiceMode::polyphonic : VoiceMode::mono;
    addModule (patch, 2, kinds::vca).voiceMode = VoiceMode::mono;
    addModule (patch, 3, kinds::vca).voiceMode = VoiceMode::mono;
    addModule (patch, 4, kinds::audioOutput);
    connect (patch, 1, 0, 2, input::left); // the output that carries pairs
    connect (patch, 1, 1, 2, input::cv);   // a plain output
    connect (patch, 1, 1, 3, input::left);
    connect (patch, 3, 0, 2, input::right, c.feedback);
    if (!c.feedback)
        connect (patch, 1, 0, 3, input::right);
    connect (patch, 2, 0, 4, 0);

    BlockHarness harness (patch, 48000.0, Edition::effect, 2, 4096, guardTable());
    sourceSample = 0;
    readValues.clear();
    // Every voice plays a note, so every voice of the source writes.
    for (int voice = 0; voice < c.voices; ++voice)
        harness.midi.addEvent (juce::MidiMessage::noteOn (1, 48 + voice, 0.8f), 0);
    harness.render (64);
    harness.midi.clear();
    for (const int length : {37, 1, 90})
        harness.render (length);

    ASSERT_FALSE (readValues.empty());
    int nonFinite = 0;
    for (const float value : readValues)
        nonFinite += std::isfinite (value) ? 0 : 1;
    EXPECT_EQ (nonFinite, 0) << "of " << readValues.size() << " values read";

    // The source's lanes themselves hold the guarded values (the last runs': 64 and 26 positions): 0 where
    // it wrote something not finite.
    const auto* source = firstNodeOf (harness.engine.latestGraph(), 1);
    ASSERT_NE (source, nullptr);
    for (int port = 0; port < 2; ++port)
        for (int position = 0; position < maxRunLength; ++position)
        {
            EXPECT_TRUE (std::isfinite (source->output (port)[position])) << port << ", " << position;
            EXPECT_TRUE (std::isfinite (source->companion (port)[position]) || port == 1) << port << ", " << position;
        }
}

INSTANTIATE_TEST_SUITE_P (Cables, OutputGuard,
                          ::testing::Values (GuardCase{"oneVoice", 1, false}, GuardCase{"oneVoiceLoop", 1, true},
                                             GuardCase{"voicesSummed", 4, false},
                                             GuardCase{"voicesSummedLoop", 4, true}),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
} // namespace tessivane::test::output_guard

// The pass renders runs of samples; what it writes must be exactly what rendering every sample on its
// own gives. Random patches (loops closed by feedback cables, polyphonic voices, MIDI at odd sample
// positions, blocks of odd sizes) are rendered both ways with processors that read their inputs
// through every reader and keep state, and the outputs compared bit for bit.

#include "BlockTestSupport.h"

#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "model/SocketLookup.h"
#include "modules/NodeAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace tessivane::test::run_equality
{
namespace
{
// A little state that a voice forgets when it starts a new note.
struct EchoState : RuntimeState
{
    float memory = 0.0f;
    float steps = 0.0f;

    void reset() noexcept override
    {
        memory = 0.0f;
        steps = 0.0f;
    }
};

void makeEchoState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<EchoState>();
}

// Reads its inputs through every reader, keeps a memory, and writes every output. With `pairs`, the
// first output carries a stereo pair while the memory is above 0 and a plain value otherwise: what it
// carries changes inside runs, and the readers downstream must follow.
template <bool pairs = false>
void processEcho (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = node.runtime->kindStateAs<EchoState>();
    const int voice = context.voiceFor (node);
    const int inputs = (int)std::min<std::int64_t> (node.inputCount, 4);
    // The first two inputs read over the run as well, as the kinds read them.
    const RunInput runs[] = {{context.nodes, node.input (0), voice, 0.05f, context.at (start)},
                             {context.nodes, node.input (1), voice, 0.0f, context.at (start)}};
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        float sum = 0.0f;
        for (int input = 0; input < inputs; ++input)
            sum += (0.3f + 0.1f * (float)input) * readInput (context.nodes, voice, node.input (input), 0.05f, at);
        if (inputs > 0)
        {
            sum += 0.2f * readGateInput (context.nodes, voice, node.input (0), at).value;
            sum += 0.1f * readControlInput (context.nodes, node, 0, voice, 0.0f, at).second;
            sum += 0.001f * readPitchInput (context.nodes, node, inputs - 1, voice, at);
            sum += 0.001f * readNoteInput (context.nodes, voice, node.input (0), at);
        }
        // A parameter that a snapshot morph may move from one sample to the next.
        sum += 0.05f * node.parameters[1];
        sum += 0.1f * runs[0](position) + 0.05f * runs[1].sample (position).value;
        state->memory = 0.7f * state->memory + 0.3f * std::tanh (sum) + (context.restarted ? 0.25f : 0.0f);
        state->steps += 1.0f;
        for (int port = 0; port < node.outputCount; ++port)
            node.output (port)[position] =
                state->memory * (1.0f + 0.1f * (float)port) + 0.001f * (float)voice + 1.0e-4f * state->steps;
        if constexpr (pairs)
        {
            const float value = node.output (0)[position];
            writeSample (node, 0, position, value, 0.01f * state->steps - 0.5f * value, state->memory > 0.0f);
        }
    }
}

const ProcessorTable& echoTable()
{
    static const ProcessorTable table = []
    {
        auto rows = moduleProcessors().allRows();
        for (const Kind kind : {kinds::oscillator, kinds::multimodeFilter, kinds::vca, kinds::lfo, kinds::slewGlide})
        {
            // The whole row: the kind's own block-rate preparation would not know the echo's state.
            rows[(size_t)kind] = {};
            rows[(size_t)kind].process = &processEcho<>;
            rows[(size_t)kind].makeState = &makeEchoState;
        }
        rows[(size_t)kinds::slewGlide].process = &processEcho<true>;
        rows[(size_t)kinds::slewGlide].stereoCapableOutputs = 0b1;
        return ProcessorTable (rows);
    }();
    return table;
}

// The same processors, with every voice of a polyphonic module handed over in one call: each voice is
// rendered alone, last voice first, so nothing may depend on the order in which the voices come.
struct GroupCalls
{
    int calls = 0;
    int voices = 0;
};
GroupCalls groupCalls;

template <bool pairs = false>
void processEchoVoices (BlockContext& context, const VoiceGroup& group, int start, int count) noexcept
{
    ++groupCalls.calls;
    groupCalls.voices += group.count;
    for (int k = group.count - 1; k >= 0; --k)
    {
        context.restarted = group.restartedAt (k);
        processEcho<pairs> (context, *group.nodes[(size_t)k], start, count);
    }
}

const ProcessorTable& echoVoicesTable()
{
    static const ProcessorTable table = []
    {
        auto rows = echoTable().allRows();
        for (const Kind kind : {kinds::oscillator, kinds::multimodeFilter, kinds::vca, kinds::lfo})
            rows[(size_t)kind].processVoices = &processEchoVoices<>;
        rows[(size_t)kinds::slewGlide].processVoices = &processEchoVoices<true>;
        return ProcessorTable (rows);
    }();
    return table;
}

Patch randomPatch (std::mt19937& random)
{
    static constexpr Kind middleKinds[] = {kinds::oscillator, kinds::multimodeFilter, kinds::vca,  kinds::lfo,
                                           kinds::slewGlide,  kinds::midiIn,          kinds::noise};
    Patch patch;
    patch.voices = std::uniform_int_distribution<int> (0, 1) (random) == 0 ? 1 : 4;
    addModule (patch, 1, kinds::audioInput).parameters[0] = 0.0f;
    const int middle = std::uniform_int_distribution<int> (2, 7) (random);
    for (int id = 2; id < 2 + middle; ++id)
        addModule (patch, id, middleKinds[std::uniform_int_distribution<int> (0, 6) (random)]);
    const int output = 2 + middle;
    addModule (patch, output, kinds::audioOutput).parameters[0] = -12.0f;

    const auto outputsOf = [&patch] (std::int32_t id)
    { return (int)definitionOf (moduleWithId (patch, id)).outputs.size(); };
    const auto inputsOf = [&patch] (std::int32_t id)
    { return (int)definitionOf (moduleWithId (patch, id)).inputs.size(); };
    const int cables = std::uniform_int_distribution<int> (middle, 3 * middle) (random);
    for (int c = 0; c < cables; ++c)
    {
        const auto from = std::uniform_int_distribution<std::int32_t> (1, output - 1) (random);
        const auto to = std::uniform_int_distribution<std::int32_t> (2, output) (random);
        if (outputsOf (from) < 1 || inputsOf (to) < 1)
            continue;
        const int port = std::uniform_int_distribution<int> (0, outputsOf (from) - 1) (random);
        const int input = std::uniform_int_distribution<int> (0, inputsOf (to) - 1) (random);
        connect (patch, from, port, to, input, from >= to);
    }
    return patch;
}

struct Rendering
{
    std::vector<float> samples;
    bool built = false;
};

// Renders blocks of odd sizes with notes starting and ending at odd sample positions.
Rendering render (const Patch& patch, int longestRun, std::uint32_t seed, const ProcessorTable& table = echoTable())
{
    GraphEngine engine (table, Edition::effect);
    engine.limitRunLengthForTesting (longestRun);
    GraphEngine::ReleasedRuntimes released;
    engine.prepare (released, patch, true, 48000.0);
    Rendering rendering;
    rendering.built = engine.latestGraph() != nullptr;

    std::mt19937 random (seed);
    std::uniform_real_distribution<float> noise (-0.8f, 0.8f);
    HostTransport transport;
    transport.tempo = 120.0;
    ExtraOutputChannels extra{};
    SnapshotRecallExchange recall;
    int note = 60;
    for (const int length : {37, 64, 5, 129, 1, 90, 33})
    {
        std::vector<float> left ((size_t)length);
        std::vector<float> right ((size_t)length);
        for (int i = 0; i < length; ++i)
        {
            left[(size_t)i] = noise (random);
            right[(size_t)i] = noise (random);
        }
        BlockInputs inputs;
        inputs.mainLeft = inputs.sidechainLeft = left.data();
        inputs.mainRight = inputs.sidechainRight = right.data();

        juce::MidiBuffer midi;
        for (int position = 1; position < length; position += 2 + (int)(random() % 17))
        {
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (std::uint8_t)100), position);
            if (position + 3 < length)
                midi.addEvent (juce::MidiMessage::noteOff (1, note), position + 3);
            note = 48 + (note + 7) % 36;
        }

        juce::AudioBuffer<float> output (2, length);
        engine.process (output, midi, -1, nullptr, transport, inputs, extra, nullptr, false, recall);
        for (int channel = 0; channel < 2; ++channel)
            rendering.samples.insert (rendering.samples.end(), output.getReadPointer (channel),
                                      output.getReadPointer (channel) + length);
    }
    return rendering;
}

bool sameBits (const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && std::memcmp (a.data(), b.data(), a.size() * sizeof (float)) == 0;
}

TEST (RunEquality, RunsRenderExactlyWhatSampleBySampleRenders)
{
    int built = 0;
    int sounding = 0;
    for (std::uint32_t seed = 1; seed <= 60; ++seed)
    {
        std::mt19937 random (seed);
        const auto patch = randomPatch (random);
        const auto bySample = render (patch, 1, seed);
        const auto byRun = render (patch, maxRunLength, seed);
        ASSERT_EQ (bySample.built, byRun.built);
        if (!byRun.built)
            continue;
        ++built;
        sounding += std::any_of (byRun.samples.begin(), byRun.samples.end(), [] (float v) { return v != 0.0f; });
        EXPECT_TRUE (sameBits (bySample.samples, byRun.samples)) << "seed " << seed;
    }
    // Enough of the random patches must be valid and make sound for the comparison to mean something.
    EXPECT_GE (built, 30);
    EXPECT_GE (sounding, 20);
}

// A kind that takes all its voices in one call renders, to the bit, what it renders voice by voice: the
// readers see every cable from outside the module alike for every voice, each voice is followed (idle,
// restarted) as before, and loops closed by feedback still run voice by voice and sample by sample.
TEST (RunEquality, VoicesRenderedTogetherRenderExactlyWhatEachVoiceAloneRenders)
{
    int polyphonic = 0;
    groupCalls = {};
    for (std::uint32_t seed = 1; seed <= 60; ++seed)
    {
        std::mt19937 random (seed);
        auto patch = randomPatch (random);
        patch.voices = 4;
        const auto alone = render (patch, maxRunLength, seed);
        const auto together = render (patch, maxRunLength, seed, echoVoicesTable());
        ASSERT_EQ (alone.built, together.built);
        polyphonic += alone.built ? 1 : 0;
        EXPECT_TRUE (sameBits (alone.samples, together.samples)) << "seed " << seed;
    }
    EXPECT_GE (polyphonic, 30);
    // The voices did come together, more than one a call.
    EXPECT_GT (groupCalls.calls, 100);
    EXPECT_GT (groupCalls.voices, groupCalls.calls);
}

// The program's own kinds that render their voices together, counted as they come.
GroupCalls realGroupCalls;
ProcessorTable::Rows realRows = moduleProcessors().allRows();

template <Kind kind>
void countedRealVoices (BlockContext& context, const VoiceGroup& group, int start, int count) noexcept
{
    ++realGroupCalls.calls;
    realGroupCalls.voices += group.count;
    realRows[(size_t)kind].processVoices (context, group, start, count);
}

// The program's table as it is, and with every kind's voices one by one.
const ProcessorTable& countedRealTable()
{
    static const ProcessorTable table = []
    {
        auto rows = realRows;
        if (rows[(size_t)kinds::multimodeFilter].processVoices != nullptr)
            rows[(size_t)kinds::multimodeFilter].processVoices = &countedRealVoices<kinds::multimodeFilter>;
        if (rows[(size_t)kinds::oscillator].processVoices != nullptr)
            rows[(size_t)kinds::oscillator].processVoices = &countedRealVoices<kinds::oscillator>;
        return ProcessorTable (rows);
    }();
    return table;
}

const ProcessorTable& voiceByVoiceTable()
{
    static const ProcessorTable table = []
    {
        auto rows = realRows;
        for (auto& row : rows)
            row.processVoices = nullptr;
        return ProcessorTable (rows);
    }();
    return table;
}

// Each kind that takes its voices together, in patches of four voices whose notes start and end at odd
// positions (so the voices' states part ways), gives what its voices give one by one, to the bit. Its
// signal is an oscillator playing the notes; one input is moved by an LFO that every voice shares, or
// by each voice's own pitch.
TEST (RunEquality, KindsRenderingVoicesTogetherRenderExactlyWhatEachVoiceAloneRenders)
{
    namespace filter = positions::multimode_filter;
    struct Case
    {
        const char* name;
        Kind kind;
        std::vector<std::pair<int, float>> parameters;
        int sharedModulation;    // fed by the LFO (-1: none)
        int voiceModulation;     // fed by the voice's pitch (-1: none)
        int secondSignal;        // fed by the host's input as well (-1: none)
        bool takesSignal = true; // input 0 is fed by the oscillator playing the notes
    };
    std::vector<Case> cases;
    for (int mode = 0; mode < 10; ++mode)
        cases.push_back ({"filter mode",
                          kinds::multimodeFilter,
                          {{filter::parameter::mode, (float)mode}},
                          filter::input::frequency,
                          -1,
                          -1});
    cases.push_back ({"filter ringing by itself",
                      kinds::multimodeFilter,
                      {{filter::parameter::mode, 3.0f}, {filter::parameter::resonance, 0.97f}},
                      filter::input::frequency,
                      -1,
                      -1});
    cases.push_back ({"filter with its resonance swept",
                      kinds::multimodeFilter,
                      {{filter::parameter::mode, 0.0f}, {filter::parameter::resonance, 0.5f}},
                      filter::input::resonance,
                      filter::input::frequency,
                      -1});
    cases.push_back ({"filter following each voice's pitch",
                      kinds::multimodeFilter,
                      {{filter::parameter::mode, 5.0f}},
                      -1,
                      filter::input::frequency,
                      -1});
    cases.push_back ({"filter in stereo",
                      kinds::multimodeFilter,
                      {{filter::parameter::mode, 1.0f}},
                      filter::input::frequency,
                      -1,
                      filter::input::right});
    namespace oscillator = positions::oscillator;
    for (int wave = 0; wave < 4; ++wave)
        cases.push_back ({"oscillator at each voice's note",
                          kinds::oscillator,
                          {{oscillator::parameter::wave, (float)wave}, {oscillator::parameter::tune, 7.0f}},
                          -1,
                          oscillator::input::pitch,
                          -1,
                          false});
    cases.push_back ({"oscillator with a shared FM",
                      kinds::oscillator,
                      {{oscillator::parameter::wave, 2.0f}},
                      oscillator::input::fm,
                      oscillator::input::pitch,
                      -1,
                      false});

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.name << ", first parameter value " << c.parameters.front().second);
        ASSERT_NE (realRows[(size_t)c.kind].processVoices, nullptr);
        Patch patch;
        patch.voices = 4;
        addModule (patch, 1, kinds::audioInput).parameters[0] = 0.0f;
        auto& module = addModule (patch, 2, c.kind);
        for (const auto& [index, value] : c.parameters)
            module.parameters[(size_t)index] = value;
        addModule (patch, 3, kinds::lfo).parameters[0] = 7.0f;
        addModule (patch, 4, kinds::midiIn);
        addModule (patch, 5, kinds::oscillator);
        addModule (patch, 6, kinds::audioOutput).parameters[0] = -12.0f;
        connect (patch, 4, 0, 5, 0);
        if (c.takesSignal)
            connect (patch, 5, 0, 2, 0);
        if (c.secondSignal >= 0)
            connect (patch, 1, 1, 2, c.secondSignal);
        if (c.sharedModulation >= 0)
            connect (patch, 3, 0, 2, c.sharedModulation);
        if (c.voiceModulation >= 0)
            connect (patch, 4, 0, 2, c.voiceModulation);
        connect (patch, 2, 0, 6, 0);
        for (const std::uint32_t seed : {3u, 11u})
        {
            realGroupCalls = {};
            const auto alone = render (patch, maxRunLength, seed, voiceByVoiceTable());
            const auto together = render (patch, maxRunLength, seed, countedRealTable());
            ASSERT_TRUE (alone.built);
            EXPECT_TRUE (sameBits (alone.samples, together.samples)) << "seed " << seed;
            EXPECT_TRUE (
                std::any_of (together.samples.begin(), together.samples.end(), [] (float v) { return v != 0.0f; }));
            EXPECT_GT (realGroupCalls.voices, realGroupCalls.calls);
        }
    }
}

// Two LFOs (with the stand-in processor) in a loop and in a chain, gliding towards a snapshot over
// 50 ms, with an unrelated edit in the middle of the glide.
std::vector<float> renderMorph (int longestRun)
{
    Patch patch;
    addModule (patch, 1, kinds::audioInput).parameters[0] = 0.0f;
    addModule (patch, 2, kinds::lfo);
    addModule (patch, 3, kinds::lfo);
    addModule (patch, 4, kinds::audioOutput).parameters[0] = 0.0f;
    connect (patch, 1, 0, 2, 1);
    connect (patch, 2, 0, 3, 1);
    connect (patch, 3, 0, 2, 2, true);
    connect (patch, 3, 0, 4, 0);
    connect (patch, 2, 1, 4, 1);
    for (const std::int32_t id : {2, 3})
        moduleWithId (patch, id).parameters[1] = -1.0f;

    GraphEngine engine (echoTable(), Edition::effect);
    engine.limitRunLengthForTesting (longestRun);
    GraphEngine::ReleasedRuntimes released;
    engine.prepare (released, patch, true, 48000.0);

    std::vector<float> samples;
    std::vector<float> input (256, 0.25f);
    HostTransport transport;
    ExtraOutputChannels extra{};
    SnapshotRecallExchange recall;
    BlockInputs inputs;
    inputs.mainLeft = inputs.mainRight = inputs.sidechainLeft = inputs.sidechainRight = input.data();
    const auto play = [&] (int length)
    {
        juce::AudioBuffer<float> output (2, length);
        engine.process (output, {}, -1, nullptr, transport, inputs, extra, nullptr, false, recall);
        for (int channel = 0; channel < 2; ++channel)
            samples.insert (samples.end(), output.getReadPointer (channel), output.getReadPointer (channel) + length);
    };

    play (100);
    SnapshotMorph morph;
    morph.morphTime = 50.0f;
    for (const std::int32_t id : {2, 3})
    {
        moduleWithId (patch, id).parameters[1] = 1.0f;
        morph.morphMasks[id].set (1);
    }
    engine.build (released, patch, false, morph);
    for (const int length : {37, 250, 5, 129, 1, 90, 33, 200, 200})
        play (length);
    moduleWithId (patch, 1).parameters[0] = -1.0f;
    engine.collectRetired (released);
    engine.build (released, patch, false, std::nullopt);
    for (const int length : {61, 256, 256, 256, 256, 256, 256, 256, 256, 99})
        play (length);
    return samples;
}

TEST (RunEquality, AGlidingMorphRendersExactlyWhatSampleBySampleRenders)
{
    const auto bySample = renderMorph (1);
    const auto byRun = renderMorph (maxRunLength);
    EXPECT_TRUE (sameBits (bySample, byRun));
    // The glide is audible: the output moves while the input stands still.
    EXPECT_NE (byRun[200], byRun[2000]);
}

TEST (RunEquality, LoopsClosedByLateReadsRunSampleBySample)
{
    Patch patch;
    addModule (patch, 1, kinds::audioInput);
    addModule (patch, 2, kinds::vca);
    addModule (patch, 3, kinds::vca);
    addModule (patch, 4, kinds::audioOutput);
    connect (patch, 1, 0, 2, 0);
    connect (patch, 2, 0, 3, 0);
    connect (patch, 3, 0, 2, 1, true);
    connect (patch, 3, 0, 4, 0);
    GraphEngine engine (echoTable(), Edition::effect);
    GraphEngine::ReleasedRuntimes released;
    engine.prepare (released, patch, true, 48000.0);
    const auto* graph = engine.latestGraph();
    ASSERT_NE (graph, nullptr);

    const auto indexOf = [graph] (std::int32_t id)
    { return (std::int32_t) (firstNodeOf (graph, id) - graph->nodes.data()); };
    const auto loop = std::find_if (graph->passSteps.begin(), graph->passSteps.end(),
                                    [] (const auto& step) { return step.sampleBySample; });
    ASSERT_NE (loop, graph->passSteps.end());
    EXPECT_EQ (loop->first, indexOf (2));
    EXPECT_EQ (loop->last, indexOf (3));
    // Everything else renders whole runs.
    EXPECT_EQ (std::count_if (graph->passSteps.begin(), graph->passSteps.end(),
                              [] (const auto& step) { return step.sampleBySample; }),
               1);
}
} // namespace
} // namespace tessivane::test::run_equality

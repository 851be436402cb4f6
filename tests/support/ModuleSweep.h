#pragma once

// One module of a kind, alone in a patch, every input fed by a test signal: the
// harness of the module sweep test and of the per-kind benchmark. The signal
// comes from a feeder module whose processor is replaced by one that writes the
// signal as it is (hostile values included), so the kind under test sees
// exactly what a misbehaving source would give it.

#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "engine/PreviewState.h"
#include "model/DefaultPatches.h"
#include "model/KindRoles.h"
#include "model/Patch.h"
#include "model/SampleData.h"
#include "model/SocketLookup.h"
#include "modules/ProcessorTable.h"
#include "support/FakePluginHandle.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace tessivane::sweep
{
// Whether the every-kind tests run their whole grid of rates, voice counts and variants rather than the
// everyday one: TESSIVANE_FULL_GRID=1 (scripts/test --full and scripts/sanitize set it).
inline bool fullGrid()
{
    const char* value = std::getenv ("TESSIVANE_FULL_GRID");
    return value != nullptr && std::strcmp (value, "") != 0 && std::strcmp (value, "0") != 0;
}

inline constexpr std::int32_t feederId = 1;
inline constexpr std::int32_t moduleId = 2;
inline constexpr int blockLength = maxRunLength; // every output lane then holds the whole block

enum class Signal
{
    silence,
    noise,
    sine,
    hostile
};

inline const char* signalName (Signal signal)
{
    switch (signal)
    {
        case Signal::silence:
            return "silence";
        case Signal::noise:
            return "noise";
        case Signal::sine:
            return "sine";
        case Signal::hostile:
            return "hostile";
    }
    return "";
}

// Whether a kind has a processor of its own in the program's table (a stereo
// effect only once its effect is there: the shared stage alone outputs
// silence).
inline bool hasProcessor (Kind kind)
{
    const auto& row = moduleProcessors()[kind];
    return row.process != nullptr && kind != kinds::external && (!row.stereoStage || row.stereoEffect != nullptr);
}

// The feeder: Audio Input, or Sidechain Input when Audio Input is the kind
// under test.
inline Kind feederKindFor (Kind kind)
{
    return kind == kinds::audioInput ? kinds::sidechainInput : kinds::audioInput;
}

// The samples the feeder writes, cycled. One feeder plays at a time (the test
// thread renders).
struct FeederSignal
{
    std::vector<float> samples{0.0f};
    std::size_t position = 0;

    static FeederSignal& current()
    {
        static FeederSignal signal;
        return signal;
    }

    void fill (Signal signal, double sampleRate, std::uint32_t seed)
    {
        samples.assign (4096, 0.0f);
        juce::Random random ((juce::int64)seed);
        for (std::size_t i = 0; i < samples.size(); ++i)
        {
            switch (signal)
            {
                case Signal::silence:
                    break;
                case Signal::noise:
                    samples[i] = random.nextFloat() * 2.0f - 1.0f;
                    break;
                case Signal::sine:
                    samples[i] = (float)std::sin (2.0 * 3.14159265358979323846 * 441.0 * (double)i / sampleRate);
                    break;
                case Signal::hostile:
                {
                    static constexpr std::array<float, 8> values{std::numeric_limits<float>::quiet_NaN(),
                                                                 std::numeric_limits<float>::infinity(),
                                                                 -std::numeric_limits<float>::infinity(),
                                                                 1e30f,
                                                                 -1e30f,
                                                                 1e-40f,
                                                                 -1e-40f,
                                                                 0.5f};
                    samples[i] = values[i % values.size()];
                    break;
                }
            }
        }
        position = 0;
    }
};

inline void feedSignal (BlockContext&, ModuleNode& node, int start, int count) noexcept
{
    auto& signal = FeederSignal::current();
    for (int position = start; position < start + count; ++position)
    {
        const float value = signal.samples[signal.position];
        signal.position = (signal.position + 1) % signal.samples.size();
        for (int port = 0; port < node.outputCount; ++port)
            node.output (port)[position] = node.companion (port)[position] = value;
    }
}

// The program's table with the feeder's row replaced.
inline std::unique_ptr<ProcessorTable> tableWithFeeder (Kind feeder)
{
    ProcessorTable::Rows rows{};
    for (Kind kind = 0; kind < kinds::count; ++kind)
        rows[(std::size_t)kind] = moduleProcessors()[kind];
    rows[(std::size_t)feeder] = KindProcessor{};
    rows[(std::size_t)feeder].process = &feedSignal;
    return std::make_unique<ProcessorTable> (rows);
}

// What the sample-playing kinds play: half a second of two tones at 44.1 kHz,
// stereo, with the half-rate copies a loaded sample has, so that their
// interpolating reads run at every pitch the inputs ask for.
inline std::shared_ptr<SampleData> sweepSample()
{
    static const auto sample = []
    {
        auto data = std::make_shared<SampleData>();
        data->sampleRate = 44100.0;
        data->audio.setSize (2, 22050);
        for (int i = 0; i < data->audio.getNumSamples(); ++i)
        {
            const double t = (double)i / data->sampleRate;
            data->audio.setSample (0, i, (float)(0.5 * std::sin (2.0 * 3.14159265358979323846 * 220.0 * t)));
            data->audio.setSample (1, i, (float)(0.5 * std::sin (2.0 * 3.14159265358979323846 * 3310.0 * t)));
        }
        // Half-rate copies by averaging pairs: the sweep needs their shape, not
        // the loader's filter.
        for (const auto* previous = &data->audio; previous->getNumSamples() >= 2; previous = &data->levels.back())
        {
            juce::AudioBuffer<float> level (2, (previous->getNumSamples() + 1) / 2);
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < level.getNumSamples(); ++i)
                    level.setSample (
                        channel, i,
                        0.5f * (previous->getSample (channel, 2 * i) +
                                previous->getSample (channel, std::min (2 * i + 1, previous->getNumSamples() - 1))));
            data->levels.push_back (std::move (level));
        }
        return data;
    }();
    return sample;
}

// The module under test with random parameter values, every input fed from the
// feeder's first output.
inline Patch singleModulePatch (Kind kind, int voices, juce::Random& random)
{
    Patch patch;
    patch.voices = voices;

    auto feeder = makeCatalogueModule (feederId, feederKindFor (kind), 0.0f, 0.0f);
    feeder.instanceToken = feederId;
    patch.modules.push_back (std::move (feeder));

    auto module = makeCatalogueModule (moduleId, kind, 200.0f, 0.0f);
    module.instanceToken = moduleId;
    // A Host module runs a plug-in that renders every block it is given.
    if (kind == kinds::host)
        module.hostedPlugin = std::make_shared<test::FakePluginHandle>();
    if (kind == kinds::samplePlayer || kind == kinds::granularOscillator)
        module.sampleData = sweepSample();
    // Every kind that may be polyphonic is; the once-per-patch kinds stay single.
    module.voiceMode = voices > 1 && !isOncePerPatchKind (kind) ? VoiceMode::polyphonic : VoiceMode::mono;
    const auto& definition = definitionOf (module);
    for (std::size_t i = 0; i < definition.parameters.size() && i < module.parameters.size(); ++i)
        module.parameters[i] = definition.parameters[i].toPlainValue (random.nextFloat());
    for (int input = 0; input < (int)definition.inputs.size(); ++input)
        patch.cables.push_back ({{feederId, 0, true}, {moduleId, input, false}, false});
    patch.modules.push_back (std::move (module));
    return patch;
}

// The patch of `singleModulePatch` with every parameter of the module under test at the same point of
// its range: 0 puts each at its minimum (its first choice), 1 at its maximum (its last).
inline Patch singleModulePatchAtExtreme (Kind kind, int voices, float normalised)
{
    juce::Random unused;
    auto patch = singleModulePatch (kind, voices, unused);
    auto& module = patch.modules.back();
    const auto& definition = definitionOf (module);
    for (std::size_t i = 0; i < definition.parameters.size() && i < module.parameters.size(); ++i)
        module.parameters[i] = definition.parameters[i].toPlainValue (normalised);
    return patch;
}

// An engine playing one single-module patch in blocks of `blockLength`, with
// every voice sounding.
struct SweepHost
{
    // `editorShown`: an editor shows every display of the module and meters every output.
    SweepHost (Kind kind, int voices, double sampleRate, juce::Random& random, int samplesPerBlock = blockLength,
               bool editorShown = true)
        : SweepHost (kind, singleModulePatch (kind, voices, random), sampleRate, samplesPerBlock, editorShown)
    {
    }

    // `patch`: a patch of `singleModulePatch`'s shape for the kind, at its own voice count.
    SweepHost (Kind kind, const Patch& patch, double sampleRate, int samplesPerBlock = blockLength,
               bool editorShown = true)
        : table (tableWithFeeder (feederKindFor (kind)))
        , engine (*table, Edition::effect)
        , output (2, samplesPerBlock)
        , silentInput ((std::size_t)samplesPerBlock, 0.0f)
    {
        const int voices = patch.voices;
        engine.prepare (released, patch, true, sampleRate);
        // The block loop's display work runs too.
        preview->displayWanted.store (editorShown ? 1 : 0);
        preview->directory.back() = {moduleId, 1023, ~std::uint64_t{0}};
        preview->directoryGeneration.store (2);
        inputs.mainLeft = inputs.mainRight = silentInput.data();
        inputs.sidechainLeft = inputs.sidechainRight = silentInput.data();
        // Every voice plays a note, so no voice node idles.
        for (int voice = 0; voice < voices; ++voice)
            notes.addEvent (juce::MidiMessage::noteOn (1, 48 + voice, 0.8f), 0);
    }

    bool accepted() const { return engine.pendingGraph() != nullptr || engine.latestGraph() != nullptr; }

    void renderBlock()
    {
        engine.process (output, firstBlock ? notes : empty, -1, preview.get(), transport, inputs, extraOutputs, nullptr,
                        false, recall);
        firstBlock = false;
    }

    // The nodes of the module under test (one per voice) in the graph that plays.
    std::vector<const ModuleNode*> moduleNodes() const
    {
        std::vector<const ModuleNode*> found;
        if (const auto* graph = engine.latestGraph())
            for (const auto& node : graph->nodes)
                if (node.moduleId == moduleId)
                    found.push_back (&node);
        return found;
    }

    std::unique_ptr<ProcessorTable> table;
    std::unique_ptr<PreviewState> preview = std::make_unique<PreviewState>();
    GraphEngine engine;
    GraphEngine::ReleasedRuntimes released;
    juce::AudioBuffer<float> output;
    std::vector<float> silentInput;
    HostTransport transport;
    BlockInputs inputs;
    ExtraOutputChannels extraOutputs{};
    juce::MidiBuffer notes;
    juce::MidiBuffer empty;
    SnapshotRecallExchange recall;
    bool firstBlock = true;
};
} // namespace tessivane::sweep

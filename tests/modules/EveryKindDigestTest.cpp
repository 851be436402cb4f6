// The every-kind patch rendered at one and at sixteen voices, with its default parameters and with
// random ones, gives exactly the output it gave when the digests below were recorded: every node's
// output lanes, the program's outputs and what the block loop publishes for the editor, bit for bit.
// A change that is meant to leave every kind's behaviour as it was (a reorganisation of the engine or
// of the processors) must keep these digests; a change that alters a kind's sound on purpose records
// new ones (run with TESSIVANE_PRINT_DIGESTS=1 to print them).

#include "support/EveryKindPatch.h"
#include "support/ModuleSweep.h"

#include "engine/PreviewState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <type_traits>

namespace tessivane::every_kind_digest_test
{
namespace
{
constexpr double rate = 48000.0;
constexpr int blockSize = maxRunLength; // every output lane then holds the whole block
constexpr int blocks = 160;
constexpr int releaseBlock = 100;

// FNV-1a over the bit patterns of what it is given.
struct Digest
{
    std::uint64_t value = 0xcbf29ce484222325ull;

    void addBytes (const void* data, std::size_t size) noexcept
    {
        const auto* bytes = static_cast<const unsigned char*> (data);
        for (std::size_t i = 0; i < size; ++i)
        {
            value ^= bytes[i];
            value *= 0x100000001b3ull;
        }
    }

    template <typename Value>
    void add (const Value& item) noexcept
    {
        static_assert (std::is_arithmetic_v<Value>);
        addBytes (&item, sizeof (Value));
    }

    template <typename Value, std::size_t size>
    void add (const std::array<Value, size>& items) noexcept
    {
        for (const auto& item : items)
            add (item);
    }
};

// The parts of a module's record that depend only on what the module did (no identities of runtimes).
void addRecord (Digest& digest, const ModulePreviewRecord& record)
{
    digest.add (record.moduleId);
    digest.add (record.status);
    digest.add (record.note);
    digest.add (record.kind);
    digest.add (record.hasDisplay);
    digest.add (record.randomIntegers);
    digest.add (record.lfoTable);
    digest.add (record.lfoDisplayValue);
    digest.add (record.waveformReady);
    digest.add (record.waveform);
    digest.add (record.voiceCount);
    digest.add (record.voiceOutput);
    digest.add (record.voicePhase);
    digest.add (record.voiceLfoValue);
    digest.add (record.voiceNote);
    digest.add (record.voiceState);
    digest.add (record.randomValues);
    digest.add (record.outputValues);
    digest.add (record.meteredMask);
    digest.add (record.rmsLevel);
    digest.add (record.peakLevel);
    digest.add (record.kindValues);
    digest.add (record.cvMixerFlaggedMask);
    digest.add (record.liveValues);
    digest.add (record.inputValues);
    digest.add (record.activity);
    digest.add (record.displayPhase);
    digest.add (record.outputValue);
    digest.add (record.envelopeValue);
    digest.add (record.heldPeaks);
    digest.add (record.displayValue);
    digest.add (record.thirdPeak);
    digest.add (record.displayGain);
    digest.add (record.displayRms);
    for (const auto& history : record.scopeHistory)
        digest.add (history);
    digest.add (record.busMeters);
    digest.add (record.hasBusMeters);
    digest.add (record.busChannelPeaks);
    digest.add (record.busChannelRms);
    const auto& grains = record.grains;
    digest.add (grains.totalGrains);
    digest.add (grains.entryCount);
    for (const auto& entry : grains.entries)
        digest.add (entry);
    digest.add (grains.windowMs);
    digest.add (grains.windowSource);
    digest.add (grains.frozen);
    digest.add (grains.envelope);
}

void addStream (Digest& digest, const DisplayStream& stream)
{
    digest.add (stream.ring);
    digest.add (stream.writePosition);
    digest.add (stream.count);
}

struct Variant
{
    const char* name;
    int voices;
    bool randomParameters;
    bool everyday; // in the everyday grid; the whole grid (sweep::fullGrid) renders every variant
};

// The every-kind patch, with a sample for the kinds that play one and, for the random variant, every
// module's parameters drawn from a fixed seed.
Patch variantPatch (const Variant& variant)
{
    auto patch = test::everyKindPatch (variant.voices);
    juce::Random random (20261217);
    for (auto& module : patch.modules)
    {
        if (module.kind == kinds::samplePlayer || module.kind == kinds::granularOscillator)
            module.sampleData = sweep::sweepSample();
        if (!variant.randomParameters || module.kind == kinds::audioOutput)
            continue;
        const auto& definition = definitionOf (module);
        for (std::size_t i = 0; i < definition.parameters.size() && i < module.parameters.size(); ++i)
            module.parameters[i] = definition.parameters[i].toPlainValue (random.nextFloat());
    }
    return patch;
}

std::uint64_t renderDigest (const Variant& variant)
{
    const auto patch = variantPatch (variant);
    GraphEngine engine (moduleProcessors(), Edition::standalone);
    GraphEngine::ReleasedRuntimes released;
    engine.prepare (released, patch, true, rate);
    EXPECT_NE (engine.latestGraph(), nullptr);
    if (engine.latestGraph() == nullptr)
        return 0;

    // The editor shows every module's display and meters every output.
    auto preview = std::make_unique<PreviewState>();
    preview->displayWanted.store (1);
    std::vector<std::int32_t> ids;
    for (const auto& module : patch.modules)
        ids.push_back (module.id);
    std::sort (ids.begin(), ids.end());
    const auto firstUsed = preview->directory.size() - std::min (ids.size(), preview->directory.size());
    for (std::size_t i = 0; i + firstUsed < preview->directory.size(); ++i)
        preview->directory[firstUsed + i] = {ids[i], NodeDisplay::allStreams, ~std::uint64_t{0}};
    preview->directoryGeneration.store (2);

    juce::AudioBuffer<float> output (2, blockSize);
    std::array<std::vector<float>, 4> inputs;
    juce::Random noise (7);
    BlockInputs blockInputs;
    HostTransport transport;
    transport.tempo = 120.0;
    ExtraOutputChannels extras{};
    SnapshotRecallExchange recall;
    juce::MidiBuffer midiOut;
    Digest digest;

    for (int block = 0; block < blocks; ++block)
    {
        for (auto& input : inputs)
        {
            input.resize ((std::size_t)blockSize);
            for (auto& sample : input)
                sample = noise.nextFloat() * 2.0f - 1.0f;
        }
        blockInputs.mainLeft = inputs[0].data();
        blockInputs.mainRight = inputs[1].data();
        blockInputs.sidechainLeft = inputs[2].data();
        blockInputs.sidechainRight = inputs[3].data();

        juce::MidiBuffer midi;
        if (block == 0 || block == releaseBlock + 20)
            for (int voice = 0; voice < variant.voices; ++voice)
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + 3 * voice, (juce::uint8) (60 + voice)), 7 * voice);
        if (block == releaseBlock)
            for (int voice = 0; voice < variant.voices; ++voice)
                midi.addEvent (juce::MidiMessage::noteOff (1, 48 + 3 * voice), 5 * voice);
        if (block == 40)
            midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, 90), 11);
        midiOut.clear();
        engine.process (output, midi, -1, preview.get(), transport, blockInputs, extras, &midiOut, true, recall);

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            digest.addBytes (output.getReadPointer (channel), sizeof (float) * (std::size_t)blockSize);
        for (const auto metadata : midiOut)
            digest.addBytes (metadata.data, (std::size_t)metadata.numBytes);
        for (const auto& node : engine.latestGraph()->nodes)
            for (int port = 0; port < node.outputCount; ++port)
            {
                digest.addBytes (node.output (port), sizeof (float) * (std::size_t)blockSize);
                digest.addBytes (node.companion (port), sizeof (float) * (std::size_t)blockSize);
            }
        for (const auto& record : preview->records)
            addRecord (digest, record);
        for (std::size_t slot = 0; slot < preview->streams.size(); ++slot)
        {
            addStream (digest, preview->streams[slot]);
            for (const auto& stream : preview->groupStreams[slot])
                addStream (digest, stream);
        }
        transport.timeInSamples += blockSize;
    }
    return digest.value;
}

// Every day: both one-voice variants and sixteen voices with random parameters, which reach more of
// every kind's ranges than its defaults do.
constexpr std::array<Variant, 4> variants{{{"OneVoiceDefaults", 1, false, true},
                                           {"SixteenVoicesDefaults", 16, false, false},
                                           {"OneVoiceRandomParameters", 1, true, true},
                                           {"SixteenVoicesRandomParameters", 16, true, true}}};

// Recorded from the render before the kinds' traits, named positions and the lean node, and again
// after the corrections to the kinds' set-ups and block services (ramps, voice sums, morphs, MIDI
// output timing, tuned notes) that change what several kinds play, and again when the MIDI In's record
// started naming the note played last, and again when the Multimode Filter, the Tape Echo and the
// effects' time octaves took inline approximations of exp2, log2 and tanh (PreviousOutputTest.cpp keeps
// those kinds within -100 dB of what they played before), and again when the Audio Output, Audio Input
// and Sidechain Input started metering what they play and take in, and again when the records started
// carrying what the inputs drive and every kind's live values where its display reads them (the sound
// unchanged, bit for bit, both times), and again when the Multimode Filter's runs started working out
// their cutoff targets in octaves (PreviousOutputTest.cpp keeps it within -100 dB), and again when the
// VCA's record started carrying its output history, trace head and peaks (the sound unchanged, bit for
// bit: without that record the digests were the ones before).
constexpr std::array<std::uint64_t, 4> recordedDigests{0xdc5d6537f441541bull, 0x5205ebf2637476c9ull,
                                                       0x43cc933399cd1304ull, 0x6baec5efc1ea8af7ull};

class EveryKindDigest : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P (EveryKindDigest, RendersExactlyAsRecorded)
{
    const auto& variant = variants[GetParam()];
    if (!variant.everyday && !sweep::fullGrid())
        GTEST_SKIP() << variant.name << ": in the whole grid only (TESSIVANE_FULL_GRID=1)";
    const auto digest = renderDigest (variant);
    if (std::getenv ("TESSIVANE_PRINT_DIGESTS") != nullptr)
        std::printf ("%s: 0x%016llxull\n", variant.name, (unsigned long long)digest);
    EXPECT_EQ (digest, recordedDigests[GetParam()]) << variant.name;
}

INSTANTIATE_TEST_SUITE_P (EveryKindPatch, EveryKindDigest, ::testing::Range (std::size_t{0}, variants.size()),
                          [] (const auto& info) { return std::string (variants[info.param].name); });
} // namespace
} // namespace tessivane::every_kind_digest_test

#pragma once

// The standalone instrument's starting patch (makeInstrumentPatch) in an engine that renders it, for
// the end-to-end test and the benchmark, with the program's processor table.

#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "model/DefaultPatches.h"
#include "modules/ProcessorTable.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tessivane::test
{
class InstrumentPlayer
{
public:
    // `edit` changes the patch before it is built (a module's parameters, say); `processors` is the
    // program's table unless a benchmark counts the kinds through a table of its own.
    InstrumentPlayer (double rate, int voices, int blockSize = 64, const std::function<void (Patch&)>& edit = {},
                      const ProcessorTable& processors = moduleProcessors())
        : engine (processors, Edition::standalone)
        , output (2, blockSize)
        , silence ((size_t)blockSize, 0.0f)
    {
        auto patch = makeInstrumentPatch();
        patch.voices = voices;
        if (edit)
            edit (patch);
        engine.prepare (released, patch, true, rate);
        if (engine.latestGraph() == nullptr)
            throw std::logic_error ("the engine refused the instrument patch");
        inputs.mainLeft = inputs.mainRight = inputs.sidechainLeft = inputs.sidechainRight = silence.data();
    }

    // Renders one block with `midi`; the left output stays in `output`.
    void renderBlock (const juce::MidiBuffer& midi)
    {
        engine.process (output, midi, -1, nullptr, transport, inputs, extras, nullptr, false, recall);
    }

    // Renders one block that starts `voices` notes, one a semitone above the other from C3, so every
    // voice plays.
    void startVoices (int voices)
    {
        juce::MidiBuffer notes;
        for (int voice = 0; voice < voices; ++voice)
            notes.addEvent (juce::MidiMessage::noteOn (1, 48 + voice, (juce::uint8)100), 0);
        renderBlock (notes);
    }

    // Renders `samples` samples (whole blocks) with `midi` and returns the left output.
    std::vector<float> play (int samples, const juce::MidiBuffer& midi)
    {
        std::vector<float> left;
        const int blockSize = output.getNumSamples();
        for (int start = 0; start < samples; start += blockSize)
        {
            juce::MidiBuffer blockMidi;
            blockMidi.addEvents (midi, start, blockSize, -start);
            renderBlock (blockMidi);
            left.insert (left.end(), output.getReadPointer (0), output.getReadPointer (0) + blockSize);
        }
        left.resize ((size_t)samples);
        return left;
    }

    GraphEngine engine;
    GraphEngine::ReleasedRuntimes released;
    juce::AudioBuffer<float> output;
    std::vector<float> silence;
    HostTransport transport;
    BlockInputs inputs;
    ExtraOutputChannels extras{};
    SnapshotRecallExchange recall;
};
} // namespace tessivane::test

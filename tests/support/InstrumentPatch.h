#pragma once

// The standalone instrument's starting patch (makeInstrumentPatch) in an engine that renders it, for
// the end-to-end test and the benchmark. Where the filter and the echo have no processors yet they
// stand in as wires (input to output). A still LFO (amount 0) leaves the filter's cutoff where its
// knob is, for measurements of the voice path alone.

#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "model/DefaultPatches.h"
#include "modules/ProcessorTable.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace tessivane::test
{
inline void passThrough (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        const float value = readInput (context.nodes, voice, node.input (0), 0.0f, context.at (position));
        for (int port = 0; port < node.outputCount; ++port)
            node.output (port)[position] = node.companion (port)[position] = value;
    }
}

inline const ProcessorTable& instrumentTable()
{
    static const auto table = []
    {
        ProcessorTable::Rows rows{};
        for (Kind kind = 0; kind < kinds::count; ++kind)
            rows[(std::size_t)kind] = moduleProcessors()[kind];
        for (const Kind standIn : {kinds::multimodeFilter, kinds::tapeEcho})
            if (rows[(std::size_t)standIn].process == nullptr)
            {
                rows[(std::size_t)standIn] = {};
                rows[(std::size_t)standIn].process = &passThrough;
            }
        return std::make_unique<ProcessorTable> (rows);
    }();
    return *table;
}

class InstrumentPlayer
{
public:
    InstrumentPlayer (double rate, int voices, int blockSize = 64, bool stillLfo = false)
        : engine (instrumentTable(), Edition::standalone)
        , output (2, blockSize)
        , silence ((size_t)blockSize, 0.0f)
    {
        auto patch = makeInstrumentPatch();
        patch.voices = voices;
        for (auto& module : patch.modules)
            if (stillLfo && module.kind == kinds::lfo)
                module.parameters[1] = 0.0f;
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

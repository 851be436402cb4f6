#pragma once

#include "EngineTestSupport.h"
#include "catalogue/Kinds.h"

#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "model/DefaultPatches.h"

#include <gtest/gtest.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <initializer_list>
#include <vector>

namespace tessivane::test
{

// Audio Input (id 1) wired L to L and R to R into Audio Output (id 2), both at 0 dB. With
// `kinds::sidechainInput` as the source the patch plays the sidechain instead.
inline Patch audioThroughPatch (Kind source = kinds::audioInput)
{
    Patch patch;
    addModule (patch, 1, source);
    moduleWithId (patch, 1).parameters[0] = 0.0f;
    addModule (patch, 2, kinds::audioOutput);
    moduleWithId (patch, 2).parameters[0] = 0.0f;
    connect (patch, 1, 0, 2, 0);
    connect (patch, 1, 1, 2, 1);
    return patch;
}

// One host around an engine: constant main and sidechain inputs, a main output of `outputChannels`
// channels, optional extra buses, and the transport a host would pass. Blocks are rendered one at a
// time; the test thread plays both the message and the audio thread.
struct BlockHarness
{
    explicit BlockHarness (const Patch& patch, double sampleRate = 44100.0, Edition edition = Edition::effect,
                           int outputChannels = 2, int maxBlock = 4096,
                           const ProcessorTable& processors = moduleProcessors())
        : engine (processors, edition)
        , output (outputChannels, maxBlock)
        , mainLeft ((size_t)maxBlock, 0.0f)
        , mainRight ((size_t)maxBlock, 0.0f)
        , sideLeft ((size_t)maxBlock, 0.0f)
        , sideRight ((size_t)maxBlock, 0.0f)
    {
        engine.prepare (released, patch, true, sampleRate);
        if (engine.pendingGraph() == nullptr)
            ADD_FAILURE() << "the engine refused the patch";
        inputs.mainLeft = mainLeft.data();
        inputs.mainRight = mainRight.data();
        inputs.sidechainLeft = sideLeft.data();
        inputs.sidechainRight = sideRight.data();
    }

    void setMainInput (float left, float right)
    {
        std::fill (mainLeft.begin(), mainLeft.end(), left);
        std::fill (mainRight.begin(), mainRight.end(), right);
    }

    void setSidechainInput (float left, float right)
    {
        std::fill (sideLeft.begin(), sideLeft.end(), left);
        std::fill (sideRight.begin(), sideRight.end(), right);
    }

    // An edit: the new graph waits until the next block.
    void rebuild (const Patch& patch, const std::optional<SnapshotMorph>& morph = std::nullopt)
    {
        engine.collectRetired (released);
        engine.build (released, patch, false, morph);
        if (engine.pendingGraph() == nullptr)
            ADD_FAILURE() << "the engine refused the edited patch";
    }

    void render (int samples)
    {
        output.setSize (output.getNumChannels(), samples, false, false, true);
        engine.process (output, midi, channelFilter, preview, transport, inputs, extraOutputs, nullptr, false, recall);
    }

    // One block of `samples` samples carrying the given three-byte events at sample 0.
    void play (std::initializer_list<std::array<int, 3>> events, int samples = 8)
    {
        midi.clear();
        for (const auto& e : events)
        {
            const std::uint8_t bytes[] = {(std::uint8_t)e[0], (std::uint8_t)e[1], (std::uint8_t)e[2]};
            midi.addEvent (bytes, 3, 0);
        }
        render (samples);
        midi.clear();
    }

    // Renders `samples` samples in blocks of `blockSize` and returns one output channel of all of them.
    std::vector<float> renderChannel (int channel, int samples, int blockSize)
    {
        std::vector<float> collected;
        for (int done = 0; done < samples; done += blockSize)
        {
            render (std::min (blockSize, samples - done));
            const auto* data = output.getReadPointer (channel);
            collected.insert (collected.end(), data, data + output.getNumSamples());
        }
        return collected;
    }

    float left (int index) const { return output.getSample (0, index); }
    float right (int index) const { return output.getSample (1, index); }

    // The node of voice 0 of a module in the graph that waits for the next block, to set values that
    // no valid patch holds (a level below the parameter's range).
    GraphEngine::ModuleNode* pendingNode (std::int32_t moduleId)
    {
        return const_cast<GraphEngine::ModuleNode*> (firstNodeOf (engine.pendingGraph(), moduleId));
    }

    // The node of voice 0 of a module in the graph that plays now.
    GraphEngine::ModuleNode* playingNode (std::int32_t moduleId)
    {
        return const_cast<GraphEngine::ModuleNode*> (firstNodeOf (engine.latestGraph(), moduleId));
    }

    GraphEngine engine;
    GraphEngine::ReleasedRuntimes released;
    juce::AudioBuffer<float> output;
    std::vector<float> mainLeft;
    std::vector<float> mainRight;
    std::vector<float> sideLeft;
    std::vector<float> sideRight;
    HostTransport transport;
    BlockInputs inputs;
    ExtraOutputChannels extraOutputs{};
    juce::MidiBuffer midi;
    int channelFilter = -1;
    SnapshotRecallExchange recall;
    PreviewState* preview = nullptr; // the editor's record, when a test shows one
};
} // namespace tessivane::test

#pragma once

#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "engine/ModulePass.h"
#include "engine/interface/OutputBuses.h"

// The engine's block loop for one call of GraphEngine::process. Internal to the engine.
namespace tessivane
{
class BlockRenderer
{
public:
    struct Arguments
    {
        juce::AudioBuffer<float>& output;
        const juce::MidiBuffer& midi;
        int midiChannelFilter = -1;
        PreviewState* preview = nullptr;
        const HostTransport& transport;
        const BlockInputs& inputs;
        const ExtraOutputChannels& extraOutputs;
        juce::MidiBuffer* midiOutput = nullptr;
        bool midiOutputLive = false;
        SnapshotRecallExchange& recall;
    };

    BlockRenderer (GraphEngine& engineToRender, const Arguments& blockArguments) noexcept;

    // The whole block, from the mailboxes to the crossfade.
    void render();

    // After an exception left render(): silence, the graph set aside, the message thread told.
    void recoverFromFailure() noexcept;

private:
    // Graph hand-over (GraphHandOver.cpp).
    void takePendingGraph();
    bool graphsNeedCrossfade (const GraphEngine::CompiledGraph* previous,
                              const GraphEngine::CompiledGraph& next) const noexcept;
    void refreshNodesAfterHandOver (GraphEngine::CompiledGraph& graph) noexcept;

    void takeMailboxes() noexcept;
    void dropPadTaps() noexcept;
    void deliverPadTaps (GraphEngine::CompiledGraph& graph) noexcept;
    void readMotion (const GraphEngine::CompiledGraph& graph) noexcept;
    BlockPreparation preparationFor (const OutputBusTargets& buses) const noexcept;
    void prepareNodes (GraphEngine::CompiledGraph& graph, const BlockPreparation& preparation) noexcept;
    void renderSamples (GraphEngine::CompiledGraph& graph, const OutputBusTargets& buses,
                        const BlockPreparation& preparation);

    // Snapshot morph (MorphPass.cpp): the set-up when a graph is taken, and the steps of one run.
    void beginMorph (GraphEngine::CompiledGraph* previous, GraphEngine::CompiledGraph& next) noexcept;
    // Advances the morph over the next `count` samples; null when no morph runs.
    const MorphRun* stepMorph (int count) noexcept;
    // Handles the MIDI events up to and including `sampleIndex`; true when there were any.
    bool handleMidiUpTo (int sampleIndex) noexcept;
    // The block sample at which the next unhandled MIDI event arrives (past the block when none).
    int nextEventPosition() const noexcept;

    // MIDI input settings and wheels (MidiBlockInput.cpp).
    void applyMidiSettings() noexcept;
    void takeWheels() noexcept;
    // After the block's MIDI: a zone layout that configuration messages changed becomes the settings
    // word, unless the processor stored a word of its own meanwhile.
    void keepMpeLayoutFromInput() noexcept;
    // Marks the voice nodes whose voice is idle to their readers; true while one has not yet taken its
    // voice's latest note (it takes it when it renders next).
    bool refreshVoiceActivity (GraphEngine::CompiledGraph& graph) noexcept;
    // Sends note-offs for every note MIDI Out has on, when no graph plays to keep them.
    void releaseMidiOutputNotes() noexcept;
    void silence() noexcept;

    // Preview publication at the end of the block (BlockPublication.cpp).
    void publishPreview (const GraphEngine::CompiledGraph& graph, const OutputBusTargets& buses) noexcept;
    std::uint64_t morphProgressWord (const GraphEngine::CompiledGraph* graph) const noexcept;

    GraphEngine& engine;
    BlockState& block;
    Arguments args;
    int length = 0;
    bool offline = false;
    int channelKey = -1; // the one channel plain notes come from, -1 for any
    juce::MidiBufferIterator nextEvent;
    MorphRun morphRun;
};
} // namespace tessivane

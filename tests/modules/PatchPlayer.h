#pragma once

// A small patch played by the real engine with the program's processor table, one block at a time, with
// MIDI in and any module output recorded sample by sample: what the kinds' tests measure sound with.

#include "catalogue/Kinds.h"
#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "engine/PreviewState.h"
#include "model/DefaultPatches.h"
#include "model/SocketLookup.h"
#include "modules/ProcessorTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tessivane::test
{
// What the probes heard, by probe module id and voice, in the order of the samples.
inline std::map<std::pair<std::int32_t, int>, std::vector<float>>& probeRecordings()
{
    static std::map<std::pair<std::int32_t, int>, std::vector<float>> recordings;
    return recordings;
}

// A probe's processor: records lane 0 of its first input at every sample it runs (the engine cuts a
// block into runs at MIDI events, so the output lanes alone do not hold a whole block).
inline void recordProbe (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto& recording = probeRecordings()[{node.moduleId, node.voiceIndex}];
    for (int position = start; position < start + count; ++position)
        recording.push_back (
            readControlInput (context.nodes, node, 0, context.voiceFor (node), 0.0f, context.at (position)).value);
}

// The program's table with the Quantizer standing in as the probe.
inline const ProcessorTable& tableWithProbe()
{
    static const auto table = []
    {
        ProcessorTable::Rows rows{};
        for (Kind kind = 0; kind < kinds::count; ++kind)
            rows[(std::size_t)kind] = moduleProcessors()[kind];
        rows[kinds::quantizer] = {};
        rows[kinds::quantizer].process = &recordProbe;
        return std::make_unique<ProcessorTable> (rows);
    }();
    return *table;
}

inline constexpr Kind probeKind = kinds::quantizer;

class PatchPlayer
{
public:
    // `table`: the program's processors with the probe (the Quantizer's own processor is only in
    // moduleProcessors(), which plays the Quantizer but has no probes).
    explicit PatchPlayer (double rate = 48000.0, int blockSize = 32, Edition edition = Edition::standalone,
                          const ProcessorTable& table = tableWithProbe())
        : engine (table, edition)
        , sampleRate (rate)
        , output (2, blockSize)
        , silence ((size_t)blockSize, 0.0f)
    {
        inputs.mainLeft = inputs.mainRight = inputs.sidechainLeft = inputs.sidechainRight = silence.data();
    }

    Patch patch;

    Module& add (std::int32_t id, Kind kind)
    {
        auto module = makeCatalogueModule (id, kind, (float)(id % 16) * 150.0f, (float)(id / 16 % 16) * 200.0f);
        module.instanceToken = (std::uint64_t)id;
        patch.modules.push_back (std::move (module));
        return patch.modules.back();
    }

    Module& module (std::int32_t id)
    {
        for (auto& module : patch.modules)
            if (module.id == id)
                return module;
        throw std::out_of_range ("no such module");
    }

    // Sets the parameter named `parameterId` of module `id`.
    void set (std::int32_t id, const char* parameterId, float value)
    {
        auto& target = module (id);
        const auto& parameters = definitionOf (target).parameters;
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].id == parameterId)
            {
                target.parameters[i] = value;
                return;
            }
        throw std::out_of_range ("no such parameter");
    }

    void connect (std::int32_t from, int fromPort, std::int32_t to, int toPort)
    {
        patch.cables.push_back ({{from, fromPort, true}, {to, toPort, false}, false});
    }

    // Records output `port` of module `id` through a probe (call before start): record() then returns
    // every sample of it, MIDI events or not. The probe has as many voices as the module.
    void watch (std::int32_t id, int port)
    {
        const auto probeId = nextProbeId++;
        const auto voiceMode = module (id).voiceMode;
        add (probeId, probeKind).voiceMode = voiceMode;
        connect (id, port, probeId, 0);
        probes[{id, port}] = probeId;
    }

    // What the probe of (id, port) heard of voice `voice` in the last record() call.
    const std::vector<float>& heard (std::int32_t id, int port, int voice)
    {
        return probeRecordings()[{probes.at ({id, port}), voice}];
    }

    // Builds the patch afresh at the sample rate (first time) or hands a new graph over.
    void start()
    {
        engine.prepare (released, patch, true, sampleRate);
        if (engine.latestGraph() == nullptr)
            throw std::logic_error ("the engine refused the patch");
    }
    void rebuild() { engine.build (released, patch, true, std::nullopt); }

    // Renders one block with `midi` (sample positions within the block).
    void renderBlock (const juce::MidiBuffer& midi = {})
    {
        engine.process (output, midi, -1, preview, transport, inputs, extras, midiOutput, midiOutputLive, recall);
        engine.collectRetired (released);
    }

    void feedHostInput (int start, int blockSize)
    {
        blockLeft.assign ((size_t)blockSize, 0.0f);
        blockRight.assign ((size_t)blockSize, 0.0f);
        for (int i = 0; i < blockSize; ++i)
        {
            const auto at = (size_t)(start + i);
            blockLeft[(size_t)i] = at < hostLeft.size() ? hostLeft[at] : 0.0f;
            blockRight[(size_t)i] = at < hostRight.size() ? hostRight[at] : blockLeft[(size_t)i];
        }
        inputs.mainLeft = blockLeft.data();
        inputs.mainRight = blockRight.data();
        // The instrument edition hears its "Sidechain" bus as the main input.
        inputs.sidechainLeft = blockLeft.data();
        inputs.sidechainRight = blockRight.data();
    }

    // The editor shows every display of every module from the next block on.
    void showDisplays()
    {
        shownPreview = std::make_unique<PreviewState>();
        shownPreview->displayWanted.store (1);
        preview = shownPreview.get();
    }

    // The preview slot of module `id` (its place in module order).
    int slotOf (std::int32_t id) const
    {
        for (size_t slot = 0; slot < preview->records.size(); ++slot)
            if (preview->records[slot].moduleId == id)
                return (int)slot;
        throw std::out_of_range ("no record of the module");
    }

    const ModulePreviewRecord& recordOf (std::int32_t id) const { return preview->records[(size_t)slotOf (id)]; }

    // The record of module `id` as the editor reads it: copied under the preview's counter.
    ModulePreviewRecord editorCopyOf (std::int32_t id) const
    {
        ModulePreviewRecord copy;
        if (!readUnderSequence (preview->sequence, preview->records[(size_t)slotOf (id)], copy))
            throw std::logic_error ("the record is being written");
        return copy;
    }

    // The node of voice `voice` of module `id` in the graph that plays, or null.
    const ModuleNode* node (std::int32_t id, int voice = 0) const
    {
        if (const auto* graph = engine.latestGraph())
            for (const auto& candidate : graph->nodes)
                if (candidate.moduleId == id && candidate.voiceIndex == voice)
                    return &candidate;
        return nullptr;
    }

    // The editor shows every module's panel from the next block on.
    void showPanels()
    {
        ownedPreview = std::make_unique<PreviewState>();
        ownedPreview->displayWanted.store (1);
        preview = ownedPreview.get();
    }

    // What the editor was last shown of module `id` (after showPanels()).
    const ModulePreviewRecord& panelOf (std::int32_t id) const
    {
        for (const auto& record : preview->records)
            if (record.moduleId == id)
                return record;
        throw std::out_of_range ("no panel record of the module");
    }

    // Renders `samples` samples (whole blocks) and records output `port` of module `id`; the events of
    // `midi` are sent with the block whose range holds their sample position.
    std::vector<float> record (std::int32_t id, int port, int samples, const juce::MidiBuffer& midi = {}, int voice = 0)
    {
        const auto probe = probes.find ({id, port});
        if (probe != probes.end())
            for (auto& [key, recording] : probeRecordings())
                if (key.first >= firstProbeId)
                    recording.clear();
        std::vector<float> recorded;
        const int blockSize = output.getNumSamples();
        for (int start = 0; start < samples; start += blockSize)
        {
            juce::MidiBuffer blockMidi;
            blockMidi.addEvents (midi, start, blockSize, -start);
            feedHostInput (start, blockSize);
            renderBlock (blockMidi);
            const auto* played = node (id, voice);
            if (probe == probes.end())
                for (int i = 0; i < blockSize; ++i)
                    recorded.push_back (played != nullptr ? played->output (port)[i] : 0.0f);
        }
        if (probe != probes.end())
            recorded = probeRecordings()[{probe->second, voice}];
        recorded.resize ((size_t)samples);
        return recorded;
    }

    // What the host plays into the main input (the Audio Input module's L and R), by sample from the
    // start of the recording; silence past the end.
    std::vector<float> hostLeft, hostRight;

    static constexpr std::int32_t firstProbeId = 1000;
    std::int32_t nextProbeId = firstProbeId;
    std::map<std::pair<std::int32_t, int>, std::int32_t> probes;

    GraphEngine engine;
    GraphEngine::ReleasedRuntimes released;
    double sampleRate;
    juce::AudioBuffer<float> output;
    std::vector<float> silence;
    std::vector<float> blockLeft, blockRight;
    HostTransport transport;
    PreviewState* preview = nullptr;            // the editor's record, when a test reads it
    std::unique_ptr<PreviewState> shownPreview; // made by showDisplays()
    BlockInputs inputs;
    ExtraOutputChannels extras{};
    SnapshotRecallExchange recall;
    std::unique_ptr<PreviewState> ownedPreview; // made by showPanels()
    juce::MidiBuffer* midiOutput = nullptr;
    bool midiOutputLive = false;
};

// The frequency of a periodic signal from its rising zero crossings (interpolated between samples).
inline double zeroCrossingFrequency (const std::vector<float>& signal, double sampleRate, size_t skip = 0)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = std::max<size_t> (skip, 1); i < signal.size(); ++i)
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f)
        {
            const double at = (double)(i - 1) + (double)signal[i - 1] / (double)(signal[i - 1] - signal[i]);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    return crossings > 1 ? (crossings - 1) * sampleRate / (last - first) : 0.0;
}

inline float peakOf (const std::vector<float>& signal, size_t from = 0, size_t to = SIZE_MAX)
{
    float peak = 0.0f;
    for (size_t i = from; i < std::min (to, signal.size()); ++i)
        peak = std::max (peak, std::abs (signal[i]));
    return peak;
}

inline double rmsOf (const std::vector<float>& signal, size_t from = 0, size_t to = SIZE_MAX)
{
    double sum = 0.0;
    size_t n = 0;
    for (size_t i = from; i < std::min (to, signal.size()); ++i, ++n)
        sum += (double)signal[i] * (double)signal[i];
    return n > 0 ? std::sqrt (sum / (double)n) : 0.0;
}
} // namespace tessivane::test

#include "modules/filters/MultimodeFilter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/FastMaths.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"
#include "modules/filters/MultimodeCutoffOctaves.h"
#include "modules/filters/MultimodeFilterLanes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace tessivane
{
namespace
{
namespace input = positions::multimode_filter::input;

namespace parameter = positions::multimode_filter::parameter;
constexpr int leftOutput = 0; // output L, into which each voice's lane renders in place
} // namespace

MultimodeFilterState::MultimodeFilterState (double sampleRate) noexcept
    : left (sampleRate)
    , right (sampleRate)
{
}

float modulatedCutoff (float cutoff, float frequencyInput, double sampleRate) noexcept
{
    return modulatedCutoffBelow (cutoff, frequencyInput, multimodeCutoffLimit (sampleRate));
}

void configureMultimodeFilter (ModuleNode& node, const SettingsContext& context)
{
    auto formants = std::make_shared<MultimodeFormants>();
    for (size_t set = 0; set < 2; ++set)
        for (size_t formant = 0; formant < 3; ++formant)
            formants->frequencies[set * 3 + formant] = context.module.formants[set][formant];
    node.settings = std::move (formants);
}

void makeMultimodeFilterState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<MultimodeFilterState> (context.sampleRate);
}

namespace
{
// One voice's run read and worked out before its channels render it.
struct FilterRun
{
    MultimodeFilterState* filter = nullptr;
    MultimodeFilterSettings settings;
    bool rightPatched = false;
    float cutoff = 0.0f; // the Cutoff parameter the octaves came from
    float lastCutoff = 0.0f;
    const float* resonanceRun = nullptr;
    // The inputs' values over the run: the sources' own lanes where they can be read as they are, else
    // the copies below.
    const float* left = nullptr;
    const float* right = nullptr;
    const float* frequencies = nullptr;
    // The glide's targets: octaveValues, or those of the voice read before (octavesLent), which stay
    // where they are until its batch has rendered.
    const float* octaves = nullptr;
    bool octavesLent = false;
    float lefts[maxRunLength], rights[maxRunLength], frequencyValues[maxRunLength];
    float octaveValues[maxRunLength], resonances[maxRunLength];
};

// Reads the node's inputs over the run and works out its settings, octaves and resonances; false when
// the node is done with already (bypassed: its inputs passed on; no state or no samples: nothing).
// `previous`, a voice of the same module read before, lends its octaves when FREQ and Cutoff are the
// same.
bool readRun (BlockContext& context, ModuleNode& node, int start, int count, FilterRun& run,
              const FilterRun* previous) noexcept
{
    const int voice = context.voiceFor (node);
    const auto at = context.at (start);
    run.rightPatched = inputPatched (node, input::right);
    run.left = RunInput (context.nodes, node.input (input::left), voice, 0.0f, at).valuesAt (start, count, run.lefts);
    run.right =
        run.rightPatched
            ? RunInput (context.nodes, node.input (input::right), voice, 0.0f, at).valuesAt (start, count, run.rights)
            : run.left;
    run.filter = kindStateOf<MultimodeFilterState> (node);
    if (node.bypassed || run.filter == nullptr || count <= 0)
    {
        if (node.bypassed)
            writePairRun (node, start, count, run.left, run.right);
        return false;
    }

    const auto& p = node.parameters;
    auto& settings = run.settings;
    settings = {};
    if (const auto* formants = node.settingsAs<MultimodeFormants>())
        settings.formants = formants->frequencies;
    settings.response = multimodeResponseOfMode (p[parameter::mode]);

    // FREQ moves the cutoff by four octaves per unit: the glide's targets in octaves, within the limits.
    const auto& channel = run.filter->left;
    const float limit = channel.upper; // multimodeCutoffLimit of the channel's rate
    const RunInput frequencyControl (context.nodes, node.input (input::frequency), voice, 0.0f, at);
    run.frequencies = frequencyControl.valuesAt (start, count, run.frequencyValues);
    run.cutoff = p[parameter::cutoff];
    const auto bytes = (size_t)count * sizeof (float);
    // (Voices that read FREQ from one source read the same values where they lie.)
    if (previous != nullptr && std::memcmp (&previous->cutoff, &run.cutoff, sizeof (float)) == 0 &&
        previous->filter->left.lower == channel.lower && previous->filter->left.upper == channel.upper &&
        (previous->frequencies == run.frequencies || std::memcmp (previous->frequencies, run.frequencies, bytes) == 0))
    {
        run.octaves = previous->octaves;
        run.octavesLent = true;
    }
    else
    {
        run.octavesLent = false;
        std::memcpy (run.octaveValues, run.frequencies, bytes);
        cutoffOctavesOf (run.cutoff, channel.lower, channel.upper, limit, run.octaveValues, count);
        run.octaves = run.octaveValues;
    }
    run.lastCutoff = run.filter->cutoff.get (run.cutoff, run.frequencies[count - 1],
                                             [limit] (float c, float x) { return modulatedCutoffBelow (c, x, limit); });

    const RunInput resonanceControl (context.nodes, node.input (input::resonance), voice, 0.0f, at);
    run.resonanceRun = nullptr;
    if (resonanceControl.isConstant())
        settings.resonance =
            std::clamp (finiteOrZero (p[parameter::resonance] + resonanceControl.constantValue()), 0.0f, 1.0f);
    else
    {
        resonanceControl.values (start, count, run.resonances);
        for (int i = 0; i < count; ++i)
            run.resonances[i] = std::clamp (finiteOrZero (p[parameter::resonance] + run.resonances[i]), 0.0f, 1.0f);
        settings.resonance = run.resonances[count - 1];
        run.resonanceRun = run.resonances;
    }
    return true;
}

// The rendered run into the outputs, the display and the live values.
void finishRun (ModuleNode& node, const FilterRun& run, int start, int count, const float* outLeft,
                const float* outRight) noexcept
{
    writePairRun (node, start, count, outLeft, outRight);
    if (node.display.hasDisplay)
        for (int i = 0; i < count; ++i)
            raisePeak (node.display.peaks[0], outRight[i]);
    if (node.display.stream != nullptr)
        for (int i = 0; i < count; ++i)
            node.display.pushStream (0.5f * (outLeft[i] + outRight[i]));
    if (node.display.hasDisplay)
    {
        showLiveValue (node, live_values::filter::cutoff, run.lastCutoff);
        showLiveValue (node, live_values::filter::resonance, run.settings.resonance);
    }
}

// The run through the voice's own channels, one sample after another.
void renderAlone (ModuleNode& node, FilterRun& run, int start, int count) noexcept
{
    auto& filter = *run.filter;
    if (run.rightPatched && !filter.rightStarted)
    {
        filter.right = filter.left;
        filter.rightStarted = true;
    }
    float outLeft[maxRunLength], outRight[maxRunLength];
    processMultimodeFilterOctaves (filter.left, run.settings, run.octaves, run.resonanceRun, run.left, outLeft, count);
    if (filter.rightStarted)
        processMultimodeFilterOctaves (filter.right, run.settings, run.octaves, run.resonanceRun, run.right, outRight,
                                       count);
    finishRun (node, run, start, count, outLeft, filter.rightStarted ? outRight : outLeft);
}

MultimodeLaneRun laneRunOf (FilterRun& run, float* out) noexcept
{
    return {&run.filter->left, &run.settings, run.octaves, run.resonanceRun, run.left, out};
}

// Whether the voice's run can render in a lane: one channel (the right one idle), and the response
// `response` (-1: whichever the voice has) with nothing else to do.
bool fitsLane (FilterRun& run, int response, int count) noexcept
{
    const auto& channel = run.filter->left;
    return !run.rightPatched && !run.filter->rightStarted && (response < 0 || channel.response == response) &&
           multimodeRunFitsLane (laneRunOf (run, nullptr), count);
}

// Voices of one response, each in a lane.
struct LaneBatch
{
    std::array<ModuleNode*, multimodeFilterLanes> nodes{};
    std::array<FilterRun*, multimodeFilterLanes> runs{};
    int size = 0;
    int response = -1;
};

void renderBatch (LaneBatch& batch, int start, int count) noexcept
{
    // Each lane's output goes straight into its voice's L lane, which the other three copy.
    std::array<MultimodeLaneRun, multimodeFilterLanes> lanes;
    std::array<float*, multimodeFilterLanes> outs{};
    bool octavesShared = true;
    for (int v = 0; v < batch.size; ++v)
    {
        auto& run = *batch.runs[(size_t)v];
        outs[(size_t)v] = batch.nodes[(size_t)v]->output (leftOutput) + start;
        lanes[(size_t)v] = laneRunOf (run, outs[(size_t)v]);
        octavesShared = octavesShared && (v == 0 || run.octavesLent);
    }
    processMultimodeFilterLanes (lanes.data(), batch.size, count, octavesShared);
    for (int v = 0; v < batch.size; ++v)
        finishRun (*batch.nodes[(size_t)v], *batch.runs[(size_t)v], start, count, outs[(size_t)v], outs[(size_t)v]);
    batch.size = 0;
    batch.response = -1;
}
} // namespace

void processMultimodeFilterNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    FilterRun run;
    if (readRun (context, node, start, count, run, nullptr))
        renderAlone (node, run, start, count);
}

void processMultimodeFilterVoices (BlockContext& context, const VoiceGroup& voices, int start, int count) noexcept
{
    // Each voice's run is read in turn (a voice lends the next its octaves when they share FREQ), and
    // the voices whose runs fit go through the stages eight at a time.
    std::array<FilterRun, multimodeFilterLanes> runs;
    LaneBatch batch;
    const FilterRun* previous = nullptr;
    for (int k = 0; k < voices.count; ++k)
    {
        auto& node = *voices.nodes[(size_t)k];
        auto& run = runs[(size_t)batch.size];
        if (!readRun (context, node, start, count, run, previous))
        {
            previous = nullptr;
            continue;
        }
        if (!fitsLane (run, batch.response, count))
        {
            renderAlone (node, run, start, count);
            previous = nullptr;
            continue;
        }
        batch.response = run.filter->left.response;
        batch.nodes[(size_t)batch.size] = &node;
        batch.runs[(size_t)batch.size] = &run;
        previous = &run;
        if (++batch.size == multimodeFilterLanes)
        {
            renderBatch (batch, start, count);
            previous = nullptr;
        }
    }
    if (batch.size > 0)
        renderBatch (batch, start, count);
}
} // namespace tessivane

#include "modules/filters/MultimodeFilter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/FastMaths.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"
#include "modules/filters/MultimodeCutoffOctaves.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessivane
{
namespace
{
namespace input = positions::multimode_filter::input;

namespace parameter = positions::multimode_filter::parameter;
} // namespace

MultimodeFilterState::MultimodeFilterState (double sampleRate) noexcept
    : left (sampleRate), right (sampleRate)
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

void processMultimodeFilterNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    const auto at = context.at (start);
    const bool rightPatched = inputPatched (node, input::right);
    float lefts[maxRunLength], rights[maxRunLength];
    RunInput (context.nodes, node.input (input::left), voice, 0.0f, at).values (start, count, lefts);
    if (rightPatched)
        RunInput (context.nodes, node.input (input::right), voice, 0.0f, at).values (start, count, rights);
    auto* filter = kindStateOf<MultimodeFilterState> (node);
    if (node.bypassed || filter == nullptr || count <= 0)
    {
        if (node.bypassed)
            writePairRun (node, start, count, lefts, rightPatched ? rights : lefts);
        return;
    }

    const auto& p = node.parameters;
    MultimodeFilterSettings settings;
    if (const auto* formants = node.settingsAs<MultimodeFormants>())
        settings.formants = formants->frequencies;
    settings.response = multimodeResponseOfMode (p[parameter::mode]);

    // FREQ moves the cutoff by four octaves per unit: the glide's targets in octaves, within the limits.
    auto& channel = filter->left;
    const float limit = multimodeCutoffLimit (channel.sampleRate);
    const RunInput frequencyControl (context.nodes, node.input (input::frequency), voice, 0.0f, at);
    float octaves[maxRunLength];
    frequencyControl.values (start, count, octaves);
    cutoffOctavesOf (p[parameter::cutoff], channel.lower, channel.upper, limit, octaves, count);
    const float lastCutoff = filter->cutoff.get (p[parameter::cutoff], frequencyControl (start + count - 1),
                                                 [limit] (float c, float x) { return modulatedCutoffBelow (c, x, limit); });

    const RunInput resonanceControl (context.nodes, node.input (input::resonance), voice, 0.0f, at);
    float resonances[maxRunLength];
    const float* resonanceRun = nullptr;
    if (resonanceControl.isConstant())
        settings.resonance = std::clamp (finiteOrZero (p[parameter::resonance] + resonanceControl.constantValue()), 0.0f, 1.0f);
    else
    {
        resonanceControl.values (start, count, resonances);
        for (int i = 0; i < count; ++i)
            resonances[i] = std::clamp (finiteOrZero (p[parameter::resonance] + resonances[i]), 0.0f, 1.0f);
        settings.resonance = resonances[count - 1];
        resonanceRun = resonances;
    }

    if (rightPatched && !filter->rightStarted)
    {
        filter->right = filter->left;
        filter->rightStarted = true;
    }
    float outLeft[maxRunLength], outRight[maxRunLength];
    processMultimodeFilterOctaves (filter->left, settings, octaves, resonanceRun, lefts, outLeft, count);
    if (filter->rightStarted)
        processMultimodeFilterOctaves (filter->right, settings, octaves, resonanceRun, rightPatched ? rights : lefts,
                                       outRight, count);
    writePairRun (node, start, count, outLeft, filter->rightStarted ? outRight : outLeft);

    const float* shown = filter->rightStarted ? outRight : outLeft;
    if (node.display.hasDisplay)
        for (int i = 0; i < count; ++i)
            raisePeak (node.display.peaks[0], shown[i]);
    if (node.display.stream != nullptr)
        for (int i = 0; i < count; ++i)
            node.display.pushStream (0.5f * (outLeft[i] + shown[i]));
    if (node.display.hasDisplay)
    {
        showLiveValue (node, live_values::filter::cutoff, lastCutoff);
        showLiveValue (node, live_values::filter::resonance, settings.resonance);
    }
}
} // namespace tessivane

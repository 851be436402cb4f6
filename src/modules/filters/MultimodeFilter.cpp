#include "modules/filters/MultimodeFilter.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "dsp/FastMaths.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessivane
{
namespace
{
namespace input = positions::multimode_filter::input;

namespace parameter = positions::multimode_filter::parameter;

// The cutoff and resonance the panel shows, while it shows them.
void showFilterValues (const ModuleNode& node, const MultimodeFilterSettings& settings) noexcept
{
    if (!node.display.hasDisplay)
        return;
    showLiveValue (node, live_values::filter::cutoff, settings.cutoff);
    showLiveValue (node, live_values::filter::resonance, settings.resonance);
}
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
    const RunInput frequencyControl (context.nodes, node.input (input::frequency), voice, 0.0f, context.at (start));
    const RunInput resonanceControl (context.nodes, node.input (input::resonance), voice, 0.0f, context.at (start));
    const bool rightPatched = inputPatched (node, input::right);
    MultimodeFilterSettings settings;
    if (const auto* formants = node.settingsAs<MultimodeFormants>())
        settings.formants = formants->frequencies;
    settings.response = multimodeResponseOfMode (node.parameters[parameter::mode]);
    auto* filter = kindStateOf<MultimodeFilterState> (node);
    const float limit = filter != nullptr ? multimodeCutoffLimit (filter->left.sampleRate) : 20000.0f;

    if (filter != nullptr && !node.bypassed && !rightPatched && !filter->rightStarted &&
        resonanceControl.isConstant() && count > 0)
    {
        // R reads as L and the right channel has never run: one channel serves both outputs, a run at a time.
        const RunInput leftSignal (context.nodes, node.input (input::left), voice, 0.0f, context.at (start));
        float in[maxRunLength], cutoffs[maxRunLength], out[maxRunLength];
        leftSignal.values (start, count, in);
        frequencyControl.values (start, count, cutoffs);
        for (int i = 0; i < count; ++i)
            cutoffs[i] = filter->cutoff.get (node.parameters[parameter::cutoff], cutoffs[i],
                                             [limit] (float cutoff, float input)
                                             { return modulatedCutoffBelow (cutoff, input, limit); });
        settings.cutoff = cutoffs[count - 1];
        settings.resonance = std::clamp (
            finiteOrZero (node.parameters[parameter::resonance] + resonanceControl.constantValue()), 0.0f, 1.0f);
        processMultimodeFilterRun (filter->left, settings, cutoffs, in, out, count);
        for (int i = 0; i < count; ++i)
        {
            const float y = finiteOrZero (out[i]);
            writeStereo (node, start + i, y, y);
            showPair (node.display, showsRightPeak | showsMeanStream, y, y);
        }
        showFilterValues (node, settings);
        return;
    }

    processStereoSamples<MultimodeFilterState, showsRightPeak | showsMeanStream> (
        context, node, start, count, input::left, input::right,
        [&] (MultimodeFilterState& state, CablePosition at, float l, float r)
        {
            settings.cutoff = state.cutoff.get (node.parameters[parameter::cutoff], frequencyControl (at.sample),
                                                [limit] (float cutoff, float input)
                                                { return modulatedCutoffBelow (cutoff, input, limit); });
            settings.resonance = std::clamp (
                finiteOrZero (node.parameters[parameter::resonance] + resonanceControl (at.sample)), 0.0f, 1.0f);
            showFilterValues (node, settings);
            if (rightPatched && !state.rightStarted)
            {
                state.right = state.left;
                state.rightStarted = true;
            }
            const float yl = processMultimodeFilter (state.left, settings, l);
            const float yr = state.rightStarted ? finiteOrZero (processMultimodeFilter (state.right, settings, r)) : yl;
            return std::pair{yl, yr};
        });
}
} // namespace tessivane

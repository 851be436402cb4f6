#include "modules/filters/MultimodeFilter.h"

#include "base/FiniteValues.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
enum Socket
{
    leftInput = 0,
    frequencyInput = 1,
    resonanceInput = 2,
    rightInput = 3
};

enum Parameter
{
    cutoffParameter = 0,
    resonanceParameter = 1,
    modeParameter = 2
};

bool patched (const ModuleNode& node, int input) noexcept
{
    if (input >= node.inputCount)
        return false;
    const auto& binding = node.input (input);
    return binding.count > 0 || !binding.sources.empty();
}
} // namespace

MultimodeFilterState::MultimodeFilterState (double sampleRate) noexcept
    : left (sampleRate), right (sampleRate)
{
}

float modulatedCutoff (float cutoff, float frequencyInput, double sampleRate) noexcept
{
    const float raised = finiteOr (cutoff, 20000.0f) * std::exp2 (4.0f * finiteOrZero (frequencyInput));
    return std::max (std::min (finiteOr (raised, 20000.0f), multimodeCutoffLimit (sampleRate)), 20.0f);
}

void makeMultimodeFilterState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<MultimodeFilterState> (context.sampleRate);
}

void processMultimodeFilterNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = node.runtime != nullptr ? node.runtime->kindStateAs<MultimodeFilterState>() : nullptr;
    if (state == nullptr)
        return;

    const int voice = context.voiceFor (node);
    const bool rightPatched = patched (node, rightInput);
    MultimodeFilterSettings settings;
    settings.formants = node.filter.formants; // the build fills them from the module at every build
    settings.response = multimodeResponseOfMode (node.parameters[modeParameter]);

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float l = readInput (context.nodes, voice, node.input (leftInput), 0.0f, at);
        const float r = rightPatched ? readInput (context.nodes, voice, node.input (rightInput), l, at) : l;
        if (node.bypassed)
        {
            node.output (0)[position] = node.companion (0)[position] = l;
            node.output (1)[position] = node.companion (1)[position] = r;
            continue;
        }

        const float frequency = readInput (context.nodes, voice, node.input (frequencyInput), 0.0f, at);
        const float cutoffValue = node.parameters[cutoffParameter];
        if (frequency != state->lastFrequencyInput || cutoffValue != state->lastCutoffParameter)
        {
            state->lastFrequencyInput = frequency;
            state->lastCutoffParameter = cutoffValue;
            state->cutoff = modulatedCutoff (cutoffValue, frequency, state->left.sampleRate);
        }
        settings.cutoff = state->cutoff;
        settings.resonance =
            std::clamp (finiteOrZero (node.parameters[resonanceParameter] +
                                      readInput (context.nodes, voice, node.input (resonanceInput), 0.0f, at)),
                        0.0f, 1.0f);

        if (rightPatched && !state->rightStarted)
        {
            state->right = state->left;
            state->rightStarted = true;
        }
        const float yl = processMultimodeFilter (state->left, settings, l);
        const float yr = state->rightStarted ? finiteOrZero (processMultimodeFilter (state->right, settings, r)) : yl;
        node.output (0)[position] = node.companion (0)[position] = yl;
        node.output (1)[position] = node.companion (1)[position] = yr;
    }
}
} // namespace tessivane

#pragma once

#include "base/FiniteValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <utility>

// The per-sample frame the delay and modulation effects share around their states: control inputs
// read as finite values, finite samples in and out, and the state's `process (settings, ...)`.
namespace tessivane
{
// A control input's value at one sample: 0 without a cable, and never a value that is not finite.
struct ControlReader
{
    BlockContext& context;
    const ModuleNode& node;
    int voice = 0;
    CablePosition at;

    float operator() (int input) const noexcept
    {
        return finiteOrZero (readInput (context.nodes, voice, node.input (input), 0.0f, at));
    }
};

// The values an effect's panel shows, as its first live values in the order given; only while the
// panel is shown.
inline void showPanelValues (ModuleNode& node, std::initializer_list<float> values) noexcept
{
    if (!node.display.hasDisplay || node.runtime == nullptr)
        return;
    auto live = node.runtime->liveValues.begin();
    for (const float value : values)
        *live++ = finiteOrZero (value);
}

// One value of an effect's panel: live value `index`, the place of the parameter it stands for.
struct PanelValue
{
    size_t index;
    float value;
};

// The effective values an effect's panel shows in place of its knobs' settings, on the block's last
// sample while the panel is shown. They replace what the block-rate preparation copied from the
// parameters; the other live values keep those copies.
inline void showEffectiveValues (const BlockContext& context, ModuleNode& node, int position,
                                 std::initializer_list<PanelValue> values) noexcept
{
    if (!context.isLastSample (position) || !node.display.hasDisplay || node.runtime == nullptr)
        return;
    auto& live = node.runtime->liveValues;
    for (const auto& shown : values)
        if (shown.index < live.size())
            live[shown.index] = finiteOrZero (shown.value);
}

// A stereo effect with a loop of its own: every sample, `settingsFor (state, control)` gives the
// settings and `state.process (settings, left, right)` the output pair (see processStereoSamples).
template <typename State, typename SettingsFor>
void processStereoEffect (BlockContext& context, ModuleNode& node, int start, int count, int leftInput, int rightInput,
                          SettingsFor&& settingsFor) noexcept
{
    const int voice = context.voiceFor (node);
    processStereoSamples<State> (context, node, start, count, leftInput, rightInput,
                                 [&] (State& state, CablePosition at, float left, float right)
                                 {
                                     const auto settings = settingsFor (state, ControlReader{context, node, voice, at});
                                     const auto [outL, outR] =
                                         state.process (settings, finiteOrZero (left), finiteOrZero (right));
                                     return std::pair{finiteOrZero (outL), finiteOrZero (outR)};
                                 });
}

// A stereo effect of the shared stage: `state.process (settings, samples)` rewrites the work pair.
template <typename State, typename SettingsFor>
bool runStageEffect (BlockContext& context, ModuleNode& node, int position, SettingsFor&& settingsFor) noexcept
{
    auto* state = kindStateOf<State> (node);
    if (state == nullptr)
        return false;
    const auto settings =
        settingsFor (*state, ControlReader{context, node, context.voiceFor (node), context.at (position)});
    auto& work = node.runtime->effectScratch;
    float samples[2] = {finiteOrZero (work.getSample (0, 0)), finiteOrZero (work.getSample (1, 0))};
    state->process (settings, samples);
    work.setSample (0, 0, finiteOrZero (samples[0]));
    work.setSample (1, 0, finiteOrZero (samples[1]));
    return true;
}
} // namespace tessivane

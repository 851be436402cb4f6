#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/CableReaders.h"
#include "engine/interface/ModuleNode.h"
#include "engine/interface/Runtime.h"
#include "modules/NodeAccess.h"

#include "base/FiniteValues.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <utility>

// What the module processors share around their DSP, beside the node reads and writes of
// NodeAccess.h: stereo pairs of mono values, the per-sample stereo frame, and the cached cutoff that a
// FREQ input modulates.
namespace tessivane
{
// Outputs 0 and 1 as a stereo pair of mono values (a filter's L and R, or its bypassed inputs).
inline void writeStereo (ModuleNode& node, int position, float left, float right) noexcept
{
    writeMono (node, 0, position, left);
    writeMono (node, 1, position, right);
}

// Outputs 0 and 1 over a run as writeStereo writes them sample by sample: `left` and `right` (finite
// values, held by the caller) into both lanes of their output.
inline void writePairRun (ModuleNode& node, int start, int count, const float* left, const float* right) noexcept
{
    for (int port = 0; port < 2; ++port)
        for (auto* lane : {node.output (port), node.companion (port)})
            if (const float* values = port == 0 ? left : right; values != lane + start) // (rendered in place)
                std::copy_n (values, count, lane + start);
}

// A display peak that holds the largest magnitude it saw (a value that is not finite counts as 0).
inline void raisePeak (float& held, float value) noexcept
{
    held = std::max (held, std::abs (finiteOrZero (value)));
}

// Live values 0, 1, ... of the node's runtime (what the panel's readouts show), while it shows them.
inline void showLiveValues (ModuleNode& node, std::initializer_list<float> values) noexcept
{
    if (!node.display.hasDisplay || node.runtime == nullptr)
        return;
    std::copy_n (values.begin(), std::min (values.size(), node.runtime->liveValues.size()),
                 node.runtime->liveValues.begin());
}

// What a stereo processor shows of its result pair (the `shows` flags of processStereoSamples).
enum PairDisplay : unsigned
{
    showsNothing = 0,
    showsBothPeaks = 1,  // display peaks 1 and 2 follow L and R
    showsRightPeak = 2,  // display peak 1 follows R
    showsMeanStream = 4, // the mean of L and R goes into the slot's single stream
    showsStreams = 8     // the input pair and the result pair go into the slot's group streams
};

// The curves of an analysing display: the input pair into streams 0 and 1 of the slot's group, the
// result pair into streams 2 and 3 (each only while claimed for the module).
inline void pushDisplayHistory (NodeDisplay& display, float left, float right, float outputLeft,
                                float outputRight) noexcept
{
    if (display.group == nullptr)
        return;
    display.pushGroupStream (0, left);
    display.pushGroupStream (1, right);
    display.pushGroupStream (2, outputLeft);
    display.pushGroupStream (3, outputRight);
}

inline void showPair (NodeDisplay& display, unsigned shows, float left, float right) noexcept
{
    if (display.hasDisplay)
    {
        if ((shows & showsBothPeaks) != 0)
        {
            raisePeak (display.peaks[0], left);
            raisePeak (display.peaks[1], right);
        }
        else if ((shows & showsRightPeak) != 0)
            raisePeak (display.peaks[0], right);
    }
    if ((shows & showsMeanStream) != 0)
        display.pushStream (0.5f * (left + right));
}

// The left input, and the right one reading as the left while it has no cable.
inline std::pair<float, float> readStereoInputs (const BlockContext& context, const ModuleNode& node, int voice,
                                                 CablePosition at, int leftInput, int rightInput) noexcept
{
    const float left = readInput (context.nodes, voice, node.input (leftInput), 0.0f, at);
    return {left, readInput (context.nodes, voice, node.input (rightInput), left, at)};
}

// The loop of a stereo processor with a kind state: for every sample, reads L and R (R defaulting to
// L), passes them through while the node is bypassed (a bypassed node may have no state), else writes
// `step (state, at, l, r)` (a pair) to outputs 0 and 1 and shows it as `shows` says.
template <typename State, unsigned shows = showsNothing, typename Step>
void processStereoSamples (BlockContext& context, ModuleNode& node, int start, int count, int leftInput, int rightInput,
                           Step&& step) noexcept
{
    auto* state = kindStateOf<State> (node);
    if (state == nullptr && !node.bypassed)
        return;
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const auto [l, r] = readStereoInputs (context, node, voice, at, leftInput, rightInput);
        if (node.bypassed)
        {
            writeStereo (node, position, l, r);
            continue;
        }
        const auto [yl, yr] = step (*state, at, l, r);
        writeStereo (node, position, yl, yr);
        if constexpr ((shows & ~showsStreams) != 0)
            showPair (node.display, shows, yl, yr);
        if constexpr ((shows & showsStreams) != 0)
            pushDisplayHistory (node.display, l, r, yl, yr);
    }
}

// A value computed from a parameter and a modulation input (an exponential, say), recomputed only when
// either changed.
struct ModulatedValueCache
{
    float lastInput = std::numeric_limits<float>::quiet_NaN();
    float lastParameter = std::numeric_limits<float>::quiet_NaN();
    float value = 0.0f;

    template <typename Compute>
    float get (float parameter, float input, Compute&& compute) noexcept
    {
        if (input != lastInput || parameter != lastParameter)
        {
            lastInput = input;
            lastParameter = parameter;
            value = compute (parameter, input);
        }
        return value;
    }
};
} // namespace tessivane

#pragma once

#include "base/FiniteValues.h"
#include "dsp/FastMaths.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/KindSettings.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ModuleNodeIo.h"
#include "modules/filters/MultimodeFilterChannel.h"

#include <algorithm>
#include <array>
#include <limits>

// The Multimode Filter module: a stereo pair of filter channels; the right one idles (and output R
// copies L) until input R gets a cable, then starts from a copy of the left one.
namespace tessivane
{
struct MultimodeFilterState : RuntimeState
{
    explicit MultimodeFilterState (double sampleRate) noexcept;

    MultimodeFilterChannel left, right;
    bool rightStarted = false;

    ModulatedValueCache cutoff; // Cutoff moved by FREQ
};

// The module's formant frequencies in Hz (set 1 first, then set 2), taken from the module for every graph.
struct MultimodeFormants : KindSettings
{
    std::array<float, 6> frequencies{};
};

// The cutoff for the Cutoff parameter moved by FREQ (+1: four octaves up), within 20 Hz ..
// min (0.45 fs, 20 kHz).
float modulatedCutoff (float cutoff, float frequencyInput, double sampleRate) noexcept;

// The same with the upper limit (multimodeCutoffLimit of the sample rate) worked out beforehand. (A run
// works out the same cutoffs four at a time, in octaves.)
inline float modulatedCutoffBelow (float cutoff, float frequencyInput, float limit) noexcept
{
    const float raised = finiteOr (cutoff, 20000.0f) * fastExp2 (4.0f * finiteOrZero (frequencyInput));
    return std::max (std::min (finiteOr (raised, 20000.0f), limit), 20.0f);
}

void configureMultimodeFilter (ModuleNode& node, const SettingsContext& context);
void makeMultimodeFilterState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processMultimodeFilterNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// Every playing voice of the module in one call: voices of one response render their stages side by side.
void processMultimodeFilterVoices (BlockContext& context, const VoiceGroup& voices, int start, int count) noexcept;
} // namespace tessivane

#pragma once

#include "modules/filters/ResonantSvfStage.h"

// A run of one filter channel through plain state-variable stages (none rings by itself) whose
// coefficients change from stretch to stretch, the states held in registers throughout.
namespace tessivane
{
struct StageStretches
{
    const float* in = nullptr;
    float* out = nullptr;
    int stretches = 0;
    const int* lengths = nullptr;
    const ResonantSvfStage* first = nullptr;  // a stage a stretch
    const ResonantSvfStage* second = nullptr; // for two stages
    SvfState firstState, secondState;         // taken in and handed back
};

// Renders every stretch through the first stage (and, with `twoStages`, its `output` through the second),
// `output` 0..3 choosing low, high, band or notch, each sample as x + (y - x) (the channel's fully wet mix);
// a result that is not finite gives 0 and clears both states from there on. Returns whether one did.
bool renderStageStretches (StageStretches& run, int output, bool twoStages) noexcept;
} // namespace tessivane

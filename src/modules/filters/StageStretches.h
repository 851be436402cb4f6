#pragma once

#include "engine/interface/RunLength.h"
#include "modules/filters/ResonantSvfStage.h"

// A run of one filter channel through plain state-variable stages (none rings by itself) whose
// coefficients change from stretch to stretch, the states held in registers throughout.
namespace tessivane
{
// Each stretch's coefficients, stretch s's at [s]: the first stage's and the second one's.
struct StretchCoefficients
{
    static constexpr int most = maxRunLength / 8 + 1;
    float g[most], h[most], k[most];
    float secondG[most], secondH[most], secondK[most];
};

struct StageStretches
{
    const float* in = nullptr;
    float* out = nullptr;
    int stretches = 0;
    const int* lengths = nullptr;
    const StretchCoefficients* coefficients = nullptr;
    SvfState firstState, secondState; // taken in and handed back
};

// Renders every stretch through the first stage (and, with `twoStages`, its `output` through the second),
// `output` 0..3 choosing low, high, band or notch, each sample as x + (y - x) (the channel's fully wet mix);
// a result that is not finite gives 0 and clears both states from there on. Returns whether one did.
// (`in` and `out` lie apart: a stretch may be read twice.)
bool renderStageStretches (StageStretches& run, int output, bool twoStages) noexcept;
} // namespace tessivane

#pragma once

// What the kinds' live areas share: the comparisons of the two live records of a `FaceLiveChange`.

#include "canvasgeometry/ControlLayout.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <cmath>
#include <tuple>

namespace tessivane::live_areas
{
// A value that is not a number always differs.
inline bool differs (float a, float b) noexcept
{
    return !(a == b);
}

template <typename Array>
bool anyDiffers (const Array& a, const Array& b, size_t first = 0, size_t count = std::tuple_size_v<Array>) noexcept
{
    for (size_t i = first; i < first + count && i < a.size(); ++i)
        if (differs ((float)a[i], (float)b[i]))
            return true;
    return false;
}

// The face shows another record: live values began or stopped counting, or the records are of two modules.
[[nodiscard]] inline bool replaced (const FaceLiveChange& change) noexcept
{
    return change.liveChanged() || !change.sameModule();
}

inline bool liveValueDiffers (const FaceLiveChange& change, live_values::Slot slot) noexcept
{
    return differs (live::value (change.current, slot), live::value (change.previous, slot));
}

inline bool phaseMoved (const FaceLiveChange& change) noexcept
{
    return differs (change.current.displayPhase, change.previous.displayPhase);
}

// The phase moved the face's moving layer, which one whole cycle carries `unitsPerCycle` (local units)
// across: by the shorter way round, visibly when the canvas asks only for visible moves.
inline bool phaseMovedBy (const FaceLiveChange& change, float unitsPerCycle) noexcept
{
    auto turn = live::phase (change.current) - live::phase (change.previous);
    turn -= std::round (turn);
    return change.moved (turn * unitsPerCycle);
}

// A control of the module's face on its kind's layout, where its live value is drawn.
juce::Rectangle<float> controlOf (const Module& module, int control) noexcept;

// The steps a sequencer's face lights for the previous and the current record (-1: none).
struct LitSteps
{
    int before = -1;
    int now = -1;
};
LitSteps litSteps (const FaceLiveChange& change) noexcept;
} // namespace tessivane::live_areas

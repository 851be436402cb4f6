#pragma once

#include "dsp/FloatLanes.h"

// Tests over a run of values that the kinds make once a run, four values at a time in lanes with one
// look at the result at the end: a control that holds all run costs a quarter of a loop that tests and
// branches at every value.
namespace tessivane
{
// Whether each of the `count` values equals `value` (as == tells: a NaN equals nothing).
inline bool allEqualTo (const float* values, int count, float value) noexcept
{
    const int fours = count / 4 * 4;
    const FloatLanes wanted = everyLane (value);
    IntLanes differ{};
    for (int i = 0; i < fours; i += 4)
        differ |= ~(loadLanes<FloatLanes> (values + i) == wanted);
    bool equal = (differ[0] | differ[1] | differ[2] | differ[3]) == 0;
    for (int i = fours; i < count; ++i)
        equal = equal && values[i] == value;
    return equal;
}

// Whether each of the `count` values is above `threshold` if `above`, and not above it if not.
inline bool allOnOneSide (const float* values, int count, float threshold, bool above) noexcept
{
    const int fours = count / 4 * 4;
    const FloatLanes level = everyLane (threshold);
    const IntLanes wanted = IntLanes{} + (above ? -1 : 0);
    IntLanes differ{};
    for (int i = 0; i < fours; i += 4)
        differ |= (loadLanes<FloatLanes> (values + i) > level) ^ wanted;
    bool same = (differ[0] | differ[1] | differ[2] | differ[3]) == 0;
    for (int i = fours; i < count; ++i)
        same = same && (values[i] > threshold) == above;
    return same;
}
} // namespace tessivane

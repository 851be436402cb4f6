/*
 * Maps macro positions to the values a target's list selects and back, and decides which member of
 * a rate pair a target drives. The selected values share 0..1 as equal steps: valueAtPosition
 * turns a position into a step and reads its value, while valueIndexOf finds a value's step and
 * answers the centre of it. Both mirror the step for a descending target, so the two directions
 * agree. They read only `values`, so a target acting on the other pair member needs its lists
 * swapped first.
 */
#include "model/Macro.h"
#include "model/MacroTargetRules.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace tessivane
{
namespace
{
// Ranges come from files: sum their lengths wide so a hostile list cannot overflow the count.
std::int64_t wholeNumberCount (const juce::SparseSet<int>& ranges) noexcept
{
    std::int64_t count = 0;
    for (int i = 0; i < ranges.getNumRanges(); ++i)
        count +=
            std::max<std::int64_t> (0, (std::int64_t)ranges.getRange (i).getEnd() - ranges.getRange (i).getStart());
    return count;
}

// The step that a position falls into among `count` equal steps; the one rule shared by the forward
// and reverse mappings, so that they can never disagree.
int stepAtPosition (float position, int count) noexcept
{
    const double clamped = std::isfinite (position) ? std::clamp ((double)position, 0.0, 1.0) : 0.0;
    const auto step = (std::int64_t) ((double)count * clamped);
    // Position 1 gives step `count`, which is pulled back into the last one: of 4 steps, 0.5 gives
    // 2, and 1.0 gives 4 and then 3. `count` must be above 0.
    return (int)std::min<std::int64_t> (step, count - 1);
}
} // namespace

int MacroValueList::selectedCount() const noexcept
{
    if (!selectedRanges.isEmpty())
        return (int)std::min<std::int64_t> (wholeNumberCount (selectedRanges), INT_MAX);

    return (int)std::count_if (numbers.begin(), numbers.end(), [] (const Entry& entry) { return entry.selected; });
}

float MacroValueList::selectedValue (int k) const noexcept
{
    if (k < 0)
        return 0.0f;

    if (!selectedRanges.isEmpty())
    {
        // k runs on across the ranges: with 0..2 and 10..11 selected, k = 3 uses up the first
        // three and returns 10.
        std::int64_t remaining = k;
        for (int i = 0; i < selectedRanges.getNumRanges(); ++i)
        {
            const auto range = selectedRanges.getRange (i);
            const auto length = (std::int64_t)range.getEnd() - range.getStart();
            if (remaining < length)
                return (float)(range.getStart() + remaining);
            remaining -= std::max<std::int64_t> (0, length);
        }
        return 0.0f;
    }

    // `k--` runs only for selected entries, so the others take no place in the count.
    for (const auto& entry : numbers)
        if (entry.selected && k-- == 0)
            return entry.number;
    return 0.0f;
}

bool MacroValueList::selectsValues() const noexcept
{
    // The counting methods ignore the mode, so this is the test to make before using them; a
    // switched-off list keeps its selection without effect.
    if (mode != switchedOn)
        return false;
    return !selectedRanges.isEmpty() ||
           std::any_of (numbers.begin(), numbers.end(), [] (const Entry& entry) { return entry.selected; });
}

bool MacroTarget::isDescending() const noexcept
{
    // Equal proportions give no direction, so then the flag decides. A range of 1 to 0 that is
    // also inverted ascends.
    return startProportion() > endProportion() || (range.first == range.second && inverted);
}

int MacroTarget::controlIndex (Kind kind, const std::array<float, maxParametersPerModule>& values) const noexcept
{
    const auto pair = ratePairOf (kind, parameter);
    if (!pair.has_value())
        return parameter;
    return values[(size_t)pair->switchIndex] > 0.5f ? pair->higher : pair->lower;
}

int MacroTarget::pairedParameterIndex (const std::vector<MacroTarget>& targets, const MacroTarget& target, Kind kind,
                                       const std::array<float, maxParametersPerModule>& values) noexcept
{
    const int partner = ratePairPartner (kind, target.parameter);
    if (partner < 0)
        return target.parameter;

    // With both members targeted, each target keeps its own parameter whatever the switch says.
    const bool partnerTargeted = std::any_of (targets.begin(), targets.end(),
                                              [&] (const MacroTarget& other)
                                              { return other.module == target.module && other.parameter == partner; });
    return partnerTargeted ? target.parameter : target.controlIndex (kind, values);
}

float MacroTarget::valueAtPosition (float position) const noexcept
{
    const int count = values.selectedCount();
    if (count <= 0)
        return 0.0f;

    int index = stepAtPosition (position, count);
    // With 4 values, position 0 of a descending target gives step 0 and so index 3.
    if (isDescending())
        index = count - 1 - index;
    return values.selectedValue (index);
}

float MacroTarget::positionOfValueIndex (int index, int count) noexcept
{
    if (count <= 0)
        return 0.0f;

    index = std::clamp (index, 0, count - 1);
    // The centre, not the edge, so that small rounding errors stay within the step: index 1 of 4
    // gives 1.5 / 4 = 0.375.
    const auto position = (float)(((double)index + 0.5) / (double)count);
    // Rounding to single precision can carry the centre over into the next step.
    return stepAtPosition (position, count) > index ? std::nextafter (position, 0.0f) : position;
}

std::optional<float> MacroTarget::valueIndexOf (float value) const noexcept
{
    const int count = values.selectedCount();
    if (count <= 0 || !std::isfinite (value))
        return std::nullopt;

    std::int64_t index = -1;

    if (!values.selectedRanges.isEmpty())
    {
        if (value != std::trunc (value))
            return std::nullopt;

        std::int64_t before = 0;
        for (int i = 0; i < values.selectedRanges.getNumRanges(); ++i)
        {
            const auto range = values.selectedRanges.getRange (i);
            // Compared as doubles because a float cannot hold every int. The cast below runs only
            // for values inside the range, so it fits.
            if ((double)range.getStart() <= value && (double)value <= (double)range.getEnd() - 1.0)
            {
                // With 0..2 and 10..11 selected, 11 gives 3 + 1 = 4, the last of 5 steps, at
                // position 0.9.
                index = before + ((std::int64_t)value - range.getStart());
                break;
            }
            before += std::max<std::int64_t> (0, (std::int64_t)range.getEnd() - range.getStart());
        }
    }
    else
    {
        std::int64_t selectedBefore = 0;
        for (const auto& entry : values.numbers)
        {
            // Entries are kept in ascending order: passing the value means it is not in the list.
            if (entry.number > value)
                break;
            if (!entry.selected)
                continue;
            if (entry.number == value)
            {
                index = selectedBefore;
                break;
            }
            ++selectedBefore;
        }
    }

    // Also catches an index beyond the capped count, which the cast to int below relies on.
    if (index < 0 || index >= count)
        return std::nullopt;

    if (isDescending())
        index = count - 1 - index;
    return positionOfValueIndex ((int)index, count);
}
} // namespace tessivane

/*
 * Looks the number up in a short table of ranges, both ends included; a number outside them, such
 * as a negative one or 120, is refused.
 */
#include "engine/MidiControllerRules.h"

namespace tessivane
{
bool isAssignableMidiCC (int c) noexcept
{
    struct Range
    {
        int first, last;
    };
    static constexpr Range assignable[] = {{2, 5},   {7, 31},  {33, 37}, {39, 63},   {65, 65},
                                           {67, 69}, {71, 73}, {75, 95}, {103, 105}, {107, 119}};
    for (const auto& range : assignable)
        if (c >= range.first && c <= range.last)
            return true;
    return false;
}
} // namespace tessivane

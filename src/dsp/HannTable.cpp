/*
 * Computes a raised-cosine window in double precision, stores it as floats and hands every caller
 * the same read-only table.
 */
#include "dsp/HannTable.h"

#include <cmath>

namespace tessivane
{
namespace
{
HannTable makeHannTable() noexcept
{
    HannTable table{};
    const double twoPi = 2.0 * 3.14159265358979323846;
    for (int k = 0; k <= sineTableSteps; ++k)
        table[(size_t)k] = (float)(0.5 - 0.5 * std::cos (twoPi * k / sineTableSteps));
    // Both ends are pinned to exactly 0.
    table[0] = table[(size_t)sineTableSteps] = 0.0f;
    return table;
}
} // namespace

const HannTable& sharedHannTable() noexcept
{
    static const HannTable table = makeHannTable();
    return table;
}
} // namespace tessivane

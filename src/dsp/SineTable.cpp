/*
 * Computes the sine table once, inside a function-local static that later calls reuse.
 */
#include "dsp/SineTable.h"

#include <cmath>

namespace tessivane
{
namespace
{
SineTable makeSineTable() noexcept
{
    SineTable table{};
    const double twoPi = 2.0 * 3.14159265358979323846;
    // The inclusive bound also writes the closing entry, index 2048.
    for (int k = 0; k <= sineTableSteps; ++k)
        table[(size_t)k] = (float)std::sin (twoPi * k / sineTableSteps);
    return table;
}
} // namespace

const SineTable& sharedSineTable() noexcept
{
    static const SineTable table = makeSineTable();
    return table;
}
} // namespace tessivane

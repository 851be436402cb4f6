#include "model/Module.h"

#include <cmath>

namespace tessivane
{
namespace
{
std::array<float, lfoPointCount> makeSineCycle()
{
    // Single-precision throughout: the last point is the sine of the float just above 2 pi, a tiny
    // positive number, and stored patches compare against exactly these values.
    std::array<float, lfoPointCount> points{};
    for (int i = 0; i < lfoPointCount; ++i)
        points[(size_t)i] = std::sin (((float)i / 127.0f) * 6.2831855f);
    return points;
}
} // namespace

const std::array<float, lfoPointCount>& defaultLfoPoints()
{
    static const auto points = makeSineCycle();
    return points;
}
} // namespace tessivane

#include "modules/oscillators/Wavefolder.h"

#include <algorithm>
#include <cmath>

namespace tessivane::wavefolder
{
namespace
{
struct Break
{
    double at;
    double slopeChange;
};

// Where the slope of h(a) changes and by how much: 1 up to a = 1, then -1, +1.027..., and so on.
constexpr Break breaks[] = {
    {1.0, -2.0}, {3.0, 2.027027027}, {4.99, -2.093203369}, {6.8, 1.94426442}, {9.1, -1.212366135}};

double above (double a, double at) noexcept
{
    return std::max (a - at, 0.0);
}
} // namespace

double fold (double x) noexcept
{
    const double a = std::abs (x);
    double h = a;
    for (const auto& b : breaks)
        h += b.slopeChange * above (a, b.at);
    return std::copysign (h, x);
}

double antiderivative (double x) noexcept
{
    const double a = std::abs (x);
    double sum = x * x;
    for (const auto& b : breaks)
    {
        const double d = above (a, b.at);
        sum += b.slopeChange * d * d;
    }
    return 0.5 * sum;
}
} // namespace tessivane::wavefolder

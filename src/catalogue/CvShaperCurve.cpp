/*
 * Turns the shaper's parameters into a transfer curve: the flags are set first, then the points of
 * a preset or of the custom list. Linear and invert use the default count of two points, the other
 * presets are sampled at five, and custom points are repaired as they are read, so that x keeps
 * rising and y stays in 0..1.
 */
#include "catalogue/CvShaperCurve.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"

#include <algorithm>
#include <cmath>

namespace tessivane::cvShaper
{
namespace
{
enum Preset
{
    linear = 0,
    easeIn = 1,
    easeOut = 2,
    sCurve = 3,
    invert = 4
};

// Custom points keep this much room between neighbours, so every segment has a slope.
constexpr float minimumSpacing = 0.005f;

int presetOf (const std::array<float, maxParametersPerModule>& parameters) noexcept
{
    // The clamp keeps an out-of-range value from selecting a preset that does not exist; 4.6
    // rounds to 5, the custom one.
    return std::clamp (roundHalfEven (parameters[presetParameter]), (int)linear, customPreset);
}

float presetShape (int preset, float x) noexcept
{
    switch (preset)
    {
        case easeIn:
            return x * x;
        case easeOut:
            return x * (2.0f - x);
        default:
            // The S curve, the one sampled preset left: x = 0.25 gives 0.0625 * 2.5 = 0.15625.
            return x * x * (3.0f - 2.0f * x);
    }
}

void fillCustomPoints (Curve& curve, const std::array<float, maxParametersPerModule>& parameters) noexcept
{
    curve.count = std::clamp (roundHalfEven (parameters[pointCountParameter]), 2, maxPoints);
    const int last = curve.count - 1;
    for (int i = 0; i <= last; ++i)
    {
        const auto x = parameters[(size_t)(positions::cv_shaper::parameter::pointX1 + 2 * i)];
        const auto y = parameters[(size_t)(positions::cv_shaper::parameter::pointY1 + 2 * i)];
        float placed = 0.0f;
        if (i == last)
            placed = 1.0f;
        else if (i > 0)
        {
            const auto lowest = curve.points[(size_t)(i - 1)].x + minimumSpacing;
            // Leaves room for the points still to come: with five points and i = 2, two more
            // follow, so x may reach 0.99.
            const auto highest = 1.0f - (float)(last - i) * minimumSpacing;
            // The lower bound wins, so x keeps rising even where rounding closes the gap.
            placed = std::max (lowest, std::min (finiteOr (x, lowest), highest));
        }
        curve.points[(size_t)i] = {placed, std::clamp (finiteOr (y, 0.0f), 0.0f, 1.0f)};
    }
}
} // namespace

void setCurveFlags (Curve& curve, const std::array<float, maxParametersPerModule>& parameters) noexcept
{
    curve.bipolar = parameters[rangeParameter] >= 0.5f;
    curve.passThrough = presetOf (parameters) == linear;
}

Curve curveFromParameters (const std::array<float, maxParametersPerModule>& parameters) noexcept
{
    Curve curve;
    setCurveFlags (curve, parameters);
    switch (const int preset = presetOf (parameters))
    {
        case linear:
            // points[0] keeps its default of (0, 0).
            curve.points[1] = {1.0f, 1.0f};
            break;
        case invert:
            curve.points[0] = {0.0f, 1.0f};
            curve.points[1] = {1.0f, 0.0f};
            break;
        case customPreset:
            fillCustomPoints (curve, parameters);
            break;
        default:
            curve.count = 5;
            for (int i = 0; i < curve.count; ++i)
            {
                const auto x = (float)i * 0.25f;
                curve.points[(size_t)i] = {x, presetShape (preset, x)};
            }
            break;
    }
    return curve;
}
} // namespace tessivane::cvShaper

#include "catalogue/ParameterNumbers.h"

#include <algorithm>
#include <cmath>

// The four mappings between plain values, normalised values and slider proportions. All the
// arithmetic stays in single precision so that stored patches, macros and morphs agree to the
// last bit wherever they are converted.

namespace tessivane
{
namespace parameter_numbers
{
float roundHalfAwayFromZero (float value) noexcept
{
    // The largest float below 0.5: adding 0.5 itself would carry 0.49999997 up to 1.
    constexpr float justBelowHalf = 0.49999997f;
    return std::trunc (value + std::copysign (justBelowHalf, value));
}

bool hasUsableRange (const Parameter& parameter) noexcept
{
    return parameter.minimum < parameter.maximum;
}

float fallbackPlainValue (const Parameter& parameter) noexcept
{
    if (!std::isfinite (parameter.defaultValue) || !hasUsableRange (parameter))
        return parameter.minimum;

    return std::clamp (parameter.defaultValue, parameter.minimum, parameter.maximum);
}
} // namespace parameter_numbers

namespace
{
using parameter_numbers::fallbackPlainValue;
using parameter_numbers::hasUsableRange;
using parameter_numbers::roundHalfAwayFromZero;

// Reference of a logarithmic range that starts at 0, where log(v / minimum) cannot be used.
constexpr float zeroStartReference = 0.001f;
// Reference of the morph-time slider, which spreads its milliseconds logarithmically.
constexpr float morphTimeReference = 0.1f;

float clampUnit (float value) noexcept
{
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

float clampToRange (const Parameter& parameter, float plain) noexcept
{
    return plain < parameter.minimum ? parameter.minimum : std::min (plain, parameter.maximum);
}

bool isBipolarLogarithmic (const Parameter& parameter) noexcept
{
    return parameter.logarithmic && parameter.minimum < 0.0f && parameter.maximum > 0.0f;
}

// Gain sliders put 0 dB at their middle and stay linear in dB on each side.
bool isCentredDecibels (const Parameter& parameter) noexcept
{
    return parameter.unit == "dB" && parameter.minimum < 0.0f && parameter.maximum > 0.0f && !parameter.integer &&
           parameter.choices.isEmpty();
}

bool isMorphTime (const Parameter& parameter) noexcept
{
    return parameter.id == "morphTime";
}

// A result the formulas could not make finite (only possible for ranges no built-in kind uses)
// is replaced rather than handed on.
float finiteOr (float value, float replacement) noexcept
{
    return std::isfinite (value) ? value : replacement;
}
} // namespace

float Parameter::toPlainValue (float normalised) const
{
    if (std::isnan (normalised))
        return fallbackPlainValue (*this);

    if (!hasUsableRange (*this))
        return minimum;

    const auto x = clampUnit (normalised);

    if (isBipolarLogarithmic (*this))
    {
        const auto s = 2.0f * x - 1.0f;

        if (std::abs (s) == 1.0f)
            return s < 0.0f ? minimum : maximum;

        const auto extent = s < 0.0f ? -minimum : maximum;
        return std::copysign (std::expm1 (std::log1p (extent) * std::abs (s)), s);
    }

    if (logarithmic && minimum == 0.0f)
    {
        if (x == 1.0f)
            return maximum;

        return finiteOr (std::expm1 (std::log1p (maximum / zeroStartReference) * x) * zeroStartReference, minimum);
    }

    const auto plain = logarithmic ? minimum * std::pow (maximum / minimum, x) : (maximum - minimum) * x + minimum;

    if (integer || !choices.isEmpty())
        return finiteOr (roundHalfAwayFromZero (plain), minimum);

    return finiteOr (plain, minimum);
}

float Parameter::toNormalisedValue (float plain) const
{
    if (!hasUsableRange (*this))
        return 0.0f;

    const auto v = clampToRange (*this, std::isnan (plain) ? fallbackPlainValue (*this) : plain);

    if (!logarithmic)
        return (v - minimum) / (maximum - minimum);

    if (isBipolarLogarithmic (*this))
    {
        const auto extent = v < 0.0f ? -minimum : maximum;
        const auto q = std::copysign (std::log1p (std::abs (v)) / std::log1p (extent), v);
        return 0.5f + 0.5f * q;
    }

    if (minimum == 0.0f)
        return std::log1p (v / zeroStartReference) / std::log1p (maximum / zeroStartReference);

    return finiteOr (std::log (v / minimum) / std::log (maximum / minimum), 0.0f);
}

float Parameter::valueToProportion (float plain) const
{
    if (!hasUsableRange (*this))
        return 0.0f;

    const auto v = clampToRange (*this, std::isnan (plain) ? fallbackPlainValue (*this) : plain);

    if (isMorphTime (*this))
        return finiteOr (std::log1p (v / morphTimeReference) / std::log1p (maximum / morphTimeReference), 0.0f);

    if (isCentredDecibels (*this))
        return v <= 0.0f ? (1.0f - v / minimum) * 0.5f : v * 0.5f / maximum + 0.5f;

    return toNormalisedValue (v);
}

float Parameter::proportionToValue (float proportion) const
{
    if (std::isnan (proportion))
        return fallbackPlainValue (*this);

    if (!hasUsableRange (*this))
        return minimum;

    // Neither branch below rounds, whatever the integer flag says.
    if (isMorphTime (*this))
    {
        const auto p = clampUnit (proportion);

        if (p == 1.0f)
            return maximum;

        return finiteOr (std::expm1 (std::log1p (maximum / morphTimeReference) * p) * morphTimeReference, minimum);
    }

    if (isCentredDecibels (*this))
    {
        const auto p = clampUnit (proportion);
        return p <= 0.5f ? (1.0f - 2.0f * p) * minimum : (2.0f * p - 1.0f) * maximum;
    }

    return toPlainValue (proportion);
}
} // namespace tessivane

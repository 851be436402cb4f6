/*
 * Turns a block's length into exponential factors for the meters, then applies them once per block
 * to move an RMS level or a held peak.
 */
#include "engine/interface/DisplayPublication.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tessivane
{
MeterCoefficients MeterCoefficients::forBlock (int length, double sampleRate) noexcept
{
    // A block of no length, or a rate that is not positive, gives factors of 1, so nothing moves.
    const double seconds = sampleRate > 0.0 ? (double)std::max (length, 0) / sampleRate : 0.0;
    return {(float)std::exp (-seconds / 0.18), (float)std::exp (-seconds / 0.018), (float)std::exp (-seconds / 0.1),
            (float)std::exp (-seconds / 0.15)};
}

float nextRmsLevel (float previousLevel, double meanSquare, const MeterCoefficients& coefficients) noexcept
{
    const double previous = (double)previousLevel * previousLevel;
    meanSquare = std::min (std::isfinite (meanSquare) ? meanSquare : 0.0, (double)std::numeric_limits<float>::max());
    // The factor is the share of old power kept: from 0 towards 0.25 with 0.5, power becomes
    // 0.125.
    const double c = meanSquare > previous ? coefficients.rmsAttack : coefficients.rmsRelease;
    return (float)std::sqrt (std::max (0.0, meanSquare + (previous - meanSquare) * c));
}

float nextPeakHold (float previousHold, float peak, const MeterCoefficients& coefficients) noexcept
{
    return std::max (previousHold * coefficients.peakDecay, std::isfinite (peak) ? peak : 0.0f);
}
} // namespace tessivane

/*
 * Derives the spring tank's record from the module parameters, computing decay, size and ratio
 * from the length and copying or fixing the rest.
 */
#include "catalogue/SpringParameters.h"

#include "catalogue/KindPositions.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr double referenceLength = 28.0;     // cm
constexpr double referenceDecay = 2.8446970; // seconds, at the reference length

namespace parameter = positions::spring_reverb::parameter;
} // namespace

SpringParameterRecord springParameterRecord (const std::array<float, maxParametersPerModule>& parameters) noexcept
{
    const double length = parameters[parameter::length];
    const double ratio = length / referenceLength;

    // The empty braces zero the array, so the six size offsets, which no line below writes, stay
    // at 0.
    SpringParameterRecord record{};
    record[SpringField::decayTime] = (float)(referenceDecay * std::clamp (length, 8.0, 40.0) / referenceLength);
    // Each doubling of length adds 0.2: 14 cm gives 0.3 and 56 cm gives 0.7, while the decay at 56
    // cm stops at the 40 cm value, about 4.06 s.
    record[SpringField::size] = (float)std::clamp (0.2 * std::log2 (ratio) + 0.5, 0.0, 1.0);
    record[SpringField::lengthRatio] = (float)ratio;
    record[SpringField::springCount] = parameters[parameter::springs];
    record[SpringField::dispersion] = parameters[parameter::dispersion];
    record[SpringField::damping] = parameters[parameter::damping];
    record[SpringField::coupling] = 0.12f;
    record[SpringField::width] = 0.7f;
    record[SpringField::mix] = parameters[parameter::mix];
    record[SpringField::outputGain] = 1.0f;
    return record;
}
} // namespace tessivane

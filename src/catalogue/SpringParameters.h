#pragma once

#include "catalogue/ModuleDefinition.h"

#include <array>

namespace tessivane
{

// What the Spring Reverb's tank is set from: sixteen values derived from the module's parameters,
// indexed by `SpringField`. The tank holds each to its range and replaces values that are not
// numbers when it takes the record, so the derivation passes them on unchecked.
using SpringParameterRecord = std::array<float, 16>;

namespace SpringField
{
enum : int
{
    decayTime = 0, // seconds
    size = 1,
    lengthRatio = 2,
    springCount = 3,
    dispersion = 4,
    damping = 5,
    coupling = 6,
    width = 7,
    mix = 8,
    outputGain = 9,
    firstSizeOffset = 10 // one per spring, six in all
};
} // namespace SpringField

// The record for the module's springs, length (cm), dispersion, damping and mix. The decay follows the
// length held to 8..40 cm; 28 cm is the reference spring (ratio 1, size 0.5).
SpringParameterRecord springParameterRecord (const std::array<float, maxParametersPerModule>& parameters) noexcept;
} // namespace tessivane

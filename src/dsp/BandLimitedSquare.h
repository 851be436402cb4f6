#pragma once

#include <array>

// A square wave without audible aliasing at any frequency: low frequencies read each edge from a
// table of the integrated band-limited step, high ones sum their odd harmonics below half the rate
// (the last ones faded), and a short range between blends the two.
namespace tessivane
{
// 2049 values of the band-limited step from 0 to 1, 64 per sample of the edge's half-width.
using BandLimitedStepTable = std::array<double, 2049>;

// The shared table, built on first use (thread-safe).
const BandLimitedStepTable& buildBandLimitedStepTable();

// The square (+-1) at phase `phase` (0..1, rising edge at 0) for an increment of `increment` cycles
// per sample.
double bandLimitedSquare (const BandLimitedStepTable& table, double phase, double increment) noexcept;

// The weight of harmonic `n` whose frequency is `harmonicIncrement` cycles per sample: 1 up to 0.46,
// fading along a raised cosine to 0 at 0.5.
double harmonicFade (double harmonicIncrement) noexcept;
} // namespace tessivane

#pragma once

// The Complex Oscillator's folding curve: an odd, piecewise-linear fold with five breakpoints, and its
// antiderivative, which the first-order antiderivative anti-aliasing divides by the input's step.
namespace tessivane::wavefolder
{
double fold (double x) noexcept;
double antiderivative (double x) noexcept;
} // namespace tessivane::wavefolder

#pragma once

#include "dsp/SincInterpolation.h"
#include "dsp/SincReadSteps.h"

#include <algorithm>
#include <array>
#include <cstdint>

// A windowed-sinc read for many reads of one kernel over one whole source (a grain's), whose tap
// weights are worked out once, for all of those reads, as polynomials. A read moves every tap along
// the table by the same whole number of entries (its offset), or by one more where the read's
// fraction passes the tap's own carry point, so each tap's weight is a function of that offset alone.
// The offsets' range is cut into four pieces, and in each a polynomial of degree 4 fitted to the
// table entries stands for every tap's weight within about 5e-7; a read picks its piece once and
// evaluates eight taps' polynomials at a time from contiguous coefficients, where the table read loads
// a table entry a tap. Reads stay within -100 dB of full scale of the table read (the read's test
// holds them to it).
namespace tessivane
{
struct FittedSincRead
{
    static constexpr int degree = 4;
    static constexpr int pieceCount = 4;
    static constexpr int maxTaps = 56; // 2 x ceil(14 x rate) for every rate below 2

    struct Piece
    {
        // A piece covers offsets from its first to the next piece's first, and one more (where a read
        // at its last offset moves a tap): its polynomials' argument, -1 to 1 over them, is offset x
        // scale + shift.
        std::int32_t firstOffset = 0;
        float scale = 0.0f, shift = 0.0f;
        // By power, the highest first, then by tap.
        alignas (32) std::array<std::array<float, maxTaps>, degree + 1> coefficients{};
    };

    // One read's sinc value from the fit, for this many groups and this source (null: not fitted).
    using Sinc = PlaybackValue (*) (const FittedSincRead& read, std::int64_t fraction, const float* left,
                                    const float* right) noexcept;

    SincRead exact; // the table read: at the source's edges, for other kernels and other processors
    Sinc sinc = nullptr;
    // The taps in groups of eight, the last padded with weightless taps. Only the first and the last
    // group hold taps whose entries leave the window at some offsets (the fit is not used otherwise).
    int groups = 0;
    std::array<Piece, pieceCount> pieces{};
    // A read's fraction in table units (below 32768) above a tap's carry moves that tap one entry on.
    alignas (32) std::array<std::int32_t, maxTaps> carries{};
    // The offsets at which a tap's entry lies inside the window (outside, its weight is 0).
    alignas (32) std::array<std::int32_t, maxTaps> firstOffsets{}, lastOffsets{};
    alignas (32) std::array<std::int32_t, 8> lastGroupTaps{}; // -1 in the lanes of the last group's taps
};

// Fits `read` for the kernel over the source [0, frames) (left and right the same array for a mono
// source). Without the eight-lane sums, or for a kernel the fit does not cover (the unit kernel, more
// than 56 taps), every read is the table read.
void prepareFittedSincRead (FittedSincRead& read, const SincKernel& kernel, const float* left, const float* right,
                            int frames) noexcept;

// Inline, since a grain makes one read a sample and the read's own steps are few beside the call.
inline PlaybackValue readFittedSinc (const FittedSincRead& read, double position) noexcept
{
    const auto& exact = read.exact;
    const int n = exact.halfLength;
    const double clamped = std::clamp (position, 0.0, (double)exact.frames - 1.0);
    const int i = (int)clamped;
    const int first = i - n + 1;
    if (read.sinc == nullptr || first < 0 || i + n >= exact.frames)
        return readSinc (read.exact, position);
    const double d = clamped - i;
    const auto sinc =
        read.sinc (read, sinc_steps::roundedHalfAway ((double)exact.step * d), exact.left + first, exact.right + first);
    return sinc_steps::mixedWithLinear (sinc, exact.quality, exact.left, exact.right, i, i + 1, d);
}
} // namespace tessivane

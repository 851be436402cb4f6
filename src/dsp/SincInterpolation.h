#pragma once

#include <array>
#include <cstdint>

// Windowed-sinc interpolation of sampled audio at any read position, for playback faster than the
// source rate (with a cutoff of 0.91 of the source's Nyquist frequency), and the linear read the
// players fall back on.
namespace tessivane
{
struct SincTables
{
    static constexpr int entriesPerCrossing = 2048;
    static constexpr int half = 30720;         // entries either side of the centre
    static constexpr int windowed = 28672;     // 14 zero crossings: beyond them the table is 0
    static constexpr int polyphaseRows = 2049; // one per 1/2048 of a sample
    static constexpr int polyphaseTaps = 28;

    std::array<float, 2 * half + 1> main{};
    // The windowed sinc's formula carried on past the window's end, where the main table holds 0:
    // entry j is its value j + 1 entries past the 14th crossing (either side, the kernel is even). Only
    // fits of the kernel read it, to stay smooth across the window's end.
    static constexpr int continued = 2304;
    std::array<float, continued> beyondWindow{};
    // Unit-step rows, each normalised to a sum of 1: row r tap j weighs the sample j - 13 frames from
    // the read position's whole frame, read r / 2048 of a frame past it.
    std::array<std::array<float, polyphaseTaps>, polyphaseRows> polyphase{};
};

// The tables, built once for the process on first use. Call it on the message thread before any
// playback, so the audio thread never builds them.
const SincTables& buildSincInterpolationTable() noexcept;

// How one read interpolates: 2 x halfLength taps (at most 1024), the table step per tap in fixed point
// (32768 units per table entry; 2^26 is one source frame per zero crossing) and the share of the sinc
// result against linear interpolation.
struct SincKernel
{
    static constexpr std::int64_t unitStep = std::int64_t{1} << 26;

    int halfLength = 14;
    std::int64_t step = unitStep;
    float quality = 1.0f;
};

struct PlaybackValue
{
    float left = 0.0f;
    float right = 0.0f;
};

// Many reads of one kernel over one whole source [0, frames) without a loop (a grain's): what every
// such read would work out again, worked out once. A read of it gives what processSamplePlayback gives
// for the same kernel, source and position, to the bit.
struct SincRead
{
    struct Sums
    {
        double left = 0.0, right = 0.0, weights = 0.0;
    };
    using SumTaps = Sums (*) (const float* table, std::uint32_t position, std::uint32_t step, int taps,
                              const float* left, const float* right) noexcept;

    SincKernel kernel;
    const float* table = nullptr;
    const float* left = nullptr;
    const float* right = nullptr;
    int frames = 0;
    int halfLength = 14;
    std::uint32_t step = 0;
    float quality = 1.0f;
    // The table position of the first tap before the read's fraction is taken off it.
    std::int64_t firstEntry = 0;
    SumTaps sumTaps = nullptr; // null: every read takes the general path
};

SincRead prepareSincRead (const SincKernel& kernel, const float* left, const float* right, int frames) noexcept;
PlaybackValue readSinc (const SincRead& read, double position) noexcept;

// The value at `position` (frames) of the region [regionStart, regionEnd) of `left` and `right` (the
// same array for a mono source). With `loopStart` >= 0 the region loops back to it: taps past the end
// read from the loop start and taps before the start from the end. Otherwise taps outside the region
// read its edge frames.
PlaybackValue processSamplePlayback (const SincKernel& kernel, const float* left, const float* right, int regionStart,
                                     int regionEnd, int loopStart, double position) noexcept;
} // namespace tessivane

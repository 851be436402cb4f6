#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

// Small pieces the reverbs share: a power-of-two ring of samples, a Schroeder all-pass on a ring of
// exactly its delay, and the 8-point Hadamard mix of a feedback delay network.
namespace tessivane
{
// A ring of floats whose length is the smallest power of two greater than `delay` + 2, indexed with a
// mask. Sized on the message thread; read and written on the audio thread.
struct PowerOfTwoRing
{
    std::vector<float> data;
    std::uint32_t write = 0;
    std::uint32_t mask = 0;

    static std::uint32_t lengthFor (std::int64_t delay) noexcept
    {
        std::uint32_t length = 1;
        while ((std::int64_t)length <= delay + 2)
            length <<= 1;
        return length;
    }

    void allocate (std::int64_t delay)
    {
        data.assign (lengthFor (delay), 0.0f);
        mask = (std::uint32_t)data.size() - 1;
        write = 0;
    }

    // The sample `delay` writes ago (1: the last one written).
    float behind (std::uint32_t delay) const noexcept { return data[(write - delay) & mask]; }

    // `delay` (at least 1, whole or not) behind the next write, interpolated towards the older neighbour.
    float interpolated (float delay) const noexcept
    {
        delay = std::fmin (std::fmax (delay, 1.0f), (float)mask - 1.0f);
        const auto whole = (std::uint32_t)delay;
        const float fraction = delay - (float)whole;
        const float newer = behind (whole);
        return newer + fraction * (behind (whole + 1) - newer);
    }

    void push (float value) noexcept
    {
        data[write] = value;
        write = (write + 1) & mask;
    }
};

// A Schroeder all-pass whose delay is its ring's length: out = v - g x, store x + g out.
struct AllPassRing
{
    std::vector<float> ring;
    std::int32_t index = 0;

    float process (float x, float gain) noexcept
    {
        const float v = ring[(size_t)index];
        const float out = v - gain * x;
        ring[(size_t)index] = x + gain * out;
        if (++index >= (std::int32_t)ring.size())
            index = 0;
        return out;
    }
};

// y = H x for the 8 x 8 Hadamard matrix in natural (Sylvester) order, unscaled.
inline std::array<float, 8> hadamard8 (std::array<float, 8> x) noexcept
{
    for (size_t span = 1; span < 8; span <<= 1)
        for (size_t i = 0; i < 8; i += 2 * span)
            for (size_t j = i; j < i + span; ++j)
            {
                const float a = x[j], b = x[j + span];
                x[j] = a + b;
                x[j + span] = a - b;
            }
    return x;
}
} // namespace tessivane

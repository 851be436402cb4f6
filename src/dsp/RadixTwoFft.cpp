/*
 * Builds the twiddle and bit-reversal tables once, then runs both directions through one in-place
 * butterfly routine that only reads them. The inverse adds a scaling pass afterwards.
 */
#include "dsp/RadixTwoFft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace tessivane
{
RadixTwoFft::RadixTwoFft (int n)
{
    int bits = 0;
    // Rounds up to a power of two: 6 gives 3 bits and size 8.
    while ((1 << bits) < n)
        ++bits;
    const int size = 1 << bits;
    twiddles.resize ((size_t)size);
    reversed.resize ((size_t)size);
    for (int k = 0; k < size; ++k)
    {
        const double angle = -2.0 * std::numbers::pi * k / size;
        twiddles[(size_t)k] = {(float)std::cos (angle), (float)std::sin (angle)};
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((k >> b) & 1) << (bits - 1 - b);
        reversed[(size_t)k] = r;
    }
}

void RadixTwoFft::transform (std::complex<float>* data, bool inverse) const noexcept
{
    const int n = size();
    // Swapping only when r > k exchanges each pair once; a second swap would undo the first.
    for (int k = 0; k < n; ++k)
        if (const int r = reversed[(size_t)k]; r > k)
            std::swap (data[k], data[r]);
    for (int span = 1; span < n; span <<= 1)
    {
        // One table serves every pass: at size 8 and span 2 the stride is 2, so j = 1 takes
        // twiddle 2, which is -i.
        const int stride = n / (2 * span);
        for (int start = 0; start < n; start += 2 * span)
            for (int j = 0; j < span; ++j)
            {
                auto w = twiddles[(size_t)(j * stride)];
                if (inverse)
                    w = std::conj (w);
                const auto a = data[start + j];
                const auto b = w * data[start + j + span];
                data[start + j] = a + b;
                data[start + j + span] = a - b;
            }
    }
}

void RadixTwoFft::inverse (std::complex<float>* data) const noexcept
{
    transform (data, true);
    const float scale = 1.0f / (float)size();
    for (int k = 0; k < size(); ++k)
        data[k] *= scale;
}
} // namespace tessivane

#pragma once

#include <complex>
#include <vector>

namespace tessivane
{
// An in-place complex FFT of a power-of-two size with its tables made once, so that transforming on
// the audio thread takes no lock and allocates nothing. Each owner keeps its own: no two threads share
// one. The inverse is scaled by 1 / N.
class RadixTwoFft
{
public:
    explicit RadixTwoFft (int size = 1);

    int size() const noexcept { return (int)twiddles.size(); }
    void forward (std::complex<float>* data) const noexcept { transform (data, false); }
    void inverse (std::complex<float>* data) const noexcept;

private:
    void transform (std::complex<float>* data, bool inverse) const noexcept;

    std::vector<std::complex<float>> twiddles; // e^(-2 pi i k / N), k < N
    std::vector<int> reversed;                 // bit-reversed index of every index
};
} // namespace tessivane

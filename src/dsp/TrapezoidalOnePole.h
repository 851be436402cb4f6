#pragma once

#include <array>
#include <cmath>
#include <numbers>

namespace tessivane
{
// A trapezoidal one-pole with two channel states: coefficient G = g / (1 + g), g = tan (pi f / rate).
struct TrapezoidalOnePole
{
    float coefficient = 0.0f;
    std::array<float, 2> state{};

    void setCutoff (double frequency, double sampleRate) noexcept
    {
        const double g = std::tan (std::numbers::pi * frequency / sampleRate);
        coefficient = (float)(g / (1.0 + g));
    }

    float lowPass (int channel, float x) noexcept
    {
        auto& s = state[(size_t)channel];
        const float v = (x - s) * coefficient;
        const float lp = s + v;
        s = lp + v;
        return lp;
    }

    float highPass (int channel, float x) noexcept { return x - lowPass (channel, x); }
};
} // namespace tessivane

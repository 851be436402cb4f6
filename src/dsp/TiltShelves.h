#pragma once

#include <array>
#include <utility>

// The tilt equaliser's two shelves: a low shelf and a high shelf in series around one cutoff. The
// processor runs them and the response display designs the same pair, so the curve matches the sound.
namespace tessivane
{
// One second-order shelf section (a state-variable filter with its outputs mixed in).
struct TiltShelf
{
    double g = 0.0, a1 = 0.0, a2 = 0.0, a3 = 0.0;
    double bandMix = 0.0, shelfMix = 0.0;          // the shelf mix weighs the low-pass (low shelf) or high-pass output
    double scale = 1.0;                            // of the frequency warp
    std::array<std::array<double, 2>, 2> states{}; // per channel

    // Runs the states on x; returns the band-pass and low-pass outputs.
    std::pair<double, double> run (std::array<double, 2>& state, double x) const noexcept
    {
        const double u3 = x - state[1];
        const double u1 = a1 * state[0] + a2 * u3;
        const double u2 = state[1] + a2 * state[0] + a3 * u3;
        state[0] = 2.0 * u1 - state[0];
        state[1] = 2.0 * u2 - state[1];
        return {u1, u2};
    }
};

struct TiltShelfPair
{
    TiltShelf low, high;
    double lastCutoff = -1.0, lastLowGain = 0.0, lastHighGain = 0.0;
    double t = 0.0; // tan (pi cutoff / fs)
    bool designed = false;
};

// Designs the pair for a cutoff (Hz) and the two shelf gains (dB); sections whose inputs did not change
// keep their coefficients.
void processTiltwerk (TiltShelfPair& pair, double sampleRate, double cutoff, double lowGain, double highGain) noexcept;

// The shelf gains (dB) for a tilt (dB) and the weights of the cutting and boosting sides.
std::pair<double, double> tiltShelfGains (double tilt, double cutWeight, double boostWeight) noexcept;
} // namespace tessivane

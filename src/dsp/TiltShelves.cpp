/*
 * Turns a tilt into two shelf gains and designs the shelves' coefficients from them, leaving the
 * filter states untouched so a redesign doesn't interrupt running audio.
 */
#include "dsp/TiltShelves.h"

#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
constexpr double root2 = std::numbers::sqrt2;

void designShelf (TiltShelf& shelf, double t, double gain, bool highShelf) noexcept
{
    const double a = gain == 0.0 ? 1.0 : std::pow (10.0, gain / 40.0);
    // Only a cut shifts the warp, down for the high shelf and up for the low: at -40 dB, a is 0.1
    // and the low shelf's scale 10.
    shelf.scale = gain < 0.0 ? (highShelf ? a : 1.0 / a) : 1.0;
    shelf.bandMix = root2 * (a - 1.0);
    shelf.shelfMix = a * a - 1.0;
    shelf.g = t * shelf.scale;
    shelf.a1 = 1.0 / ((shelf.g + root2) * shelf.g + 1.0);
    shelf.a2 = shelf.a1 * shelf.g;
    shelf.a3 = shelf.a2 * shelf.g;
}
} // namespace

void processTiltwerk (TiltShelfPair& pair, double sampleRate, double cutoff, double lowGain, double highGain) noexcept
{
    // Both sections depend on t, so a new cutoff redesigns both; the first call does too, whatever
    // the stored gains.
    const bool cutoffChanged = !pair.designed || cutoff != pair.lastCutoff;
    if (cutoffChanged)
        pair.t = std::tan (std::numbers::pi * cutoff / sampleRate);
    if (cutoffChanged || lowGain != pair.lastLowGain)
        designShelf (pair.low, pair.t, lowGain, false);
    if (cutoffChanged || highGain != pair.lastHighGain)
        designShelf (pair.high, pair.t, highGain, true);
    pair.lastCutoff = cutoff;
    pair.lastLowGain = lowGain;
    pair.lastHighGain = highGain;
    pair.designed = true;
}

std::pair<double, double> tiltShelfGains (double tilt, double cutWeight, double boostWeight) noexcept
{
    // Tilt 6 with weights 1 and 0.5 gives low -6, high 3.
    const double low = -tilt * (tilt > 0.0 ? cutWeight : boostWeight);
    const double high = tilt * (tilt < 0.0 ? cutWeight : boostWeight);
    return {low, high};
}
} // namespace tessivane

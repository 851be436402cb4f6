/*
 * Computes single cycles of the built-in waveforms, one frame at a time. The entry point at the
 * end turns the frame index into a sweep from 0 to 1, then sends the vowel types to an additive
 * renderer and the other types through a per-sample formula. Nothing is kept between calls, so a
 * frame depends on its arguments alone. Peaks may exceed 1 here; the table builder scales the
 * finished table.
 */
#include "wavetables/FactoryWavetables.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr double pi = juce::MathConstants<double>::pi;
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Formant centres of nine vowels, in harmonic numbers.
constexpr double vowelFormantCentres[9][3]{
    {3.1, 5.0, 9.5}, {2.8, 6.8, 10.2}, {2.2, 7.4, 10.7}, {1.2, 8.9, 11.6}, {1.6, 8.0, 10.3},
    {1.9, 3.5, 9.7}, {1.3, 2.8, 8.5},  {2.5, 4.6, 9.4},  {2.7, 3.7, 8.9},
};

// One vowel formula: five stops along the sweep and the spectrum drawn around them. Widths and
// gains belong to the three formants in the order of the centre table's columns.
struct VowelWavetableShape
{
    // Rows of vowelFormantCentres, so each must be 0 to 8.
    std::uint32_t vowels[5];
    // Spread of each formant's bell curve, in harmonics; it is a divisor and must not be zero.
    double widths[3];
    double gains[3];
    double fundamentalBoost;
    // Largest phase offset of a harmonic, in radians.
    double phaseSpread;
};

// Formula types 6 to 11.
constexpr VowelWavetableShape vowelWavetableShapes[6]{
    {{5, 8, 0, 2, 3}, {0.85, 1.0, 1.8}, {0.73, 1.0, 0.31}, 0.28, 0.38},
    {{6, 5, 8, 7, 0}, {1.15, 1.8, 2.5}, {0.82, 0.55, 0.26}, 0.37, 1.4},
    {{3, 4, 2, 1, 0}, {0.75, 0.82, 1.0}, {0.34, 0.68, 0.93}, 0.35, 1.75},
    {{7, 6, 5, 0, 8}, {0.44, 0.58, 0.85}, {0.65, 0.92, 0.17}, 0.7, 0.28},
    {{1, 2, 4, 7, 6}, {0.55, 0.82, 1.28}, {0.78, 0.67, 0.45}, 0.23, 0.72},
    {{6, 3, 0, 2, 8}, {0.7, 1.27, 1.65}, {0.88, 0.77, 0.52}, 0.31, 1.05},
};

// The range must cover exactly the rows of vowelWavetableShapes, since the type minus 6 is used as
// the index unchecked.
constexpr int firstVowelType = 6;
constexpr int lastVowelType = 11;
constexpr int vowelHarmonics = 28;

// A sawtooth of period 1 from -1 up to, but not including, 1: 0.25 gives 0.5, 0.5 jumps to -1 and
// 0.75 gives -0.5.
double wrapToHalf (double value) noexcept
{
    return 2.0 * (value - std::floor (value + 0.5));
}

void renderVowelFrame (const VowelWavetableShape& shape, double sweep, float* out, int length)
{
    // The harmonics below are added to the buffer, so it has to start at zero.
    std::fill_n (out, length, 0.0f);

    // Four transitions between the five vowels of the sequence.
    const auto position = 4.0 * sweep;
    // Sweep 0.3 gives position 1.2: from stop 1 towards stop 2, mixed by 0.2. At sweep 1 both
    // stops are 4 and the mix is 0, so the last vowel is reached without reading past the array.
    const auto from = std::min ((int)position, 4);
    const auto to = std::min (from + 1, 4);
    const auto mix = position - from;
    double centres[3];
    for (int formant = 0; formant < 3; ++formant)
    {
        const auto a = vowelFormantCentres[shape.vowels[from]][formant];
        const auto b = vowelFormantCentres[shape.vowels[to]][formant];
        centres[formant] = a + (b - a) * mix;
    }

    for (int harmonic = 1; harmonic <= vowelHarmonics; ++harmonic)
    {
        // A falling base level keeps every harmonic present. Each formant adds its full gain at
        // its centre and about 0.61 of it one width away.
        double amplitude = 0.17 / std::pow ((double)harmonic, 1.5);
        for (int formant = 0; formant < 3; ++formant)
        {
            const auto distance = (harmonic - centres[formant]) / shape.widths[formant];
            amplitude += shape.gains[formant] * std::exp (-0.5 * distance * distance);
        }
        if (harmonic == 1)
            amplitude += shape.fundamentalBoost;
        // The phase depends on the harmonic but not on the sweep, so the frames of a table differ
        // in amplitudes alone.
        const auto phase = shape.phaseSpread * std::sin (0.72 * (harmonic - 1));

        // A rotating phasor instead of one sine call per sample.
        const auto step = twoPi * harmonic / length;
        // Each sample turns the phasor by this angle. After `length` samples it has made
        // `harmonic` whole turns, so the cycle closes.
        const auto stepSin = std::sin (step), stepCos = std::cos (step);
        auto sine = amplitude * std::sin (phase);
        auto cosine = amplitude * std::cos (phase);
        for (int index = 0; index < length; ++index)
        {
            out[index] += (float)sine;
            // The new sine waits in a temporary because the cosine line still needs the old one.
            const auto nextSine = sine * stepCos + cosine * stepSin;
            cosine = cosine * stepCos - sine * stepSin;
            sine = nextSine;
        }
    }
}

// Picks a shape by frame index instead of morphing: sine, triangle, saw, then square for all later
// frames.
double basicShape (int frameIndex, double x, double theta) noexcept
{
    switch (frameIndex)
    {
        case 0:
            return std::sin (theta);
        case 1:
            // The arcsine folds the angle into a triangle between -pi/2 and pi/2, which the factor
            // scales to -1 to 1.
            return 2.0 / pi * std::asin (std::sin (theta));
        case 2:
            return wrapToHalf (x);
        default:
            return x < 0.5 ? 1.0 : -1.0;
    }
}

float formulaSample (int type, int frameIndex, double t, double x, double theta) noexcept
{
    switch (type)
    {
        case 0:
            return (float)basicShape (frameIndex, x, theta);
        case 1:
            // The high part narrows from half of the cycle at t = 0 to 5 percent at t = 1.
            return std::abs (x - 0.5) < (0.5 - 0.45 * t) * 0.5 ? 1.0f : -1.0f;
        case 2:
        {
            // Crossfades from harmonic k to k + 1. With the 16 frames of the built-in table, 15 *
            // t is whole, so each frame is a single harmonic from 1 to 16.
            const auto k = std::floor (15.0 * t + 1.0);
            const auto r = (float)(15.0 * t + 1.0 - k);
            const auto s1 = (float)std::sin (k * theta);
            const auto s2 = (float)std::sin ((k + 1.0) * theta);
            return s1 + (s2 - s1) * r;
        }
        case 3:
        {
            double sum = 0.0;
            for (int h = 1; h <= 24; ++h)
            {
                // Two spectral peaks approach each other: the low one moves from harmonic 3 to 8,
                // the high one from 17 to 11.
                const auto low = (h - (3.0 + 5.0 * t)) / 1.5;
                const auto high = (h - (17.0 - 6.0 * t)) / 2.3;
                const auto amplitude = 0.25 / h + 0.32 * std::exp (-low * low) + 0.22 * std::exp (-high * high);
                sum += amplitude * std::sin (h * theta);
            }
            return (float)sum;
        }
        case 4:
            // Once the drive passes pi/2 the outer sine turns back, folding the peaks; the drive
            // runs from 0.8 to 8.8.
            return (float)std::sin ((0.8 + 8.0 * t) * std::sin (theta));
        case 5:
            return (float)std::sin (theta + 3.7 * t * std::sin (2.0 * theta));
        case 12:
            return (float)(0.7 * std::sin (theta) + (0.18 + 0.25 * t) * std::sin (2.0 * theta) +
                           t * (0.34 * std::sin (3.0 * theta) + 0.23 * std::sin (4.0 * theta) +
                                0.16 * std::sin (6.0 * theta) + 0.11 * std::sin (8.0 * theta) +
                                0.06 * std::sin (12.0 * theta)));
        case 13:
            // tanh rounds off the peaks harder as the drive grows from 0.8 to 5.2.
            return (float)std::tanh ((0.8 + 4.4 * t) *
                                     (std::sin (theta) + (0.08 + 0.28 * t) * std::sin (2.0 * theta + 0.6)));
        case 14:
        {
            const auto s = std::sin (theta);
            const auto saw = (float)wrapToHalf (x + 0.19 * t * s);
            return (float)s + (saw - (float)s) * (float)(0.32 + 0.68 * t);
        }
        case 15:
            // The inner sine runs 1 to 7.4 times per cycle. A ratio that is not whole stops
            // mid-swing, which leaves a jump where the cycle repeats.
            return (float)(0.22 * std::sin (theta) +
                           0.78 * (0.78 + 0.22 * std::cos (theta)) * std::sin ((1.0 + 6.4 * t) * theta));
        case 16:
            return (float)(0.25 * std::sin (theta) +
                           0.75 * std::sin (theta +
                                            t * (5.1 * std::sin (3.0 * theta) + 2.8 * std::sin (7.0 * theta + 0.5))));
        case 17:
        {
            // 64 steps per unit at the first frame down to 2 at the last.
            const auto steps = std::pow (2.0, 6.0 - 5.0 * t);
            // Rounds to multiples of 1 / steps: with 2 steps, 0.6 becomes 1.2, then 1, then 0.5.
            const auto level = std::round (steps * (0.75 * std::sin (theta) + 0.27 * t * std::sin (5.0 * theta - 0.4)));
            return (float)(level / steps);
        }
        default:
            return 0.0f;
    }
}
} // namespace

void renderFactoryWavetableFrame (int type, int frameCount, int frameIndex, float* out, int length)
{
    if (out == nullptr || length <= 0)
        return;
    // Dividing by frameCount - 1 puts the last frame at exactly 1; frame 8 of 17 gives 0.5. A
    // single frame uses 0.
    const auto sweep = frameCount > 1 ? (double)frameIndex / (double)(frameCount - 1) : 0.0;

    if (type >= firstVowelType && type <= lastVowelType)
    {
        renderVowelFrame (vowelWavetableShapes[type - firstVowelType], sweep, out, length);
        return;
    }

    for (int index = 0; index < length; ++index)
    {
        // x stops one sample short of 1, so the repeated cycle does not play its first sample
        // twice.
        const auto x = (double)index / length;
        out[index] = formulaSample (type, frameIndex, sweep, x, twoPi * x);
    }
}
} // namespace tessivane

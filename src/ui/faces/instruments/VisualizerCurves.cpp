/*
 * Turns a sample index and a layer into a position in the plot, with a separate formula for each
 * curve mode. A caller gets the number of layers from layerCount and passes it to curvePoint,
 * which divides by it. Both functions only read their inputs, so equal inputs give equal points.
 */
#include "ui/faces/instruments/VisualizerDisplay.h"

#include <cmath>

// The point rules of the Visualizer's curve modes: where point p of layer L of one input lies.
namespace tessivane::visualizer
{
namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

// Angle 0 points up and angles grow clockwise. Width and height scale separately, so a plot that
// is not square gives an ellipse; r = 1 reaches 48 % of each side.
juce::Point<float> polar (const CurveInput& in, double phi, double r) noexcept
{
    const auto c = in.plot.getCentre();
    return {(float)(c.x + std::sin (phi) * in.plot.getWidth() * 0.48 * r),
            (float)(c.y - std::cos (phi) * in.plot.getHeight() * 0.48 * r)};
}

double fraction (double x) noexcept
{
    return x - std::floor (x);
}
} // namespace

int layerCount (int mode, float plotWidth, float detail, bool reducedDetail) noexcept
{
    int n = 1;
    switch (mode)
    {
        case kaleidoscope:
            n = (int)std::nearbyint (detail);
            break;
        case terrain:
        case tunnel:
            n = layers;
            break;
        case aurora:
        case flower:
            // A plot 400 wide gives 400 / 90 = 4 layers; widths under 360 give 3, and 540 or more
            // gives 6.
            n = juce::jlimit (3, 6, (int)(plotWidth / 90.0f));
            break;
        default:
            break;
    }
    // At least 1 keeps the division in curvePoint valid, and at most 12 matches the paths the
    // display state has for each input.
    n = juce::jlimit (1, layers, n);
    return reducedDetail ? std::min (n, 3) : n;
}

juce::Point<float> curvePoint (int mode, const CurveInput& in, int p, int layer, int layerCount) noexcept
{
    const auto& v = in.values;
    const auto s = [&in] (float x) { return (double)juce::jlimit (-1.2f, 1.2f, in.gain * x); };
    const auto t = (double)p / 127.0;
    const auto tL = (double)layer / (double)layerCount;
    const auto x = (double)in.plot.getX(), y = (double)in.plot.getY();
    const auto w = (double)in.plot.getWidth(), h = (double)in.plot.getHeight();
    const auto cx = (double)in.plot.getCentreX(), cy = (double)in.plot.getCentreY();
    const auto k = (double)in.position;
    const auto time = in.time;
    switch (mode)
    {
        case scope:
        {
            // Shows 96 samples starting at the trigger. Up to a trigger of 32 the index stays
            // within 127; beyond that the last sample is repeated.
            const auto j = std::min (p * 95 / 127 + in.trigger, 127);
            return {(float)(x + t * w), (float)(y + (k + 0.5 - 0.42 * s (v[(size_t)j])) * h / (double)in.count)};
        }
        case orbit:
        {
            double ox = 0.0, oy = 0.0;
            if (in.count == 1)
            {
                // A single input is plotted against itself 32 samples earlier: j runs from 32 to
                // 127, so j - 32 stays within the row.
                const auto j = p * 95 / 127 + 32;
                ox = s (v[(size_t)j]);
                oy = s (v[(size_t)(j - 32)]);
            }
            else
            {
                ox = s (v[(size_t)p]);
                oy = in.next != nullptr ? s ((*in.next)[(size_t)p]) : 0.0;
            }
            const auto radius = 0.48 * std::min (w, h);
            // Scales from 0.7 for the first input to 0.95 for the last; the max avoids dividing by
            // zero when there is only one.
            const auto f = 0.7 + 0.25 * k / (double)(std::max (in.count, 2) - 1);
            return {(float)(cx + ox * radius * f), (float)(cy + oy * radius * f)};
        }
        case kaleidoscope:
        {
            // Odd layers run backwards, so neighbouring sectors mirror each other and meet at the
            // same sample. Layers 0 and 1 both have p = 127 on their shared edge.
            const auto a = layer % 2 == 0 ? t : 1.0 - t;
            const auto phi = 0.25 * time + (a + (double)layer) * twoPi / (double)layerCount;
            const auto r = s (v[(size_t)p]) * (0.28 + 0.12 * in.level) + 0.42 + 0.38 * (k + 0.5) / (double)in.count;
            return polar (in, phi, r);
        }
        case terrain:
        {
            double a = 0.0;
            const auto& state = in.state;
            if (state.historyCount > 0)
            {
                const auto d = std::min (state.historyCount - 1, 2 * layer);
                // Layer 0 reads the slot just before historyIndex and each further layer goes two
                // frames back. Adding 23 (one less than historyFrames) keeps the sum from going
                // negative: index 0 with d = 0 gives slot 23.
                const auto& frame = state.history[(size_t)((state.historyIndex - d + 23) % historyFrames)];
                a = juce::jlimit (-1.0f, 1.0f, in.gain * frame[(size_t)in.input][(size_t)p]);
            }
            else
                a = s (v[(size_t)p]);
            return {(float)(x + w * (t * (0.7 + 0.3 * tL) + 0.15 * (1.0 - tL))),
                    (float)(y + h * (0.16 + 0.75 * tL - 0.13 * a + 0.025 * k))};
        }
        case spectrum:
        {
            const auto band = in.bands != nullptr ? (double)in.gain * (double)(*in.bands)[(size_t)p] : 0.0;
            // The negated test also catches NaN, so log10 sees only positive levels. -84 dB maps
            // to 0 and 0 dB to 1; a band of 0.1 is -20 dB and gives 64 / 84, about 0.76.
            const auto n = !in.live || !(band > 0.0) ? 0.0 : (std::max (20.0 * std::log10 (band), -84.0) + 84.0) / 84.0;
            return {(float)(x + t * w), (float)(y + h - juce::jlimit (0.0, 1.0, n) * h)};
        }
        case aurora:
            return {(float)(x + t * w),
                    (float)(cy + h * (0.1 + 0.15 * in.level) * std::sin (7.0 * t + time + 3.0 * tL + k) +
                            0.18 * h * s (v[(size_t)p]) + (tL - 0.5) * h * (0.12 + 0.4 * in.glow))};
        case tunnel:
        {
            const auto base = (1.0 + 3.0 * in.lowLevel) * time * in.level;
            // The rings are evenly spaced and wrap from the rim back to the centre as the base
            // grows.
            const auto ring = fraction ((base + (double)layer) / (double)layerCount);
            const auto phi = twoPi * t + 0.4 * time + 0.8 * ring;
            return polar (in, phi, ring * (1.0 + 0.12 * s (v[(size_t)p]) + 0.15 * in.lowLevel));
        }
        case flower:
        {
            const auto a = twoPi * t;
            // A whole number of petals lets the sine end a full turn where it began.
            const auto petals = std::nearbyint ((double)in.detail);
            const auto r =
                (0.65 + 0.24 * std::sin (petals * a + time + k) + 0.16 * s (v[(size_t)p]) + 0.15 * in.lowLevel) *
                (1.0 - 0.048 * (double)layer);
            return polar (in, a + 0.035 * (double)layer + 0.15 * time, r);
        }
        // Modes without a curve, such as the spectrogram and particles, give the centre.
        default:
            return in.plot.getCentre();
    }
}
} // namespace tessivane::visualizer

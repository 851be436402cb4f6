/*
 * Computes the data behind curves and times that the user edits by hand: LFO waveforms and loops,
 * the CV Shaper's points and the Feedback Delay's time. The functions work on values: apart from
 * fillLfoPresetPoints, which fills the caller's table, they return a new result and leave the
 * module or table passed in unchanged, so the caller has to store it. Inputs are mostly clamped
 * into range rather than refused; a shaper curve is the exception and is meant to pass
 * isUsableCurve before parametersWithCurve writes it.
 */
#include "model/DrawnCurves.h"

#include "model/SocketLookup.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr int pointsPerPresetStep = 16;
// The 128 points split into 8 steps of 16, so the step table below needs 8 values.
constexpr int presetSteps = lfoPointCount / pointsPerPresetStep;

constexpr std::array<float, presetSteps> sampleAndHoldSteps{1.0f, -1.0f, 0.45f, 1.0f, -1.0f, 0.2f, 1.0f, -1.0f};

// The "RANDOM" preset's steps come from a fixed generator, so every copy of the program draws the
// same waveform; steps 1, 3, 5 and 7 are pinned to the extremes so the shape always spans the range.
std::array<float, presetSteps> randomPresetSteps()
{
    std::array<float, presetSteps> steps{};
    std::uint32_t state = 1831565813u;
    for (int step = 0; step < presetSteps; ++step)
    {
        // Unsigned arithmetic wraps at 32 bits, which keeps the sequence the same on every
        // platform. The generator also advances on the pinned steps, so pinning does not shift the
        // values of the others.
        state = state * 1664525u + 1013904223u;
        // Takes 16 bits, 0 to 65535, and maps them to -1 to 1: 0 gives -1 and 65535 / 32767.5 - 1
        // gives 1.
        steps[(size_t)step] = (float)((state >> 8) & 0xFFFFu) / 32767.5f - 1.0f;
        if (step % 2 == 1)
            steps[(size_t)step] = step % 4 == 1 ? 1.0f : -1.0f;
    }
    return steps;
}

void fillSteps (LfoPoints& points, const std::array<float, presetSteps>& steps)
{
    for (int i = 0; i < lfoPointCount; ++i)
        points[(size_t)i] = steps[(size_t)(i / pointsPerPresetStep)];
}

float clampUnitBipolar (float value) noexcept
{
    return std::clamp (value, -1.0f, 1.0f);
}
} // namespace

void fillLfoPresetPoints (LfoPoints& points, int preset)
{
    points.fill (0.0f);

    switch (preset)
    {
        case 1:
            // Starts and ends at -1. The peak falls between points 63 and 64, so both reach about
            // 0.984 and no point is exactly 1.
            for (int i = 0; i < lfoPointCount; ++i)
                points[(size_t)i] = 1.0f - 4.0f * std::abs ((float)i / 127.0f - 0.5f);
            break;
        case 2:
            for (int i = 0; i < lfoPointCount; ++i)
                points[(size_t)i] = ((float)i / 127.0f) * 2.0f - 1.0f;
            break;
        case 3:
            for (int i = 0; i < lfoPointCount; ++i)
                points[(size_t)i] = 1.0f - ((float)i / 127.0f) * 2.0f;
            break;
        case 4:
            for (int i = 0; i < lfoPointCount; ++i)
                points[(size_t)i] = i < lfoPointCount / 2 ? 1.0f : -1.0f;
            break;
        case 5:
            fillSteps (points, sampleAndHoldSteps);
            break;
        case 6:
        {
            static const auto steps = randomPresetSteps();
            fillSteps (points, steps);
            break;
        }
        default:
            points = defaultLfoPoints();
            break;
    }
}

juce::String lfoPresetName (int preset)
{
    static const char* const names[] = {"SINE", "TRIANGLE", "SAW UP", "SAW DOWN", "SQUARE", "SAMPLE & HOLD", "RANDOM"};
    // Numbers outside 1 to 6 fall back to the sine's name, matching the default case of
    // fillLfoPresetPoints. The list needs lfoPresetCount entries.
    return names[preset >= 1 && preset < lfoPresetCount ? preset : 0];
}

LfoPoints drawLfoPointRun (const LfoPoints& points, int firstIndex, float firstValue, int secondIndex,
                           float secondValue)
{
    // Drawing from right to left swaps the indices together with their values, so the loop below
    // can always run upwards. Indices beyond the table move to its edge and keep their value; the
    // line is not cut where it crosses the edge.
    const bool inOrder = firstIndex <= secondIndex;
    const auto start = std::clamp (inOrder ? firstIndex : secondIndex, 0, lfoPointCount - 1);
    const auto end = std::clamp (inOrder ? secondIndex : firstIndex, 0, lfoPointCount - 1);
    const auto startValue = clampUnitBipolar (inOrder ? firstValue : secondValue);
    const auto endValue = clampUnitBipolar (inOrder ? secondValue : firstValue);

    auto result = points;
    // A single point has no length to divide by, so it is set directly.
    if (start == end)
    {
        result[(size_t)start] = startValue;
        return result;
    }

    const auto rise = endValue - startValue;
    // From index 10 at 0 to index 14 at 1, the points become 0, 0.25, 0.5, 0.75 and 1; both ends
    // are included.
    for (int k = start; k <= end; ++k)
        result[(size_t)k] = ((float)(k - start) / (float)(end - start)) * rise + startValue;
    return result;
}

LfoLoop limitLfoLoop (int start, int end) noexcept
{
    // The start stops at 126 to leave room for a second point. A loop of 127 to 127 becomes 126 to
    // 127, and 50 to 20 becomes 50 to 51.
    const auto first = std::clamp (start, 0, lfoPointCount - 2);
    return {first, end > first ? std::min (end, lfoPointCount - 1) : first + 1};
}

namespace cvShaper
{
bool isUsableCurve (const Curve& curve) noexcept
{
    // Checked before the points are read, because the count sets how far the scan below goes.
    if (curve.count < 2 || curve.count > maxPoints)
        return false;

    return std::all_of (curve.points.begin(), curve.points.begin() + curve.count,
                        [] (juce::Point<float> point) { return std::isfinite (point.x) && std::isfinite (point.y); });
}

std::array<float, maxParametersPerModule> parametersWithCurve (const Module& shaper, const Curve& curve)
{
    auto values = shaper.parameters;
    const auto& parameters = definitionOf (shaper).parameters;

    // Stored values outside a parameter's range would fail the patch check on every later edit and
    // in the saved file, so drawn points are held inside the shaper's square.
    const auto store = [&values, &parameters] (int index, float value)
    {
        if (index < (int)parameters.size())
            value = std::clamp (value, parameters[(size_t)index].minimum, parameters[(size_t)index].maximum);
        values[(size_t)index] = value;
    };

    values[presetParameter] = (float)customPreset;
    values[pointCountParameter] = (float)curve.count;
    for (int k = 0; k < std::clamp (curve.count, 0, maxPoints); ++k)
    {
        // Coordinates lie in pairs from slot 3 on: point 0 uses slots 3 and 4, point 1 uses 5 and
        // 6, and the ninth point 19 and 20.
        store (3 + 2 * k, curve.points[(size_t)k].x);
        store (4 + 2 * k, curve.points[(size_t)k].y);
    }
    return values;
}
} // namespace cvShaper

namespace feedbackDelay
{
namespace
{
// The catalogue's largest whole-sample delay.
constexpr double largestSampleCount = 16777216.0;
constexpr double longestTimeSeconds = 2.0;
} // namespace

Unit unitOf (const Module& delay) noexcept
{
    return delay.parameters[timeUnitParameter] > 0.5f ? Unit::samples : Unit::time;
}

// std::round rounds halves away from zero, as the conversions want.

std::array<float, maxParametersPerModule> parametersInUnit (const Module& delay, Unit unit, double sampleRate)
{
    // The new unit's slot is worked out from the other unit's slot, which keeps its value. At
    // 48000 Hz, 0.01 s becomes 480 samples, and 480 samples become 0.01 s again.
    auto values = delay.parameters;
    const auto twoSeconds = std::max (2.0 * sampleRate, 1.0);
    // Rounded down so that a whole-sample delay cannot pass two seconds: at 44100.3 Hz two seconds
    // are 88200.6 samples, which would round to 88201, and the limit holds it at 88200.
    const auto limit = std::min (std::floor (twoSeconds), largestSampleCount);

    if (unit == Unit::samples)
    {
        const auto samples = sampleRate * (double)values[timeParameter];
        const auto bounded = samples < 1.0 ? 1.0 : std::min (twoSeconds, samples);
        values[timeSamplesParameter] = (float)std::min (std::round (bounded), limit);
    }
    else
    {
        const auto samples = std::round ((double)values[timeSamplesParameter]);
        const auto bounded = samples < 1.0 ? 1.0 : std::min (limit, samples);
        values[timeParameter] = (float)std::min (bounded / sampleRate, longestTimeSeconds);
    }

    values[timeUnitParameter] = (float)static_cast<int> (unit);
    return values;
}
} // namespace feedbackDelay
} // namespace tessivane

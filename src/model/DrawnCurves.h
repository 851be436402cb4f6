#pragma once

#include "catalogue/CvShaperCurve.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tessivane
{
// Data that the user draws rather than dials: the Advanced LFO's waveform and loop, the CV Shaper's
// transfer curve and the Feedback Delay's time in either unit.

using LfoPoints = std::array<float, lfoPointCount>;

inline constexpr int lfoPresetCount = 7; // 0 "SINE" .. 6 "RANDOM"
// The preset whose waveform the engine draws afresh as it plays: the module shows the live table.
inline constexpr int lfoRandomPreset = 6;

// The waveform of a built-in LFO preset. Patches store the points, so the shapes must come out
// exactly the same everywhere: any number other than 1..6 gives the sine.
void fillLfoPresetPoints (LfoPoints& points, int preset);

// The name the editor shows for a preset ("SINE", "TRIANGLE", ...).
juce::String lfoPresetName (int preset);

// `points` with a straight run drawn from one point to another (indices 0..127, values clamped to
// -1..1); for equal indices that point takes the first value.
LfoPoints drawLfoPointRun (const LfoPoints& points, int firstIndex, float firstValue, int secondIndex,
                           float secondValue);

// A loop of at least two points inside 0..127.
struct LfoLoop
{
    int start = 0;
    int end = lfoPointCount - 1;

    bool operator== (const LfoLoop&) const = default;
};

LfoLoop limitLfoLoop (int start, int end) noexcept;

namespace cvShaper
{
// Whether the curve has 2..9 points and every used coordinate is a number.
bool isUsableCurve (const Curve& curve) noexcept;

// The shaper's parameter values with the curve written in as a custom preset. Coordinates are held
// to their parameters' range so that the stored values stay valid; the slots of unused points keep
// what they held.
std::array<float, maxParametersPerModule> parametersWithCurve (const Module& shaper, const Curve& curve);
} // namespace cvShaper

namespace feedbackDelay
{
inline constexpr int timeParameter = positions::feedback_delay::parameter::time;
inline constexpr int timeSamplesParameter = positions::feedback_delay::parameter::timeSamples;
inline constexpr int timeUnitParameter = positions::feedback_delay::parameter::timeUnit;

enum class Unit : std::int32_t
{
    time = 0,
    samples = 1
};

// The unit the delay's time is currently edited in.
Unit unitOf (const Module& delay) noexcept;

// The delay's parameters with its time expressed in `unit` at the sample rate: the delay stays
// between one sample and two seconds and as close to the old one as whole samples allow.
std::array<float, maxParametersPerModule> parametersInUnit (const Module& delay, Unit unit, double sampleRate);
} // namespace feedbackDelay
} // namespace tessivane

#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <limits>

// The Wavetable Filter: 64 taps on a frequency-warped delay line (63 first-order all-pass sections),
// the tap gains taken from a wavetable frame's filter taps, the warping placing the base frequency
// at an eighth of the line's sample rate.
namespace tessivane
{
struct Wavetable;

inline constexpr int wavetableFilterTaps = 64;

struct WavetableFilterSettings
{
    float position = 0.4f;  // 0..1 through the frames, POS added
    float frequency = 1200.0f; // Hz, FREQ applied
    float mix = 1.0f;
};

// The warping coefficient that puts `frequency` where the unwarped line has an eighth of the rate.
float wavetableFilterWarp (float frequency, double sampleRate) noexcept;

// The base frequency for the Frequency parameter and the FREQ input (one octave per unit).
float wavetableFilterFrequency (float frequency, float frequencyInput, double sampleRate) noexcept;

struct WavetableFilterState : RuntimeState
{
    explicit WavetableFilterState (double sampleRate) noexcept;

    // One stereo sample with the taps of `table` (none: the wet path is silent).
    std::pair<float, float> process (const Wavetable* table, const WavetableFilterSettings& settings, float left,
                                     float right) noexcept;

    double sampleRate = 44100.0;
    std::int32_t rampLength = 44;
    float inverseRampLength = 1.0f / 44.0f;
    LinearRamp warp, mix;
    std::array<float, wavetableFilterTaps> gains{}, targetGains{}, gainSteps{};
    float lastPosition = std::numeric_limits<float>::quiet_NaN();
    float lastFrequency = -1.0f, lastWarp = std::numeric_limits<float>::quiet_NaN(), scale = 1.0f;
    std::array<std::array<float, 2>, wavetableFilterTaps - 1> sections{};
    std::int32_t tapCountdown = 0;
    bool initialised = false;

private:
    void takeFrame (const Wavetable* table, float position) noexcept;
};

void makeWavetableFilterState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processWavetableFilter (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

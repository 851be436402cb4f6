#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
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
    float position = 0.4f;     // 0..1 through the frames, POS added
    float frequency = 1200.0f; // Hz, FREQ applied
    float mix = 1.0f;
};

// The warping coefficient that puts `frequency` where the unwarped line has an eighth of the rate.
float wavetableFilterWarp (float frequency, double sampleRate) noexcept;

// The base frequency for the Frequency parameter and the FREQ input (one octave per unit).
float wavetableFilterFrequency (float frequency, float frequencyInput, double sampleRate) noexcept;

// A 30 ms glide of Position (linear) or Frequency (geometric) in double precision: the parameters the
// filter plays move there from where they were whenever a new graph brings new values.
struct WavetableFilterGlide
{
    double current = 0.0;
    double target = 0.0;
    double step = 0.0; // added (linear) or multiplied (geometric) per sample
    std::int32_t steps = 0;

    void jumpTo (double value) noexcept;
    // Starts a glide of `length` samples toward `value` when it is a change; a length below 1 jumps.
    void retarget (double value, std::int32_t length, bool geometric) noexcept;
    // The value after one more sample.
    double advance (bool geometric) noexcept;
};

struct WavetableFilterState : RuntimeState
{
    explicit WavetableFilterState (double sampleRate) noexcept;

    // Takes the Position and Frequency parameters: at once the first time or when `jump`, otherwise
    // as glides of `glideLength` samples.
    void takeParameters (float position, float frequency, bool jump) noexcept;
    // The gliding Position and Frequency after one more sample.
    std::pair<float, float> advanceParameters() noexcept;

    // One stereo sample with the taps of `table` (none: the wet path is silent).
    std::pair<float, float> process (const Wavetable* table, const WavetableFilterSettings& settings, float left,
                                     float right) noexcept;

    double sampleRate = 44100.0;
    std::int32_t rampLength = 44;
    float inverseRampLength = 1.0f / 44.0f;
    std::int32_t glideLength = 1323;
    WavetableFilterGlide position, frequency;
    bool parametersTaken = false;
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
// After a new graph is taken: Position and Frequency glide to the node's parameters.
void prepareWavetableFilterNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processWavetableFilter (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The position, frequency and mix in effect, on their inputs' entries.
void publishWavetableFilterDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane

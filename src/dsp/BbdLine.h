#pragma once

#include "dsp/IirFilter.h"

#include <array>
#include <cstdint>
#include <vector>

// An analog bucket-brigade delay chip: N stages clocked at f delay by N / (2 f) seconds. The owner
// sweeps the clock sample by sample (writes `clock`, calls setDelay), reads every channel with
// processSample and then pushes that channel's input. The read passes an 8th-order Butterworth
// low-pass that follows the clock (split by the chip's sample-and-hold), a -6 dB low shelf at a
// fixed fraction of the rate, and the soft saturation of the analog stages.
namespace tessivane
{
class BbdLine
{
public:
    // `capacity`: the longest delay the owner needs, in samples.
    explicit BbdLine (int capacity);

    void prepare (int channels, double sampleRate);
    void reset() noexcept;

    // Takes `clock` when it changed; true when the clock is above the sample rate (no holding).
    bool setDelay() noexcept;
    // One channel's delayed, filtered and saturated sample; moves its read position on.
    float processSample (int channel) noexcept;
    // Stores the channel's input for this sample (after its read) and moves its write position on.
    void push (int channel, float input) noexcept;

    int ringSize() const noexcept { return size; }
    float delay() const noexcept { return delaySamples; }
    float cutoff() const noexcept { return sections[0].cutoff; }
    int holdPeriod() const noexcept { return hold; }

    std::int32_t stages = 512;
    double clock = 1.0;
    float antiAliasFactor = 1.35f; // 0 or less: the highest cutoff at every clock
    bool filtersOn = true;
    float holdAmount = 1.0f; // 0: the live signal, 1: fully held
    bool postFilterOn = true;

    // Clears `lastClock`, so that the next setDelay recomputes (after `stages` or `antiAliasFactor`).
    void invalidate() noexcept { lastClock = 0.0; }

private:
    struct Channel
    {
        std::int32_t writeIndex = 0, readIndex = 0;
        std::array<float, 4> s1{}, s2{};
        std::int32_t holdCount = 0;
        float held = 0.0f;
    };

    float runSection (int section, Channel& channel, float x) noexcept;
    // Everything reset clears but the rings.
    void resetFilters() noexcept;

    double sampleRate = 44100.0;
    double lastClock = 0.0;
    float maxCutoff = 0.0f, maxCutoffG = 0.0f;
    std::vector<std::vector<float>> buffer;
    std::vector<Channel> channelStates;
    float delaySamples = 1.0f, fraction = 1.0f;
    std::int32_t intDelay = 0;
    std::int32_t capacity = 0, size = 4;
    std::array<StateVariableFilter, 4> sections;
    IirFilter postFilter;
    std::int32_t hold = 1;
    bool prepared = false;
    static constexpr float drive = 1.5707964f, outputGain = 0.63661975f;
};

// Three trapezoidal one-pole smoothers with per-channel states: coefficient a = g / (1 + g) with
// g = tan (pi / (T sampleRate)), a cutoff of 1 / T Hz.
struct OnePoleNetwork
{
    double sampleRate = 44100.0;
    std::array<double, 3> times{0.04, 0.08, 0.004};
    std::array<double, 3> coefficients{};
    std::array<std::vector<double>, 3> states;

    void prepare (int channels, double rate);
    void clear() noexcept;
};
} // namespace tessivane

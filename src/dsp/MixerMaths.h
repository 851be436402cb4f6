#pragma once

#include <array>
#include <cstdint>

// The arithmetic of the mixing kinds, kept apart from how a processor reads its sockets: smoothing,
// pan laws, the CV Mixer's sum and the XY Mixer's crossfade.
namespace tessivane
{
// 1 - e^(-1 / (seconds x sample rate)), computed in double and stored as a float: the coefficient of a
// one-pole smoother with that time constant.
float onePoleCoefficient (double sampleRate, double seconds) noexcept;

// Levels and amounts move with a 5 ms time constant.
inline constexpr double mixerSmoothingSeconds = 0.005;

// s <- s + c (target - s), landing on the target once less than 1e-7 is left; the first value after
// set-up is the target itself, so a new module does not fade in.
struct OnePoleSmoother
{
    float value = 0.0f;
    bool started = false;

    float next (float target, float coefficient) noexcept;
    void jumpTo (float target) noexcept
    {
        value = target;
        started = true;
    }
};

enum class PanLaw
{
    none,       // both sides at unity
    equalPower, // a mono source placed between the sides at constant power
    balance     // a stereo source: the far side is turned down
};

struct PanGains
{
    float left = 1.0f;
    float right = 1.0f;
};

// The side gains of a pan position p (held to -1..1) under a law.
PanGains panGains (PanLaw law, float p) noexcept;

// A level CV scales the channel by its value held to 0..1; an unpatched CV leaves the level alone.
float levelCvFactor (float cv, bool patched) noexcept;

// One channel of a channel mixer: its smoothed level and pan and the side gains they give.
struct MixerChannelState
{
    OnePoleSmoother level;
    OnePoleSmoother pan;
    float storedPan = 0.0f;
    PanGains gains;
    bool gainsValid = false;
    float effectiveGain = 0.0f; // level x CV factor of the last sample

    // The gains of this sample for the left and right contributions. `panCv` is 0 when unpatched.
    PanGains step (float levelTarget, float cvFactor, PanLaw law, float panTarget, float panCv,
                   float coefficient) noexcept;
};

// The CV Mixer's sum of up to eight attenuverted inputs, an offset and a master.
struct CvMixerState
{
    static constexpr int maxInputs = 8;

    struct Result
    {
        float sum = 0.0f;    // first lane of SUM (INV is its negation)
        float second = 0.0f; // second lane of SUM when flagged
        bool flagged = false;
    };

    std::array<OnePoleSmoother, maxInputs> amounts;
    OnePoleSmoother offset;
    OnePoleSmoother master;
    std::array<float, maxInputs> products{};
    std::uint32_t flaggedMask = 0;
    int previousCount = 0;

    // Parameter positions: amounts of A and B, offset, master, then the amounts of C to H.
    static constexpr int amountParameter (int input) noexcept { return input < 2 ? input : input + 2; }
    static constexpr int offsetParameter = 2;
    static constexpr int masterParameter = 3;

    // One sample of `count` inputs: their first and second lanes, and whether each carries a flagged
    // (stereo or note) pair.
    Result step (const float* first, const float* second, const bool* flags, int count, const float* parameters,
                 float coefficient) noexcept;
};

// The XY Mixer's share of each corner input at a position: A top left, B top right, C bottom left,
// D bottom right. `law` blends from linear (0) towards the square roots (1: equal power).
struct XyWeights
{
    float a = 0.0f, b = 0.0f, c = 0.0f, d = 0.0f;
};
XyWeights xyWeights (float x, float y, float law) noexcept;

// The XY Mixer's smoothed controls and the weights they last gave.
struct XyMixerState
{
    static constexpr int parameterCount = 8; // X, Y, Master, Blend, Trim A to D

    std::array<OnePoleSmoother, parameterCount> smoothed;
    float cachedX = -1.0f, cachedY = -1.0f, cachedLaw = -1.0f;
    XyWeights weights;
    std::array<float, 4> gains{};

    // Smooths the controls and works out the four input gains for this sample; x and y are returned
    // after the CVs moved them (held to 0..1).
    void step (const float* parameters, float cvX, float cvY, float coefficient, float& x, float& y) noexcept;
};
} // namespace tessivane

#pragma once

#include <cstdint>
#include <vector>

// A designed IIR filter of first or second order with twelve response types: first-order low-pass,
// high-pass and all-pass, and the second-order cookbook responses (low-pass, band-pass with 0 dB peak,
// high-pass, all-pass, notch, peak, low shelf, high shelf, and a tilt shelf that is `gain` above the
// frequency and 1/gain below). The owner sets the public fields and calls design(); the states are
// per channel, transposed direct form II. Allocates only in prepare() and design().
namespace tessivane
{
struct IirFilter
{
    enum Type : std::uint32_t
    {
        firstOrderLowPass = 0,
        firstOrderHighPass = 1,
        firstOrderAllPass = 2,
        lowPass = 3,
        bandPass = 4,
        highPass = 5,
        allPass = 6,
        notch = 7,
        peak = 8,
        lowShelf = 9,
        highShelf = 10,
        tiltShelf = 11
    };

    double sampleRate = 44100.0;
    bool designDue = true; // cleared by design()
    std::uint32_t type = lowPass;
    float frequency = 1000.0f; // Hz
    float q = 0.70710677f;
    float gain = 1.0f;   // linear factor
    bool locked = false; // keeps the present coefficients through design()

    std::vector<float> a;                   // a1..aN (a0 normalised to 1)
    std::vector<float> b;                   // b0..bN
    std::vector<std::vector<float>> states; // per channel, N values

    // Sizes the channel states and designs for the sample rate.
    void prepare (int channels, double rate);
    // Recomputes the coefficients (unless locked); every channel's state then holds exactly N values,
    // zeroed where its length changed.
    void design();
    int order() const noexcept { return (int)a.size(); }
    float processSample (int channel, float x) noexcept;
};

// Stores [b0..bN] and [a1..aN] from a full denominator [a0..aN], dividing both by a0.
void normaliseCoefficients (IirFilter& filter, const std::vector<float>& denominator,
                            const std::vector<float>& numerator);

// Per-lane linear ramps of 50 ms toward targets set at any time.
struct SmoothedValueArray
{
    std::vector<float> current, target, step;
    std::vector<std::int32_t> countdown;
    std::int32_t rampLength = 0;

    void reset (int lanes, double sampleRate);
    void setTarget (int lane, float value) noexcept;
    float getNextValue (int lane) noexcept;
};

// A state-variable filter whose response is a ramped mix of its low-, band- and high-pass outputs.
struct MultiModeFilter
{
    enum Mode : std::int32_t
    {
        lowPass = 0,
        bandPass = 1, // unity peak
        highPass = 2,
        bell = 3,
        lowShelf = 4,
        highShelf = 5,
        notch = 6,
        allPass = 7,
        tilt = 8
    };
    enum Saturation : std::int32_t
    {
        none = 0,
        tanh = 1,
        arctangent = 2
    };

    MultiModeFilter();

    float g = 0.0f, k = 0.0f, gPlusK = 0.0f, h = 0.0f;
    std::vector<float> s1, s2;
    SmoothedValueArray lowPassMix, bandPassMix, highPassMix;
    double sampleRate = 44100.0;
    std::int32_t mode = lowPass;
    float cutoff = 1000.0f, q = 0.70710677f, gain = 1.0f;
    std::int32_t saturation = none;

    void prepare (int channels, double rate);
    void updateCoefficients() noexcept;
    float processSample (int channel, float x) noexcept;
};

// A plain topology-preserving state-variable filter's set-up (its per-sample use is its owner's).
struct StateVariableFilter
{
    float g = 0.0f, h = 0.0f, damping = 0.0f, gPlusDamping = 0.0f;
    std::vector<float> s1, s2;
    double sampleRate = 44100.0;
    float cutoff = 1000.0f, resonance = 0.70710677f;

    void prepare (int channels, double rate);
};
} // namespace tessivane

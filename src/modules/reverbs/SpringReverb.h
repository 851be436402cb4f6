#pragma once

#include "catalogue/SpringParameters.h"
#include "dsp/CommittedMemory.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/reverbs/SpringHum.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The Spring Reverb's tank: one to six springs, each a pair of feedback loops whose delays run through
// long cascades of stretched all-pass filters (the falling chirp of a spring), a seventh loop for the
// difference of the channels, input and output tone filters, and strikes that excite one spring with a
// short tuned burst.
namespace tessivane
{
// One loop: a delay line of stereo pairs behind a cascade of stretched all-pass stages.
struct SpringLoop
{
    static constexpr int slots = 32; // stage delays are at most 27 samples at 192 kHz

    struct Stage
    {
        std::array<std::array<float, 2>, slots> memory{};
        std::array<float, 2> fractionIn{}, fractionOut{};
    };

    // Sizes the line for `capacity` pairs and the stage delay for `stageDelay` samples.
    void prepare (int stageCount, int capacity, double stageDelay, double sampleRate);
    void clear() noexcept;
    // The positions and filter memories back to the start, the line and stages as they are.
    void restart() noexcept;
    // One sample: returns the pair read from the line at `delay`, feeds the cascade with the input plus
    // the reflected value times `reflectedScale`, and keeps the next reflected value.
    std::array<float, 2> process (float input, float reflectedScale, float delay, float dispersion, float gain,
                                  float pole, float blend) noexcept;

    ZeroedArray<Stage> stages;
    ZeroedArray<std::array<float, 2>> line;
    std::int32_t write = 0, filled = 0, slot = 0;
    std::int32_t whole = 1;  // stage delay in whole samples
    float fractional = 0.0f; // first-order all-pass coefficient of the rest
    bool fractionOn = false;
    double groupDelay = 0.0;  // of the whole cascade at the reference frequency, before stretching
    double phaseCosine = 1.0; // of one stage's phase at the reference frequency
    std::array<float, 2> damped{};
    float reflected = 0.0f;
};

// A biquad section (b0, b1, b2, a1, a2) in transposed direct form II.
struct SpringBiquad
{
    std::array<float, 5> c{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    float s1 = 0.0f, s2 = 0.0f;
    float process (float x) noexcept;
    void clear() noexcept { s1 = s2 = 0.0f; }
};

class SpringReverb
{
public:
    static constexpr int maxSprings = 6;
    static constexpr int perSpring = 10;
    static constexpr int coefficientCount = maxSprings * perSpring + 11; // 71

    SpringReverb() = default;
    // Sizes the tank for a rate in 8000..192000 Hz; any other rate leaves it unprepared.
    void prepare (double sampleRate);
    void setParameters (const SpringParameterRecord& record) noexcept;
    // Takes the record at once, without a glide (after a build).
    void applyNow() noexcept;
    void reset() noexcept;
    void updateFilters() noexcept;
    // Arms spring `index`'s burst; ignored unless prepared and the spring is in use.
    void excite (int index, float frequency, float amplitude, std::uint32_t seed) noexcept;
    // One sample: the wet and dry mix of the pair (silence when unprepared).
    std::pair<float, float> process (float left, float right) noexcept;

    bool isPrepared() const noexcept { return prepared; }
    const SpringParameterRecord& target() const noexcept { return targetRecord; }
    const SpringParameterRecord& current() const noexcept { return currentRecord; }
    float inputHighPassHz() const noexcept { return highPassHz; }
    const SpringLoop& mainLoop (int spring) const noexcept { return springs[(size_t)spring].main; }
    const SpringLoop& secondaryLoop (int spring) const noexcept { return springs[(size_t)spring].secondary; }
    float engageTarget = 1.0f;
    // 1 while the engine renders above its lowest quality, else 0; taken before every block.
    float quality = 1.0f;

    // The coefficient set: per spring ten values, then the shared ones.
    enum Field
    {
        mainDelay = 0,
        secondaryDelay,
        dispersion,
        dampingAllPass,
        mainGain,
        secondaryGain,
        weight,
        pan,
        rotationCosine,
        rotationSine
    };
    enum Shared
    {
        highPass = maxSprings * perSpring, // five biquad coefficients
        dampingPole = highPass + 5,
        dampingBlend,
        normalisation,
        width,
        mix,
        outputGain
    };
    using Coefficients = std::array<float, coefficientCount>;
    const Coefficients& coefficients() const noexcept { return currentSet; }
    // The wet pair of the last sample, after the DC blocker.
    const std::array<float, 2>& wet() const noexcept { return lastWet; }

private:
    struct Burst
    {
        std::int32_t countdown = 0, length = 1;
        double phasorCos = 0.0, phasorSin = 1.0, rotationCos = 1.0, rotationSin = 0.0;
        float amplitude = 0.0f;
        std::uint32_t seed = 0;
        float next() noexcept;
    };

    struct Spring
    {
        SpringLoop main, secondary;
        std::array<SpringBiquad, 2> lowPass;
        std::int32_t activity = 0;
        Burst burst;
        float factor = 1.0f, cutoff = 1000.0f;
    };

    void rampParameters() noexcept;
    // `linesSilent`: the loops' lines and stages are known to be silent and only restart.
    void clearSpring (Spring& spring, bool linesSilent = false) noexcept;
    void resetTank (bool linesSilent) noexcept;
    bool anyActivity() const noexcept;

    std::array<Spring, maxSprings + 1> springs;              // the seventh is the side loop
    std::array<std::array<SpringBiquad, 3>, 2> inputFilters; // high-pass, low-pass, peaking per channel
    bool monoInput = true;
    std::array<float, 2> dcIn{}, dcOut{}, lastWet{};
    float dcPole = 0.0f;
    Coefficients currentSet{}, freshSet{}, increments{};
    SpringParameterRecord targetRecord{}, currentRecord{};
    bool parametersChanged = false, ramping = false;
    std::int32_t blockCountdown = 0;
    float smoothing = 0.0f;
    float engage = 1.0f, engageStep = 0.0f;
    bool hasSignal = false;
    std::int32_t silentCount = 0, holdLength = 1;
    float sampleRate = 48000.0f;
    float highPassHz = 1100.0f;
    bool prepared = false;
};

// A click on a spring of the panel, as the gesture mailbox carries it: round(position x 1000) x 8 + spring.
struct SpringStrike
{
    int spring = 0;
    float frequency = 95.0f; // Hz: lowest at the centre of the spring
    float amplitude = 1.0f;  // loudest at the centre
    std::uint32_t seed = 0;
};
SpringStrike springStrikeFor (std::uint32_t payload) noexcept;

// The module's state: the tank and its hum and hiss.
struct SpringReverbState : RuntimeState
{
    SpringReverbState (double sampleRate, const std::array<float, maxParametersPerModule>& parameters);
    SpringReverb tank;
    SpringHum hum;
    std::uint64_t takenSerial = 0;
};

void makeSpringReverbState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void refreshSpringReverb (const BlockPreparation& block, ModuleNode& node) noexcept;
void prepareSpringReverbBlock (const BlockPreparation& block, ModuleNode& node) noexcept;
void processSpringReverb (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

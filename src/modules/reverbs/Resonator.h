#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/effects/EffectControls.h"

#include <array>
#include <cstdint>
#include <vector>

// The Resonator: any stereo input, summed to mono and optionally reduced to its attacks, rings a bank of
// tuned, damped feedback delay lines whose tunings, decays and damping come from a material; "Springs"
// drives a dispersive four-line network with a resonant body instead. A slow stereo chorus ("Swirl")
// widens the wet sound, which is mixed with the dry input by an equal-power law.
namespace tessivane
{
inline constexpr int resonatorMaterials = 9;
inline constexpr int springsMaterial = 6;

// The three control inputs of one sample, added to their parameters.
struct ResonatorModulation
{
    float size = 0.0f, density = 0.0f, brightness = 0.0f;
};

// A float delay line that reads between samples.
struct ResonatorLine
{
    std::vector<float> buffer;
    std::int32_t write = 0;

    // The value `delay` samples behind the next write (held to 1 .. length - 3), interpolated.
    float read (float delay) const noexcept;
    void push (float value) noexcept;
    void clear() noexcept;
    // `length` samples of silence, written from the start.
    void allocate (std::size_t length);
};

struct Resonator : RuntimeState
{
    static constexpr int modeLines = 12;
    static constexpr int springLines = 4;
    static constexpr int springStages = 64;
    static constexpr int bodyModes = 8;
    static constexpr int stoneTaps = 5;

    explicit Resonator (double sampleRate);

    // Sizes the lines for a rate (44100 when not positive), fills the fixed tables and coefficients,
    // starts the ramps at the defaults and clears everything.
    void prepare (double sampleRate);
    // Clears all audio memory and filter states; the ramps are left alone.
    void clear() noexcept;
    // One sample of the work buffer (`channels` 1 or 2), rewritten in place. `valid` engages the effect.
    void process (const ResonatorControls& controls, const ResonatorModulation& inputs, bool valid, float* samples,
                  int channels) noexcept;

    // ---- State ----
    double sampleRate = 44100.0;
    // The size, density and brightness of the last sample, with their modulation, for the panel.
    ResonatorModulation effective;
    LinearRamp engage;
    std::int32_t engageSteps = 0;
    bool engageStarted = false;

    struct ModeLine
    {
        ResonatorLine line;
        std::array<float, 6> allPass{}; // two first-order sections for the main read and the two swirl reads
        float damped = 0.0f, excitation = 0.0f;
    };
    std::array<ModeLine, modeLines> modes;

    struct SpringLine
    {
        ResonatorLine line;
        float lowPass = 0.0f, lowPass48 = 0.0f;
    };
    std::array<SpringLine, springLines> springs;
    std::array<std::array<float, springStages>, springLines> springCoefficients{}, springStates{};

    struct BodyMode
    {
        float re = 0.0f, im = 0.0f, radius = 0.0f, cosine = 1.0f, sine = 0.0f, inputScale = 0.0f, gain = 0.0f;
    };
    std::array<BodyMode, bodyModes> body{};
    std::int32_t bodyCountdown = 0;
    float springIn = 0.0f, springInSmooth = 0.0f, springOut = 0.0f, springOut52 = 0.0f, springEnvelope = 0.0f;

    ResonatorLine excitationLine;
    std::array<ResonatorLine, 2> chorusLines;

    // size, density, brightness, mix, swirl
    std::array<LinearRamp, 5> ramps;
    std::array<std::int32_t, 5> rampSteps{};

    std::array<float, resonatorMaterials> bodyHighPass{};
    std::array<float, 2> bodyHighPassState{};
    float c115 = 0.0f, c48 = 0.0f, c52 = 0.0f, envelopeAttack = 0.0f, envelopeRelease = 0.0f;
    float fastAttack = 0.0f, fastRelease = 0.0f, slowAttack = 0.0f, slowRelease = 0.0f;
    float fastEnvelope = 0.0f, slowEnvelope = 0.0f;

    struct ModalCache
    {
        bool valid = false;
        int material = -1;
        float size = -1.0f, density = -1.0f, brightness = -1.0f;
        float lineCount = 3.0f; // Nf
        int lines = 3;          // N
        float inputGain = 0.0f, damping = 0.0f;
        std::array<float, modeLines> weight{}, excitationGain{}, outputGain{}, delay{}, feedback{}, dispersion{},
            coupling{}, tapDelay{};
        std::array<bool, modeLines> tapped{};
        std::array<float, stoneTaps> grainDelay{}, grainGain{};
    } modal;
    float coupling = 0.0f;

    struct SpringCache
    {
        bool valid = false;
        float size = -1.0f, density = -1.0f, brightness = -1.0f;
        std::int32_t countdown = 0;
        float inputLowPass = 0.0f, loopLowPass = 0.0f, outputLowPass = 0.0f, cosine = 1.0f, sine = 0.0f;
        float injectionScale = 0.25f;
        std::array<float, springLines> delay{}, feedback{}, injection{};
    } springCache;

    float dryGain = 1.0f, wetGain = 0.0f, dryTarget = 1.0f, wetTarget = 0.0f, gainsMix = -1.0f;
    std::int32_t gainCountdown = 0;
    bool gainsStarted = false;
    float swirlDry = 1.0f, swirlWet = 0.0f, gainsSwirl = -1.0f;

    double swirlPhase = 0.0;
    double phasorSine = 0.0, phasorCosine = 1.0, rotationSine = 0.0, rotationCosine = 1.0;
    std::int32_t renormaliseCountdown = 4096;
    bool phasorValid = false;

    int material = 1, targetMaterial = 1;
    int crossfadeState = 0; // 0 idle, 1 fading out, 2 fading in
    float crossfadeGain = 1.0f;

    std::int32_t silentSamples = 0;
    bool asleep = false, controlsStarted = false;

    // Fixed tables: sines and cosines of the line phase offsets, stereo spread and normalisation by line
    // count, and the sines and cosines of the chorus and spring phase offsets.
    std::array<std::array<float, modeLines>, 4> linePhases{};
    std::array<std::array<float, modeLines>, modeLines + 1> spreadLeft{}, spreadRight{};
    std::array<float, modeLines + 1> normalisation{};
    std::array<float, 5> chorusSine{}, chorusCosine{};           // of 0.8, 2.1, 4.0, 1.3 and 3.7
    std::array<float, springLines> springSine{}, springCosine{}; // of 1.3703 i

    // The module's controls as its parameters last set them, and the node's parameter serial they
    // were taken at.
    ResonatorControls controls;
    std::uint64_t takenSerial = 0;

private:
    struct Harmonics
    {
        std::array<float, 5> sine{}, cosine{}; // of 0..4 times the swirl phase
    };

    bool anyRampMoving() const noexcept;
    void clearModes() noexcept;   // the mode lines and the excitation line
    void clearSprings() noexcept; // the spring lines, their all-passes and the body
    // What clear, clearModes and clearSprings reset besides the lines (which prepare makes silent).
    void resetModeState() noexcept;
    void resetSpringState() noexcept;
    void resetSharedState() noexcept;
    void switchMaterial() noexcept;
    void updateModal (int material, float size, float density, float brightness) noexcept;
    std::array<float, 2> modalSample (float m, float mix, float swirl, const Harmonics& h) noexcept;
    void updateSprings (float size, float density, float brightness) noexcept;
    void updateBody (float size, float density, float brightness, float envelope) noexcept;
    std::array<float, 2> springSample (float m, float swirl, const Harmonics& h, float size, float density,
                                       float brightness) noexcept;
    std::array<float, 2> chorus (std::array<float, 2> wet, float swirl, const Harmonics& h) noexcept;

    // The steps of one sample (process).
    // Moves the engagement toward on or off; false once fully off (nothing is left to render).
    bool followEngagement (bool valid) noexcept;
    void retargetControls (const std::array<float, 5>& targets, int wantedMaterial) noexcept;
    // Asleep and still silent: only the swirl phase moves on; true when the sample is done.
    bool stayAsleep (float inLeft, float inRight, float swirlStep) noexcept;
    // The mono excitation, reduced to its attacks when `transient` is on.
    float excitation (float inLeft, float inRight, bool transient) noexcept;
    Harmonics swirlHarmonics (float swirl) noexcept;
    // The material's wet pair after the body high-pass and the chorus.
    std::array<float, 2> wetPair (float m, float swirl, const Harmonics& h, float size, float density, float brightness,
                                  float mix) noexcept;
    void advanceCrossfade (float fadeOutStep, float fadeInStep) noexcept;
    // Rotates the swirl oscillator, now and then renormalised, and advances its phase.
    void advanceSwirl (float swirlStep) noexcept;
    // Equal-power mix of the dry and wet pairs, the gains approached over eight samples.
    void mixInto (float* samples, int channels, std::array<float, 2> in, const std::array<float, 2>& wet, float engaged,
                  float smoothMix) noexcept;
    // Sleeps after half a second of silence; a fully disengaged resonator is cleared.
    void detectSleep (float inLeft, float inRight, const std::array<float, 2>& wet) noexcept;
};

void makeResonatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
bool resonatorEffect (BlockContext& context, ModuleNode& node, int position) noexcept;
// Takes the controls over from the parameters when they changed.
void refreshResonator (const BlockPreparation& block, ModuleNode& node) noexcept;
} // namespace tessivane

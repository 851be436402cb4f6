#pragma once

#include "engine/interface/LinearRamp.h"
#include "modules/filters/ResonantSvfStage.h"
#include "modules/filters/StageStretches.h"

#include <array>
#include <cstdint>
#include <limits>

// One channel of the Multimode Filter: ten responses (low, band, high-pass and notch at 12 and 24 dB per
// octave, two three-band formant filters) on chains of resonant state-variable stages. A response change
// crossfades over 12 ms, cutoff and resonance glide over 15 ms (the cutoff in octaves), and the stages
// are redesigned every 8 samples.
namespace tessivane
{
inline constexpr int multimodeResponses = 10;

struct MultimodeFilterSettings
{
    bool active = true;
    std::int32_t response = 0; // 0..9, see multimodeResponseOfMode
    float cutoff = 2400.0f;    // Hz
    float resonance = 0.28f;   // 0..1
    std::array<float, 6> formants{800.0f, 3000.0f, 10000.0f, 800.0f, 3000.0f, 10000.0f}; // set 1, set 2
};

// The response of a Mode choice (LOW PASS 12, BAND PASS 12, HIGH PASS 12, LOW PASS 24, HIGH PASS 24,
// BAND PASS 24, NOTCH 12, NOTCH 24, FORMANT FILTER 1, FORMANT FILTER 2); the choice is rounded and
// clamped, so a damaged patch's value still names a response.
std::int32_t multimodeResponseOfMode (float mode) noexcept;

// The highest cutoff at a sample rate: min (0.45 fs, 20 kHz).
float multimodeCutoffLimit (double sampleRate) noexcept;

struct MultimodeFilterChannel
{
    static constexpr float unseen = std::numeric_limits<float>::quiet_NaN();

    double sampleRate = 44100.0;
    double radiansPerHz = 7.1237928e-5; // pi / sampleRate: a design multiplies, never divides
    float upper = 19845.0f;             // frequency limits
    float lower = 20.0f;
    std::int32_t countdown = 0;
    bool initialised = false;

    // The settings as last seen (the cutoff's glide aims at the octaves it is given).
    float seenResonance = unseen;
    std::array<float, 6> seenFormants{unseen, unseen, unseen, unseen, unseen, unseen};
    std::int32_t response = 0;

    // exp2 of the gliding log2 cutoff, recomputed when it moved.
    float cutoffLog2ForHz = unseen;
    float cutoffHz = 20000.0f;

    // What each stage set was last designed for (NaN: not designed).
    struct Designed
    {
        float cutoff = unseen;
        float resonance = unseen;
        std::array<float, 3> formants{unseen, unseen, unseen};
    };
    Designed singleDesign, doubleDesign;
    std::array<Designed, 2> formantDesigns;
    // The resonance's emphasis terms, kept until the resonance moves.
    float emphasisResonance = unseen;
    float emphasis = 1.0f, formantDamping = 0.4f;

    std::int32_t glideLength = 661;        // 15 ms
    float glideReciprocal = 1.0f / 661.0f; // the cutoff glide's steps multiply by it, so no sample divides
    std::int32_t wetLength = 352;          // 8 ms
    std::int32_t weightLength = 529;       // 12 ms
    LinearRamp log2Cutoff{14.287712f, 14.287712f};
    LinearRamp resonance;
    LinearRamp wet;
    std::array<LinearRamp, 6> log2Formants;
    std::array<LinearRamp, multimodeResponses> weights;
    bool formantsGliding = false;

    ResonantSvfStage single, first24, second24;
    std::array<std::array<ResonantSvfStage, 3>, 2> formantStages;

    SvfState singleState, first24State;
    std::array<SvfState, 4> second24States; // responses 1, 3, 5, 7
    std::array<std::array<SvfState, 3>, 2> formantStates;

    explicit MultimodeFilterChannel (double rate = 44100.0) noexcept;
};

// The octaves the cutoff glide aims at for a cutoff in Hz: log2 of it within the channel's limits
// (a cutoff that is not finite counts as 20 kHz).
float multimodeCutoffOctaves (const MultimodeFilterChannel& channel, float cutoff) noexcept;

// `count` samples through the channel at `settings` (its cutoff aside), the glide of sample i aiming at
// octaves[i] (multimodeCutoffOctaves of a cutoff, or the same within the limits' octaves), with the
// resonance setting resonances[i], or settings.resonance throughout when `resonances` is null (`in` and
// `out` lie apart).
void processMultimodeFilterOctaves (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                                    const float* octaves, const float* resonances, const float* in, float* out,
                                    int count) noexcept;

// One sample through the channel.
float processMultimodeFilter (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                              float x) noexcept;

// `count` samples through the channel at `settings`, the cutoff of sample i being cutoffs[i]; the
// same output, to the bit, as `processMultimodeFilter` sample by sample.
void processMultimodeFilterRun (MultimodeFilterChannel& channel, MultimodeFilterSettings settings, const float* cutoffs,
                                const float* in, float* out, int count) noexcept;

// Designs the stage coefficients of the responses in use from the gliding cutoff and resonance.
void designMultimodeFilter (MultimodeFilterChannel& channel) noexcept;

// Clears every stage state of the channel (what a result that is not finite does).
void clearMultimodeFilterStates (MultimodeFilterChannel& channel) noexcept;

// A run's stretches between the designs due every eighth sample, and the stage coefficients each
// stretch renders with: the first stage's, and for a 24 dB response the second one's.
struct StageStretchCourse
{
    int stretches = 0;
    std::array<int, StretchCoefficients::most> lengths{};
    bool firstDesigns = true;   // the first stretch starts with a design (every later one does)
    std::int32_t countdown = 0; // the channel's design countdown after the run
    StretchCoefficients coefficients;
};

// Whether `count` samples of finite input (the resonance setting resonances[i], or the settings'
// throughout when null) go through the current 12 or 24 dB response's stages with nothing else to do:
// the channel is quiet, and neither the stages it has nor any it designs in the run ring by themselves.
bool multimodeRunHasPlainStages (const MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                                 const float* resonances, int count) noexcept;

// For such a run, once the cutoff glide has moved over it (`cutoffs[i * stride]`: where it stands after
// sample i, as processMultimodeFilterOctaves moves it): the resonance glide and the designs as
// processMultimodeFilterOctaves makes them, into `course` in place of rendering. The stage states are
// left to whoever renders the run.
void designMultimodeFilterStretches (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                                     const float* cutoffs, int stride, const float* resonances, int count,
                                     StageStretchCourse& course) noexcept;

// The same in two steps, so that several channels' retunes can be worked out together: the first moves
// the resonance glide and lays the run out into `course`; where each design only retunes the response's
// stages (a run of two stretches or more, its resonance resting where they were designed) it leaves the
// designs and the course's coefficients to the second step and returns true, else it makes them as
// designMultimodeFilterStretches does and returns false. The second, retuneMultimodeFilterStretches,
// works out one channel's retunes; for channels side by side, multimodeStagesRestAt and
// takeMultimodeFilterRetune leave each channel as it leaves it.
bool designMultimodeFilterStretchesButRetunes (MultimodeFilterChannel& channel, const MultimodeFilterSettings& settings,
                                               const float* cutoffs, int stride, const float* resonances, int count,
                                               StageStretchCourse& course) noexcept;
void retuneMultimodeFilterStretches (MultimodeFilterChannel& channel, const float* cutoffs, int stride,
                                     StageStretchCourse& course) noexcept;

// Whether such a run's retunes leave the stages as they are: none of its designs' log2 cutoffs moved from
// the one the channel last designed at (`moved` false), and the stages were designed there.
bool multimodeStagesRestAt (const MultimodeFilterChannel& channel, bool moved) noexcept;

// The last retune of a run whose stages do not rest: its log2 cutoff, 2^ that, that within the limits,
// its tangent and the first and second stage's h. The channel takes it as its stages' design.
struct MultimodeRetune
{
    float log2Cutoff = 0.0f, hz = 0.0f, cutoff = 0.0f, tangent = 0.0f, firstH = 1.0f, secondH = 1.0f;
};
void takeMultimodeFilterRetune (MultimodeFilterChannel& channel, const MultimodeRetune& last,
                                std::int32_t countdown) noexcept;
} // namespace tessivane

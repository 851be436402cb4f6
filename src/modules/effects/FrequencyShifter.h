#pragma once

#include "dsp/SineTable.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <utility>

// The Frequency Shifter: every partial moves by the same number of hertz (single-sideband modulation at
// twice the sample rate, through a phase splitter and a quadrature oscillator), with a bipolar feedback
// path held below runaway.
namespace tessivane
{
struct FrequencyShifterControls
{
    float shiftKnob = 50.0f, shiftInput = 0.0f; // Hz; the input in kHz
    float regenKnob = 0.0f, regenInput = 0.0f;
    float mixKnob = 1.0f, mixInput = 0.0f;
};

struct FrequencyShifterState : RuntimeState
{
    using Pair = std::array<double, 2>;

    explicit FrequencyShifterState (double sampleRate) noexcept;
    std::pair<float, float> process (const FrequencyShifterControls& controls, float left, float right) noexcept;

    // Sections of the 2x up- and downsamplers (six per chain, two chains) and of the phase splitter (ten
    // per chain, four chains), each a state pair for the two channels.
    std::array<std::array<Pair, 6>, 2> up{}, down{};
    std::array<std::array<Pair, 10>, 4> splitter{};
    Pair previousD{};
    std::array<float, 2> dcIn{}, dcOut{}, feedback{};
    double phase = 0.0, increment = 0.0, oversampledRate = 88200.0, sampleRate = 44100.0;
    float incrementShift = 0.0f;
    bool incrementValid = false;
    float shift = 0.0f, regen = 0.0f, mix = 0.0f, active = 0.0f;
    bool started = false;
    float smoothing = 0.0f, dcPole = 0.0f;
    const SineTable* sine = nullptr;

    float effectiveShift = 0.0f, effectiveRegen = 0.0f;          // the knobs' smoothed values plus the inputs
    float shownShift = 0.0f, shownRegen = 0.0f, shownMix = 0.0f; // the clamped targets, for the panel
};

void makeFrequencyShifterState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processFrequencyShifter (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

/*
 * Runs a carrier sine and a modulator side by side, one sample at a time, and derives folded,
 * sine, square and modulator outputs from them. Within a sample the order matters: sync comes
 * first, then the two pitches, then the modulator, whose value bends the carrier's speed, fold
 * amount and loudness before the carrier is read. Phases advance after the outputs are written, so
 * a sample uses the phase left by the one before it. The folder's history, the DC estimate and the
 * locked ratio live in the per-voice state and carry over between calls. The last sample leaves
 * its control values there for the display.
 */
#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"
#include "modules/oscillators/OscillatorSteps.h"
#include "modules/oscillators/Oscillators.h"
#include "modules/oscillators/Wavefolder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tessivane
{
namespace
{
using namespace oscillator_steps;

constexpr double twoPi = 6.283185307179586476925286766559;
// Scales OUT, SINE, SQUARE and MOD alike. The control copy of the modulator is written without it,
// at full range.
constexpr float sourcePeak = 0.4f;

namespace input = positions::complex_oscillator::input;
namespace output = positions::complex_oscillator::output;

enum Range
{
    audioRange = 0,
    lowRange = 1,
    ratioLock = 2
};

// The modulator's wave choices ("Triangle", "Saw", "Square", "Sine") as waveform shapes.
constexpr std::array<std::int32_t, 4> modulatorShapes{triangleWave, sawWave, squareWave, sineWave};

// The sum is returned unclamped, so each caller limits it to its own range: 0..1 for fold, order
// and index, -1..1 for symmetry.
float parameterPlusInput (BlockContext& context, const ModuleNode& node, int voice, int inputIndex, float parameter,
                          CablePosition at) noexcept
{
    if (!inputPatched (node, inputIndex))
        return parameter;
    return parameter + readInput (context.nodes, voice, node.input (inputIndex), 0.0f, at);
}

// The modulator's increment for the range: an octave band far below for "Low", a whole-number ratio to
// the carrier (or its inverse) for "Ratio Lock", cached until either increment changes.
double rangedModulatorIncrement (ComplexOscillatorState& state, int range, double carrier, double modulator) noexcept
{
    // Nine octaves down divides by 512, so a modulator that would run at 512 Hz runs at 1 Hz.
    if (range == lowRange)
        modulator *= std::exp2 (-9.0);
    else if (range == ratioLock)
    {
        // Both incoming increments are the key, and the result depends on nothing else, so a
        // steady pitch skips the divisions and rounding.
        if (carrier != state.cachedCarrierIncrement || modulator != state.cachedModulatorIncrement)
        {
            state.cachedCarrierIncrement = carrier;
            state.cachedModulatorIncrement = modulator;
            const double ratio = modulator / carrier;
            // Below the carrier the inverse ratio is rounded: carrier 0.01 and modulator 0.003
            // give 3.33, hence 3, and a locked increment of 0.00333. Above it the ratio itself is
            // rounded, up to 8, but is also held to the largest whole multiple that stays within
            // 0.45. With a carrier of 0.2 that multiple is 2, so a requested 3 becomes 2 and the
            // lock survives, where a plain cap on the increment would break the whole-number
            // ratio.
            if (ratio < 1.0)
                state.lockedModulatorIncrement = carrier / std::clamp (std::round (1.0 / ratio), 1.0, 8.0);
            else
                state.lockedModulatorIncrement =
                    carrier * std::min (std::round (std::min (ratio, 8.0)), std::floor (0.45 / carrier));
        }
        modulator = state.lockedModulatorIncrement;
    }
    return std::min (modulator, 0.45);
}

// The folded sine, anti-aliased through the folding curve's antiderivative, with the fold's DC tracked
// away.
double foldedSine (ComplexOscillatorState& state, double sine, double drive, double symmetry) noexcept
{
    // With no drive the folder's input equals the sine, so the history is stored as a straight
    // line would leave it, with x * x / 2 as its integral. A later sample with drive can then
    // difference against it. The DC estimate decays toward zero here instead of freezing at an old
    // value.
    if (drive == 0.0 && (!state.folderHistoryValid || state.previousFolderInput == (double)state.previousSine))
    {
        state.previousFolderInput = sine;
        state.previousSine = (float)sine;
        state.previousFolderAntiderivative = sine * sine / 2.0;
        state.folderHistoryValid = true;
        state.dcState += (0.0f - state.dcState) * state.dcCoefficient;
        return sine;
    }

    // Drive raises the gain from 1 to 10, and symmetry shifts the wave off centre in proportion to
    // drive. At drive 0.5 and symmetry 1 the offset is 0.75 and the gain 5.5, so x swings from
    // -4.75 to 6.25.
    const double x = symmetry * 1.5 * drive + sine * (9.0 * drive + 1.0);
    const double anti = wavefolder::antiderivative (x);
    double folded = 0.0, reference = sine;
    if (state.folderHistoryValid)
    {
        // The antiderivative method yields the mean of the curve between two inputs, which lags by
        // half a sample. Averaging the sine over the same two samples gives the reference the same
        // lag, so the difference below holds the folding and not a timing error.
        reference = (sine + (double)state.previousSine) / 2.0;
        // The change in the integral divided by the change in x is that mean. When x barely moves
        // the quotient would be lost to rounding or divide by zero, so the curve is evaluated at
        // the midpoint instead.
        const double step = x - state.previousFolderInput;
        folded = std::abs (step) > 1.0e-6 ? (anti - state.previousFolderAntiderivative) / step
                                          : wavefolder::fold ((x + state.previousFolderInput) / 2.0);
    }
    else
        folded = wavefolder::fold (x);
    state.previousFolderInput = x;
    state.previousFolderAntiderivative = anti;
    state.previousSine = (float)sine;
    state.folderHistoryValid = true;

    // Only what folding adds is tracked for DC, and the slow average is then subtracted from it.
    // The sine itself is passed on undelayed.
    const float difference = (float)(folded - reference);
    state.dcState += (difference - state.dcState) * state.dcCoefficient;
    return drive == 0.0 ? sine : sine + (double)difference - (double)state.dcState;
}

// The harmonic morph toward a shaped sine-and-saw blend as the fold opens.
// `correctionWidth` band-limits the saw; the shaping fades out as the carrier's `increment` rises.
double morphed (double sine, double phase, double correctionWidth, double increment, double fold,
                double symmetry) noexcept
{
    const double saw = (2.0 * phase - 1.0) - (double)polyBlep (phase, correctionWidth);
    // The bracket further down is the third harmonic, since sin(3t) = sin(t) * (3 - 4 * sin(t)^2).
    // It stays at full strength up to an increment of about 0.133 and is gone at 1/6, where three
    // times the carrier reaches half the sample rate.
    const double k = std::clamp ((0.5 - 3.0 * increment) / 0.1, 0.0, 1.0);
    const double shaped = sine + sine * k * ((3.0 - 4.0 * sine * sine) * 0.55 - 0.2);
    // Symmetry becomes a weight from 0 to 1. At 1 the target is the shaped sine alone, at -1 it is
    // the inverted saw, and at 0 it is half of the first minus half of the second.
    const double a = symmetry * 0.5 + 0.5;
    const double v = a * (shaped + saw) - saw;
    return sine + fold * (v - sine);
}
} // namespace

// The DC coefficient and the cached ratio are kept: one depends on the sample rate alone, the
// other on the increments it is stored with.
void ComplexOscillatorState::reset() noexcept
{
    OscillatorState::reset();
    modulatorPhase = 0.0;
    previousFolderInput = previousFolderAntiderivative = 0.0;
    dcState = previousSine = 0.0f;
    folderHistoryValid = false;
}

void makeComplexOscillatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    // A bypassed module has no state: it outputs silence.
    if (context.module.bypassed)
        return;
    auto& state = runtime.makeKindState<ComplexOscillatorState>();
    // A one-pole coefficient for 4 Hz, about 0.00052 at 48 kHz, slow enough to follow the fold's
    // offset without following audible pitches.
    state.dcCoefficient = (float)(1.0 - std::exp (-twoPi * 4.0 / context.sampleRate));
}

void processComplexOscillator (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<ComplexOscillatorState> (node);
    if (state == nullptr || node.bypassed)
    {
        // Every output is written even without a state, so that nothing downstream reads old
        // samples.
        for (int port = 0; port < node.outputCount; ++port)
            for (int position = start; position < start + count; ++position)
                writeMono (node, port, position, 0.0f);
        return;
    }

    const auto& p = node.parameters;
    const float tune = finiteOrZero (p[positions::complex_oscillator::parameter::tune]);
    const float timbre = finiteOrZero (p[positions::complex_oscillator::parameter::timbre]);
    const float symmetryKnob = finiteOrZero (p[positions::complex_oscillator::parameter::symmetry]);
    const float orderKnob = finiteOrZero (p[positions::complex_oscillator::parameter::order]);
    const float modTune = finiteOrZero (p[positions::complex_oscillator::parameter::modTune]);
    const auto modulatorShape =
        modulatorShapes[(size_t)std::clamp (choiceIndex (p[positions::complex_oscillator::parameter::modWave]), 0, 3)];
    const int range = std::clamp (choiceIndex (p[positions::complex_oscillator::parameter::range]), 0, 2);
    const float indexKnob = finiteOrZero (p[positions::complex_oscillator::parameter::index]);
    const double fmDepth = finiteOrZero (p[positions::complex_oscillator::parameter::fmDepth]);
    const double timbreDepth = finiteOrZero (p[positions::complex_oscillator::parameter::timbreDepth]);
    const double amDepth = finiteOrZero (p[positions::complex_oscillator::parameter::amDepth]);
    const float externalFm = finiteOrZero (p[positions::complex_oscillator::parameter::externalFm]);

    const bool fmPatched = inputPatched (node, input::fm);
    const bool modPitchPatched = inputPatched (node, input::modPitch);
    const bool pmPatched = inputPatched (node, input::pm);
    const bool outPatched = ((node.outputsInUse >> output::out) & 1u) != 0;
    const bool squarePatched = ((node.outputsInUse >> output::square) & 1u) != 0;
    const int voice = context.voiceFor (node);

    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const bool wasReset = applySync (context, node, *state, input::sync, voice, at);
        if (wasReset)
        {
            state->modulatorPhase = 0.0;
            // The jump in phase must not be averaged over, so the next fold is evaluated directly
            // and starts a new history.
            state->folderHistoryValid = false;
        }

        const float carrierNote = state->pitch.follow (
            readPitchInput (context.nodes, node, input::pitch, voice, at) + tune, context.sampleRate);
        const double carrierIncrement = state->pitch.increment;

        // An unpatched modulator follows the carrier's note, tuning included, except in the low
        // range, where a fixed note keeps its rate independent of what is played. The modulator's
        // own tuning is added in each case.
        const float modulatorBase = modPitchPatched ? readPitchInput (context.nodes, node, input::modPitch, voice, at)
                                    : range == lowRange ? 60.0f
                                                        : carrierNote;
        const float modulatorNote = state->modulator.follow (modulatorBase + modTune, context.sampleRate);

        const double fold = std::clamp (parameterPlusInput (context, node, voice, input::fold, timbre, at), 0.0f, 1.0f);
        const double symmetry =
            std::clamp (parameterPlusInput (context, node, voice, input::symmetry, symmetryKnob, at), -1.0f, 1.0f);
        const double order =
            std::clamp (parameterPlusInput (context, node, voice, input::order, orderKnob, at), 0.0f, 1.0f);
        const double index =
            std::clamp (parameterPlusInput (context, node, voice, input::index, indexKnob, at), 0.0f, 1.0f);
        // The external signal can move this factor between -3 and 5, so it may stop or reverse the
        // carrier by itself.
        const double fmMultiplier =
            fmPatched
                ? 1.0 + std::clamp (externalFm * readInput (context.nodes, voice, node.input (input::fm), 0.0f, at),
                                    -4.0f, 4.0f)
                : 1.0;

        // The ratio is taken from the carrier's increment before FM, otherwise the modulator would
        // chase its own effect on the carrier.
        const double modulatorIncrement =
            rangedModulatorIncrement (*state, range, carrierIncrement, state->modulator.increment);
        // On entering the lock the modulator is placed where it would be had both started
        // together: carrier phase 0.4 at ratio 3 gives 1.2, wrapped to 0.2. This needs the
        // previous range, so that is updated afterwards.
        if (range == ratioLock && state->previousRange != ratioLock)
            state->modulatorPhase = wrapPhase (state->phase * modulatorIncrement / carrierIncrement);
        state->previousRange = range;

        const double mod = oscillatorWaveSample (modulatorShape, state->modulatorPhase, modulatorIncrement, 0.5f);
        // Index scales the modulator before both FM and timbre use it. At full index and an FM
        // depth of 1, a modulator value of -1 makes the factor below -2 + 1 = -1, which runs the
        // carrier backwards at its normal speed.
        const double m = mod * index;

        // Through-zero FM: the carrier may run backwards.
        const double increment = std::clamp ((m * 2.0 * fmDepth + fmMultiplier) * carrierIncrement, -0.45, 0.45);
        const float pm = pmPatched ? readInput (context.nodes, voice, node.input (input::pm), 0.0f, at) : 0.0f;
        const auto read = phaseModulated (*state, state->phase, increment, pmPatched, pm, wasReset);
        // The increment may be negative, while the fades against aliasing depend on speed alone.
        const double width = std::abs (increment);

        const double effectiveFold = std::clamp (fold + timbreDepth * m, 0.0, 1.0);
        const double sine = std::sin (twoPi * read.phase);
        // Folding fades out between increments 0.05 and 0.35, where its harmonics would alias.
        const double drive = effectiveFold * std::clamp ((0.35 - width) / 0.3, 0.0, 1.0);
        // This runs even when OUT is unpatched, because the history and the DC estimate must see
        // each sample to stay continuous.
        const double folded = foldedSine (*state, sine, drive, symmetry);

        const bool lastSample = context.isLastSample (position);
        double out = 0.0;
        if (outPatched)
        {
            // The morph is skipped where it could not be heard: at order 0 it has no weight, and
            // at fold 0 it equals the sine.
            const double morph = order != 0.0 && effectiveFold != 0.0
                                     ? morphed (sine, read.phase, read.width, width, effectiveFold, symmetry)
                                     : sine;
            // The modulator lowers the gain from 1: at depth and index 1 a value of 1 leaves it at
            // 1, 0 silences it and -1 inverts it. Order then crossfades from the folded sine to
            // the morph.
            out = (amDepth * index * (mod - 1.0) + 1.0) * sourcePeak * (folded + (morph - folded) * order);
        }
        writeMono (node, output::out, position, (float)out);
        writeMono (node, output::sine, position, sourcePeak * (float)sine);
        // An unpatched SQUARE is still computed on the last sample, so its final value stays
        // current.
        if (squarePatched || lastSample)
            writeMono (node, output::square, position, sourcePeak * bandLimitedSquare (read.phase, read.width));
        writeMono (node, output::mod, position, sourcePeak * (float)mod);
        writeMono (node, output::cvMod, position, (float)mod);

        state->phase = wrapPhase (state->phase + increment);
        state->modulatorPhase = wrapPhase (state->modulatorPhase + modulatorIncrement);
        // The display phase advances by its own increment, apart from FM and the audio phase.
        state->displayPhase = wrapPhase (state->displayPhase + state->pitch.displayIncrement);
        if (lastSample)
        {
            state->displayPitch = carrierNote - 60.0f;
            state->displayModulatorPitch = modulatorNote - 60.0f;
            state->displayFold = (float)effectiveFold;
            state->displaySymmetry = (float)symmetry;
            state->displayOrder = (float)order;
            state->displayIndex = (float)index;
        }
    }
}
} // namespace tessivane

/*
 * Fills the effect kinds' rows of the processor table in two passes. Row helpers first build a row
 * from a kind's processing and set-up functions; single fields then add the hooks and flags that
 * only some kinds need. That order matters, because assigning a whole row replaces what the row
 * held before. Kinds on the shared stereo stage hand over a per-sample effect function, while the
 * others hand over a processor that runs its own loop.
 */
#pragma once

#include "catalogue/KindPositions.h"
#include "modules/BypassRouting.h"
#include "modules/ProcessorRows.h"
#include "modules/effects/BbdEcho.h"
#include "modules/effects/Cassette.h"
#include "modules/effects/Chorus.h"
#include "modules/effects/ClockedEffects.h"
#include "modules/effects/DigitalDelay.h"
#include "modules/effects/DiodeClipper.h"
#include "modules/effects/EnvelopeFollower.h"
#include "modules/effects/FeedbackDelay.h"
#include "modules/effects/Flanger.h"
#include "modules/effects/FrequencyShifter.h"
#include "modules/effects/GranularFx.h"
#include "modules/effects/Limiter.h"
#include "modules/effects/Phaser.h"
#include "modules/effects/PitchRelay.h"
#include "modules/effects/PitchShifter.h"
#include "modules/effects/StereoEffectStage.h"
#include "modules/effects/TapEchoProcessor.h"
#include "modules/effects/TapEchoState.h"
#include "modules/effects/TapeEcho.h"
#include "modules/effects/Waveshaper.h"

// The effect kinds' processor rows: each kind's processor, its state and what the engine asks of it,
// gathered by the processor table (modules/ProcessorTable.cpp).
namespace tessivane
{
constexpr void addEffectProcessors (ProcessorTable::Rows& rows) noexcept
{
    using namespace positions;
    // Mask with one bit per input: input 3 gives 8. The 1 is widened to 64 bits before the shift,
    // so inputs up to 63 fit.
    constexpr auto bit = [] (int input) { return std::uint64_t{1} << input; };

    // Set field by field rather than through a row helper, so the row's other fields stay as the
    // caller passed them.
    rows[kinds::envelopeFollower].process = &processEnvelopeFollower;
    rows[kinds::envelopeFollower].makeState = &makeEnvelopeFollowerState;

    rows[kinds::tapEcho] = stereoStageRow<&tapEchoEffect> (&setUpTapEchoRuntime);
    // The hooks of a stage kind go in after its row is assigned; placed before, they would be
    // overwritten.
    rows[kinds::tapEcho].refreshParameters = &refreshTapEchoParameters;
    rows[kinds::tapEcho].publishDisplay = &publishTapEchoDisplay;
    rows[kinds::waveshaper] = stereoStageRow<&waveshaperEffect> (&makeWaveshaperState);
    rows[kinds::phaser] = stereoStageRow<&phaserEffect> (&makePhaserState);
    rows[kinds::flanger] = stereoStageRow<&flangerEffect> (&makeFlangerState);
    rows[kinds::diode] = stereoStageRow<&diodeEffect> (&makeDiodeState);
    rows[kinds::diode].prepareBlock = &prepareDiodeBlock;
    rows[kinds::diode].publishDisplay = &publishDiodeDisplay;
    rows[kinds::bbdEcho] = stereoStageRow<&bbdEchoEffect> (&makeBbdEchoState);

    // Spectral and character effects.
    rows[kinds::decimator] = processorRow (&processDecimator, &makeDecimatorState);
    rows[kinds::ringModulator] = processorRow (&processRingModulator, &makeRingModulatorState);
    rows[kinds::frequencyShifter] = processorRow (&processFrequencyShifter, &makeFrequencyShifterState);
    rows[kinds::pitchShifter] = processorRow (&processPitchShifter, &makePitchShifterState);
    rows[kinds::granularFx] = processorRow (&processGranularFx, &makeGranularFxState, &prepareGranularFxBlock);
    rows[kinds::granularFx].publishGrains = &publishGranularFxGrains;

    // Delays and modulation effects with loops of their own.
    rows[kinds::tapeEcho] = processorRow (&processTapeEcho, &makeTapeEchoState);
    rows[kinds::digitalDelay] = processorRow (&processDigitalDelay, &makeDigitalDelayState);
    rows[kinds::chorus] = processorRow (&processChorus, &makeChorusState);
    rows[kinds::cassette] = processorRow (&processCassette, &makeCassetteState);
    rows[kinds::feedbackDelay] =
        processorRow (&processFeedbackDelay, &makeFeedbackDelayState, &prepareFeedbackDelayBlock);
    rows[kinds::pitchRelay] = stereoStageRow<&pitchRelayEffect> (&makePitchRelayState);

    rows[kinds::limiter] = parameterStepRow (&processLimiter, &makeLimiterState, &refreshLimiter);
    rows[kinds::limiter].prepareBlock = &prepareLimiterBlock;

    // These stage kinds name the parameter that holds their output level. It is the parameter's
    // position that is stored, not its value.
    rows[kinds::tapEcho].outputLevelParameter = tap_echo::parameter::level;
    rows[kinds::waveshaper].outputLevelParameter = waveshaper::parameter::level;
    rows[kinds::phaser].outputLevelParameter = phaser::parameter::level;
    rows[kinds::flanger].outputLevelParameter = flanger::parameter::level;

    for (const Kind kind :
         {kinds::decimator, kinds::ringModulator, kinds::envelopeFollower, kinds::pitchRelay, kinds::limiter})
        rows[(size_t)kind].display.scopeHistory = true;
    rows[kinds::ringModulator].display.secondPhase = true;

    for (const Kind kind : {kinds::decimator, kinds::ringModulator})
        rows[(size_t)kind].bypassPasses = &bypass_routing::stereoPair;
    rows[kinds::tapeEcho].bypassPasses = &bypass_routing::audioInputs;

    // Marks the audio inputs as heard late: the processor stores the previous sample's input and
    // reads back at least one sample, so its output never depends on their present value. The time
    // and level inputs act on the same sample and therefore stay out of the mask.
    rows[kinds::feedbackDelay].delayedInputs = bit (feedback_delay::input::left) | bit (feedback_delay::input::right);

    rows[kinds::limiter].latency = &limiterLatency;
    rows[kinds::pitchShifter].latency = &pitchShifterLatency;

    // These kinds decide for themselves whether a runtime may be kept when the node is replaced.
    // The feedback delay compares the sources of its first two inputs, since its rings are
    // allocated only at construction.
    rows[kinds::feedbackDelay].keepsRuntime = &feedbackDelayKeepsRuntime;
    rows[kinds::pitchShifter].keepsRuntime = &pitchShifterKeepsRuntime;
}
} // namespace tessivane

// The one place that names every kind's processor. A kind without a row outputs silence.

#include "modules/ProcessorTable.h"

#include "catalogue/Kinds.h"
#include "engine/TapEchoState.h"
#include "modules/effects/BbdEcho.h"
#include "modules/effects/Cassette.h"
#include "modules/effects/Chorus.h"
#include "modules/effects/DigitalDelay.h"
#include "modules/effects/ClockedEffects.h"
#include "modules/effects/DiodeClipper.h"
#include "modules/effects/EnvelopeFollower.h"
#include "modules/effects/FrequencyShifter.h"
#include "modules/effects/GranularFx.h"
#include "modules/effects/PitchShifter.h"
#include "modules/effects/FeedbackDelay.h"
#include "modules/effects/Flanger.h"
#include "modules/effects/Limiter.h"
#include "modules/effects/Phaser.h"
#include "modules/effects/PitchRelay.h"
#include "modules/effects/StereoEffectStage.h"
#include "modules/effects/TapEchoProcessor.h"
#include "modules/effects/TapeEcho.h"
#include "modules/effects/Waveshaper.h"
#include "modules/drums/Drums.h"
#include "modules/envelopes/EnvelopeCurveSettings.h"
#include "modules/envelopes/Envelopes.h"
#include "modules/filters/DropsFilter.h"
#include "modules/filters/Filter3550.h"
#include "modules/filters/FilterDisplay.h"
#include "modules/filters/IronFilter.h"
#include "modules/filters/LadderFilter.h"
#include "modules/filters/MultimodeFilter.h"
#include "modules/filters/QuadPeakFilter.h"
#include "modules/filters/WavetableFilter.h"
#include "modules/WavetableSettings.h"
#include "modules/instruments/Analyzer2107.h"
#include "modules/instruments/GeigerCounter.h"
#include "modules/instruments/Generator203.h"
#include "modules/instruments/LockIn124A.h"
#include "modules/instruments/NoiseGenerator1405.h"
#include "modules/instruments/Scope2.h"
#include "modules/instruments/SineRandom1024.h"
#include "modules/instruments/Visualizer.h"
#include "modules/instruments/WaveAnalyzer3581A.h"
#include "modules/midi/MidiOut.h"
#include "modules/midi/MidiTools.h"
#include "modules/midi/NoteFollowers.h"
#include "modules/modulation/AdvancedLfo.h"
#include "modules/modulation/DrawnWaveformSettings.h"
#include "modules/modulation/Lfo.h"
#include "modules/modulation/RandomSource.h"
#include "modules/modulation/SampleHold.h"
#include "modules/modulation/SlopePair.h"
#include "modules/oscillators/Noise.h"
#include "modules/oscillators/Oscillators.h"
#include "modules/oscillators/WavetableOscillator.h"
#include "modules/reverbs/CombResonator.h"
#include "modules/reverbs/Diffuser.h"
#include "modules/reverbs/HallReverb.h"
#include "modules/reverbs/Resonator.h"
#include "modules/reverbs/RoomReverb.h"
#include "modules/reverbs/SpringReverb.h"
#include "modules/routing/AudioPorts.h"
#include "modules/routing/HostModule.h"
#include "modules/routing/Mixers.h"
#include "modules/routing/SequentialSwitch.h"
#include "modules/performance/BouncePad.h"
#include "modules/performance/GateButtons.h"
#include "modules/performance/Pads.h"
#include "modules/performance/SnapshotSwitch.h"
#include "modules/sequencing/Arpeggiator.h"
#include "modules/samples/GranularOscillator.h"
#include "modules/samples/SamplePlayer.h"
#include "modules/samples/SampleSettings.h"
#include "modules/sequencing/ArpeggiatorSetUp.h"
#include "modules/sequencing/ClockUtility.h"
#include "modules/sequencing/NoteSelectionSettings.h"
#include "modules/sequencing/NoteSequencers.h"
#include "modules/sequencing/PatternBuilder.h"
#include "modules/sequencing/PinSequencer.h"
#include "modules/sequencing/RandomNotes.h"
#include "modules/sequencing/SequencerSettings.h"
#include "modules/tone/AllPassFilter.h"
#include "modules/tone/GraphicEq.h"
#include "modules/tone/ParametricEq.h"
#include "modules/tone/Tiltwerk.h"
#include "modules/utility/BassMono.h"
#include "modules/utility/LogicComparator.h"
#include "modules/utility/MotionSources.h"
#include "modules/utility/Quantizer.h"
#include "modules/utility/SignalUtilities.h"
#include "modules/utility/SlewState.h"
#include "modules/utility/Vca.h"

namespace tessivane
{
namespace
{
// A hosted plug-in renders outside the pass: its node's outputs stay as they are.
void leaveOutputs (BlockContext&, ModuleNode&, int, int) noexcept {}

constexpr KindProcessor audioPortRow (KindProcessor::Process process) noexcept
{
    KindProcessor row;
    row.process = process;
    row.makeState = &makeAudioPortState;
    row.prepareBlock = &prepareAudioPortNode;
    return row;
}

// A kind whose outputs may carry a stereo pair (or a note with its second lane) on.
constexpr KindProcessor pairOutputRow (KindProcessor::Process process, KindProcessor::MakeState makeState,
                                       std::uint64_t stereoCapableOutputs) noexcept
{
    KindProcessor row;
    row.process = process;
    row.makeState = makeState;
    row.stereoCapableOutputs = stereoCapableOutputs;
    return row;
}

// A kind with its processor, its state and, when it has block-rate work, its preparation.
constexpr KindProcessor processorRow (KindProcessor::Process process, KindProcessor::MakeState makeState,
                                      KindProcessor::PrepareBlock prepareBlock = nullptr) noexcept
{
    KindProcessor row;
    row.process = process;
    row.makeState = makeState;
    row.prepareBlock = prepareBlock;
    return row;
}

// A kind whose block-rate work depends only on its parameters: it runs again on a snapshot morph's
// coefficient steps.
constexpr KindProcessor parameterPreparedRow (KindProcessor::Process process, KindProcessor::MakeState makeState,
                                              KindProcessor::PrepareBlock prepareBlock) noexcept
{
    auto row = processorRow (process, makeState, prepareBlock);
    row.refreshParameters = prepareBlock;
    return row;
}

// A stereo effect kind whose parameters the engine hands to its state before every block and on a
// snapshot morph's coefficient steps.
constexpr KindProcessor parameterStepRow (KindProcessor::Process process, KindProcessor::MakeState makeState,
                                          KindProcessor::RefreshParameters refreshParameters) noexcept
{
    auto row = processorRow (process, makeState);
    row.refreshParameters = refreshParameters;
    return row;
}

constexpr ProcessorTable::Rows makeRows() noexcept
{
    ProcessorTable::Rows rows{};
    rows[kinds::audioOutput] = audioPortRow (&processAudioOutput);
    rows[kinds::audioMultiOut] = audioPortRow (&processAudioMultiOut);
    rows[kinds::audioInput] = audioPortRow (&processAudioInput);
    rows[kinds::sidechainInput] = audioPortRow (&processSidechainInput);

    rows[kinds::oscillator] = processorRow (&processOscillator, &makeOscillatorState, &prepareOscillatorNode);
    rows[kinds::simpleOscillator] =
        processorRow (&processSimpleOscillator, &makeOscillatorState, &prepareOscillatorNode);
    rows[kinds::complexOscillator] =
        processorRow (&processComplexOscillator, &makeComplexOscillatorState, &prepareOscillatorNode);
    rows[kinds::noise] = processorRow (&processNoise, &makeNoiseState, &prepareNoiseNode);
    rows[kinds::oscillator].publishDisplay = &publishOscillatorDisplay;
    rows[kinds::simpleOscillator].publishDisplay = &publishOscillatorDisplay;
    rows[kinds::complexOscillator].publishDisplay = &publishComplexOscillatorDisplay;
    rows[kinds::noise].publishDisplay = &publishNoiseDisplay;

    for (const Kind drum : {kinds::kick, kinds::snare, kinds::glintra, kinds::clapper})
    {
        rows[(size_t)drum] = processorRow (&processDrum, &makeDrumState);
        rows[(size_t)drum].publishDisplay = &publishDrumDisplay;
    }

    rows[kinds::samplePlayer] =
        processorRow (&processSamplePlayer, &makeSamplePlayerState, &prepareSamplePlayerNode);
    rows[kinds::samplePlayer].publishDisplay = &publishSamplePlayerDisplay;
    rows[kinds::samplePlayer].configure = &configureSamplePlayer;
    rows[kinds::granularOscillator] = processorRow (&processGranularOscillator, &makeGranularState);
    rows[kinds::granularOscillator].publishDisplay = &publishGranularDisplay;
    rows[kinds::granularOscillator].prepareBlock = &prepareGranularBlock;
    rows[kinds::granularOscillator].publishGrains = &publishGranularGrains;
    rows[kinds::granularOscillator].configure = &configureGranularSample;
    rows[kinds::wavetableOscillator] = processorRow (&processWavetableOscillator, &makeWavetableOscillatorState);
    rows[kinds::wavetableOscillator].publishDisplay = &publishWavetableOscillatorDisplay;
    rows[kinds::wavetableOscillator].configure = &configureWavetable;

    rows[kinds::adsrEnvelope] = parameterPreparedRow (&processAdsrEnvelope, &makeAdsrState, &prepareAdsrNode);
    rows[kinds::dahdEnvelope] = parameterPreparedRow (&processDahdEnvelope, &makeDahdState, &prepareDahdNode);
    rows[kinds::vca] = pairOutputRow (&processVca, &makeVcaState, 0b11);
    rows[kinds::adsrEnvelope].publishDisplay = &publishAdsrDisplay;
    rows[kinds::dahdEnvelope].publishDisplay = &publishDahdDisplay;
    rows[kinds::vca].publishDisplay = &publishVcaDisplay;
    rows[kinds::bassMono] = parameterPreparedRow (&processBassMono, &makeBassMonoState, &prepareBassMonoNode);

    rows[kinds::midiIn] = processorRow (&processMidiIn, &makeMidiInState);
    rows[kinds::mpeControls] = processorRow (&processMpeControls, &makeMpeControlsState);
    rows[kinds::midiRange] = processorRow (&processMidiRange, &makeMidiRangeState);
    rows[kinds::midiOut] = processorRow (&processMidiOut, &makeMidiOutState, &prepareMidiOutNode);
    rows[kinds::midiOut].publishDisplay = &publishMidiOutDisplay;
    rows[kinds::midiTranspose] = pairOutputRow (&processMidiTranspose, nullptr, 0b1);

    rows[kinds::tilt] = parameterPreparedRow (&processMotionSource, &makeMotionSourceState, &prepareMotionSourceNode);
    rows[kinds::motion] = parameterPreparedRow (&processMotionSource, &makeMotionSourceState, &prepareMotionSourceNode);
    rows[kinds::signalMath] = pairOutputRow (&processSignalMath, &makeSignalMathState, 0b1);
    rows[kinds::rectifier] = pairOutputRow (&processRectifier, nullptr, 0b1);
    rows[kinds::cvShaper] = pairOutputRow (&processCvShaper, &makeCvShaperState, 0b1);
    rows[kinds::slewGlide] = pairOutputRow (&processSlew, &makeSlewState, 0b1);
    rows[kinds::slewGlide].prepareBlock = &refreshSlewParameters;
    rows[kinds::slewGlide].refreshParameters = &refreshSlewParameters;
    rows[kinds::cvShaper].prepareBlock = rows[kinds::cvShaper].refreshParameters = &prepareCvShaperNode;
    rows[kinds::signalMath].publishDisplay = &publishSignalMathDisplay;
    rows[kinds::cvShaper].publishDisplay = &publishCvShaperDisplay;

    rows[kinds::mixer] = pairOutputRow (&processChannelMixer, &makeChannelMixerState, 0b1);
    rows[kinds::advancedMixer] = pairOutputRow (&processChannelMixer, &makeChannelMixerState, 0b11);
    rows[kinds::stereoMixer] = pairOutputRow (&processChannelMixer, &makeChannelMixerState, 0b11);
    rows[kinds::stereoAdvancedMixer] = pairOutputRow (&processChannelMixer, &makeChannelMixerState, 0b11);
    rows[kinds::passiveMixer] = pairOutputRow (&processPassiveMixer, nullptr, 0b1);
    rows[kinds::cvMixer] = pairOutputRow (&processCvMixer, &makeCvMixerState, 0b11);
    rows[kinds::cvMixer].publishDisplay = &publishCvMixerDisplay;
    rows[kinds::xyMixer] = pairOutputRow (&processXyMixer, &makeXyMixerState, 0b1);
    for (const Kind kind : {kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer, kinds::cvMixer})
        rows[(size_t)kind].configure = &configureMixer;

    rows[kinds::multimodeFilter].process = &processMultimodeFilterNode;
    rows[kinds::multimodeFilter].makeState = &makeMultimodeFilterState;
    rows[kinds::multimodeFilter].configure = &configureMultimodeFilter;
    rows[kinds::ladderFilter].process = &processLadderFilter;
    rows[kinds::ladderFilter].makeState = &makeLadderState;
    rows[kinds::envelopeFollower].process = &processEnvelopeFollower;
    rows[kinds::envelopeFollower].makeState = &makeEnvelopeFollowerState;
    rows[kinds::filter3550].process = &processFilter3550Node;
    rows[kinds::filter3550].makeState = &makeFilter3550State;
    rows[kinds::quadPeakFilter].process = &processQuadPeakFilter;
    rows[kinds::quadPeakFilter].makeState = &makeQuadPeakState;
    rows[kinds::wavetableFilter].process = &processWavetableFilter;
    rows[kinds::wavetableFilter].makeState = &makeWavetableFilterState;
    rows[kinds::wavetableFilter].prepareBlock = &prepareWavetableFilterNode;
    rows[kinds::wavetableFilter].configure = &configureWavetable;
    rows[kinds::ironVcf].process = &processIronFilterNode;
    rows[kinds::ironVcf].makeState = &makeIronFilterState;
    rows[kinds::dropsVcf].process = &processDropsFilterNode;
    rows[kinds::dropsVcf].makeState = &makeDropsFilterState;
    rows[kinds::multimodeFilter].publishDisplay = &publishFilterReadouts;
    rows[kinds::wavetableFilter].publishDisplay = &publishFilterReadouts;
    rows[kinds::quadPeakFilter].publishDisplay = &publishQuadPeakDisplay;
    rows[kinds::ladderFilter].publishDisplay = &publishLadderDisplay;
    rows[kinds::dropsVcf].publishDisplay = &publishDropsFilterDisplay;

    rows[kinds::tapEcho] = stereoStageRow<&tapEchoEffect> (&setUpTapEchoRuntime);
    rows[kinds::tapEcho].refreshParameters = &refreshTapEchoParameters;
    rows[kinds::tapEcho].publishDisplay = &publishTapEchoDisplay;
    rows[kinds::waveshaper] = stereoStageRow<&waveshaperEffect> (&makeWaveshaperState);
    rows[kinds::phaser] = stereoStageRow<&phaserEffect> (&makePhaserState);
    rows[kinds::resonator] = stereoStageRow<&resonatorEffect> (&makeResonatorState);
    rows[kinds::resonator].refreshParameters = &refreshResonator;
    rows[kinds::flanger] = stereoStageRow<&flangerEffect> (&makeFlangerState);
    rows[kinds::diode] = stereoStageRow<&diodeEffect> (&makeDiodeState);
    rows[kinds::diode].prepareBlock = &prepareDiodeBlock;
    rows[kinds::bbdEcho] = stereoStageRow<&bbdEchoEffect> (&makeBbdEchoState);

    // Reverbs and resonators.
    rows[kinds::combResonator] = processorRow (&processCombResonatorNode, &makeCombResonatorState);
    rows[kinds::combResonator].publishDisplay = &publishCombResonatorDisplay;
    rows[kinds::diffuser] = processorRow (&processDiffuser, &makeDiffuserState);
    rows[kinds::roomReverb] = processorRow (&processRoomReverb, &makeRoomReverbState);
    rows[kinds::roomReverb].refreshParameters = &refreshRoomReverb;
    rows[kinds::hallReverb] = processorRow (&processHallReverb, &makeHallReverbState);
    rows[kinds::hallReverb].refreshParameters = &refreshHallReverb;
    rows[kinds::springReverb] = processorRow (&processSpringReverb, &makeSpringReverbState, &prepareSpringReverbBlock);
    rows[kinds::springReverb].refreshParameters = &refreshSpringReverb;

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
    rows[kinds::feedbackDelay] = processorRow (&processFeedbackDelay, &makeFeedbackDelayState, &prepareFeedbackDelayBlock);
    rows[kinds::pitchRelay] = stereoStageRow<&pitchRelayEffect> (&makePitchRelayState);

    // Sequencers and clocks.
    rows[kinds::stepSequencer] =
        processorRow (&processStepSequencer, &makeNoteSequencerState, &prepareNoteSequencerNode);
    rows[kinds::euclideanSequencer] =
        processorRow (&processEuclideanSequencer, &makeNoteSequencerState, &prepareNoteSequencerNode);
    rows[kinds::stepSequencer].publishDisplay = &publishNoteSequencerDisplay;
    rows[kinds::euclideanSequencer].publishDisplay = &publishNoteSequencerDisplay;
    rows[kinds::pattern] =
        processorRow (&processPatternBuilder, &makePatternBuilderState, &preparePatternBuilderNode);
    rows[kinds::pattern].refreshParameters = &refreshPatternBuilderNode;
    rows[kinds::vuraradiz] =
        parameterPreparedRow (&processPinSequencer, &makePinSequencerState, &preparePinSequencerNode);
    rows[kinds::arpeggiator] = processorRow (&processArpeggiator, &makeArpeggiatorState, &prepareArpeggiatorNode);
    rows[kinds::randomNotes] = processorRow (&processRandomNotes, &makeRandomNotesState, &prepareRandomNotesNode);
    rows[kinds::clockUtilities] =
        processorRow (&processClockUtility, &makeClockUtilityState, &prepareClockUtilityNode);
    rows[kinds::logicComparator] = processorRow (&processLogicComparator, &makeLogicState);
    rows[kinds::quantizer] = processorRow (&processQuantizer, &makeQuantizerState);

    rows[kinds::allPassFilter] = processorRow (&processAllPassFilter, &makeAllPassState);
    rows[kinds::tenBandEq] = parameterStepRow (&processGraphicEq, &makeGraphicEqState, &refreshGraphicEq);
    rows[kinds::fourBandParametricEq] =
        parameterStepRow (&processParametricEq, &makeParametricEqState, &refreshParametricEq);
    rows[kinds::fourBandParametricEq].configure = &configureParametricEq;
    rows[kinds::tiltwerk] = parameterStepRow (&processTiltwerkNode, &makeTiltwerkState, &refreshTiltwerk);
    rows[kinds::limiter] = parameterStepRow (&processLimiter, &makeLimiterState, &refreshLimiter);
    rows[kinds::limiter].prepareBlock = &prepareLimiterBlock;

    rows[kinds::geigerCounter] = processorRow (&processGeigerCounter, &makeGeigerCounterState, &prepareGeigerCounterNode);
    rows[kinds::trioGenerator203] = processorRow (&processGenerator203, &makeGenerator203State);
    rows[kinds::analyzer2107] = processorRow (&processAnalyzer2107, &makeAnalyzer2107State);
    rows[kinds::scope2] = pairOutputRow (&processScope2, &makeScope2State, 0b1);
    rows[kinds::scope2].publishDisplay = &publishScope2Display;
    rows[kinds::sineRandom1024] = processorRow (&processSineRandom1024, &makeSineRandom1024State);
    rows[kinds::lockIn124a] = processorRow (&processLockIn124A, &makeLockIn124AState);
    rows[kinds::noiseGenerator1405] = processorRow (&processNoiseGenerator1405, &makeNoiseGenerator1405State);
    rows[kinds::waveAnalyzer3581a] = processorRow (&processWaveAnalyzer3581A, &makeWaveAnalyzer3581AState);
    rows[kinds::visualizer] = parameterPreparedRow (&processVisualizer, &makeVisualizerState, &prepareVisualizerNode);
    rows[kinds::visualizer].publishDisplay = &publishVisualizerDisplay;

    // Kinds whose configuration lives in settings of their own (KindSettings.h).
    rows[kinds::stepSequencer].configure = &configureSequencer;
    rows[kinds::euclideanSequencer].configure = &configureSequencer;
    rows[kinds::pattern].configure = &configureSequencer;
    rows[kinds::midiRange].configure = &configureNoteSelection;
    rows[kinds::randomNotes].configure = &configureNoteSelection;
    rows[kinds::quantizer].configure = &configureNoteSelection;
    rows[kinds::advancedLfo].configure = &configureDrawnWaveform;
    rows[kinds::adsrEnvelope].configure = &configureEnvelopeCurves;
    rows[kinds::dahdEnvelope].configure = &configureEnvelopeCurves;

    // Modulation and performance.
    rows[kinds::lfo] = processorRow (&processLfo, &makeLfoState);
    rows[kinds::advancedLfo].process = &processAdvancedLfo;
    rows[kinds::advancedLfo].makeState = &makeAdvancedLfoState;
    rows[kinds::advancedLfo].publishDisplay = &publishAdvancedLfoDisplay;
    rows[kinds::random] = processorRow (&processRandom, &makeRandomState);
    rows[kinds::random].publishDisplay = &publishRandomDisplay;
    rows[kinds::sampleHold] = pairOutputRow (&processSampleHold, &makeSampleHoldState, 0b1);
    rows[kinds::slopePair] = pairOutputRow (&processSlopePair, &makeSlopePairState, 0b111);
    rows[kinds::host].process = &processHostModule;
    rows[kinds::host].configure = &configureHostNode;
    rows[kinds::sequentialSwitch] = pairOutputRow (&processSequentialSwitch, &makeSequentialSwitchState, 0b1);
    rows[kinds::gateButtons].process = &processGateButtons;
    rows[kinds::gateButtons].configure = &configureGateButtons;
    rows[kinds::pads] = processorRow (&processPads, &makePadState);
    rows[kinds::pads4] = processorRow (&processPads, &makePadState);
    rows[kinds::pads8] = processorRow (&processPads, &makePadState);
    rows[kinds::snapshotSwitch] = processorRow (&processSnapshotSwitch, &makeSnapshotSwitchState);
    rows[kinds::bouncePad] = parameterPreparedRow (&processBouncePad, &makeBouncePadState, &prepareBouncePadNode);
    rows[kinds::bouncePad].refreshParameters = &refreshBouncePadParameters;

    rows[kinds::external].process = &leaveOutputs;
    return rows;
}

constexpr ProcessorTable table{makeRows()};
} // namespace

const ProcessorTable& moduleProcessors() noexcept
{
    return table;
}
} // namespace tessivane

// The one place that names every kind's processor. A kind without a row outputs silence.

#include "modules/ProcessorTable.h"

#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"
#include "engine/interface/AnalyserStreams.h"
#include "modules/BypassRouting.h"
#include "modules/NotePassing.h"
#include "modules/WavetableSettings.h"
#include "modules/drums/Drums.h"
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
#include "modules/envelopes/EnvelopeCurveSettings.h"
#include "modules/envelopes/Envelopes.h"
#include "modules/filters/DropsFilter.h"
#include "modules/filters/Filter3550.h"
#include "modules/filters/FilterDisplay.h"
#include "modules/filters/IronFilter.h"
#include "modules/filters/LadderFilter.h"
#include "modules/filters/MultimodeFilter.h"
#include "modules/filters/MultimodeFilterSettled.h"
#include "modules/filters/QuadPeakFilter.h"
#include "modules/filters/WavetableFilter.h"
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
#include "modules/performance/BouncePad.h"
#include "modules/performance/GateButtons.h"
#include "modules/performance/Pads.h"
#include "modules/performance/SnapshotSwitch.h"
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
#include "modules/samples/GranularOscillator.h"
#include "modules/samples/SamplePlayer.h"
#include "modules/samples/SampleSettings.h"
#include "modules/sequencing/Arpeggiator.h"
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

// What the engine publishes of each kind's display besides the kind's own hook (DisplayTraits).
constexpr void addDisplayTraits (ProcessorTable::Rows& rows) noexcept
{
    using Traits = DisplayTraits;
    // Activity lights: four decaying values, six for the springs; the mixers light channels or inputs.
    for (const Kind kind :
         {kinds::quantizer, kinds::clockUtilities, kinds::logicComparator, kinds::sampleHold, kinds::sequentialSwitch,
          kinds::midiRange, kinds::midiTranspose, kinds::signalMath, kinds::rectifier, kinds::midiOut})
    {
        rows[(size_t)kind].display.activity = Traits::Activity::firstValues;
        rows[(size_t)kind].display.activityValues = 4;
    }
    rows[kinds::springReverb].display.activity = Traits::Activity::firstValues;
    rows[kinds::springReverb].display.activityValues = 6;
    // Pads and gate buttons flash as they are struck: one light for each.
    for (const Kind kind : {kinds::pads, kinds::pads4, kinds::pads8, kinds::gateButtons})
    {
        rows[(size_t)kind].display.activity = Traits::Activity::firstValues;
        rows[(size_t)kind].display.activityValues = 16;
    }
    for (const Kind kind : {kinds::mixer, kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer})
        rows[(size_t)kind].display.activity = Traits::Activity::mixerChannels;
    rows[kinds::passiveMixer].display.activity = Traits::Activity::patchedInputs;

    for (const Kind kind : {kinds::vca, kinds::random, kinds::decimator, kinds::ringModulator, kinds::envelopeFollower,
                            kinds::slopePair, kinds::ironVcf, kinds::slewGlide, kinds::pitchRelay, kinds::limiter})
        rows[(size_t)kind].display.scopeHistory = true;
    for (const Kind kind : {kinds::oscillator, kinds::lfo, kinds::noise, kinds::ringModulator, kinds::simpleOscillator})
        rows[(size_t)kind].display.secondPhase = true;
    rows[kinds::lfo].display.voiceSecondPhase = true;
    rows[kinds::visualizer].display.waveform = true;

    // Drums show the voice struck last and light while it sounds.
    for (const Kind drum : {kinds::kick, kinds::snare, kinds::glintra, kinds::clapper})
    {
        rows[(size_t)drum].display.shownVoice = Traits::ShownVoice::struckLast;
        rows[(size_t)drum].display.status = Traits::Status::strike;
    }
    rows[kinds::samplePlayer].display.status = Traits::Status::ownHook;
    rows[kinds::granularOscillator].display.status = Traits::Status::ownHook;

    // Note followers: the MIDI In shows the newest voice on its channel; the arpeggiator keeps its
    // notes in voice 0 and shows its gate.
    rows[kinds::midiIn].display.shownVoice = Traits::ShownVoice::newestOnChannel;
    rows[kinds::midiIn].display.voiceState = Traits::VoiceState::noteFollower;
    rows[kinds::midiIn].display.note = Traits::Note::displayNote;
    rows[kinds::mpeControls].display.voiceState = Traits::VoiceState::noteFollower;
    rows[kinds::mpeControls].display.note = Traits::Note::displayNote;
    rows[kinds::arpeggiator].display.shownVoice = Traits::ShownVoice::first;
    rows[kinds::arpeggiator].display.voiceState = Traits::VoiceState::secondOutput;
    rows[kinds::arpeggiator].display.note = Traits::Note::displayNote;
    rows[kinds::arpeggiator].display.voiceDisplayNote = true;

    // Filters draw their response in the single stream; the analysers their curves in the group.
    for (const Kind kind : {kinds::multimodeFilter, kinds::quadPeakFilter, kinds::combResonator, kinds::ironVcf,
                            kinds::ladderFilter, kinds::dropsVcf, kinds::wavetableFilter})
        rows[(size_t)kind].display.singleStream = true;
    for (size_t kind = 0; kind < rows.size(); ++kind)
        rows[kind].display.analyserStreams = analyserStreamsOf ((Kind)kind);

    // The kinds whose own display hook fills the record's LFO table or waveform.
    for (const Kind kind : {kinds::advancedLfo, kinds::visualizer, kinds::scope2})
        rows[(size_t)kind].display.ownTables = true;

    rows[kinds::audioOutput].display.busMeters = Traits::BusMeters::stereoBus;
    rows[kinds::sidechainInput].display.busMeters = Traits::BusMeters::sidechainBus;
    rows[kinds::audioMultiOut].display.busMeters = Traits::BusMeters::outputBuses;
}

// The kinds that hand notes arriving at their inputs on to their outputs.
constexpr void addNotePassing (ProcessorTable::Rows& rows) noexcept
{
    using namespace note_passing;
    rows[kinds::vca].passNotes = &vca;
    rows[kinds::mixer].passNotes = &monoChannelMixer;
    for (const Kind kind : {kinds::advancedMixer, kinds::stereoMixer, kinds::stereoAdvancedMixer})
        rows[(size_t)kind].passNotes = &stereoChannelMixer;
    rows[kinds::slopePair].passNotes = &slopePair;
    rows[kinds::cvMixer].passNotes = &cvMixer;
    rows[kinds::xyMixer].passNotes = &xyMixer;
    rows[kinds::scope2].passNotes = &firstInput;
    rows[kinds::slewGlide].passNotes = &firstInput;
    rows[kinds::sampleHold].passNotes = &sampleHold;
    rows[kinds::sequentialSwitch].passNotes = &sequentialSwitch;
    rows[kinds::signalMath].passNotes = &signalMath;
    rows[kinds::rectifier].passNotes = &rectifier;
    rows[kinds::passiveMixer].passNotes = &anyInput;
    for (const Kind kind : {kinds::quantizer, kinds::midiRange, kinds::midiTranspose})
        rows[(size_t)kind].passNotes = &patchedFirstInputWhileBypassed;
    rows[kinds::quantizer].bypassedPassesNotes = &quantizerPassesWhileBypassed;
    rows[kinds::midiRange].bypassedPassesNotes = &notePatchedWhileBypassed;
    rows[kinds::midiTranspose].bypassedPassesNotes = &notePatchedWhileBypassed;
    rows[kinds::cvShaper].passNotes = &firstInputWhileBypassed;
}

// What a bypassed module hands on to its outputs (the rest output silence).
constexpr void addBypassRouting (ProcessorTable::Rows& rows) noexcept
{
    using namespace bypass_routing;
    for (const Kind kind : stereoEffectKinds)
        rows[(size_t)kind].bypassPasses = &stereoPair;
    for (const Kind kind : {kinds::decimator, kinds::diffuser, kinds::ringModulator, kinds::host})
        rows[(size_t)kind].bypassPasses = &stereoPair;
    for (const Kind kind : {kinds::multimodeFilter, kinds::vca, kinds::mixer, kinds::tapeEcho, kinds::audioOutput,
                            kinds::quadPeakFilter, kinds::combResonator, kinds::ironVcf, kinds::advancedMixer,
                            kinds::xyMixer, kinds::filter3550, kinds::stereoMixer, kinds::stereoAdvancedMixer,
                            kinds::audioMultiOut, kinds::ladderFilter, kinds::dropsVcf, kinds::wavetableFilter})
        rows[(size_t)kind].bypassPasses = &audioInputs;
    for (const Kind kind :
         {kinds::adsrEnvelope, kinds::analyzer2107, kinds::scope2, kinds::dahdEnvelope, kinds::waveAnalyzer3581a,
          kinds::slewGlide, kinds::lockIn124a, kinds::quantizer, kinds::sampleHold, kinds::sequentialSwitch,
          kinds::midiTranspose, kinds::signalMath, kinds::rectifier, kinds::cvShaper})
        rows[(size_t)kind].bypassPasses = &firstInput;
    rows[kinds::noiseGenerator1405].bypassPasses = &noiseGenerator1405BypassPasses;
    rows[kinds::midiRange].bypassPasses = &everyInput;
    rows[kinds::passiveMixer].bypassPasses = &everyInput;
}

// Inputs that take on the signal type of what feeds them, and the inputs the oscillators watch.
constexpr void addFollowedInputs (ProcessorTable::Rows& rows) noexcept
{
    using namespace positions;
    constexpr auto bit = [] (int input) { return std::uint64_t{1} << input; };
    rows[kinds::oscillator].followedInputs = bit (oscillator::input::sync);
    rows[kinds::oscillator].watchedInput = oscillator::input::pm;
    rows[kinds::wavetableOscillator].followedInputs = bit (wavetable_oscillator::input::sync);
    rows[kinds::wavetableOscillator].watchedInput = wavetable_oscillator::input::pm;
    rows[kinds::simpleOscillator].followedInputs = bit (simple_oscillator::input::sync);
    rows[kinds::simpleOscillator].watchedInput = simple_oscillator::input::pm;
    rows[kinds::complexOscillator].followedInputs = bit (complex_oscillator::input::sync);
    rows[kinds::complexOscillator].watchedInput = complex_oscillator::input::pm;
    for (const Kind kind : {kinds::logicComparator, kinds::signalMath})
        rows[(size_t)kind].followedInputs = bit (two_signal_tools::input::a) | bit (two_signal_tools::input::b);
    rows[kinds::sampleHold].followedInputs = bit (sample_hold::input::in);
    // Every signal input, wherever the sized switch puts it, but clock, reset and select.
    rows[kinds::sequentialSwitch].followedInputs =
        ~(bit (sequential_switch::input::clock) | bit (sequential_switch::input::reset) |
          bit (sequential_switch::input::select));
    rows[kinds::rectifier].followedInputs = ~std::uint64_t{0};

    rows[kinds::feedbackDelay].delayedInputs = bit (feedback_delay::input::left) | bit (feedback_delay::input::right);
    for (const Kind kind : {kinds::oscillator, kinds::simpleOscillator, kinds::complexOscillator})
        rows[(size_t)kind].watchesConnectedInputs = true;
    rows[kinds::simpleOscillator].watchesOutputsInUse = true;
    rows[kinds::complexOscillator].watchesOutputsInUse = true;
    rows[kinds::lfo].watchesOutputsInUse = true;
    rows[kinds::passiveMixer].listsConnectedInputs = true;
    for (const Kind kind : {kinds::stepSequencer, kinds::euclideanSequencer, kinds::pattern})
        rows[(size_t)kind].refreshedAfterEdit = true;
    rows[kinds::midiIn].followsChannelNotes = true;
    rows[kinds::mpeControls].followsChannelNotes = true;
    rows[kinds::arpeggiator].arpeggiates = true;
    rows[kinds::pattern].everyVoiceInput = pattern::input::random;
    // The Sequential Switch's SELECT reads an LFO's wave as a clock of its own.
    rows[kinds::sequentialSwitch].lfoClockInput = sequential_switch::input::select;
    rows[kinds::lfo].lfoWaveOutput = lfo::output::mix;
    rows[kinds::advancedLfo].lfoWaveOutput = lfo::output::mix;
}

// The kinds' own parts of their nodes' set-up, and what their nodes ask of the whole graph.
constexpr void addNodeSetUps (ProcessorTable::Rows& rows) noexcept
{
    rows[kinds::midiIn].setUpNode = &setUpMidiInNode;
    rows[kinds::midiOut].setUpNode = &setUpMidiOutNode;
    rows[kinds::slewGlide].setUpNode = &setUpSlewNode;
    rows[kinds::snapshotSwitch].setUpNode = &setUpSnapshotSwitchNode;
    rows[kinds::sidechainInput].setUpNode = &setUpSidechainInputNode;
    rows[kinds::audioInput].setUpNode = &setUpAudioInputNode;
    rows[kinds::tilt].setUpNode = &setUpMotionSourceNode;
    rows[kinds::motion].setUpNode = &setUpMotionSourceNode;
    // A text note is no part of the graph.
    rows[kinds::text].makesNoNodes = true;
}

constexpr ProcessorTable::Rows makeRows() noexcept
{
    ProcessorTable::Rows rows{};
    // Every row starts as a whole default row. g++ 12 left the rows that this function only assigns
    // field by field zeroed in their small fields, so their -1 "none" defaults read as input or
    // parameter 0.
    for (auto& row : rows)
        row = KindProcessor{};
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
    rows[kinds::oscillator].processVoices = &processOscillatorVoices;
    rows[kinds::simpleOscillator].publishDisplay = &publishOscillatorDisplay;
    rows[kinds::complexOscillator].publishDisplay = &publishComplexOscillatorDisplay;
    rows[kinds::noise].publishDisplay = &publishNoiseDisplay;

    for (const Kind drum : {kinds::kick, kinds::snare, kinds::glintra, kinds::clapper})
    {
        rows[(size_t)drum] = processorRow (&processDrum, &makeDrumState);
        rows[(size_t)drum].publishDisplay = &publishDrumDisplay;
        rows[(size_t)drum].takePadTap = &takeDrumPadTap;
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
    rows[kinds::multimodeFilter].processVoices = &processMultimodeFilterVoices;
    rows[kinds::multimodeFilter].makeState = &makeMultimodeFilterState;
    rows[kinds::multimodeFilter].configure = &configureMultimodeFilter;
    rows[kinds::multimodeFilter].settledRun = &multimodeFilterSettledRun;
    rows[kinds::midiIn].settledRun = &midiInSettledRun;
    rows[kinds::adsrEnvelope].settledRun = &adsrSettledRun;
    rows[kinds::vca].settledRun = &vcaSettledRun;
    rows[kinds::audioOutput].settledRun = &audioOutputSettledRun;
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
    rows[kinds::wavetableFilter].publishDisplay = &publishWavetableFilterDisplay;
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
    rows[kinds::diode].publishDisplay = &publishDiodeDisplay;
    rows[kinds::bbdEcho] = stereoStageRow<&bbdEchoEffect> (&makeBbdEchoState);

    // Reverbs and resonators.
    rows[kinds::combResonator] = processorRow (&processCombResonatorNode, &makeCombResonatorState);
    rows[kinds::combResonator].publishDisplay = &publishCombResonatorDisplay;
    rows[kinds::diffuser] = processorRow (&processDiffuser, &makeDiffuserState);
    rows[kinds::roomReverb] = processorRow (&processRoomReverb, &makeRoomReverbState);
    rows[kinds::roomReverb].refreshParameters = &refreshRoomReverb;
    rows[kinds::hallReverb] = processorRow (&processHallReverb, &makeHallReverbState);
    rows[kinds::hallReverb].refreshParameters = &refreshHallReverb;
    rows[kinds::hallReverb].publishDisplay = &publishHallReverbDisplay;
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
    rows[kinds::allPassFilter].publishDisplay = &publishAllPassDisplay;
    rows[kinds::tenBandEq] = parameterStepRow (&processGraphicEq, &makeGraphicEqState, &refreshGraphicEq);
    rows[kinds::fourBandParametricEq] =
        parameterStepRow (&processParametricEq, &makeParametricEqState, &refreshParametricEq);
    rows[kinds::fourBandParametricEq].configure = &configureParametricEq;
    rows[kinds::fourBandParametricEq].publishDisplay = &publishParametricEqDisplay;
    rows[kinds::tiltwerk] = parameterStepRow (&processTiltwerkNode, &makeTiltwerkState, &refreshTiltwerk);
    rows[kinds::tiltwerk].publishDisplay = &publishTiltwerkDisplay;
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
    rows[kinds::lfo].publishDisplay = &publishLfoDisplay;
    rows[kinds::advancedLfo].process = &processAdvancedLfo;
    rows[kinds::advancedLfo].makeState = &makeAdvancedLfoState;
    rows[kinds::advancedLfo].publishDisplay = &publishAdvancedLfoDisplay;
    rows[kinds::random] = processorRow (&processRandom, &makeRandomState);
    rows[kinds::random].publishDisplay = &publishRandomDisplay;
    rows[kinds::sampleHold] = pairOutputRow (&processSampleHold, &makeSampleHoldState, 0b1);
    rows[kinds::slopePair] = pairOutputRow (&processSlopePair, &makeSlopePairState, 0b111);
    rows[kinds::host].process = &processHostModule;
    rows[kinds::host].makeState = &makeHostState;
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

    // The output level, in dB, of the audio ports and of the stereo stages that have one.
    using namespace positions;
    rows[kinds::audioOutput].outputLevelParameter = audio_output::parameter::level;
    rows[kinds::audioInput].outputLevelParameter = audio_input::parameter::gain;
    rows[kinds::sidechainInput].outputLevelParameter = audio_input::parameter::gain;
    rows[kinds::audioMultiOut].outputLevelParameter = audio_multi_out::parameter::level;
    rows[kinds::tapEcho].outputLevelParameter = tap_echo::parameter::level;
    rows[kinds::waveshaper].outputLevelParameter = waveshaper::parameter::level;
    rows[kinds::phaser].outputLevelParameter = phaser::parameter::level;
    rows[kinds::resonator].outputLevelParameter = resonator::parameter::level;
    rows[kinds::flanger].outputLevelParameter = flanger::parameter::level;

    addDisplayTraits (rows);
    addNotePassing (rows);
    addBypassRouting (rows);
    addFollowedInputs (rows);
    addNodeSetUps (rows);

    rows[kinds::host].latency = &hostModuleLatency;
    rows[kinds::limiter].latency = &limiterLatency;
    rows[kinds::pitchShifter].latency = &pitchShifterLatency;

    rows[kinds::feedbackDelay].keepsRuntime = &feedbackDelayKeepsRuntime;
    rows[kinds::visualizer].keepsRuntime = &visualizerKeepsRuntime;
    rows[kinds::snapshotSwitch].keepsRuntime = &snapshotSwitchKeepsRuntime;
    rows[kinds::pitchShifter].keepsRuntime = &pitchShifterKeepsRuntime;
    return rows;
}

constexpr ProcessorTable table{makeRows()};
} // namespace

const ProcessorTable& moduleProcessors() noexcept
{
    return table;
}
} // namespace tessivane

// The named parameter and socket positions follow their kinds' catalogue entries: a reordered or
// renamed entry fails here instead of leaving code that reads the wrong parameter.

#include "catalogue/KindPositions.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "catalogue/SyncParameters.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace tessivane::kind_positions_test
{
namespace
{
enum class Part
{
    parameters,
    inputs,
    outputs
};

struct PositionsCase
{
    const char* name;
    Kind kind;
    Part part;
    std::span<const std::string_view> texts;
    int first = 0; // where a later run of positions starts
};

// What the entry names at each position of the part: parameter ids or socket names.
std::vector<std::string> entryTexts (const ModuleDefinition& definition, Part part)
{
    std::vector<std::string> texts;
    if (part == Part::parameters)
        for (const auto& parameter : definition.parameters)
            texts.push_back (parameter.id.toStdString());
    else
        for (const auto& socket : part == Part::inputs ? definition.inputs : definition.outputs)
            texts.push_back (socket.name.toStdString());
    return texts;
}

using namespace positions;
const PositionsCase cases[] = {
    {"AudioOutputParameters", kinds::audioOutput, Part::parameters, audio_output::parameter::texts},
    {"AudioOutputInputs", kinds::audioOutput, Part::inputs, audio_output::input::texts},
    {"AudioInputParameters", kinds::audioInput, Part::parameters, audio_input::parameter::texts},
    {"SidechainInputParameters", kinds::sidechainInput, Part::parameters, audio_input::parameter::texts},
    {"AudioMultiOutParameters", kinds::audioMultiOut, Part::parameters, audio_multi_out::parameter::texts},
    {"AudioMultiOutInputs", kinds::audioMultiOut, Part::inputs, audio_multi_out::input::texts},
    {"TapEchoParameters", kinds::tapEcho, Part::parameters, tap_echo::parameter::texts},
    {"WaveshaperParameters", kinds::waveshaper, Part::parameters, waveshaper::parameter::texts},
    {"PhaserParameters", kinds::phaser, Part::parameters, phaser::parameter::texts},
    {"ResonatorParameters", kinds::resonator, Part::parameters, resonator::parameter::texts},
    {"FlangerParameters", kinds::flanger, Part::parameters, flanger::parameter::texts},
    {"MidiInParameters", kinds::midiIn, Part::parameters, midi_in::parameter::texts},
    {"MidiInOutputs", kinds::midiIn, Part::outputs, midi_in::output::texts},
    {"ArpeggiatorParameters", kinds::arpeggiator, Part::parameters, arpeggiator::parameter::texts},
    {"ArpeggiatorOutputs", kinds::arpeggiator, Part::outputs, arpeggiator::output::texts},
    {"QuantizerParameters", kinds::quantizer, Part::parameters, quantizer::parameter::texts},
    {"QuantizerInputs", kinds::quantizer, Part::inputs, quantizer::input::texts},
    {"MidiRangeInputs", kinds::midiRange, Part::inputs, note_tools::input::texts},
    {"MidiTransposeInputs", kinds::midiTranspose, Part::inputs, note_tools::input::texts},
    {"LfoOutputs", kinds::lfo, Part::outputs, lfo::output::texts},
    {"AdvancedLfoOutputs", kinds::advancedLfo, Part::outputs, lfo::output::texts},
    {"TiltParameters", kinds::tilt, Part::parameters, motion::parameter::texts},
    {"MotionParameters", kinds::motion, Part::parameters, motion::parameter::texts},
    {"SnapshotSwitchInputs", kinds::snapshotSwitch, Part::inputs, snapshot_switch::input::texts},
    {"SnapshotSwitchParameters", kinds::snapshotSwitch, Part::parameters, snapshot_switch::parameter::texts},
    {"SequentialSwitchParameters", kinds::sequentialSwitch, Part::parameters, sequential_switch::parameter::texts},
    {"RectifierParameters", kinds::rectifier, Part::parameters, rectifier::parameter::texts},
    {"NoiseGenerator1405Parameters", kinds::noiseGenerator1405, Part::parameters,
     noise_generator_1405::parameter::texts},
    {"NoiseGenerator1405Inputs", kinds::noiseGenerator1405, Part::inputs, noise_generator_1405::input::texts},
    {"OscillatorInputs", kinds::oscillator, Part::inputs, oscillator::input::texts},
    {"WavetableOscillatorInputs", kinds::wavetableOscillator, Part::inputs, wavetable_oscillator::input::texts},
    {"SimpleOscillatorInputs", kinds::simpleOscillator, Part::inputs, simple_oscillator::input::texts},
    {"ComplexOscillatorInputs", kinds::complexOscillator, Part::inputs, complex_oscillator::input::texts},
    {"LogicComparatorInputs", kinds::logicComparator, Part::inputs, two_signal_tools::input::texts},
    {"SignalMathInputs", kinds::signalMath, Part::inputs, two_signal_tools::input::texts},
    {"SampleHoldInputs", kinds::sampleHold, Part::inputs, sample_hold::input::texts},
    {"FeedbackDelayInputs", kinds::feedbackDelay, Part::inputs, feedback_delay::input::texts},
    {"FeedbackDelayParameters", kinds::feedbackDelay, Part::parameters, feedback_delay::parameter::texts},
    {"PatternInputs", kinds::pattern, Part::inputs, pattern::input::texts},
    {"SequentialSwitchInputs", kinds::sequentialSwitch, Part::inputs, sequential_switch::input::texts},
    {"LimiterParameters", kinds::limiter, Part::parameters, limiter::parameter::texts},
    {"FrequencyShifterParameters", kinds::frequencyShifter, Part::parameters, frequency_shifter::parameter::texts},
    {"NoiseParameters", kinds::noise, Part::parameters, noise::parameter::texts},
    {"CombResonatorParameters", kinds::combResonator, Part::parameters, comb_resonator::parameter::texts},
    {"RoomReverbParameters", kinds::roomReverb, Part::parameters, room_reverb::parameter::texts},
    {"HallReverbParameters", kinds::hallReverb, Part::parameters, hall_reverb::parameter::texts},
    {"MidiOutParameters", kinds::midiOut, Part::parameters, midi_out::parameter::texts},
    {"MidiTransposeParameters", kinds::midiTranspose, Part::parameters, midi_transpose::parameter::texts},
    {"BouncePadParameters", kinds::bouncePad, Part::parameters, bounce_pad::parameter::texts},
    {"IronVcfParameters", kinds::ironVcf, Part::parameters, iron_filter::parameter::texts},
    {"SampleHoldParameters", kinds::sampleHold, Part::parameters, sample_hold::parameter::texts},
    {"AdvancedLfoParameters", kinds::advancedLfo, Part::parameters, advanced_lfo::parameter::texts},
    {"LfoParameters", kinds::lfo, Part::parameters, lfo::parameter::texts},
    {"LfoInputs", kinds::lfo, Part::inputs, lfo::input::texts},
    {"RandomParameters", kinds::random, Part::parameters, random::parameter::texts},
    {"AdsrEnvelopeParameters", kinds::adsrEnvelope, Part::parameters, adsr::parameter::texts},
    {"DahdEnvelopeParameters", kinds::dahdEnvelope, Part::parameters, dahd::parameter::texts},
    {"SlewGlideParameters", kinds::slewGlide, Part::parameters, slew::parameter::texts},
    {"SignalMathParameters", kinds::signalMath, Part::parameters, signal_math::parameter::texts},
    {"LogicComparatorParameters", kinds::logicComparator, Part::parameters, logic_comparator::parameter::texts},
    {"VcaParameters", kinds::vca, Part::parameters, vca::parameter::texts},
    {"VcaInputs", kinds::vca, Part::inputs, vca::input::texts},
    {"VcaOutputPair", kinds::vca, Part::outputs, stereo_pair::output::texts},
    {"TiltwerkParameters", kinds::tiltwerk, Part::parameters, tiltwerk::parameter::texts},
    {"TiltwerkInputs", kinds::tiltwerk, Part::inputs, tiltwerk::input::texts},
    {"AllPassFilterParameters", kinds::allPassFilter, Part::parameters, all_pass::parameter::texts},
    {"AllPassFilterInputs", kinds::allPassFilter, Part::inputs, all_pass::input::texts},
    {"OscillatorParameters", kinds::oscillator, Part::parameters, oscillator::parameter::texts},
    {"SimpleOscillatorParameters", kinds::simpleOscillator, Part::parameters, simple_oscillator::parameter::texts},
    {"TrioGenerator203Parameters", kinds::trioGenerator203, Part::parameters, generator_203::parameter::texts},
    {"Analyzer2107Parameters", kinds::analyzer2107, Part::parameters, analyzer_2107::parameter::texts},
    {"Filter3550Parameters", kinds::filter3550, Part::parameters, filter_3550::parameter::texts},
    {"SpringReverbParameters", kinds::springReverb, Part::parameters, spring_reverb::parameter::texts},
    {"DecimatorParameters", kinds::decimator, Part::parameters, decimator::parameter::texts},
    {"RingModulatorParameters", kinds::ringModulator, Part::parameters, ring_modulator::parameter::texts},
    {"BassMonoParameters", kinds::bassMono, Part::parameters, imager::parameter::texts},
    {"StepSequencerParameters", kinds::stepSequencer, Part::parameters, step_sequencer::parameter::texts},
    {"EuclideanSequencerParameters", kinds::euclideanSequencer, Part::parameters, euclidean::parameter::texts},
    {"PatternParameters", kinds::pattern, Part::parameters, pattern::parameter::texts},
    {"ParametricEqFirstBand", kinds::fourBandParametricEq, Part::parameters, parametric_eq::band::texts},
    {"ComplexOscillatorParameters", kinds::complexOscillator, Part::parameters, complex_oscillator::parameter::texts},
    {"SlopePairParameters", kinds::slopePair, Part::parameters, slope_pair::parameter::texts},
    {"KickParameters", kinds::kick, Part::parameters, kick::parameter::texts},
    {"SnareParameters", kinds::snare, Part::parameters, snare::parameter::texts},
    {"GlintraParameters", kinds::glintra, Part::parameters, glintra::parameter::texts},
    {"ClapperParameters", kinds::clapper, Part::parameters, clapper::parameter::texts},
    {"KickInputs", kinds::kick, Part::inputs, drum::input::texts},
    {"SnareInputs", kinds::snare, Part::inputs, drum::input::texts},
    {"ClapperInputs", kinds::clapper, Part::inputs, drum::input::texts},
    {"GlintraInputs", kinds::glintra, Part::inputs, glintra::input::texts},
    {"KickOutputs", kinds::kick, Part::outputs, drum::output::texts},
    {"SnareOutputs", kinds::snare, Part::outputs, drum::output::texts},
    {"ClapperOutputs", kinds::clapper, Part::outputs, drum::output::texts},
    {"GlintraOutputs", kinds::glintra, Part::outputs, drum::output::texts},
    {"TapEchoInputPair", kinds::tapEcho, Part::inputs, stereo_pair::input::texts},
    {"TapEchoOutputPair", kinds::tapEcho, Part::outputs, stereo_pair::output::texts},
    {"WaveshaperInputPair", kinds::waveshaper, Part::inputs, stereo_pair::input::texts},
    {"WaveshaperOutputPair", kinds::waveshaper, Part::outputs, stereo_pair::output::texts},
    {"PhaserInputPair", kinds::phaser, Part::inputs, stereo_pair::input::texts},
    {"PhaserOutputPair", kinds::phaser, Part::outputs, stereo_pair::output::texts},
    {"ResonatorInputPair", kinds::resonator, Part::inputs, stereo_pair::input::texts},
    {"ResonatorOutputPair", kinds::resonator, Part::outputs, stereo_pair::output::texts},
    {"FlangerInputPair", kinds::flanger, Part::inputs, stereo_pair::input::texts},
    {"FlangerOutputPair", kinds::flanger, Part::outputs, stereo_pair::output::texts},
    {"DiodeInputPair", kinds::diode, Part::inputs, stereo_pair::input::texts},
    {"DiodeOutputPair", kinds::diode, Part::outputs, stereo_pair::output::texts},
    {"BbdEchoInputPair", kinds::bbdEcho, Part::inputs, stereo_pair::input::texts},
    {"BbdEchoOutputPair", kinds::bbdEcho, Part::outputs, stereo_pair::output::texts},
    {"PitchRelayInputPair", kinds::pitchRelay, Part::inputs, stereo_pair::input::texts},
    {"PitchRelayOutputPair", kinds::pitchRelay, Part::outputs, stereo_pair::output::texts},
    {"BassMonoInputPair", kinds::bassMono, Part::inputs, stereo_pair::input::texts},
    {"BassMonoOutputPair", kinds::bassMono, Part::outputs, stereo_pair::output::texts},
    {"DiffuserInputPair", kinds::diffuser, Part::inputs, stereo_pair::input::texts},
    {"DiffuserOutputPair", kinds::diffuser, Part::outputs, stereo_pair::output::texts},
    {"EnvelopeFollowerInputPair", kinds::envelopeFollower, Part::inputs, stereo_pair::input::texts},
    {"AudioInputOutputPair", kinds::audioInput, Part::outputs, stereo_pair::output::texts},
    {"SidechainInputOutputPair", kinds::sidechainInput, Part::outputs, stereo_pair::output::texts},
    {"XyMixerOutputs", kinds::xyMixer, Part::outputs, xy_mixer::output::texts},
    {"Filter3550Inputs", kinds::filter3550, Part::inputs, filter_3550::input::texts},
    {"Analyzer2107Inputs", kinds::analyzer2107, Part::inputs, analyzer_2107::input::texts},
    {"HostInputs", kinds::host, Part::inputs, host::input::texts},
    {"VisualizerParameters", kinds::visualizer, Part::parameters, visualizer::parameter::texts},
    {"PitchShifterParameters", kinds::pitchShifter, Part::parameters, pitch_shifter::parameter::texts},
    {"PitchShifterInputs", kinds::pitchShifter, Part::inputs, pitch_shifter::input::texts},
    {"PhaserInputs", kinds::phaser, Part::inputs, phaser::input::texts},
    {"FlangerInputs", kinds::flanger, Part::inputs, flanger::input::texts},
    {"WaveshaperInputs", kinds::waveshaper, Part::inputs, waveshaper::input::texts},
    {"ChorusInputs", kinds::chorus, Part::inputs, chorus::input::texts},
    {"ChorusParameters", kinds::chorus, Part::parameters, chorus::parameter::texts},
    {"TapeEchoInputs", kinds::tapeEcho, Part::inputs, tape_echo::input::texts},
    {"TapeEchoParameters", kinds::tapeEcho, Part::parameters, tape_echo::parameter::texts},
    {"CassetteInputs", kinds::cassette, Part::inputs, cassette::input::texts},
    {"CassetteParameters", kinds::cassette, Part::parameters, cassette::parameter::texts},
    {"GranularFxInputs", kinds::granularFx, Part::inputs, granular_fx::input::texts},
    {"GranularFxParameters", kinds::granularFx, Part::parameters, granular_fx::parameter::texts},
    {"PitchRelayInputs", kinds::pitchRelay, Part::inputs, pitch_relay::input::texts},
    {"PitchRelayParameters", kinds::pitchRelay, Part::parameters, pitch_relay::parameter::texts},
    {"DiodeInputs", kinds::diode, Part::inputs, diode::input::texts},
    {"DiodeParameters", kinds::diode, Part::parameters, diode::parameter::texts},
    {"TapEchoInputs", kinds::tapEcho, Part::inputs, tap_echo::input::texts},
    {"DigitalDelayInputs", kinds::digitalDelay, Part::inputs, digital_delay::input::texts},
    {"DigitalDelayParameters", kinds::digitalDelay, Part::parameters, digital_delay::parameter::texts},
    {"BbdEchoInputs", kinds::bbdEcho, Part::inputs, bbd_echo::input::texts},
    {"BbdEchoParameters", kinds::bbdEcho, Part::parameters, bbd_echo::parameter::texts},
    {"EnvelopeFollowerParameters", kinds::envelopeFollower, Part::parameters, envelope_follower::parameter::texts},
    {"FrequencyShifterInputs", kinds::frequencyShifter, Part::inputs, frequency_shifter::input::texts},
    {"RingModulatorInputs", kinds::ringModulator, Part::inputs, ring_modulator::input::texts},
    {"DecimatorInputs", kinds::decimator, Part::inputs, decimator::input::texts},
    {"DiffuserInputs", kinds::diffuser, Part::inputs, diffuser::input::texts},
    {"DiffuserParameters", kinds::diffuser, Part::parameters, diffuser::parameter::texts},
    {"CombResonatorInputs", kinds::combResonator, Part::inputs, comb_resonator::input::texts},
    {"RoomReverbInputs", kinds::roomReverb, Part::inputs, room_reverb::input::texts},
    {"HallReverbInputs", kinds::hallReverb, Part::inputs, hall_reverb::input::texts},
    {"SpringReverbInputs", kinds::springReverb, Part::inputs, spring_reverb::input::texts},
    {"ResonatorInputs", kinds::resonator, Part::inputs, resonator::input::texts},
    {"AdsrEnvelopeInputs", kinds::adsrEnvelope, Part::inputs, adsr::input::texts},
    {"DahdEnvelopeInputs", kinds::dahdEnvelope, Part::inputs, dahd::input::texts},
    {"AdvancedLfoInputs", kinds::advancedLfo, Part::inputs, advanced_lfo::input::texts},
    {"RandomInputs", kinds::random, Part::inputs, random::input::texts},
    {"SlopePairInputs", kinds::slopePair, Part::inputs, slope_pair::input::texts},
    {"SlewGlideInputs", kinds::slewGlide, Part::inputs, slew::input::texts},
    {"QuantizerOutputs", kinds::quantizer, Part::outputs, quantizer::output::texts},
    {"LogicComparatorOutputs", kinds::logicComparator, Part::outputs, logic_comparator::output::texts},
    {"MidiOutInputs", kinds::midiOut, Part::inputs, midi_out::input::texts},
    {"MidiRangeSockets", kinds::midiRange, Part::inputs, midi_range::input::texts},
    {"MidiRangeParameters", kinds::midiRange, Part::parameters, midi_range::parameter::texts},
    {"LadderFilterParameters", kinds::ladderFilter, Part::parameters, ladder_filter::parameter::texts},
    {"MultimodeFilterParameters", kinds::multimodeFilter, Part::parameters, multimode_filter::parameter::texts},
    {"MultimodeFilterInputs", kinds::multimodeFilter, Part::inputs, multimode_filter::input::texts},
    {"WakeFilterParameters", kinds::dropsVcf, Part::parameters, wake_filter::parameter::texts},
    {"QuadPeakFilterParameters", kinds::quadPeakFilter, Part::parameters, quad_peak_filter::parameter::texts},
    {"WavetableFilterParameters", kinds::wavetableFilter, Part::parameters, wavetable_filter::parameter::texts},
    {"WavetableFilterInputs", kinds::wavetableFilter, Part::inputs, wavetable_filter::input::texts},
    {"GeigerCounterParameters", kinds::geigerCounter, Part::parameters, geiger_counter::parameter::texts},
    {"LockIn124aParameters", kinds::lockIn124a, Part::parameters, lock_in_124a::parameter::texts},
    {"NoiseGenerator1405ParametersList", kinds::noiseGenerator1405, Part::parameters,
     noise_generator_1405::parameter::texts},
    {"Scope2Parameters", kinds::scope2, Part::parameters, scope_2::parameter::texts},
    {"SineRandom1024Parameters", kinds::sineRandom1024, Part::parameters, sine_random_1024::parameter::texts},
    {"WaveAnalyzer3581aOutputs", kinds::waveAnalyzer3581a, Part::outputs, wave_analyzer_3581a::output::texts},
    {"WaveAnalyzer3581aParameters", kinds::waveAnalyzer3581a, Part::parameters, wave_analyzer_3581a::parameter::texts},
    {"ArpeggiatorInputs", kinds::arpeggiator, Part::inputs, arpeggiator::input::texts},
    {"RandomNotesInputs", kinds::randomNotes, Part::inputs, random_notes::input::texts},
    {"RandomNotesOutputs", kinds::randomNotes, Part::outputs, random_notes::output::texts},
    {"PatternOutputs", kinds::pattern, Part::outputs, pattern::output::texts},
    {"ClockUtilitiesInputs", kinds::clockUtilities, Part::inputs, clock_utilities::input::texts},
    {"VuraradizInputs", kinds::vuraradiz, Part::inputs, pin_sequencer::input::texts},
    {"VuraradizOutputs", kinds::vuraradiz, Part::outputs, pin_sequencer::output::texts},
    {"VuraradizParameters", kinds::vuraradiz, Part::parameters, pin_sequencer::parameter::texts},
    {"SamplePlayerInputs", kinds::samplePlayer, Part::inputs, sample_player::input::texts},
    {"SamplePlayerParameters", kinds::samplePlayer, Part::parameters, sample_player::parameter::texts},
    {"WavetableOscillatorParameters", kinds::wavetableOscillator, Part::parameters,
     wavetable_oscillator::parameter::texts},
    {"NoiseInputs", kinds::noise, Part::inputs, noise::input::texts},
    {"GranularOscillatorInputs", kinds::granularOscillator, Part::inputs, granular_oscillator::input::texts},
    {"GranularOscillatorParameters", kinds::granularOscillator, Part::parameters,
     granular_oscillator::parameter::texts},
    {"OscillatorOutputs", kinds::oscillator, Part::outputs, oscillator::output::texts},
    {"StereoAdvancedMixerParameters", kinds::stereoAdvancedMixer, Part::parameters,
     stereo_advanced_mixer::parameter::texts},
    {"XyMixerInputs", kinds::xyMixer, Part::inputs, xy_mixer::input::texts},
    {"XyMixerParameters", kinds::xyMixer, Part::parameters, xy_mixer::parameter::texts},
    {"CvMixerParameters", kinds::cvMixer, Part::parameters, cv_mixer::parameter::texts},
    {"AdvancedMixerParameters", kinds::advancedMixer, Part::parameters, advanced_mixer::parameter::texts},
    {"PadsOutputs", kinds::pads, Part::outputs, pads::output::texts},
    {"Pads4Outputs", kinds::pads4, Part::outputs, pads::output::texts},
    {"Pads8Outputs", kinds::pads8, Part::outputs, pads::output::texts},
    {"StepSequencerInputs", kinds::stepSequencer, Part::inputs, step_sequencer::input::texts},
    {"StepSequencerOutputs", kinds::stepSequencer, Part::outputs, step_sequencer::output::texts},
    {"EuclideanSequencerInputs", kinds::euclideanSequencer, Part::inputs, euclidean::input::texts},
    {"EuclideanSequencerOutputs", kinds::euclideanSequencer, Part::outputs, euclidean::output::texts},
    {"FourBandParametricEqInputPair", kinds::fourBandParametricEq, Part::inputs, stereo_pair::input::texts},
    {"ComplexOscillatorOutputs", kinds::complexOscillator, Part::outputs, complex_oscillator::output::texts},
    {"LockIn124aInputs", kinds::lockIn124a, Part::inputs, lock_in_124a::input::texts},
};

// The lists past the leading positions, and the lists read by the note, sequencing and test-equipment
// kinds, checked at the place each starts.
const PositionsCase laterCases[] = {
    {"PatternAfterSteps", kinds::pattern, Part::parameters, pattern::parameter::after_steps::texts,
     pattern::parameter::after_steps::start},
    {"PinSequencerLaneSettings", kinds::vuraradiz, Part::parameters, pin_sequencer::parameter::lane_settings::texts,
     pin_sequencer::parameter::lane_settings::start},
    {"RandomNotesParameters", kinds::randomNotes, Part::parameters, random_notes::parameter::texts},
    {"RandomNotesAfterKeys", kinds::randomNotes, Part::parameters, random_notes::parameter::after_keys::texts,
     random_notes::parameter::after_keys::start},
    {"MidiRangeAfterKeys", kinds::midiRange, Part::parameters, midi_range::parameter::after_keys::texts,
     midi_range::parameter::after_keys::start},
    {"ClockUtilitiesParameters", kinds::clockUtilities, Part::parameters, clock_utilities::parameter::texts},
    {"StepSequencerFirstGates", kinds::stepSequencer, Part::parameters, step_sequencer::parameter::first_gates::texts,
     step_sequencer::parameter::first_gates::start},
    {"StepSequencerClockSettings", kinds::stepSequencer, Part::parameters,
     step_sequencer::parameter::clock_settings::texts, step_sequencer::parameter::clock_settings::start},
    {"StepSequencerFurtherGates", kinds::stepSequencer, Part::parameters,
     step_sequencer::parameter::further_gates::texts, step_sequencer::parameter::further_gates::start},
    {"StepSequencerClosing", kinds::stepSequencer, Part::parameters, step_sequencer::parameter::closing::texts,
     step_sequencer::parameter::closing::start},
    {"EuclideanSequencerClosing", kinds::euclideanSequencer, Part::parameters, euclidean::parameter::closing::texts,
     euclidean::parameter::closing::start},
    {"RectifierInputs", kinds::rectifier, Part::inputs, rectifier::input::texts},
    {"CvShaperInputs", kinds::cvShaper, Part::inputs, cv_shaper::input::texts},
    {"IronVcfInputs", kinds::ironVcf, Part::inputs, iron_filter::input::texts},
    {"LadderFilterInputs", kinds::ladderFilter, Part::inputs, ladder_filter::input::texts},
    {"QuadPeakFilterInputs", kinds::quadPeakFilter, Part::inputs, quad_peak_filter::input::texts},
    {"WakeFilterInputs", kinds::dropsVcf, Part::inputs, wake_filter::input::texts},
    {"TrioGenerator203Inputs", kinds::trioGenerator203, Part::inputs, generator_203::input::texts},
    {"SineRandom1024Inputs", kinds::sineRandom1024, Part::inputs, sine_random_1024::input::texts},
    {"GeigerCounterInputs", kinds::geigerCounter, Part::inputs, geiger_counter::input::texts},
    {"Scope2Inputs", kinds::scope2, Part::inputs, scope_2::input::texts},
    {"WaveAnalyzer3581aInputs", kinds::waveAnalyzer3581a, Part::inputs, wave_analyzer_3581a::input::texts},
    {"MidiRangeOutputs", kinds::midiRange, Part::outputs, midi_range::output::texts},
    {"CvShaperParameters", kinds::cvShaper, Part::parameters, cv_shaper::parameter::texts},
};

class KindPositions : public ::testing::TestWithParam<PositionsCase>
{
};

TEST_P (KindPositions, NameTheEntrysLeadingPositionsInOrder)
{
    const auto& item = GetParam();
    const auto index = buildDefinitionIndex();
    ASSERT_LT ((size_t)item.kind, index.size());
    const auto* definition = index[(size_t)item.kind];
    ASSERT_NE (definition, nullptr);
    const auto texts = entryTexts (*definition, item.part);
    ASSERT_LE ((size_t)item.first + item.texts.size(), texts.size()) << "more positions than the entry has";
    for (size_t i = 0; i < item.texts.size(); ++i)
        EXPECT_EQ (std::string (item.texts[i]), texts[(size_t)item.first + i]) << "position " << item.first + i;
}

INSTANTIATE_TEST_SUITE_P (Catalogue, KindPositions, ::testing::ValuesIn (cases),
                          [] (const auto& info) { return std::string (info.param.name); });
INSTANTIATE_TEST_SUITE_P (Later, KindPositions, ::testing::ValuesIn (laterCases),
                          [] (const auto& info) { return std::string (info.param.name); });

// A synced kind's free rate or time is its first parameter, where the sync state reads it.
TEST (KindPositionsSynced, RunFreeAtTheirFirstParameter)
{
    const auto index = buildDefinitionIndex();
    int synced = 0;
    for (const auto* definition : index)
    {
        if (definition == nullptr || syncParameterIndex (definition->kind) < 0)
            continue;
        ++synced;
        const auto id = definition->parameters[(size_t)positions::synced::freeRate].id;
        EXPECT_TRUE (id == "rate" || id == "time") << definition->id << " starts with " << id;
        EXPECT_EQ (definition->parameters[(size_t)syncParameterIndex (definition->kind)].id, "sync") << definition->id;
    }
    EXPECT_GT (synced, 0);
}
} // namespace
} // namespace tessivane::kind_positions_test

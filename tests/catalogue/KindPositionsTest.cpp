// The named parameter and socket positions follow their kinds' catalogue entries: a reordered or
// renamed entry fails here instead of leaving code that reads the wrong parameter.

#include "catalogue/KindPositions.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace tessivane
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
    {"TapEchoParameters", kinds::tapEcho, Part::parameters, tap_echo::parameter::texts},
    {"WaveshaperParameters", kinds::waveshaper, Part::parameters, waveshaper::parameter::texts},
    {"PhaserParameters", kinds::phaser, Part::parameters, phaser::parameter::texts},
    {"ResonatorParameters", kinds::resonator, Part::parameters, resonator::parameter::texts},
    {"FlangerParameters", kinds::flanger, Part::parameters, flanger::parameter::texts},
    {"MidiInParameters", kinds::midiIn, Part::parameters, midi_in::parameter::texts},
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
    {"PatternInputs", kinds::pattern, Part::inputs, pattern::input::texts},
    {"SequentialSwitchInputs", kinds::sequentialSwitch, Part::inputs, sequential_switch::input::texts},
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
    ASSERT_LE (item.texts.size(), texts.size()) << "more positions than the entry has";
    for (size_t i = 0; i < item.texts.size(); ++i)
        EXPECT_EQ (std::string (item.texts[i]), texts[i]) << "position " << i;
}

INSTANTIATE_TEST_SUITE_P (Catalogue, KindPositions, ::testing::ValuesIn (cases),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
} // namespace tessivane

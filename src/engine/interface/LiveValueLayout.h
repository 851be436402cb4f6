#pragma once

#include "catalogue/KindPositions.h"

#include <algorithm>

// Where each kind keeps the values its panel and display show in its module's live record: the
// record's live values (ModulePreviewRecord::liveValues, copied whole from the shown voice's
// NodeRuntime::liveValues at the end of every block, then touched up by the kind's publishDisplay hook)
// and the inputs whose entry of ModulePreviewRecord::inputValues holds the value in effect rather
// than the value the cables carried. The processors write these slots by the names below
// (modules/LiveValues.h) and the displays read them by the same names (ui/displays/LiveModuleData.h);
// no other code numbers them.
namespace tessivane::live_values
{
inline constexpr int count = 40;

// One live value.
struct Slot
{
    int index = 0;
};

// A run of alike live values (one per row, band or input) from `first` on.
template <int length>
struct Run
{
    int first = 0;
    static constexpr int size = length;

    constexpr Slot operator[] (int i) const noexcept { return {first + std::clamp (i, 0, length - 1)}; }
};

// The kinds whose panel shows each knob's value in effect (the knob moved by its input): live value p
// is parameter p's. The stereo effects, the decimator family, the Diffuser and the Granular FX.
constexpr Slot parameterInEffect (int parameter) noexcept
{
    return {std::clamp (parameter, 0, count - 1)};
}

// The filters with a response display (Multimode, Iron): the cutoff in Hz and the
// resonance they ran with in the last block.
namespace filter
{
inline constexpr Slot cutoff{0};
inline constexpr Slot resonance{1};
inline constexpr Slot drive{2}; // the Iron filter's
} // namespace filter

// The Wavetable Filter: the position, frequency and mix in effect.
namespace wavetable_filter
{
inline constexpr Slot position{0};
inline constexpr Slot frequency{1};
inline constexpr Slot mix{2};
} // namespace wavetable_filter

// The VCA: the gain it applied at the block's last sample.
namespace vca
{
inline constexpr Slot gain{0};
} // namespace vca

// The note and logic utilities: the input the face shows (a note number for the Quantizer, MIDI Range
// and MIDI Transpose, a value for the others), the Signal Math's second input, the Sequential Switch's
// selected input, the MIDI Out's notes held.
namespace note_logic
{
inline constexpr Slot input{0};
inline constexpr Slot secondInput{1};
inline constexpr Slot selectedInput{0};
inline constexpr Slot heldNotes{0};
} // namespace note_logic

// The Arpeggiator: how many notes it holds.
namespace arpeggiator
{
inline constexpr Slot heldNotes{0};
} // namespace arpeggiator

// The Pin Sequencer: the step each row plays (-1 while a row shows none) and each counter's cycles.
namespace pin_sequencer
{
inline constexpr Run<4> rowStep{0};
inline constexpr Run<4> cycles{4};
} // namespace pin_sequencer

// The CV Mixer: what each input contributes after its amount and the master.
namespace cv_mixer
{
inline constexpr Run<8> contribution{0};
} // namespace cv_mixer

// The XY Mixer: the position in effect and the level each of A to D contributes.
namespace xy_mixer
{
inline constexpr Slot x{0};
inline constexpr Slot y{1};
inline constexpr Run<4> contribution{4};
} // namespace xy_mixer

// The Waveshaper: the level of its input, and the input's last sample (-1..1), for the input dot.
namespace waveshaper
{
inline constexpr Slot inputLevel{8};
inline constexpr Slot inputSample{9};
} // namespace waveshaper

// The Spring Reverb: the dispersion and damping in effect.
namespace spring_reverb
{
inline constexpr Slot dispersion{2};
inline constexpr Slot damping{3};
} // namespace spring_reverb

// The BBD Echo: the feedback in effect.
namespace bbd_echo
{
inline constexpr Slot feedback = parameterInEffect (positions::bbd_echo::parameter::feedback);
} // namespace bbd_echo

// The Feedback Delay: the delay of its loop in seconds and in samples (its display shows the levels
// only while the loop has a delay), and the level in effect.
namespace feedback_delay
{
inline constexpr Slot delaySeconds{0};
inline constexpr Slot delaySamples{1};
inline constexpr Slot level{2};
} // namespace feedback_delay

// The Tap Echo: the taps it plays.
namespace tap_echo
{
inline constexpr Slot taps = parameterInEffect (positions::tap_echo::parameter::length);
} // namespace tap_echo

// The Flanger: the depth in effect.
namespace flanger
{
inline constexpr Slot depth = parameterInEffect (positions::flanger::parameter::depth);
} // namespace flanger

// The Pitch Shifter: the semitones it shifts by and the latency it reports, in milliseconds.
namespace pitch_shifter
{
inline constexpr Slot semitones{8};
inline constexpr Slot processingTimeMs{9};
} // namespace pitch_shifter

// The Comb Resonator: the frequency and feedback in effect (its response display takes the record's
// response values).
namespace comb_resonator
{
inline constexpr Slot frequency{0};
inline constexpr Slot feedback{1};
} // namespace comb_resonator

// The Granular FX: the lookback, size and tune in effect on their knobs, and whether it is frozen,
// which its grain display reads.
namespace granular_fx
{
inline constexpr Slot lookback = parameterInEffect (positions::granular_fx::parameter::lookback);
inline constexpr Slot size = parameterInEffect (positions::granular_fx::parameter::size);
inline constexpr Slot tune = parameterInEffect (positions::granular_fx::parameter::tune);
inline constexpr Slot frozen{15};
} // namespace granular_fx

// The test equipment: what the first one or two controls measure (their readouts show it), then each
// instrument's own readings.
namespace instrument
{
inline constexpr Run<2> measured{0};
} // namespace instrument

namespace analyzer_2107
{
inline constexpr Slot frequency{0};
inline constexpr Slot rms{1};
} // namespace analyzer_2107

namespace noise_generator_1405
{
inline constexpr Slot compression{0}; // dB
} // namespace noise_generator_1405

namespace sine_random_1024
{
inline constexpr Slot frequency{0};
inline constexpr Slot level{1};
inline constexpr Slot compression{2};
} // namespace sine_random_1024

namespace wave_analyzer_3581a
{
inline constexpr Slot tunedFrequency{0};
inline constexpr Slot bandLevel{1};
inline constexpr Slot sweepProgress{2};
inline constexpr Slot sweeping{3};  // 1 while a sweep runs
inline constexpr Slot afcLocked{4}; // 1 while the AFC holds a signal
inline constexpr Slot afcOn{5};
} // namespace wave_analyzer_3581a

namespace lock_in_124a
{
inline constexpr Slot frequency{0};
inline constexpr Slot level{1};           // the detector output
inline constexpr Slot referenceLocked{2}; // 1 locked
inline constexpr Slot overload{3};        // 1 overloaded
} // namespace lock_in_124a

namespace geiger_counter
{
inline constexpr Slot count{0};
inline constexpr Slot lamp{1};
inline constexpr Slot needle{2};
inline constexpr Slot range{3};
inline constexpr Slot activity{4};
inline constexpr Slot tone{5};
} // namespace geiger_counter

namespace scope_2
{
inline constexpr Slot xPatched{0}; // 1 while X has a cable
} // namespace scope_2

// The inputs whose entry of the record's input values holds the value in effect for what they drive
// (the knob plus its input, clamped to the knob's range), which the kind's publishDisplay hook writes
// over the value the cables carried. The displays take these entries for the knobs' values while the
// input has a cable (the oscillators' pulse width and shape always).
namespace in_effect
{
// The Oscillator: the pulse width 0..1, whether PWM has a cable or not.
inline constexpr int oscillatorPulseWidth = positions::oscillator::input::pwm;
// The Complex Oscillator: fold, symmetry and order, whether their inputs have cables or not.
inline constexpr int complexFold = positions::complex_oscillator::input::fold;
inline constexpr int complexSymmetry = positions::complex_oscillator::input::symmetry;
inline constexpr int complexOrder = positions::complex_oscillator::input::order;
// The LFO and the Advanced LFO: the amount and the offset, -1..1.
inline constexpr int lfoAmount = positions::lfo::input::amount;
inline constexpr int lfoOffset = positions::lfo::input::offset;
inline constexpr int advancedLfoAmount = positions::advanced_lfo::input::amount;
inline constexpr int advancedLfoOffset = positions::advanced_lfo::input::offset;
// The Hall Reverb: the mix, 0..1.
inline constexpr int hallReverbMix = positions::hall_reverb::input::mix;
// Tiltwerk: the tilt in dB and the cutoff in Hz.
inline constexpr int tiltwerkTilt = positions::tiltwerk::input::tilt;
inline constexpr int tiltwerkCutoff = positions::tiltwerk::input::cutoff;
// The All-Pass Filter: the delay in seconds and the coefficient.
inline constexpr int allPassTime = positions::all_pass::input::time;
inline constexpr int allPassCoefficient = positions::all_pass::input::coefficient;
// The Granular Oscillator and the Wavetable Oscillator: the play position 0..1.
inline constexpr int granularPosition = positions::granular_oscillator::input::position;
inline constexpr int wavetablePosition = positions::wavetable_oscillator::input::position;
// The Wavetable Filter: the position 0..1, the frequency in Hz and the mix 0..1.
inline constexpr int wavetableFilterPosition = positions::wavetable_filter::input::position;
inline constexpr int wavetableFilterFrequency = positions::wavetable_filter::input::frequency;
inline constexpr int wavetableFilterMix = positions::wavetable_filter::input::mix;
// The 4-Band Parametric EQ: each band's frequency, gain and Q, on the twelve inputs after L and R.
constexpr int parametricEqBandValue (int value) noexcept
{
    return positions::stereo_pair::input::count + std::clamp (value, 0, 11);
}
} // namespace in_effect
} // namespace tessivane::live_values

#pragma once

#include "catalogue/Kinds.h"

#include <array>
#include <string_view>

// Named positions of the kinds' parameters and sockets, so that code reads
// `parameters[tap_echo::parameter::level]`, never a bare number. Each list follows its kind's catalogue
// entry from the first parameter or socket on (a leading part of it where the rest is not read by
// position); the catalogue tests check every list against its entry's parameter ids and socket names,
// so a reordered entry cannot leave a stale position behind.
//
// A list is written once, as X (name, "id or socket name") items, and gives an enumeration of the
// positions plus `texts`, the ids or names in the same order.

#define TESSIVANE_POSITION_NAME(name, text) name,
#define TESSIVANE_POSITION_TEXT(name, text) std::string_view{text},
#define TESSIVANE_POSITIONS(group, LIST)                                                                               \
    namespace group                                                                                                    \
    {                                                                                                                  \
    enum Position : int                                                                                                \
    {                                                                                                                  \
        LIST (TESSIVANE_POSITION_NAME) count                                                                           \
    };                                                                                                                 \
    inline constexpr std::array<std::string_view, count> texts{{LIST (TESSIVANE_POSITION_TEXT)}};                      \
    }

namespace tessivane::positions
{
// Audio Output: its level (dB) and pan, and the sockets that drive them.
namespace audio_output
{
#define TESSIVANE_LIST(X) X (level, "level") X (pan, "pan")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (level, "LEVEL") X (pan, "PAN")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace audio_output

// Audio Input and Sidechain Input: the input gain (dB).
namespace audio_input
{
#define TESSIVANE_LIST(X) X (gain, "gain")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace audio_input

// Audio Multi Out: the level (dB) and pan of the pair it plays.
namespace audio_multi_out
{
#define TESSIVANE_LIST(X) X (level, "level") X (pan, "pan")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace audio_multi_out

namespace tap_echo
{
#define TESSIVANE_LIST(X)                                                                                              \
    X (time, "time")                                                                                                   \
    X (tail, "tail") X (tone, "tone") X (mix, "mix") X (length, "length") X (routing, "routing") X (repeat, "repeat")  \
        X (level, "level")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace tap_echo

namespace waveshaper
{
#define TESSIVANE_LIST(X)                                                                                              \
    X (drive, "drive") X (fold, "fold") X (tone, "tone") X (mix, "mix") X (asymmetric, "asymmetric") X (level, "leve"  \
                                                                                                               "l")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace waveshaper

namespace phaser
{
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate") X (depth, "depth") X (feedback, "feedback") X (mix, "mix") X (stages, "stages") X (level, "leve"  \
                                                                                                               "l")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace phaser

namespace resonator
{
#define TESSIVANE_LIST(X)                                                                                              \
    X (size, "size")                                                                                                   \
    X (density, "density") X (brightness, "brightness") X (mix, "mix") X (material, "material") X (level, "level")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace resonator

namespace flanger
{
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate") X (depth, "depth") X (feedback, "feedback") X (mix, "mix") X (center, "center") X (level, "leve"  \
                                                                                                               "l")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace flanger

namespace midi_in
{
#define TESSIVANE_LIST(X)                                                                                              \
    X (octave, "octave") X (channel, "channel") X (legato, "legato") X (keyPriority, "keyPriority")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace midi_in

namespace arpeggiator
{
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (direction, "direction") X (octaves, "octaves") X (order, "order") X (velocity, "velocity") X (width, "width")   \
        X (hold, "hold") X (reset, "reset") X (channel, "channel")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (note, "NOTE") X (gate, "GATE") X (velocity, "VEL") X (clock, "CLOCK")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace arpeggiator

namespace quantizer
{
#define TESSIVANE_LIST(X)                                                                                              \
    X (root, "root")                                                                                                   \
    X (scale, "scale") X (transpose, "transpose") X (rounding, "rounding") X (input, "input") X (span, "span")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (in, "IN")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace quantizer

// MIDI Range and MIDI Transpose: the note they take.
namespace note_tools
{
#define TESSIVANE_LIST(X) X (note, "NOTE")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace note_tools

// The LFO and the Advanced LFO: the wave, then its positive and negative halves.
namespace lfo
{
#define TESSIVANE_LIST(X) X (mix, "MIX") X (positive, "POS") X (negative, "NEG")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace lfo

// Tilt and Motion share their first parameters.
namespace motion
{
#define TESSIVANE_LIST(X) X (source, "source") X (depth, "depth") X (smoothing, "smoothing")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
inline constexpr float deviceSource = 0.0f; // "Device": the motion sensors
} // namespace motion

// The oscillators: SYNC takes on the type of what feeds it; PM is watched for a cable.
namespace oscillator
{
#define TESSIVANE_LIST(X) X (pitch, "PITCH") X (fm, "FM") X (pwm, "PWM") X (sync, "SYNC") X (pm, "PM")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace oscillator

namespace wavetable_oscillator
{
#define TESSIVANE_LIST(X) X (pitch, "PITCH") X (position, "POS") X (fm, "FM") X (sync, "SYNC") X (pm, "PM")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace wavetable_oscillator

namespace simple_oscillator
{
#define TESSIVANE_LIST(X) X (pitch, "PITCH") X (sync, "SYNC") X (pm, "PM")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace simple_oscillator

namespace complex_oscillator
{
#define TESSIVANE_LIST(X)                                                                                              \
    X (pitch, "PITCH") X (modPitch, "MOD P") X (fm, "FM") X (fold, "FOLD") X (symmetry, "SYM") X (order, "ORDER")     \
        X (index, "INDEX") X (sync, "SYNC") X (pm, "PM")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace complex_oscillator

// Logic Comparator and Signal Math: A and B take on the type of what feeds them.
namespace two_signal_tools
{
#define TESSIVANE_LIST(X) X (a, "A") X (b, "B")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace two_signal_tools

namespace sample_hold
{
#define TESSIVANE_LIST(X) X (in, "IN") X (clock, "CLOCK") X (reset, "RESET")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace sample_hold

// Feedback Delay: its loop closes through L and R, read one sample late.
namespace feedback_delay
{
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (time, "TIME") X (level, "LEVEL")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace feedback_delay

// Pattern Builder: RANDOM belongs to the whole module, even inside a polyphonic one.
namespace pattern
{
#define TESSIVANE_LIST(X) X (clock, "CLOCK") X (reset, "RESET") X (random, "RANDOM")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace pattern

namespace snapshot_switch
{
// SELECT keeps port 4, where it sat when the switch had four triggers.
#define TESSIVANE_LIST(X)                                                                                              \
    X (trigger1, "TRIG 1") X (trigger2, "TRIG 2") X (trigger3, "TRIG 3") X (trigger4, "TRIG 4") X (select, "SELECT")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace snapshot_switch

namespace sequential_switch
{
#define TESSIVANE_LIST(X) X (steps, "steps") X (direction, "direction")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The first four signals, the clock, reset and select; the sized switch's further signals follow.
#define TESSIVANE_LIST(X)                                                                                              \
    X (a, "A") X (b, "B") X (c, "C") X (d, "D") X (clock, "CLOCK") X (reset, "RESET") X (select, "SELECT")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace sequential_switch

namespace rectifier
{
#define TESSIVANE_LIST(X) X (mode, "mode")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace rectifier

namespace noise_generator_1405
{
#define TESSIVANE_LIST(X)                                                                                              \
    X (mode, "mode") X (reference, "reference") X (speed, "speed") X (level, "level") X (stop, "stop")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (external, "EXT") X (compressor, "COMPR") X (stop, "STOP")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace noise_generator_1405
} // namespace tessivane::positions

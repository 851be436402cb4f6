/*
 * Turns hand-written lists into enumerations of parameter and socket positions, each with a
 * compile-time array of the matching ids or names built from the same items, so a position and its
 * text stay in step. A list is defined under one shared macro name, expanded by one of the two
 * position macros, and undefined again before the name is reused. Long lanes of alike parameters
 * are not spelt out; a later run begins at a position computed past them. Some namespaces name
 * positions that several kinds share, and static assertions hold many of these together.
 */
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
// The comma after each item is part of the expansion, so a list needs no separators of its own:
// the enumeration follows it with `count` or `end`, and a braced initialiser allows a trailing
// comma. Two adjacent literals passed as one text still become one string, because literals are
// joined after macros are expanded.
#define TESSIVANE_POSITION_TEXT(name, text) std::string_view{text},
// `count` stands behind the last item without a value of its own, so it equals the number of items
// and also sizes `texts`: three items give 0, 1, 2 and a count of 3. The group becomes a
// namespace, which keeps equal names apart, such as `parameter::level` and `input::level` of one
// kind. The enumeration is unscoped, so a position indexes an array without a cast, and the caller
// has to pair it with the right kind's parameters.
#define TESSIVANE_POSITIONS(group, LIST)                                                                               \
    namespace group                                                                                                    \
    {                                                                                                                  \
    enum Position : int                                                                                                \
    {                                                                                                                  \
        LIST (TESSIVANE_POSITION_NAME) count                                                                           \
    };                                                                                                                 \
    inline constexpr std::array<std::string_view, count> texts{{LIST (TESSIVANE_POSITION_TEXT)}};                      \
    }

// A later run of a part's positions, from `first` on, where the list stops before a long lane of alike
// parameters (steps, pins, keys): the run's names join the part's own (`parameter::host`), and
// `run::start` with `run::texts` let the catalogue tests check them at their place.
#define TESSIVANE_LATER_POSITIONS(group, run, first, LIST)                                                             \
    namespace group                                                                                                    \
    {                                                                                                                  \
    namespace run                                                                                                      \
    {                                                                                                                  \
    inline constexpr int start = first;                                                                                \
    enum Position : int                                                                                                \
    {                                                                                                                  \
        before = start - 1,                                                                                            \
        LIST (TESSIVANE_POSITION_NAME) end                                                                             \
    };                                                                                                                 \
    inline constexpr std::array<std::string_view, end - start> texts{{LIST (TESSIVANE_POSITION_TEXT)}};                \
    }                                                                                                                  \
    using namespace run;                                                                                               \
    }

// The lists below are laid out by hand (clang-format finds no stable layout for X-macro lists).
// clang-format off
namespace tessivane::positions
{
// Audio Output: its level (dB), pan and mix, and the sockets that drive the level and pan.
namespace audio_output
{
// A parameter and the socket of the same name have different numbers: level and pan are parameters
// 0 and 1, while their sockets are 2 and 3, behind the audio pair.
#define TESSIVANE_LIST(X) X (level, "level") X (pan, "pan") X (mix, "mix")
// Level and pan have to stay first, since audio_multi_out asserts that its own two sit at the same
// places. The mix at 2 is not part of that agreement.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (level, "LEVEL") X (pan, "PAN")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace audio_output

// Audio Input and Sidechain Input: the input gain (dB).
namespace audio_input
{
// A single item still yields an enumeration and a one-element `texts`: gain is 0 and `count` is 1.
// Two kinds are read through this list, so gain has to be the first parameter of both.
#define TESSIVANE_LIST(X) X (gain, "gain")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace audio_input

// Audio Multi Out: the level (dB) and pan of the pair it plays.
namespace audio_multi_out
{
// Among the sockets, listed second, pair n from 2 to 9 has its left input at 2 * (n - 1) and its
// right one just after it, so 5 L is 8 and 5 R is 9. LEVEL and PAN come behind the eighteen audio
// inputs, at 18 and 19.
#define TESSIVANE_LIST(X) X (level, "level") X (pan, "pan")
// The static assertion that closes this namespace compares these two places with the Audio
// Output's. The casts to int are there because the enumerators belong to two different enumeration
// types.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// Nine pairs, then the sockets that drive the level and pan.
#define TESSIVANE_LIST(X)                                                                                              \
    X (mainLeft, "Main L")                                                                                             \
    X (mainRight, "Main R") X (left2, "2 L") X (right2, "2 R") X (left3, "3 L") X (right3, "3 R") X (left4, "4 L")     \
        X (right4, "4 R") X (left5, "5 L") X (right5, "5 R") X (left6, "6 L") X (right6, "6 R") X (left7, "7 L")       \
            X (right7, "7 R") X (left8, "8 L") X (right8, "8 R") X (left9, "9 L") X (right9, "9 R") X (level, "LEVEL") \
                X (pan, "PAN")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
static_assert ((int)parameter::level == (int)audio_output::parameter::level &&
               (int)parameter::pan == (int)audio_output::parameter::pan);
} // namespace audio_multi_out

namespace tap_echo
{
// The taps and their pan flips are two lanes of sixteen, with sync at 24 and division at 25
// between them. Tap n is at 7 + n and its flip at 25 + n, so the two are 18 apart: tap 5 is 12 and
// panFlip5 is 30.
#define TESSIVANE_LIST(X)                                                                                              \
    X (time, "time")                                                                                                   \
    X (tail, "tail")                                                                                                   \
    X (tone, "tone")                                                                                                   \
    X (mix, "mix")                                                                                                     \
    X (length, "length") X (routing, "routing") X (repeat, "repeat") X (level, "level") X (tap1, "tap1")               \
        X (tap2, "tap2") X (tap3, "tap3") X (tap4, "tap4") X (tap5, "tap5") X (tap6, "tap6") X (tap7, "tap7")          \
            X (tap8, "tap8") X (tap9, "tap9") X (tap10, "tap10") X (tap11, "tap11") X (tap12, "tap12")                 \
                X (tap13, "tap13") X (tap14, "tap14") X (tap15, "tap15") X (tap16, "tap16") X (sync, "sync")           \
                    X (division, "division") X (panFlip1, "panFlip1") X (panFlip2, "panFlip2")                         \
                        X (panFlip3, "panFlip3") X (panFlip4, "panFlip4") X (panFlip5, "panFlip5")                     \
                            X (panFlip6, "panFlip6") X (panFlip7, "panFlip7") X (panFlip8, "panFlip8")                 \
                                X (panFlip9, "panFlip9") X (panFlip10, "panFlip10") X (panFlip11, "panFlip11")         \
                                    X (panFlip12, "panFlip12") X (panFlip13, "panFlip13") X (panFlip14, "panFlip14")   \
                                        X (panFlip15, "panFlip15") X (panFlip16, "panFlip16")
// A lane can be walked from its first name, as in `tap1 + i` with i from 0 to 15. One step further
// leaves the lane: after tap16 comes sync, and after panFlip16 comes `count`, 42.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (time, "TIME") X (tail, "TAIL")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace tap_echo

namespace waveshaper
{
// The text of level is written as two adjacent literals that join into "level"; no comma stands
// between them, so the macro sees one argument. The drive and fold sockets are at 2 and 3 against
// 0 and 1 for the parameters, as L and R come first.
#define TESSIVANE_LIST(X)                                                                                              \
    X (drive, "drive")                                                                                                 \
    X (fold, "fold") X (tone, "tone") X (mix, "mix") X (asymmetric, "asymmetric") X (level, "leve"                     \
                                                                                            "l")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (drive, "DRIVE") X (fold, "FOLD")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace waveshaper

namespace phaser
{
// For the first three parameters the socket of the same name is two places on: rate 0 and 2, depth
// 1 and 3, feedback 2 and 4. The feedback socket reads "FB", so a search by socket name has to use
// `input::texts` and not the parameter's id.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (depth, "depth")                                                                                                 \
    X (feedback, "feedback") X (mix, "mix") X (stages, "stages") X (level, "level") X (sync, "sync")                   \
        X (division, "division")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (rate, "RATE") X (depth, "DEPTH") X (feedback, "FB")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace phaser

namespace resonator
{
// Size, density and brightness have sockets two places on, 0 to 2 becoming 2 to 4. The other five
// parameters, from mix at 3 to chorus at 7, have no socket in the list, so the distance of two
// must not be carried further.
#define TESSIVANE_LIST(X)                                                                                              \
    X (size, "size")                                                                                                   \
    X (density, "density")                                                                                             \
    X (brightness, "brightness")                                                                                       \
    X (mix, "mix") X (material, "material") X (level, "level") X (transient, "transient") X (chorus, "chorus")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (size, "SIZE") X (density, "DENS") X (brightness, "BRIGHT")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace resonator

namespace flanger
{
// Two names part from their texts. `sweep` at 8 carries the id "curve", so a lookup by id has to
// use that word, and the control called `feedback` among the parameters, at 2, stands beside a
// socket called `regen`, at 4.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (depth, "depth")                                                                                                 \
    X (feedback, "feedback") X (mix, "mix") X (center, "center") X (level, "level") X (width, "width")                 \
        X (tone, "tone") X (sweep, "curve") X (sync, "sync") X (division, "division")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (rate, "RATE") X (depth, "DEPTH") X (regen, "REGEN")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace flanger

namespace midi_in
{
// Channel is parameter 1 here, 8 in the arpeggiator and 0 in midi_out, so a channel position holds
// just for the kind it was taken from.
#define TESSIVANE_LIST(X)                                                                                              \
    X (octave, "octave") X (channel, "channel") X (legato, "legato") X (keyPriority, "keyPriority")
// The outputs start with note, gate and velocity at 0, 1 and 2, the same three places as in the
// arpeggiator, random_notes and midi_range. The trigger is the last of nine, at 8.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (note, "NOTE")                                                                                                   \
    X (gate, "GATE")                                                                                                   \
    X (velocity, "VEL") X (pressure, "PRESS") X (slide, "SLIDE") X (glide, "GLIDE") X (lift, "LIFT")                   \
        X (modulation, "MOD") X (trigger, "TRIG")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace midi_in

namespace arpeggiator
{
// The three groups of this kind reuse names with other numbers: velocity is parameter 4 and output
// 2, reset is parameter 7 and input 1, clock is output 3 and input 0. The group in front of the
// enumerator decides which one is meant.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (direction, "direction")                                                                                         \
    X (octaves, "octaves")                                                                                             \
    X (order, "order")                                                                                                 \
    X (velocity, "velocity")                                                                                           \
    X (width, "width") X (hold, "hold") X (reset, "reset") X (channel, "channel") X (sync, "sync")                     \
        X (division, "division") X (run, "run") X (host, "host")
// The run switch at 11 comes before the host switch at 12. In clock_utilities they are the other
// way round, host at 8 and run at 9.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (note, "NOTE") X (gate, "GATE") X (velocity, "VEL") X (clock, "CLOCK")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (clock, "CLOCK") X (reset, "RESET")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace arpeggiator

namespace quantizer
{
// The list ends at note0, position 6, so `count` is 7. It counts the named items and must not be
// taken for the number of parameters the kind has.
#define TESSIVANE_LIST(X)                                                                                              \
    X (root, "root")                                                                                                   \
    X (scale, "scale")                                                                                                 \
    X (transpose, "transpose") X (rounding, "rounding") X (input, "input") X (span, "span") X (note0, "note0")
// The parameter `input` and the socket group `input` below share a word without clashing, since
// the enumerator lives inside the namespace `parameter`: `parameter::input` is 4 and `input::in`
// is 0.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (in, "IN")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (note, "NOTE") X (trigger, "TRIG")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace quantizer

// MIDI Range and MIDI Transpose: the note they take.
namespace note_tools
{
// NOTE has to be the first input of both kinds for this one position to serve them. The MIDI
// Range's full input list stands in midi_range, where note is 0 as well.
#define TESSIVANE_LIST(X) X (note, "NOTE")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace note_tools

// The LFO and the Advanced LFO: the wave, then its positive and negative halves. Then the LFO's own
// parameters (the depth is the amount a macro may make unipolar) and its inputs.
namespace lfo
{
// The output list serves both kinds, but the inputs do not carry over: each of the four here sits
// one place later in advanced_lfo, because GATE comes first there. RATE is 1 here and 2 there.
#define TESSIVANE_LIST(X) X (mix, "MIX") X (positive, "POS") X (negative, "NEG")
// Among the parameters the offset moves too, from 5 here to 6 in advanced_lfo. Its id is split
// over two adjacent literals, which join into "offset" and so still compare equal to the whole
// word.
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (depth, "depth") X (wave, "wave") X (sync, "sync") X (division, "division") X (offset, "offse"                   \
                                                                                             "t")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (reset, "RESET") X (rate, "RATE") X (amount, "AMT") X (offset, "OFFSET")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace lfo

// Tilt and Motion share their first parameters.
namespace motion
{
// The list stops after the parameters that the two kinds have in common, so `count` is 3 whatever
// follows in either record.
#define TESSIVANE_LIST(X) X (source, "source") X (depth, "depth") X (smoothing, "smoothing")
// `deviceSource` below is a value that the parameter at `source` can hold, not a position. It is a
// float because parameter values are kept as floats.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
inline constexpr float deviceSource = 0.0f; // "Device": the motion sensors
} // namespace motion

// The oscillators: SYNC takes on the type of what feeds it; PM is watched for a cable.
namespace oscillator
{
// PWM is input 2 but parameter 4, and sync and pm are listed just as inputs. The output is called
// `wave` although its socket reads "OUT"; it has the same number, 0, as the parameter `wave`.
#define TESSIVANE_LIST(X) X (pitch, "PITCH") X (fm, "FM") X (pwm, "PWM") X (sync, "SYNC") X (pm, "PM")
// SYNC at 3 and PM at 4 hold for wavetable_oscillator too, but they are 1 and 2 in
// simple_oscillator and 7 and 8 in complex_oscillator. Code that handles several oscillators has
// to pick the position by kind.
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (wave, "wave") X (tune, "tune") X (fine, "fine") X (width, "width") X (pwm, "pwm")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (wave, "OUT")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace oscillator

namespace wavetable_oscillator
{
// The table position is input 1 but parameter 0. The parameter's place is asserted equal to the
// wavetable filter's in `wavetables`, so moving it in one list alone stops the build.
#define TESSIVANE_LIST(X) X (pitch, "PITCH") X (position, "POS") X (fm, "FM") X (sync, "SYNC") X (pm, "PM")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (position, "position") X (tune, "tune") X (fine, "fine")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace wavetable_oscillator

namespace simple_oscillator
{
// Tune and fine are 0 and 1 here, yet 1 and 2 in the two oscillator lists before, where a wave or
// a position comes first. Code that sets the tuning needs the kind's own positions.
#define TESSIVANE_LIST(X) X (pitch, "PITCH") X (sync, "SYNC") X (pm, "PM")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (tune, "tune") X (fine, "fine")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace simple_oscillator

namespace complex_oscillator
{
// Symmetry, order and index are inputs 4, 5 and 6 but parameters 2, 3 and 7, so no fixed distance
// links a socket to its parameter. A socket name with a space cannot be an enumerator, so "MOD P"
// is reached as `modPitch` and "CV MOD" as `cvMod`.
#define TESSIVANE_LIST(X)                                                                                              \
    X (pitch, "PITCH")                                                                                                 \
    X (modPitch, "MOD P")                                                                                              \
    X (fm, "FM")                                                                                                       \
    X (fold, "FOLD") X (symmetry, "SYM") X (order, "ORDER") X (index, "INDEX") X (sync, "SYNC") X (pm, "PM")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (tune, "tune")                                                                                                   \
    X (timbre, "timbre")                                                                                               \
    X (symmetry, "symmetry") X (order, "order") X (modTune, "modTune") X (modWave, "modWave") X (range, "range")       \
        X (index, "index") X (fmDepth, "fmDepth") X (timbreDepth, "timbreDepth") X (amDepth, "amDepth")                \
            X (externalFm, "externalFm")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (out, "OUT") X (sine, "SIN") X (square, "SQR") X (mod, "MOD") X (cvMod, "CV MOD")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace complex_oscillator

// Logic Comparator and Signal Math: A and B take on the type of what feeds them.
namespace two_signal_tools
{
// One list serves both kinds because A and B are the first two inputs of each. Their parameters
// differ and are listed apart, in logic_comparator and signal_math.
#define TESSIVANE_LIST(X) X (a, "A") X (b, "B")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace two_signal_tools

namespace sample_hold
{
// The clock at 1 and the reset at 2 come after the signal. Kinds such as pattern and
// step_sequencer start with them, at 0 and 1, so these positions cannot be shared.
#define TESSIVANE_LIST(X) X (in, "IN") X (clock, "CLOCK") X (reset, "RESET")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (mode, "mode") X (initial, "initial") X (edge, "edge")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace sample_hold

// Feedback Delay: its loop closes through L and R, read one sample late.
namespace feedback_delay
{
// Two parameters hold a time, `time` at 0 and `timeSamples` at 2, and `timeUnit` at 3 tells which
// of them counts, so a reader has to look at the unit before it takes either.
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (time, "TIME") X (level, "LEVEL")
// The sockets `time` and `level` are 2 and 3. Among the parameters those numbers are the time in
// samples and the unit, so an input position must not be used as a parameter index.
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The time is held in seconds or in whole samples, as the unit chooses.
#define TESSIVANE_LIST(X) X (time, "time") X (level, "level") X (timeSamples, "timeSamples") X (timeUnit, "timeUnit")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace feedback_delay

// Pattern Builder: RANDOM belongs to the whole module, even inside a polyphonic one.
namespace pattern
{
// The parameter list ends at the first step, so step n is at `step1 + n - 1`: step 1 is 7 and step
// 16 is 22. `count` is 8 and leaves out the other fifteen steps.
#define TESSIVANE_LIST(X) X (clock, "CLOCK") X (reset, "RESET") X (random, "RANDOM")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// Its steps' values follow the clock settings.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (length, "length") X (direction, "direction") X (run, "run") X (sync, "sync") X (division, "division")           \
        X (host, "host") X (step1, "step1")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The glide and the offset follow the sixteen steps.
inline constexpr int steps = 16;
// Both names are reached as `parameter::glide` and `parameter::offset`, like those of the first
// list. `parameter::texts` still means the first list, as a name declared in the namespace itself
// is found before one brought in by a using-directive; this run's texts are
// `parameter::after_steps::texts`.
#define TESSIVANE_LIST(X) X (glide, "glide") X (offset, "offset")
// The run starts at 7 + 16 = 23, so glide is 23, offset is 24 and `after_steps::end` is 25. In the
// macro, `before` takes the value start - 1 so that the first item counts on to start itself. The
// start is worked out inside `parameter`, where `step1` needs no qualifier but must already be
// declared.
TESSIVANE_LATER_POSITIONS (parameter, after_steps, step1 + steps, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (cv, "CV") X (clock, "CLOCK")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace pattern

namespace snapshot_switch
{
// SELECT keeps port 4, where it sat when the switch had four triggers.
#define TESSIVANE_LIST(X)                                                                                              \
    X (trigger1, "TRIG 1") X (trigger2, "TRIG 2") X (trigger3, "TRIG 3") X (trigger4, "TRIG 4") X (select, "SELECT")
// The further triggers come behind SELECT, which puts a step into the numbering: TRIG 1 to TRIG 4
// are inputs 0 to 3, while TRIG 5 to TRIG 64 have the input of their own number. Code that turns
// an input into a trigger index has to pass over 4.
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The morph time of the snapshots it recalls.
#define TESSIVANE_LIST(X) X (morphTime, "morphTime")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace snapshot_switch

namespace sequential_switch
{
// The signals are not one unbroken lane: A to D are inputs 0 to 3, then clock, reset and select
// take 4 to 6, so the fifth signal is at `input::count`, 7.
#define TESSIVANE_LIST(X) X (steps, "steps") X (direction, "direction")
// For a signal i, counted from 0, the input is i up to 3 and i + 3 from 4 on. On a switch with 16
// signals the last one, i = 15, is at 18.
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
#define TESSIVANE_LIST(X) X (in, "IN")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace rectifier

namespace cv_shaper
{
// Point i, counted from 0, has its x at `pointX1 + 2 * i` and its y one place later: i = 3 gives 9
// and 10. The list names just the first point and the curve code walks on from there in steps of
// two, so x and y have to stay interleaved.
#define TESSIVANE_LIST(X) X (in, "IN")
// With at most nine points the last pair lies at 19 and 20, so the parameter array has to reach at
// least that far.
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The range, the preset and how many points are in use; then each point's x and y in turn.
#define TESSIVANE_LIST(X)                                                                                              \
    X (range, "range") X (preset, "preset") X (pointCount, "pointCount") X (pointX1, "pointX1") X (pointY1, "pointY1")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace cv_shaper

namespace noise_generator_1405
{
// Stop is parameter 4 and input 2. sine_random_1024 also has a reference, speed, level and stop,
// but of these four just the level has the same place, 3, in both kinds.
#define TESSIVANE_LIST(X)                                                                                              \
    X (mode, "mode") X (reference, "reference") X (speed, "speed") X (level, "level") X (stop, "stop")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (external, "EXT") X (compressor, "COMPR") X (stop, "STOP")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace noise_generator_1405
// Limiter: its input gain, ceiling and release.
namespace limiter
{
// `parameter::input` is a parameter at 0 and not a socket, although `input` is the name of the
// socket group elsewhere. No socket list stands in this namespace.
#define TESSIVANE_LIST(X) X (input, "input") X (ceiling, "ceiling") X (release, "release")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace limiter

namespace frequency_shifter
{
// The sockets behind the audio pair stand in the order of the parameters, two places on: shift 0
// and 2, mix 2 and 4, and between them feedback at 1 lines up with the socket called regen at 3.
#define TESSIVANE_LIST(X) X (shift, "shift") X (feedback, "feedback") X (mix, "mix")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (shift, "SHIFT") X (regen, "REGEN") X (mix, "MIX")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace frequency_shifter

namespace noise
{
// Level is parameter 1 but input 0, so the two enumerators of that name must not be exchanged:
// parameter 0 is the colour.
#define TESSIVANE_LIST(X) X (colour, "colour") X (level, "level")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (level, "LEVEL")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace noise

namespace comb_resonator
{
// The right input is the last one, 4, and not the neighbour of the left: pitch, feedback and ping
// lie between them. Code that took it as left + 1 would read PITCH.
#define TESSIVANE_LIST(X)                                                                                              \
    X (frequency, "frequency")                                                                                         \
    X (feedback, "feedback") X (damping, "damping") X (polarity, "polarity") X (mix, "mix") X (drive, "drive")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (pitch, "PITCH") X (feedback, "FB") X (ping, "PING") X (right, "R")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace comb_resonator

namespace room_reverb
{
// The MIX socket is 2 here and in hall_reverb, but the parameters do not line up: decay is 3 here
// and 1 there, damping 4 and 2, mix 5 and 6. Of the parameters that both have, just the size keeps
// its place, 0.
#define TESSIVANE_LIST(X)                                                                                              \
    X (size, "size") X (shape, "shape") X (height, "height") X (decay, "decay") X (damping, "damping") X (mix, "mix")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (mix, "MIX")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace room_reverb

namespace hall_reverb
{
// The socket `reverse` at 3 has no parameter of the same name; the nearest in wording are
// reverseTime at 5 and direction at 7. The mix is not the last parameter here, as the direction
// comes after it.
#define TESSIVANE_LIST(X)                                                                                              \
    X (size, "size")                                                                                                   \
    X (decay, "decay")                                                                                                 \
    X (damping, "damping")                                                                                             \
    X (modulation, "modulation") X (preDelay, "preDelay") X (reverseTime, "reverseTime") X (mix, "mix")                \
        X (direction, "direction")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (mix, "MIX") X (reverse, "REV")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace hall_reverb

namespace midi_out
{
// The inputs stand in the same places as those of midi_range, 0 to 2, though the first reads
// "PITCH" here and "NOTE" there, so a lookup by name cannot be shared while a lookup by position
// can.
#define TESSIVANE_LIST(X) X (channel, "channel")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (pitch, "PITCH") X (gate, "GATE") X (velocity, "VEL")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace midi_out

namespace midi_transpose
{
// This kind's NOTE input is listed in note_tools, which it shares with the MIDI Range. Transpose
// is the first parameter here but the third, position 2, in midi_range.
#define TESSIVANE_LIST(X) X (transpose, "transpose")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace midi_transpose

namespace bounce_pad
{
#define TESSIVANE_LIST(X) X (friction, "friction") X (bounce, "bounce")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace bounce_pad

namespace iron_filter
{
// Cutoff at 0 and resonance at 1 are asserted in `filter_response`, so nothing can be put before
// or between them unless the other filters named there change as well.
#define TESSIVANE_LIST(X)                                                                                              \
    X (cutoff, "cutoff")                                                                                               \
    X (resonance, "resonance") X (drive, "drive") X (instability, "instability") X (bias, "bias") X (level, "level")
// Left is input 0 and right is 5, with four control sockets between them. Resonance and drive are
// 2 and 3 as inputs and 1 and 2 as parameters, one place apart.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (left, "L") X (fm, "FM") X (resonance, "RES") X (drive, "DRIVE") X (ping, "PING") X (right, "R")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace iron_filter

namespace advanced_lfo
{
// Rate, sync and division keep the places they have in lfo: 0, 3 and 4. Place 1 is called amount
// here and depth there, place 2 is the key reset instead of the wave, and the delay at 5 pushes
// the offset to 6.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (amount, "amount") X (keyReset, "keyReset") X (sync, "sync") X (division, "division") X (delay, "delay")         \
        X (offset, "offset")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (gate, "GATE") X (reset, "RESET") X (rate, "RATE") X (amount, "AMT") X (offset, "OFFSET")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace advanced_lfo

namespace random
{
// The clock's socket reads "CLK" here, where other kinds such as pattern write "CLOCK", so a
// search by name needs this kind's own text. Rate is parameter 0 but the last input, 3.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (glide, "glide") X (amount, "amount") X (offset, "offset") X (motion, "motion") X (loop, "loop")                 \
        X (mutation, "mutation") X (seed, "seed") X (sync, "sync") X (division, "division")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (clock, "CLK") X (reset, "RESET") X (hold, "HOLD") X (rate, "RATE")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace random

namespace adsr
{
// The curves follow the four stages, but the sustain has none, so the distance from a stage to its
// curve differs: attack 0 and 4, decay 1 and 5, release 3 and 6.
#define TESSIVANE_LIST(X)                                                                                              \
    X (attack, "attack")                                                                                               \
    X (decay, "decay") X (sustain, "sustain") X (release, "release") X (attackCurve, "attackCurve")                    \
        X (decayCurve, "decayCurve") X (releaseCurve, "releaseCurve") X (amount, "level")
// `parameter::amount` at 7 carries the id "level", while the socket `input::amount` at 1 reads
// "AMOUNT". Both enumerators use the one word, but a lookup by text has to know the two.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (gate, "GATE") X (amount, "AMOUNT")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace adsr

namespace dahd
{
// The hold has no curve, so attack and decay lie at different distances from theirs: 0 and 3, 2
// and 4. Decay is 2 here but 1 in adsr, and the delay comes last, at 5.
#define TESSIVANE_LIST(X)                                                                                              \
    X (attack, "attack")                                                                                               \
    X (hold, "hold") X (decay, "decay") X (attackCurve, "attackCurve") X (decayCurve, "decayCurve") X (delay, "delay")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (trigger, "TRIG")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace dahd

namespace slew
{
// Up and down are 1 and 2 both as parameters and as sockets, since each list has one item before
// them. The match rests on the order of two separate lists, so an insertion in one of them ends
// it.
#define TESSIVANE_LIST(X) X (time, "time") X (up, "up") X (down, "down") X (timing, "timing")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (in, "IN") X (up, "UP") X (down, "DOWN")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace slew

namespace signal_math
{
// The inputs of this kind are in two_signal_tools. Operation is 0 here and in logic_comparator,
// but from there on the two part: place 1 is a constant here and a threshold there.
#define TESSIVANE_LIST(X) X (operation, "operation") X (constant, "constant") X (attenuator, "attenuator")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace signal_math

namespace logic_comparator
{
// Unlike signal_math, this kind lists its outputs as well. Its gate is output 0, whereas the
// arpeggiator and step_sequencer have a note there and their gate at 1.
#define TESSIVANE_LIST(X) X (operation, "operation") X (threshold, "threshold") X (hysteresis, "hysteresis")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (gate, "GATE") X (comparator, "COMP") X (rise, "RISE") X (fall, "FALL")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace logic_comparator

namespace vca
{
// `stereo_pair::input::right` is 1, which is the CV on this kind, so the right input has to be
// read as `vca::input::right`, 2. For the outputs the stereo pair's positions do hold.
#define TESSIVANE_LIST(X) X (gain, "gain") X (response, "response") X (gainUnit, "gainUnit")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// CV sits between the pair, where it was before the VCA became stereo; the outputs are a plain pair.
#define TESSIVANE_LIST(X) X (left, "L") X (cv, "CV") X (right, "R")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace vca

namespace tiltwerk
{
// An id such as "shelf-type" holds a hyphen, which a C++ name cannot, so the enumerator is
// `shelfType`. Tilt is parameter 0 and socket 2; the next place pairs two different words, pivot
// at 1 and CUTOFF at 3.
#define TESSIVANE_LIST(X) X (tilt, "tilt") X (pivot, "pivot") X (shelfType, "shelf-type") X (softClip, "soft-clip")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (tilt, "TILT") X (cutoff, "CUTOFF")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace tiltwerk

namespace all_pass
{
// Time and coefficient are 0 and 1 as parameters and 2 and 3 as sockets, moved on by the L and R
// in front.
#define TESSIVANE_LIST(X) X (time, "time") X (coefficient, "coefficient")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (time, "TIME") X (coefficient, "COEFF")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace all_pass

namespace generator_203
{
// The parameters and the sockets have no name in common on this kind, so a socket cannot be
// matched to a parameter by its enumerator.
#define TESSIVANE_LIST(X)                                                                                              \
    X (dial, "dial") X (range, "range") X (wave, "wave") X (amplitude, "amplitude") X (attenuator, "attenuator")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (pitch, "PITCH") X (fm, "FM") X (gate, "GATE")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace generator_203

namespace analyzer_2107
{
// Frequency is parameter 0 and input 1. The distance is one place and not two, as in the stereo
// kinds, because a single signal input comes first.
#define TESSIVANE_LIST(X) X (frequency, "frequency") X (selectivity, "selectivity") X (function, "function")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (in, "IN") X (frequency, "FREQ")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace analyzer_2107

namespace filter_3550
{
// Highpass and lowpass are parameters 0 and 1 but inputs 1 and 2, and the right input follows them
// at 3 instead of standing next to the left.
#define TESSIVANE_LIST(X)                                                                                              \
    X (highpass, "highpass")                                                                                           \
    X (lowpass, "lowpass")                                                                                             \
    X (function, "function") X (response, "response") X (level, "leve"                                                 \
                                                                "l")
// The id of level, at 4, is made of two adjacent literals that join into one word; `texts` holds
// the whole of it.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (highpass, "HP") X (lowpass, "LP") X (right, "R")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace filter_3550

namespace spring_reverb
{
// Dispersion and damping are 2 and 3 both as parameters and as inputs, for separate reasons:
// springs and length come first in one list, L and R in the other. An item added to the front of
// either list would part them.
#define TESSIVANE_LIST(X)                                                                                              \
    X (springs, "springs")                                                                                             \
    X (length, "length") X (dispersion, "dispersion") X (damping, "damping") X (mix, "mix") X (noise, "noise")         \
        X (noiseEnvelope, "noise-envelope")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (dispersion, "DISP") X (damping, "DAMP")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace spring_reverb

namespace decimator
{
// Rate, bits and jitter have sockets two places on, at 2 to 4. Sync and division are 6 and 7, the
// places they also have in phaser, ring_modulator and bbd_echo.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (bits, "bits")                                                                                                   \
    X (jitter, "jitter") X (tone, "tone") X (mix, "mix") X (level, "level") X (sync, "sync") X (division, "division")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (rate, "RATE") X (bits, "BITS") X (jitter, "JITTER")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace decimator

namespace ring_modulator
{
// Rate and bias have sockets two places on, at 2 and 3, but the rule ends there: the carrier at 4
// has no parameter of its own, and two places down from it lies the shape.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (bias, "bias")                                                                                                   \
    X (shape, "shape") X (stereo, "stereo") X (mix, "mix") X (level, "level") X (sync, "sync")                         \
        X (division, "division")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (rate, "RATE") X (bias, "BIAS") X (carrier, "CARRIER")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace ring_modulator

namespace imager
{
#define TESSIVANE_LIST(X) X (cutoff, "cutoff")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace imager

namespace step_sequencer
{
// The first list stops at note1, position 5, so the first eight notes are 5 to 12. The ninth note
// does not follow at 13, as that place belongs to gate1; a step index has to be split at
// `firstSteps` before it becomes a position.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (length, "length") X (direction, "direction") X (width, "width") X (run, "run") X (note1, "note1")
// For a step k, counted from 0, the note is at `note1 + k` below 8 and at `note9 + k - 8` from
// there on: k = 7 gives 12 and k = 8 gives 23. The gates split in the same way, starting from 13
// and 47.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The first eight steps' notes, then their gates and the clock settings; the notes and then the gates
// of the further steps were appended after them, and the host switch last.
inline constexpr int firstSteps = 8, steps = 32;
// With several runs in one group, `parameter::start` and `parameter::end` are ambiguous, because
// each run brings in its own. They have to be reached through the run, as in
// `parameter::closing::end`, which is 72, the number of positions this kind's lists span.
#define TESSIVANE_LIST(X) X (gate1, "gate1")
// Each run computes its start from a name declared before it: 5 + 8 = 13 for gate1, 13 + 8 = 21
// for sync, 23 + 24 = 47 for gate9 and 47 + 24 = 71 for host. The runs therefore have to stay in
// this order, and a change to an early one moves the later ones along.
TESSIVANE_LATER_POSITIONS (parameter, first_gates, note1 + firstSteps, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (sync, "sync") X (division, "division") X (note9, "note9")
TESSIVANE_LATER_POSITIONS (parameter, clock_settings, gate1 + firstSteps, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (gate9, "gate9")
TESSIVANE_LATER_POSITIONS (parameter, further_gates, note9 + steps - firstSteps, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (host, "host")
TESSIVANE_LATER_POSITIONS (parameter, closing, gate9 + steps - firstSteps, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (clock, "CLOCK") X (reset, "RESET") X (random, "RANDOM") X (pitch, "PITCH")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (note, "NOTE") X (gate, "GATE") X (clock, "CLOCK")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace step_sequencer

namespace euclidean
{
// Step n has its note at `note1 + n - 1`, from 8 for the first to 39 for the thirty-second. The
// lane is unbroken, so unlike the step sequencer's it needs no split.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (length, "length")                                                                                               \
    X (hits, "hits") X (rotate, "rotate") X (width, "width") X (run, "run") X (sync, "sync") X (division, "division")  \
        X (note1, "note1")
// The note is the last output here, 3, and the gate the first, 0, whereas step_sequencer has note
// at 0 and gate at 1. Hits is parameter 2 but input 3.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The host switch follows the thirty-two steps' notes.
inline constexpr int steps = 32;
#define TESSIVANE_LIST(X) X (host, "host")
// The run holds one name: 8 + 32 = 40 for the host. `steps` is what carries the start past the
// notes, so it has to equal the number of note parameters, or `host` would land on one of them or
// behind its own place.
TESSIVANE_LATER_POSITIONS (parameter, closing, note1 + steps, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (clock, "CLOCK")                                                                                                 \
    X (reset, "RESET")                                                                                                 \
    X (random, "RANDOM")                                                                                               \
    X (hits, "HITS") X (offset, "OFFSET") X (pitch, "PITC"                                                             \
                                                    "H")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (gate, "GATE") X (clock, "CLOCK") X (cycle, "CYCLE") X (note, "NOTE")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace euclidean

// The Parametric EQ: each band's frequency, gain and Q in turn from the first band on; the bands'
// bypass switches follow the four bands.
namespace parametric_eq
{
// These are places within one band, not in the whole record. Band b, counted from 0, has its
// frequency at `b * band::count`, its gain one place later and its q two places later; for the
// third band, b = 2, that is 6, 7 and 8.
#define TESSIVANE_LIST(X) X (frequency, "frequency1") X (gain, "gain1") X (q, "q1")
// The texts are the first band's ids, so they match the record's parameters 0 to 2 and not those
// of the further bands.
TESSIVANE_POSITIONS (band, TESSIVANE_LIST)
#undef TESSIVANE_LIST
inline constexpr int bands = 4;
// Four bands of three values give 4 * 3 = 12, and the switch of band b is 12 + b, so the fourth is
// 15. One more value per band would move the switches by four places.
inline constexpr int firstBypass = bands * band::count;
} // namespace parametric_eq

namespace slope_pair
{
// Rise, curve and level of B lie four places after those of A, at 5 to 7 against 1 to 3, with
// ratioB at 4 between them. The modes break that pattern: they stand side by side at 8 and 9.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (riseA, "riseA")                                                                                                 \
    X (curveA, "curveA") X (levelA, "levelA") X (ratioB, "ratioB") X (riseB, "riseB") X (curveB, "curveB")             \
        X (levelB, "levelB") X (modeA, "modeA") X (modeB, "modeB") X (link, "link") X (combine, "combine")             \
            X (sync, "sync") X (division, "division")
// Each half has two inputs in a row, so adding 2 goes from A to B: IN A is 0 and IN B is 2, TRIG A
// is 1 and TRIG B is 3. For the parameters the step is 4, or 1 for the modes.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (inA, "IN A") X (trigA, "TRIG A") X (inB, "IN B") X (trigB, "TRIG B") X (speed, "SPEED") X (hold, "HOLD")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace slope_pair

// The drums: the six values each plays, its level last.
namespace kick
{
// Frequency at 0, decay at 1 and level at 5 are the places that `drum` hands out for other drums
// too, taken from this list. Sweep, click and drive in between are the kick's own.
#define TESSIVANE_LIST(X)                                                                                              \
    X (frequency, "frequency")                                                                                         \
    X (decay, "decay") X (sweep, "sweep") X (click, "click") X (drive, "drive") X (level, "level")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace kick
namespace snare
{
// Snappy, tone and body fill the places 2 to 4. The assertions in `drum` pin the three other
// parameters, so these can change order among themselves but not in number.
#define TESSIVANE_LIST(X)                                                                                              \
    X (frequency, "frequency")                                                                                         \
    X (decay, "decay") X (snappy, "snappy") X (tone, "tone") X (body, "body") X (level, "level")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace snare
namespace glintra
{
// Place 0 is the decay and place 1 a second decay, so `drum::frequency` and `drum::decay` do not
// apply to this kind. The level at 5 is the one parameter position it shares with the other drums
// by assertion.
#define TESSIVANE_LIST(X)                                                                                              \
    X (decay, "decay")                                                                                                 \
    X (openDecay, "openDecay") X (color, "color") X (tone, "tone") X (noise, "noise") X (level, "level")
// The sockets are this kind's own as well: the accent is 3 here but 1 in `drum::input`, and the
// decay is 5 instead of 3. Two inputs, closed and open, stand where the others have a single
// trigger and an accent.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (closed, "CLOSED") X (open, "OPEN") X (choke, "CHOKE") X (accent, "ACC") X (color, "COLOR") X (decay, "DECAY")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace glintra
namespace clapper
{
// Repeats, spacing and width take the middle places 2 to 4. Width is a parameter of other kinds
// too, such as the arpeggiator at 5, so the namespace has to be the clapper's.
#define TESSIVANE_LIST(X)                                                                                              \
    X (frequency, "frequency")                                                                                         \
    X (decay, "decay") X (repeats, "repeats") X (spacing, "spacing") X (width, "width") X (level, "level")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace clapper

// What every drum shares: the sockets of the pitched ones (Kick, Snare, Clapper), the outputs of all, and
// the level, played last. The pitched drums also start with their frequency and decay.
namespace drum
{
// Pitch is input 2 and decay input 3, two places after the parameters frequency and decay. The
// trigger and the accent in front have no parameter in the drum lists.
#define TESSIVANE_LIST(X) X (trigger, "TRIG") X (accent, "ACC") X (pitch, "PITCH") X (decay, "DECAY")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (out, "OUT") X (envelope, "ENV")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
inline constexpr int level = kick::parameter::level;
// A plain int rather than an enumerator, so it can be compared with the positions of other drums
// without mixing two enumeration types.
inline constexpr int frequency = kick::parameter::frequency;
// Position 1 as a parameter; the socket of the same name, `drum::input::decay`, is 3.
inline constexpr int decay = kick::parameter::decay;
// Covers all four drums, the kick being the source of the constant. A parameter put in front of
// the level in just one list stops the build here, instead of leaving that drum with another value
// read as its level.
static_assert (snare::parameter::level == level && clapper::parameter::level == level &&
               glintra::parameter::level == level);
// Glintra takes no part in this check: it has no frequency, and its decay is at 0.
static_assert (snare::parameter::frequency == frequency && clapper::parameter::frequency == frequency &&
               snare::parameter::decay == decay && clapper::parameter::decay == decay);
} // namespace drum

// A stereo pair of sockets, L then R, where a kind's inputs or outputs start with one.
namespace stereo_pair
{
// One list feeds two groups, so inputs and outputs both get left at 0 and right at 1. The list
// macro therefore has to stay defined until the second expansion.
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R")
// These positions hold just where R directly follows L at the start. Kinds that part the two, such
// as vca (0 and 2), filter_3550 (0 and 3) or comb_resonator (0 and 4), need their own input
// positions.
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace stereo_pair

// Visualizer: its parameters (the engine reads the hold, which keeps the display streams still).
namespace visualizer
{
// The hold that the engine reads is at 7. `style` at 8 is shorter than its id, "spectrumStyle", so
// a lookup by id has to use the longer word.
#define TESSIVANE_LIST(X)                                                                                              \
    X (gain, "gain")                                                                                                   \
    X (mode, "mode") X (span, "span") X (motion, "motion") X (detail, "detail") X (palette, "palette")                 \
        X (glow, "glow") X (hold, "hold") X (style, "spectrumStyle")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace visualizer

// Pitch Shifter: its parameters (the mode also decides its latency and which engine its state runs), and
// the sockets, whose order keeps FINE last for saved cables.
namespace pitch_shifter
{
// Transpose is parameter 0 and input 2, fine is 1 and 5, and mix is 3 in both lists, so no single
// distance turns a socket into its parameter.
#define TESSIVANE_LIST(X)                                                                                              \
    X (transpose, "transpose")                                                                                         \
    X (fine, "fine") X (formantMode, "formantMode") X (mix, "mix") X (mode, "mode") X (formantShift, "formantShift")
// `formantMode` at 2 and `mode` at 4 are separate parameters; it is the latter that the latency
// and the running engine depend on.
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (left, "L") X (right, "R") X (transpose, "TRANSPOSE") X (mix, "MIX") X (shift, "SHIFT") X (fine, "FINE")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace pitch_shifter

// Host: the plug-in's main pair, the notes it plays and its sidechain pair; after them come the CV
// inputs that drive the plug-in's parameters ("CV 1" to "CV 8", one for each assignment slot).
namespace host
{
// The named sockets end at 5, and `count`, 6, doubles as the first CV input. One more named socket
// would thus move the CV inputs up by one place.
#define TESSIVANE_LIST(X)                                                                                              \
    X (left, "L") X (right, "R") X (pitch, "PITCH") X (gate, "GATE") X (sidechainLeft, "SC L")                        \
        X (sidechainRight, "SC R")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
inline constexpr int firstCvInput = input::count;
// With the CV inputs starting at 6, "CV n" is input 5 + n: CV 1 is 6 and CV 8 is 13. An input is
// one of them when it lies from `firstCvInput` up to, but not including, `firstCvInput +
// cvInputs`, 14.
inline constexpr int cvInputs = 8;
} // namespace host

namespace xy_mixer
{
// X and y are outputs 1 and 2 but parameters 0 and 1. The parameter names also part from their
// ids: x is "mixX", master is "level" and trimA is plain "a".
#define TESSIVANE_LIST(X) X (mix, "MIX") X (x, "X") X (y, "Y")
// A trim lies four places after the input it belongs to: A is input 0 and trimA parameter 4, D is
// input 3 and trimD parameter 7.
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (a, "A") X (b, "B") X (c, "C") X (d, "D") X (cvX, "CV X") X (cvY, "CV Y")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The position, the master and the blend law, then the trims of A to D.
#define TESSIVANE_LIST(X)                                                                                              \
    X (x, "mixX")                                                                                                      \
    X (y, "mixY") X (master, "level") X (law, "law") X (trimA, "a") X (trimB, "b") X (trimC, "c") X (trimD, "d")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace xy_mixer

// CV Mixer: the amounts of A and B, then the offset and master; the amounts of C onwards follow them.
namespace cv_mixer
{
// The amounts are not one lane: A and B are 0 and 1, then offset and master take 2 and 3, so C is
// 4. For an input i of 2 or more, counted from 0, the amount is at i + 2, which puts the eighth
// input, i = 7, at 9.
#define TESSIVANE_LIST(X) X (a, "a") X (b, "b") X (offset, "offset") X (master, "master")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace cv_mixer

namespace chorus
{
// Rate is input 2 and parameter 0, but mix is input 3 and parameter 4. Mode, model and noise lie
// between the two parameters and have no socket in the list.
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (rate, "RATE") X (mix, "MIX")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (rate, "rate") X (mode, "mode") X (model, "model") X (noise, "noise") X (mix, "mix")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace chorus

namespace tape_echo
{
// TIME stands between L and R, so the right input is 2. The later sockets do not follow the
// parameters' order: the feedback cutoff is input 4 and parameter 7, mix is 5 and 2, noise is 7
// and 6.
#define TESSIVANE_LIST(X)                                                                                              \
    X (left, "L")                                                                                                      \
    X (time, "TIME")                                                                                                   \
    X (right, "R") X (feedback, "FDBK") X (feedbackCutoff, "FB LP") X (mix, "MIX") X (flutter, "FLUT")                 \
        X (noise, "NOISE")
// Both lists have eight items, so a position from one group is in range for the other, and mixing
// them up would not show as an index out of bounds.
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (time, "time")                                                                                                   \
    X (feedback, "feedback")                                                                                           \
    X (mix, "mix") X (flutter, "flutter") X (sync, "sync") X (division, "division") X (noise, "noise")                 \
        X (feedbackCutoff, "feedbackCutoff")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace tape_echo

namespace cassette
{
// The five controls that have both a parameter and a socket are ordered differently in the two
// lists: wobble 1 and 2, drive 2 and 5, noise 3 and 4, mix 4 and 3, rate 5 and 6. Going from one
// to the other takes a table, not a sum.
#define TESSIVANE_LIST(X)                                                                                              \
    X (left, "L")                                                                                                      \
    X (right, "R") X (wobble, "WOBBLE") X (mix, "MIX") X (noise, "NOISE") X (drive, "DRIVE") X (rate, "RATE")
// The parameter `rate` carries the id "wobbleRate", while its socket is simply "RATE". The tape at
// 0 has no socket.
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (tape, "tape") X (wobble, "wobble") X (drive, "drive") X (noise, "noise") X (mix, "mix") X (rate, "wobbleRate")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace cassette

namespace granular_fx
{
// Size, density and tune go from parameters 1 to 3 to sockets 3 to 5, but freeze is 4 and 7, and
// mix is 8 and 6. The socket TIME has no parameter of that name; two places down from it stands
// the lookback, 0.
#define TESSIVANE_LIST(X)                                                                                              \
    X (left, "L")                                                                                                      \
    X (right, "R")                                                                                                     \
    X (time, "TIME") X (size, "SIZE") X (density, "DENS") X (tune, "TUNE") X (mix, "MIX") X (freeze, "FREEZE")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (lookback, "lookback")                                                                                           \
    X (size, "size")                                                                                                   \
    X (density, "density") X (tune, "tune") X (freeze, "freeze") X (jitter, "jitter") X (scatter, "scatter")           \
        X (spread, "spread") X (mix, "mix")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace granular_fx

namespace pitch_relay
{
// Regen and mix are 4 and 5 in both lists, while time is input 2 and parameter 0. The parameter
// `regen` carries the id "feedback", so a lookup by id has to use that word.
#define TESSIVANE_LIST(X)                                                                                              \
    X (left, "L") X (right, "R") X (time, "TIME") X (shift, "SHIFT") X (regen, "REGEN") X (mix, "MIX")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (time, "time")                                                                                                   \
    X (transpose, "transpose")                                                                                         \
    X (fine, "fine") X (drift, "drift") X (regen, "feedback") X (mix, "mix") X (direction, "direction")                \
        X (sync, "sync") X (division, "division")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace pitch_relay

namespace diode
{
// Drive is input 2 and parameter 0; parameter 2 is the cutoff. `type` at 1 stands for the longer
// id "diodeType".
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (drive, "DRIVE")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (drive, "drive") X (type, "diodeType") X (cutoff, "cutoff")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace diode

namespace digital_delay
{
// All four control sockets follow their parameters at a distance of two, from time at 0 and 2 to
// pan at 3 and 5. Sync and division come behind them and have no socket.
#define TESSIVANE_LIST(X)                                                                                              \
    X (left, "L") X (right, "R") X (time, "TIME") X (feedback, "FDBK") X (mix, "MIX") X (pan, "PAN")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (time, "time") X (feedback, "feedback") X (mix, "mix") X (pan, "pan") X (sync, "sync") X (division, "division")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace digital_delay

namespace bbd_echo
{
// The feedback socket reads "FB" here but "FDBK" in digital_delay and tape_echo. MOD at 4 stands
// beside two parameters, modRate at 4 and modDepth at 5, so its name alone does not tell which one
// it belongs to.
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (time, "TIME") X (feedback, "FB") X (mod, "MOD")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (time, "time")                                                                                                   \
    X (feedback, "feedback")                                                                                           \
    X (tone, "tone") X (mix, "mix") X (modRate, "mod-rate") X (modDepth, "mod-depth") X (sync, "sync")                 \
        X (division, "division")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace bbd_echo

namespace envelope_follower
{
// `detector` at 5 carries the id "mode", the word most other kinds also use as the enumerator.
// Release is 1 here but 3 in adsr, although attack is 0 in both.
#define TESSIVANE_LIST(X)                                                                                              \
    X (attack, "attack")                                                                                               \
    X (release, "release") X (gain, "gain") X (threshold, "threshold") X (amount, "amount") X (detector, "mode")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace envelope_follower

namespace diffuser
{
// Size and decay have their sockets two places on, but freeze is input 4 and parameter 5, as
// damping, width and mix lie before it. Taking two from the socket would give the damping.
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (size, "SIZE") X (decay, "DECAY") X (freeze, "FREEZE")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (size, "size") X (decay, "decay") X (damping, "damping") X (width, "width") X (mix, "mix") X (freeze, "freeze")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace diffuser

namespace midi_range
{
// Key k, counted from C as 0, is at `key0 + k`, so the twelve switches are 6 to 17 and F sharp, k
// = 6, is 12.
#define TESSIVANE_LIST(X) X (note, "NOTE") X (gate, "GATE") X (velocity, "VEL")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (noteMin, "noteMin")                                                                                             \
    X (noteMax, "noteMax")                                                                                             \
    X (transpose, "transpose")                                                                                         \
    X (velocityMin, "velocityMin") X (velocityMax, "velocityMax") X (mode, "mode") X (key0, "key0")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The twelve key switches from C, then whether they select or reject.
inline constexpr int keys = 12;
#define TESSIVANE_LIST(X) X (selection, "selection")
// 6 + 12 = 18 puts the selection right behind the keys. random_notes uses `keys` for its own run,
// so both kinds need the same number of key switches.
TESSIVANE_LATER_POSITIONS (parameter, after_keys, key0 + keys, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace midi_range

namespace ladder_filter
{
// The control sockets follow the parameters' order two places on, 2 to 4, though the cutoff's
// socket is called frequency. Cutoff and resonance are tied to the other filters in
// `filter_response`.
#define TESSIVANE_LIST(X) X (cutoff, "cutoff") X (resonance, "resonance") X (drive, "drive")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (frequency, "FREQ") X (resonance, "RES") X (drive, "DRIVE")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace ladder_filter

namespace multimode_filter
{
// This list is the reference for `filter_response`: the other filters' cutoff and resonance are
// asserted against the two here. Its right input is 3, behind the control sockets.
#define TESSIVANE_LIST(X) X (cutoff, "cutoff") X (resonance, "resonance") X (mode, "mode")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (frequency, "FREQ") X (resonance, "RES") X (right, "R")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace multimode_filter

namespace wake_filter
{
// Level is 4 in both groups, but resonance is parameter 1 and input 3. The drive at 2 and the
// slope at 5 have no socket, and the numbers they hold belong to FM and R among the inputs.
#define TESSIVANE_LIST(X)                                                                                              \
    X (cutoff, "cutoff")                                                                                               \
    X (resonance, "resonance") X (drive, "drive") X (fmAmount, "fmAmount") X (level, "level") X (slope, "slope")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (left, "L") X (pitch, "PITCH") X (fm, "FM") X (resonance, "RES") X (level, "LEVEL") X (right, "R")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace wake_filter

namespace quad_peak_filter
{
// The spreads move by one place from parameter to socket, 2 and 3 becoming 3 and 4, while cutoff
// and FREQ, 0 and 2, are two apart. The difference comes from the resonance, which has no socket.
#define TESSIVANE_LIST(X)                                                                                              \
    X (cutoff, "cutoff")                                                                                               \
    X (resonance, "resonance") X (spreadLeft, "spreadL") X (spreadRight, "spreadR") X (mode, "mode")                   \
        X (drive, "drive")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (left, "L") X (right, "R") X (frequency, "FREQ") X (spreadLeft, "SP L") X (spreadRight, "SP R")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace quad_peak_filter

namespace wavetable_filter
{
// Position, frequency and mix have sockets two places on, at 2 to 4. Place 1 is the frequency
// here, not a resonance, so the positions of `filter_response` do not fit this filter.
#define TESSIVANE_LIST(X) X (position, "position") X (frequency, "frequency") X (mix, "mix")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (left, "L") X (right, "R") X (position, "POS") X (frequency, "FREQ") X (mix, "MIX")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace wavetable_filter

namespace geiger_counter
{
// Tone is 4 in both lists, but activity is parameter 1 and input 3. Run at 8 and host at 11 are
// not neighbours, as sync and division stand between them.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (activity, "activity") X (style, "style") X (sound, "sound") X (tone, "tone") X (decay, "decay")                 \
        X (chaos, "chaos") X (level, "level") X (run, "run") X (sync, "sync") X (division, "division")                 \
            X (host, "host")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (clock, "CLOCK") X (trigger, "TRIG") X (reset, "RESET") X (activity, "ACT") X (tone, "TONE") X (accent, "ACC")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace geiger_counter

namespace lock_in_124a
{
// Frequency is parameter 0 and input 2, since the signal and the reference come before it. The
// signal's socket reads "IN", so that is the text to search for.
#define TESSIVANE_LIST(X)                                                                                              \
    X (frequency, "frequency")                                                                                         \
    X (gain, "gain") X (q, "q") X (mode, "mode") X (phase, "phase") X (time, "time") X (slope, "slope")                \
        X (level, "level")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (signal, "IN") X (reference, "REF") X (frequency, "FREQ")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace lock_in_124a

namespace scope_2
{
// Y comes before X among the sockets, at 0 and 1. The outputs of xy_mixer have x first, so an axis
// index cannot pass from one to the other. `level` at 5 carries the id "triggerLevel".
#define TESSIVANE_LIST(X)                                                                                              \
    X (sweep, "sweep")                                                                                                 \
    X (gain, "gain") X (brilliance, "brilliance") X (mode, "mode") X (coupling, "coupling") X (level, "triggerLevel")  \
        X (hold, "hold")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (y, "Y") X (x, "X") X (trigger, "TRIG")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace scope_2

namespace sine_random_1024
{
// The compressor is input 3 here and 1 in noise_generator_1405. Stop is a parameter of both kinds,
// at 7 here and 4 there, but just the other one lists a socket for it.
#define TESSIVANE_LIST(X)                                                                                              \
    X (frequency, "frequency")                                                                                         \
    X (bandwidth, "bandwidth") X (increment, "increment") X (level, "level") X (attenuator, "attenuator")              \
        X (reference, "reference") X (speed, "speed") X (stop, "stop")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (pitch, "PITCH") X (fm, "FM") X (reset, "RESET") X (compressor, "COMPR")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace sine_random_1024

namespace wave_analyzer_3581a
{
// Two names occur in more than one group: relay is output 5 and parameter 13, afc is parameter 11
// and input 5. Output 5 and input 5 are thus unrelated sockets, and the group has to be named with
// the position.
#define TESSIVANE_LIST(X)                                                                                              \
    X (band, "BAND") X (track, "TRACK") X (envelope, "ENV") X (sweep, "SWEEP") X (cycle, "CYCLE") X (relay, "RELAY")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (frequency, "frequency")                                                                                         \
    X (bandwidth, "bandwidth") X (range, "range") X (smoothing, "smoothing") X (scale, "scale") X (level, "level")     \
        X (tracking, "tracking") X (sweepMode, "sweepMode") X (span, "span") X (sweepTime, "sweepTime")                \
            X (vernier, "vernier") X (afc, "afc") X (retrace, "retrace") X (relay, "relay")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST

#define TESSIVANE_LIST(X)                                                                                              \
    X (signal, "IN") X (pitch, "PITCH") X (fm, "FM") X (trigger, "TRIG") X (reset, "RESET") X (afc, "AFC")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace wave_analyzer_3581a

namespace random_notes
{
// The rate comes first, so noteMin to key0 lie one place after the MIDI Range's, 1 to 7 against 0
// to 6. Shared code can add 1 to a midi_range parameter position up to the selection, 19 against
// 18, but no further.
#define TESSIVANE_LIST(X) X (clock, "CLOCK") X (reset, "RESET")
// The run behind the keys starts at 7 + 12 = 19 and ends with the silence at 26. Its start borrows
// `midi_range::keys`, so midi_range has to be declared before this namespace.
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (note, "NOTE") X (gate, "GATE") X (velocity, "VEL") X (clock, "CLOCK")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The MIDI Range's parameters after the rate; the clock settings and the silence follow the twelve keys.
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (noteMin, "noteMin")                                                                                             \
    X (noteMax, "noteMax")                                                                                             \
    X (transpose, "transpose")                                                                                         \
    X (velocityMin, "velocityMin") X (velocityMax, "velocityMax") X (mode, "mode") X (key0, "key0")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (selection, "selection")                                                                                         \
    X (width, "width")                                                                                                 \
    X (run, "run") X (seed, "seed") X (sync, "sync") X (division, "division") X (host, "host") X (silence, "silence")
TESSIVANE_LATER_POSITIONS (parameter, after_keys, key0 + midi_range::keys, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The key switches and the selection sit one place later than the MIDI Range's.
static_assert (parameter::key0 == midi_range::parameter::key0 + 1 &&
               parameter::selection == midi_range::parameter::selection + 1);
} // namespace random_notes

namespace clock_utilities
{
// Clock and reset are inputs 0 and 1, as in arpeggiator, pattern, step_sequencer, euclidean and
// random_notes. The parameters have no such common order: width is 5 here and in the arpeggiator
// but 4 in euclidean.
#define TESSIVANE_LIST(X) X (clock, "CLOCK") X (reset, "RESET")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (rate, "rate")                                                                                                   \
    X (ratio, "ratio")                                                                                                 \
    X (swing, "swing") X (chance, "chance") X (delay, "delay") X (width, "width") X (sync, "sync")                     \
        X (division, "division") X (host, "host") X (run, "run")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace clock_utilities

namespace pin_sequencer
{
// Pin p of lane l, both counted from 0, is at `pinA1 + l * pinsPerLane + p`. The fifth pin of lane
// C, l = 2 and p = 4, is 6 + 32 + 4 = 42, and the last pin of lane D is 69.
#define TESSIVANE_LIST(X) X (reset, "RESET")
// Lanes A to D are 0 to 3 both as outputs and as time parameters, so one lane number serves for
// the two; the mix follows the lanes at output 4.
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (a, "A") X (b, "B") X (c, "C") X (d, "D") X (mix, "MIX")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// The lanes' times, the transport and the decay; then the pins, lane by lane from A1.
#define TESSIVANE_LIST(X)                                                                                              \
    X (timeA, "timeA")                                                                                                 \
    X (timeB, "timeB") X (timeC, "timeC") X (timeD, "timeD") X (run, "run") X (width, "width") X (pinA1, "pinA1")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
// After the four lanes of sixteen pins: each lane's pulse shape, sync switch, division and level.
inline constexpr int lanes = 4, pinsPerLane = 16;
// Each setting holds its four lanes side by side, so the value of lane l is at the setting's A
// name plus l: syncA is 74 and syncC is 76. For one lane, the next setting is four places on.
#define TESSIVANE_LIST(X)                                                                                              \
    X (pulseA, "pulseA")                                                                                               \
    X (pulseB, "pulseB")                                                                                               \
    X (pulseC, "pulseC") X (pulseD, "pulseD") X (syncA, "syncA") X (syncB, "syncB") X (syncC, "syncC")                 \
        X (syncD, "syncD") X (divisionA, "divisionA") X (divisionB, "divisionB") X (divisionC, "divisionC")            \
            X (divisionD, "divisionD") X (levelA, "levelA") X (levelB, "levelB") X (levelC, "levelC")                  \
                X (levelD, "levelD")
// The run starts at 6 + 4 * 16 = 70. Pulses take 70 to 73, sync switches 74 to 77, divisions 78 to
// 81 and levels 82 to 85, which leaves `lane_settings::end` at 86.
TESSIVANE_LATER_POSITIONS (parameter, lane_settings, pinA1 + lanes * pinsPerLane, TESSIVANE_LIST)
#undef TESSIVANE_LIST

} // namespace pin_sequencer

namespace sample_player
{
// `start` and `end` are parameters of this kind, at 3 and 4, not the bounds that a later run
// declares under the same names. The number of listed parameters is `count`, 5.
#define TESSIVANE_LIST(X) X (trigger, "TRIG") X (pitch, "PITCH") X (position, "POS")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X) X (tune, "tune") X (level, "level") X (mode, "mode") X (start, "start") X (end, "end")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST

} // namespace sample_player

namespace granular_oscillator
{
// Position, size and density have sockets two places on, here because pitch and gate come first
// and not an audio pair. Size and density are parameters 1 and 2 in granular_fx as well, but
// jitter is 3 here and 5 there.
#define TESSIVANE_LIST(X) X (pitch, "PITCH") X (gate, "GATE") X (position, "POS") X (size, "SIZE") X (density, "DENS")
TESSIVANE_POSITIONS (input, TESSIVANE_LIST)
#undef TESSIVANE_LIST
#define TESSIVANE_LIST(X)                                                                                              \
    X (position, "position")                                                                                           \
    X (size, "size") X (density, "density") X (jitter, "jitter") X (scatter, "scatter") X (tune, "tune")               \
        X (spread, "spread") X (level, "level")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST

} // namespace granular_oscillator

namespace stereo_advanced_mixer
{
// Channel c of 0 or 1 has its level at `levelA + c` and its balance at `balanceA + c`. The list
// names two channels, and c = 2 would leave the levels for the balance of A.
#define TESSIVANE_LIST(X)                                                                                              \
    X (levelA, "levelA") X (levelB, "levelB") X (balanceA, "balanceA") X (balanceB, "balanceB") X (master, "master")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace stereo_advanced_mixer

namespace advanced_mixer
{
// The places match stereo_advanced_mixer's, with pans where that kind has balances, but the ids do
// not: the level of A is "a" here and "levelA" there.
#define TESSIVANE_LIST(X) X (a, "a") X (b, "b") X (panA, "panA") X (panB, "panB") X (master, "master")
TESSIVANE_POSITIONS (parameter, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace advanced_mixer

// The pads: the played note, its gate and trigger; each pad's note and then each pad's trigger follow.
namespace pads
{
// These three outputs stand in front of the pads' own, so the per-pad outputs begin at
// `output::count`, 3, however many pads the kind has.
#define TESSIVANE_LIST(X) X (note, "NOTE") X (gate, "GATE") X (trigger, "TRIG")
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
} // namespace pads

// What the filters with a draggable response curve share: the cutoff, then the resonance.
namespace filter_response
{
// A plain int taken from the multimode filter, so that one name gives the cutoff, 0, for each
// filter in the assertions below.
inline constexpr int cutoff = multimode_filter::parameter::cutoff;
// Position 1 as a parameter. The resonance sockets do not agree in this way: they are 2, 3, 2 and
// 3 on the multimode, ladder, iron and wake filters.
inline constexpr int resonance = multimode_filter::parameter::resonance;
// A parameter inserted before the cutoff in one of these lists stops the build, instead of letting
// shared code read or write another value as the cutoff.
static_assert (iron_filter::parameter::cutoff == cutoff && ladder_filter::parameter::cutoff == cutoff &&
               wake_filter::parameter::cutoff == cutoff);
// As the cutoff is checked on its own above, a failure here points to an item that came between
// the two or to a changed order.
static_assert (iron_filter::parameter::resonance == resonance && ladder_filter::parameter::resonance == resonance &&
               wake_filter::parameter::resonance == resonance);
} // namespace filter_response

// MIDI Range: what it passes on; Random Notes plays its notes on the same first outputs.
namespace midi_range
{
// The namespace is reopened because the assertion needs `random_notes`, which in turn needs the
// keys and parameters of midi_range; neither could be written out whole before the other.
#define TESSIVANE_LIST(X) X (note, "NOTE") X (gate, "GATE") X (velocity, "VEL")
// The casts to int avoid comparing enumerators of two different enumeration types, which C++20
// deprecates. The velocity is output 2 in both lists too; random_notes then adds a clock at 3.
TESSIVANE_POSITIONS (output, TESSIVANE_LIST)
#undef TESSIVANE_LIST
static_assert ((int)output::note == (int)random_notes::output::note &&
               (int)output::gate == (int)random_notes::output::gate);
} // namespace midi_range

// The wavetable kinds, the oscillator and the filter: both start with the position in the table.
namespace wavetables
{
// Parameter 0 on both kinds. As a socket the position is input 1 on the oscillator and 2 on the
// filter, so this constant is good for parameters alone.
inline constexpr int position = wavetable_oscillator::parameter::position;
// Stops the build when one of the two lists gets a parameter in front of its position.
static_assert (wavetable_filter::parameter::position == position);
} // namespace wavetables

// Every kind with a Free/Sync switch runs free at its first parameter, a rate or a time.
namespace synced
{
// In the lists above this is the rate in phaser, flanger or lfo, and the time in tap_echo,
// tape_echo or digital_delay. The pin sequencer has a switch and a time for each lane, so there 0
// is lane A's time and B to D follow at 1 to 3.
inline constexpr int freeRate = 0;
} // namespace synced

} // namespace tessivane::positions
// clang-format on

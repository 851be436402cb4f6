// The effect kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// Rows are grouped by kind. A group of three feeds a sound into L, then patches a control signal
// into one parameter, then sends the result to the audio output; the envelope follower and the
// limiter have two rows each. The port names belong to the kind before them: in the chorus's
// second row, the LFO's MIX output goes to the chorus's own MIX input. Second ports are set at
// both ends or null at both ends, so each row describes one cable or a pair. The tape echo's last
// row repeats L as its source, sending that one output to both speakers.
const HelpSuggestionRow suggestions[] = {
    {kinds::tapeEcho, "Echo a clap", kinds::clapper, "OUT", nullptr, kinds::tapeEcho, "L", nullptr},
    {kinds::tapeEcho, "Wobble the tape speed", kinds::lfo, "MIX", nullptr, kinds::tapeEcho, "TIME", nullptr},
    {kinds::tapeEcho, "Listen through both speakers", kinds::tapeEcho, "L", "L", kinds::audioOutput, "L", "R"},
    {kinds::tapEcho, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::tapEcho, "L", nullptr},
    {kinds::tapEcho, "Move the echo taps", kinds::lfo, "MIX", nullptr, kinds::tapEcho, "TIME", nullptr},
    {kinds::tapEcho, "Listen through both speakers", kinds::tapEcho, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::waveshaper, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::waveshaper, "L", nullptr},
    {kinds::waveshaper, "Animate the folds", kinds::lfo, "MIX", nullptr, kinds::waveshaper, "FOLD", nullptr},
    {kinds::waveshaper, "Listen through both speakers", kinds::waveshaper, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::phaser, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::phaser, "L", nullptr},
    {kinds::phaser, "Vary the phase sweep", kinds::lfo, "MIX", nullptr, kinds::phaser, "DEPTH", nullptr},
    {kinds::phaser, "Listen through both speakers", kinds::phaser, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::decimator, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::decimator, "L", nullptr},
    {kinds::decimator, "Step between bit depths", kinds::random, "STEP", nullptr, kinds::decimator, "BITS", nullptr},
    {kinds::decimator, "Listen through both speakers", kinds::decimator, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::ringModulator, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::ringModulator, "L",
     nullptr},
    {kinds::ringModulator, "Use a sine carrier", kinds::simpleOscillator, "SIN", nullptr, kinds::ringModulator,
     "CARRIER", nullptr},
    {kinds::ringModulator, "Listen through both speakers", kinds::ringModulator, "L", "R", kinds::audioOutput, "L",
     "R"},
    {kinds::envelopeFollower, "Open a filter with loudness", kinds::envelopeFollower, "ENV", nullptr,
     kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::envelopeFollower, "Follow the sidechain level", kinds::sidechainInput, "L", "R", kinds::envelopeFollower,
     "L", "R"},
    {kinds::flanger, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::flanger, "L", nullptr},
    {kinds::flanger, "Vary the flange depth", kinds::lfo, "MIX", nullptr, kinds::flanger, "DEPTH", nullptr},
    {kinds::flanger, "Listen through both speakers", kinds::flanger, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::diode, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::diode, "L", nullptr},
    {kinds::diode, "Drive the clipper with an envelope", kinds::adsrEnvelope, "ENV", nullptr, kinds::diode, "DRIVE",
     nullptr},
    {kinds::diode, "Listen through both speakers", kinds::diode, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::bbdEcho, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::bbdEcho, "L", nullptr},
    {kinds::bbdEcho, "Bend the repeats", kinds::lfo, "MIX", nullptr, kinds::bbdEcho, "TIME", nullptr},
    {kinds::bbdEcho, "Listen through both speakers", kinds::bbdEcho, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::chorus, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::chorus, "L", nullptr},
    {kinds::chorus, "Bring the chorus in and out", kinds::lfo, "MIX", nullptr, kinds::chorus, "MIX", nullptr},
    {kinds::chorus, "Listen through both speakers", kinds::chorus, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::feedbackDelay, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::feedbackDelay, "L", nullptr},
    {kinds::feedbackDelay, "Control the return level", kinds::adsrEnvelope, "ENV", nullptr, kinds::feedbackDelay,
     "LEVEL", nullptr},
    {kinds::feedbackDelay, "Listen through both speakers", kinds::feedbackDelay, "L", "R", kinds::audioOutput, "L",
     "R"},
    {kinds::frequencyShifter, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::frequencyShifter,
     "L", nullptr},
    {kinds::frequencyShifter, "Sweep the frequency shift", kinds::lfo, "MIX", nullptr, kinds::frequencyShifter, "SHIFT",
     nullptr},
    {kinds::frequencyShifter, "Listen through both speakers", kinds::frequencyShifter, "L", "R", kinds::audioOutput,
     "L", "R"},
    {kinds::pitchShifter, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::pitchShifter, "L",
     nullptr},
    {kinds::pitchShifter, "Bend the pitch", kinds::lfo, "MIX", nullptr, kinds::pitchShifter, "TRANSPOSE", nullptr},
    {kinds::pitchShifter, "Listen through both speakers", kinds::pitchShifter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::pitchRelay, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::pitchRelay, "L", nullptr},
    {kinds::pitchRelay, "Vary the interval between repeats", kinds::lfo, "MIX", nullptr, kinds::pitchRelay, "SHIFT",
     nullptr},
    {kinds::pitchRelay, "Listen through both speakers", kinds::pitchRelay, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::digitalDelay, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::digitalDelay, "L", nullptr},
    {kinds::digitalDelay, "Sweep the echoes from left to right", kinds::lfo, "MIX", nullptr, kinds::digitalDelay, "PAN",
     nullptr},
    {kinds::digitalDelay, "Listen through both speakers", kinds::digitalDelay, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::limiter, "Limit the final mix", kinds::stereoMixer, "L", "R", kinds::limiter, "L", "R"},
    {kinds::limiter, "Feed Audio Output", kinds::limiter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::granularFx, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::granularFx, "L", nullptr},
    {kinds::granularFx, "Hold the captured audio", kinds::gateButtons, "G1", nullptr, kinds::granularFx, "FREEZE",
     nullptr},
    {kinds::granularFx, "Listen through both speakers", kinds::granularFx, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::cassette, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::cassette, "L", nullptr},
    {kinds::cassette, "Push the cassette transport", kinds::lfo, "MIX", nullptr, kinds::cassette, "WOBBLE", nullptr},
    {kinds::cassette, "Listen through both speakers", kinds::cassette, "L", "R", kinds::audioOutput, "L", "R"},
};
} // namespace

// Builds a fresh result around the same constant table on each call, so calls share no changing
// state and may come in any order. The table's length is taken from its rows, so a new suggestion
// needs no count or change here. Port names in the rows are plain text, though, so the compiler
// does not notice when a port is renamed and a row still has the old name.
FamilyHelp effectHelp() noexcept
{
    // The members are filled by position, so the empty braces before the table must stay to keep
    // the suggestions in the second part. The first and third parts carry no entries from this
    // family. The table has static storage, so a result that merely refers to it remains valid
    // after the return.
    return {{}, suggestions, {}};
}
} // namespace tessivane

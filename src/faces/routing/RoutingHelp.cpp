// The routing kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// Only these three kinds have a summary of their own here; the other kinds in the suggestions
// below have none. The Sequential Switch's text names four and sixteen inputs, the same limits its
// panel size and control places are clamped to, so a change of that range has to reach this
// sentence as well. Its two string literals are joined into one, which is why the first ends with
// a space.
const HelpSummaryRow summaries[] = {
    {kinds::audioOutput,
     "Send audio from the rack to your DAW or audio device. The meters show the level leaving the rack."},
    {kinds::sequentialSwitch, "Switch between signals. Drag the orange corner to expand from four inputs to sixteen. "
                              "Advance with a clock or choose an input directly with Select."},
    {kinds::audioInput, "Bring stereo audio from the main track into a Tessivane FX rack."},
};
// A row reads as the kind it belongs to, its title, the source kind with one or two outputs, then
// the target kind with one or two inputs. The sockets pair up by position: "NOTE", "GATE" to
// "PITCH", "GATE" joins NOTE to PITCH and GATE to GATE. A single connection has nullptr as the
// second socket at both ends. A mono output that feeds both speakers is named twice, as in "OUT",
// "OUT" to "L", "R". The row's own kind is one of the two ends. Sockets are plain text, so the
// compiler does not catch a misspelt name.
const HelpSuggestionRow suggestions[] = {
    {kinds::mixer, "Mix an oscillator", kinds::oscillator, "OUT", nullptr, kinds::mixer, "A", nullptr},
    {kinds::mixer, "Shape strip A with an envelope", kinds::adsrEnvelope, "ENV", nullptr, kinds::mixer, "CV A",
     nullptr},
    {kinds::mixer, "Listen through both speakers", kinds::mixer, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::audioOutput, "Pan the output", kinds::lfo, "MIX", nullptr, kinds::audioOutput, "PAN", nullptr},
    {kinds::audioOutput, "Listen to the amplified voice", kinds::vca, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::advancedMixer, "Mix an oscillator", kinds::oscillator, "OUT", nullptr, kinds::advancedMixer, "A", nullptr},
    {kinds::advancedMixer, "Pan strip A", kinds::lfo, "MIX", nullptr, kinds::advancedMixer, "PAN A", nullptr},
    {kinds::advancedMixer, "Listen through both speakers", kinds::advancedMixer, "L", "R", kinds::audioOutput, "L",
     "R"},
    {kinds::cvMixer, "Set the LFO depth on A", kinds::lfo, "MIX", nullptr, kinds::cvMixer, "A", nullptr},
    {kinds::cvMixer, "Add the envelope to B", kinds::adsrEnvelope, "ENV", nullptr, kinds::cvMixer, "B", nullptr},
    {kinds::cvMixer, "Sweep with the combined signal", kinds::cvMixer, "SUM", nullptr, kinds::multimodeFilter, "FREQ",
     nullptr},
    {kinds::xyMixer, "Move across the pad", kinds::lfo, "MIX", nullptr, kinds::xyMixer, "CV X", nullptr},
    {kinds::xyMixer, "Crossfade two wave shapes", kinds::simpleOscillator, "SIN", "SAW", kinds::xyMixer, "A", "B"},
    {kinds::xyMixer, "Listen through both speakers", kinds::xyMixer, "MIX", "MIX", kinds::audioOutput, "L", "R"},
    {kinds::sequentialSwitch, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr,
     kinds::sequentialSwitch, "CLOCK", nullptr},
    {kinds::sequentialSwitch, "Switch between sine and saw", kinds::simpleOscillator, "SIN", "SAW",
     kinds::sequentialSwitch, "A", "B"},
    {kinds::sequentialSwitch, "Listen through both speakers", kinds::sequentialSwitch, "OUT", "OUT", kinds::audioOutput,
     "L", "R"},
    {kinds::stereoMixer, "Shape strip A with an envelope", kinds::adsrEnvelope, "ENV", nullptr, kinds::stereoMixer,
     "CV A", nullptr},
    {kinds::stereoMixer, "Mix a stereo source", kinds::granularOscillator, "L", "R", kinds::stereoMixer, "A L", "A R"},
    {kinds::stereoMixer, "Listen through both speakers", kinds::stereoMixer, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::stereoAdvancedMixer, "Pan strip A", kinds::lfo, "MIX", nullptr, kinds::stereoAdvancedMixer, "PAN A",
     nullptr},
    {kinds::stereoAdvancedMixer, "Mix a stereo source", kinds::granularOscillator, "L", "R", kinds::stereoAdvancedMixer,
     "A L", "A R"},
    {kinds::stereoAdvancedMixer, "Listen through both speakers", kinds::stereoAdvancedMixer, "L", "R",
     kinds::audioOutput, "L", "R"},
    {kinds::audioInput, "Pass the track through in stereo", kinds::audioInput, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::audioInput, "Add room ambience to the track", kinds::audioInput, "L", "R", kinds::roomReverb, "L", "R"},
    {kinds::sidechainInput, "Follow the sidechain level", kinds::sidechainInput, "L", "R", kinds::envelopeFollower, "L",
     "R"},
    {kinds::host, "Sequence a hosted instrument", kinds::stepSequencer, "NOTE", "GATE", kinds::host, "PITCH", "GATE"},
    {kinds::host, "Listen through both speakers", kinds::host, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::audioMultiOut, "Send a kick to a separate DAW channel", kinds::kick, "OUT", nullptr, kinds::audioMultiOut,
     "2 L", nullptr},
    {kinds::audioMultiOut, "Send a stereo mix to Main", kinds::stereoMixer, "L", "R", kinds::audioMultiOut, "Main L",
     "Main R"},
    {kinds::passiveMixer, "Sum two wave shapes", kinds::simpleOscillator, "SIN", "SAW", kinds::passiveMixer, "IN 1",
     "IN 2"},
    {kinds::passiveMixer, "Listen through both speakers", kinds::passiveMixer, "OUT", "OUT", kinds::audioOutput, "L",
     "R"},
};
} // namespace

// Both tables have static storage, so they stay valid after this returns, and no work is done per
// call beyond building the result. A new row needs no change here, because the arrays are passed
// whole.
FamilyHelp routingHelp() noexcept
{
    // The third part is empty: this family gives no explanations of its own for particular
    // connections.
    return {summaries, suggestions, {}};
}
} // namespace tessivane

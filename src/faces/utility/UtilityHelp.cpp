// The utility kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// Adjacent string literals are joined without a separator, so the space before the closing quote
// in "Use % " keeps the words apart. The gain range, the unity position and the two units are
// stated here as plain text, so a change to the VCA's gain control needs the wording changed as
// well.
const HelpSummaryRow summaries[] = {
    {kinds::vca, "Shape volume with a control signal. Gain runs from silence to 200%, with unity at the centre. Use % "
                 "or dB to choose how gain is shown."},
    {kinds::quantizer, "Snap incoming notes or control voltages to a scale. Root sets its starting note."},
};
// Each row names the kind it belongs to, its caption, then the source kind with up to two sockets
// and the destination kind with up to two. The owning kind sits at one end of its own connection.
// A null second socket means a single connection and is null at both ends; otherwise the sockets
// pair by position, so the LFO's POS goes to A and NEG to B. Socket names are plain strings, so
// the compiler won't notice one that stops matching after a rename.
const HelpSuggestionRow suggestions[] = {
    {kinds::vca, "Send the tone to the amplifier", kinds::oscillator, "OUT", nullptr, kinds::vca, "L", nullptr},
    {kinds::vca, "Shape the volume of each note", kinds::adsrEnvelope, "ENV", nullptr, kinds::vca, "CV", nullptr},
    {kinds::vca, "Listen to the amplified voice", kinds::vca, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::slewGlide, "Add glide to keyboard pitch", kinds::midiIn, "NOTE", nullptr, kinds::slewGlide, "IN", nullptr},
    {kinds::slewGlide, "Play the sliding pitch", kinds::slewGlide, "OUT", nullptr, kinds::oscillator, "PITCH", nullptr},
    {kinds::quantizer, "Fit a sequence to a scale", kinds::stepSequencer, "NOTE", nullptr, kinds::quantizer, "IN",
     nullptr},
    {kinds::quantizer, "Play the quantized notes", kinds::quantizer, "NOTE", nullptr, kinds::oscillator, "PITCH",
     nullptr},
    {kinds::logicComparator, "Gate an envelope when A exceeds B", kinds::logicComparator, "COMP", nullptr,
     kinds::adsrEnvelope, "GATE", nullptr},
    {kinds::logicComparator, "Compare two modulation signals", kinds::lfo, "POS", "NEG", kinds::logicComparator, "A",
     "B"},
    {kinds::signalMath, "Scale an LFO", kinds::lfo, "MIX", nullptr, kinds::signalMath, "A", nullptr},
    {kinds::signalMath, "Use the scaled modulation", kinds::signalMath, "OUT", nullptr, kinds::multimodeFilter, "FREQ",
     nullptr},
    {kinds::rectifier, "Fold a modulation wave upward", kinds::lfo, "MIX", nullptr, kinds::rectifier, "IN", nullptr},
    {kinds::rectifier, "See the rectified wave", kinds::rectifier, "OUT", nullptr, kinds::visualizer, "A", nullptr},
    {kinds::tilt, "Tilt to sweep the filter", kinds::tilt, "X", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::motion, "Turn the device to pan", kinds::motion, "GYRO Z", nullptr, kinds::audioOutput, "PAN", nullptr},
    {kinds::bassMono, "Centre the bass in the final mix", kinds::stereoMixer, "L", "R", kinds::bassMono, "L", "R"},
    {kinds::bassMono, "Feed the Limiter", kinds::bassMono, "L", "R", kinds::limiter, "L", "R"},
    {kinds::cvShaper, "Reshape an LFO", kinds::lfo, "MIX", nullptr, kinds::cvShaper, "IN", nullptr},
    {kinds::cvShaper, "Use the reshaped modulation", kinds::cvShaper, "OUT", nullptr, kinds::multimodeFilter, "FREQ",
     nullptr},
};
} // namespace

FamilyHelp utilityHelp() noexcept
{
    // Both arrays have static storage, so the result stays valid after the return even if it only
    // refers to them. The empty third part means the utilities add no entries of that sort.
    return {summaries, suggestions, {}};
}
} // namespace tessivane

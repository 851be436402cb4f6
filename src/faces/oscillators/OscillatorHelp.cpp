// The oscillator kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// Only these two kinds get a summary here; the noise, wavetable and complex oscillators have
// suggestions below but no summary row.
const HelpSummaryRow summaries[] = {
    {kinds::oscillator, "Generate a steady tone. Change Wave to hear a different timbre."},
    {kinds::simpleOscillator, "Generate four wave shapes at once. Each shape has its own socket."},
};
// Each row gives the kind whose help it belongs to, the title, then a source kind with one or two
// outputs and a destination kind with one or two inputs. The kind named first is also one end of
// the connection. The second output and input are both null for a single cable or both set for a
// pair: noise sends OUT to L and OUT again to R. The escaped bytes are a UTF-8 apostrophe; a hex
// escape runs on through following hex digits, so a letter from a to f right after it would need a
// new literal.
const HelpSuggestionRow suggestions[] = {
    {kinds::oscillator, "Play the oscillator from your keyboard", kinds::midiIn, "NOTE", nullptr, kinds::oscillator,
     "PITCH", nullptr},
    {kinds::oscillator, "Send the tone to the amplifier", kinds::oscillator, "OUT", nullptr, kinds::vca, "L", nullptr},
    {kinds::oscillator, "Animate pulse width", kinds::lfo, "MIX", nullptr, kinds::oscillator, "PWM", nullptr},
    {kinds::oscillator, "Add harmonics with phase modulation", kinds::simpleOscillator, "SIN", nullptr,
     kinds::oscillator, "PM", nullptr},
    {kinds::noise, "Carve a band out of noise", kinds::noise, "OUT", nullptr, kinds::multimodeFilter, "L", nullptr},
    {kinds::noise, "Listen through both speakers", kinds::noise, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::simpleOscillator, "Play the oscillator from your keyboard", kinds::midiIn, "NOTE", nullptr,
     kinds::simpleOscillator, "PITCH", nullptr},
    {kinds::simpleOscillator, "Listen to the sine wave", kinds::simpleOscillator, "SIN", nullptr, kinds::vca, "L",
     nullptr},
    {kinds::simpleOscillator, "Hard-sync two oscillators", kinds::oscillator, "OUT", nullptr, kinds::simpleOscillator,
     "SYNC", nullptr},
    {kinds::simpleOscillator, "Add harmonics with phase modulation", kinds::oscillator, "OUT", nullptr,
     kinds::simpleOscillator, "PM", nullptr},
    {kinds::wavetableOscillator, "Scan the wavetable", kinds::lfo, "MIX", nullptr, kinds::wavetableOscillator, "POS",
     nullptr},
    {kinds::wavetableOscillator, "Modulate the wavetable oscillator\xe2\x80\x99s phase", kinds::simpleOscillator, "SIN",
     nullptr, kinds::wavetableOscillator, "PM", nullptr},
    {kinds::complexOscillator, "Sweep the wavefolder", kinds::lfo, "MIX", nullptr, kinds::complexOscillator, "FOLD",
     nullptr},
    {kinds::complexOscillator, "Modulate the principal oscillator\xe2\x80\x99s phase", kinds::simpleOscillator, "SIN",
     nullptr, kinds::complexOscillator, "PM", nullptr},
};
// Each row repeats the kind and title of a suggestion above, so reword the two together. Phase
// modulation needs two texts because the Sine setting belongs to the carrier in the first and to
// the modulator in the second.
const HelpExplanationRow explanations[] = {
    {kinds::oscillator, "Add harmonics with phase modulation",
     "Set the carrier to Sine and tune the modulator. Use a CV Mixer to set depth."},
    {kinds::simpleOscillator, "Add harmonics with phase modulation",
     "Select Sine on the modulator and tune it. Use a CV Mixer to set depth."},
    {kinds::oscillator, "Play the oscillator from your keyboard", "Each note sets the oscillator\xe2\x80\x99s pitch."},
    {kinds::simpleOscillator, "Play the oscillator from your keyboard", "Each note sets the pitch of all four waves."},
};
} // namespace

FamilyHelp oscillatorHelp() noexcept
{
    return {summaries, suggestions, explanations};
}
} // namespace tessivane

// The MIDI kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// Only these two kinds bring their own summary, though others have suggestions below. The second
// text is two literals that the compiler joins, so the space after "Limit" is needed to keep the
// words apart.
const HelpSummaryRow summaries[] = {
    {kinds::midiIn, "Turn notes from your keyboard or DAW into signals that other modules can use."},
    {kinds::midiRange, "Split your keyboard by pitch or velocity. Filter rejects notes outside the range and Limit "
                       "moves them to its edges."},
};
// Two cables pair by position and not by name: "NOTE", "GATE" to "PITCH", "GATE" joins NOTE to
// PITCH and GATE to GATE. Both second names are nullptr when a row needs one cable.
const HelpSuggestionRow suggestions[] = {
    {kinds::midiIn, "Play the oscillator from your keyboard", kinds::midiIn, "NOTE", nullptr, kinds::oscillator,
     "PITCH", nullptr},
    {kinds::midiIn, "Start the envelope with a key", kinds::midiIn, "GATE", nullptr, kinds::adsrEnvelope, "GATE",
     nullptr},
    {kinds::midiIn, "Use the mod wheel for brightness", kinds::midiIn, "MOD", nullptr, kinds::multimodeFilter, "FREQ",
     nullptr},
    {kinds::midiRange, "Filter a keyboard range", kinds::midiIn, "NOTE", "GATE", kinds::midiRange, "NOTE", "GATE"},
    {kinds::midiRange, "Send notes and gates as MIDI", kinds::midiRange, "NOTE", "GATE", kinds::midiOut, "PITCH",
     "GATE"},
    {kinds::midiTranspose, "Transpose your keyboard", kinds::midiIn, "NOTE", nullptr, kinds::midiTranspose, "NOTE",
     nullptr},
    {kinds::midiTranspose, "Play the transposed pitch", kinds::midiTranspose, "NOTE", nullptr, kinds::oscillator,
     "PITCH", nullptr},
    {kinds::midiOut, "Send a step sequence as MIDI", kinds::stepSequencer, "NOTE", "GATE", kinds::midiOut, "PITCH",
     "GATE"},
    {kinds::mpeControls, "Open the filter with pressure", kinds::mpeControls, "PRESS", nullptr, kinds::multimodeFilter,
     "FREQ", nullptr},
    {kinds::mpeControls, "Shape volume with strike", kinds::mpeControls, "STRIKE", nullptr, kinds::vca, "CV", nullptr},
};
// The kind and title repeat those of a suggestion above, so a change to that title must be made in
// both places. The apostrophe is written as UTF-8 bytes; a hex escape runs on through any hex
// digits, and it ends here because "s" is not one.
const HelpExplanationRow explanations[] = {
    {kinds::midiIn, "Play the oscillator from your keyboard", "Each note sets the oscillator\xe2\x80\x99s pitch."},
};
} // namespace

FamilyHelp midiHelp() noexcept
{
    // All three lists are filled for this family, in the order summaries, suggestions,
    // explanations.
    return {summaries, suggestions, explanations};
}
} // namespace tessivane

// The sequencing kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// Each row pairs a kind with the text shown for it. Of the kinds that appear in the tables below,
// only Random Notes has its own summary here. The text names the Silence control, so a change to
// that control's name has to be made here too.
const HelpSummaryRow summaries[] = {
    {kinds::randomNotes,
     "Generate a new note on each clock tick. Set the pitch range, choose allowed keys and use Silence to add rests."},
};
// A row reads: the kind the suggestion belongs to, its title, the source kind with one or two
// outputs, then the destination kind with one or two inputs. Outputs pair with inputs by position:
// in the MIDI rows NOTE goes to PITCH and GATE to GATE, and a nullptr in both second places means
// a single cable. The first kind may be either end, as in the external clock rows, where the
// sequencer receives. One output can feed two inputs, as MIX does for L and R. Socket names are
// plain text, so the compiler does not notice when one no longer matches its module.
const HelpSuggestionRow suggestions[] = {
    {kinds::stepSequencer, "Play the pattern on an oscillator", kinds::stepSequencer, "NOTE", nullptr,
     kinds::oscillator, "PITCH", nullptr},
    {kinds::stepSequencer, "Shape each step with an envelope", kinds::stepSequencer, "GATE", nullptr,
     kinds::adsrEnvelope, "GATE", nullptr},
    {kinds::stepSequencer, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr,
     kinds::stepSequencer, "CLOCK", nullptr},
    {kinds::stepSequencer, "Transpose the pattern from a keyboard", kinds::midiIn, "NOTE", nullptr,
     kinds::stepSequencer, "PITCH", nullptr},
    {kinds::stepSequencer, "Send notes and gates as MIDI", kinds::stepSequencer, "NOTE", "GATE", kinds::midiOut,
     "PITCH", "GATE"},
    {kinds::euclideanSequencer, "Play the pattern on an oscillator", kinds::euclideanSequencer, "NOTE", nullptr,
     kinds::oscillator, "PITCH", nullptr},
    {kinds::euclideanSequencer, "Shape each step with an envelope", kinds::euclideanSequencer, "GATE", nullptr,
     kinds::adsrEnvelope, "GATE", nullptr},
    {kinds::euclideanSequencer, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr,
     kinds::euclideanSequencer, "CLOCK", nullptr},
    {kinds::euclideanSequencer, "Transpose the pattern from a keyboard", kinds::midiIn, "NOTE", nullptr,
     kinds::euclideanSequencer, "PITCH", nullptr},
    {kinds::euclideanSequencer, "Send notes and gates as MIDI", kinds::euclideanSequencer, "NOTE", "GATE",
     kinds::midiOut, "PITCH", "GATE"},
    {kinds::arpeggiator, "Play the pattern on an oscillator", kinds::arpeggiator, "NOTE", nullptr, kinds::oscillator,
     "PITCH", nullptr},
    {kinds::arpeggiator, "Shape each step with an envelope", kinds::arpeggiator, "GATE", nullptr, kinds::adsrEnvelope,
     "GATE", nullptr},
    {kinds::arpeggiator, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr,
     kinds::arpeggiator, "CLOCK", nullptr},
    {kinds::arpeggiator, "Send notes and gates as MIDI", kinds::arpeggiator, "NOTE", "GATE", kinds::midiOut, "PITCH",
     "GATE"},
    {kinds::clockUtilities, "Run a step sequencer", kinds::clockUtilities, "OUT", nullptr, kinds::stepSequencer,
     "CLOCK", nullptr},
    {kinds::clockUtilities, "Play a slower kick", kinds::clockUtilities, "/4", nullptr, kinds::kick, "TRIG", nullptr},
    {kinds::randomNotes, "Play the pattern on an oscillator", kinds::randomNotes, "NOTE", nullptr, kinds::oscillator,
     "PITCH", nullptr},
    {kinds::randomNotes, "Shape each step with an envelope", kinds::randomNotes, "GATE", nullptr, kinds::adsrEnvelope,
     "GATE", nullptr},
    {kinds::randomNotes, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr,
     kinds::randomNotes, "CLOCK", nullptr},
    {kinds::randomNotes, "Send notes and gates as MIDI", kinds::randomNotes, "NOTE", "GATE", kinds::midiOut, "PITCH",
     "GATE"},
    {kinds::vuraradiz, "Play the pin rhythm through a spring", kinds::vuraradiz, "A", nullptr, kinds::springReverb, "L",
     nullptr},
    {kinds::vuraradiz, "Listen through both speakers", kinds::vuraradiz, "MIX", "MIX", kinds::audioOutput, "L", "R"},
    {kinds::pattern, "Animate a filter cutoff", kinds::pattern, "CV", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::pattern, "Set the pace with an external clock", kinds::clockUtilities, "OUT", nullptr, kinds::pattern,
     "CLOCK", nullptr},
};
// Rows are told apart by kind and title together, since all four share one title. The title has to
// match its suggestion's wording exactly, because it is plain text that nothing checks at compile
// time. The three sequencers use the same words, while the arpeggiator has its own because it
// needs a held chord before it plays anything.
const HelpExplanationRow explanations[] = {
    {kinds::stepSequencer, "Build a sequenced voice",
     "Run the pattern to play the oscillator. Its gates trigger an ADSR that shapes each step through a VCA to stereo "
     "out."},
    {kinds::euclideanSequencer, "Build a sequenced voice",
     "Run the pattern to play the oscillator. Its gates trigger an ADSR that shapes each step through a VCA to stereo "
     "out."},
    {kinds::randomNotes, "Build a sequenced voice",
     "Run the pattern to play the oscillator. Its gates trigger an ADSR that shapes each step through a VCA to stereo "
     "out."},
    {kinds::arpeggiator, "Build a sequenced voice",
     "Hold a chord as the arpeggiator runs. Its notes play the oscillator and its gates shape each note through an "
     "ADSR and VCA to stereo out."},
};
} // namespace

// Hands the three tables over together. They are constants at namespace scope and last as long as
// the program, so a result that only refers to their rows stays valid after the return.
FamilyHelp sequencingHelp() noexcept
{
    // The tables are matched by position: summaries first, then suggestions, then explanations. A
    // family without one of them passes empty braces in its place, as toneHelp does.
    return {summaries, suggestions, explanations};
}
} // namespace tessivane

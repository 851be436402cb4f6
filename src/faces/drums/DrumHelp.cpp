// The drum kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// Each row names the kind it belongs to, its text, then a source kind with two ports and a target
// kind with two ports. The row's own kind may be either end. A null second port at both ends means
// a single cable; OUT given twice sends one output to both L and R. Glintra has no TRIG row: the
// rhythm goes to OPEN and the keyboard to CLOSED.
const HelpSuggestionRow suggestions[] = {
    {kinds::kick, "Play a Euclidean rhythm", kinds::euclideanSequencer, "GATE", nullptr, kinds::kick, "TRIG", nullptr},
    {kinds::kick, "Play hits with keyboard velocity", kinds::midiIn, "TRIG", "VEL", kinds::kick, "TRIG", "ACC"},
    {kinds::kick, "Listen through both speakers", kinds::kick, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::snare, "Play a Euclidean rhythm", kinds::euclideanSequencer, "GATE", nullptr, kinds::snare, "TRIG",
     nullptr},
    {kinds::snare, "Play hits with keyboard velocity", kinds::midiIn, "TRIG", "VEL", kinds::snare, "TRIG", "ACC"},
    {kinds::snare, "Listen through both speakers", kinds::snare, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::glintra, "Play a Euclidean rhythm", kinds::euclideanSequencer, "GATE", nullptr, kinds::glintra, "OPEN",
     nullptr},
    {kinds::glintra, "Play hits with keyboard velocity", kinds::midiIn, "TRIG", "VEL", kinds::glintra, "CLOSED", "ACC"},
    {kinds::glintra, "Listen through both speakers", kinds::glintra, "OUT", "OUT", kinds::audioOutput, "L", "R"},
    {kinds::clapper, "Play a Euclidean rhythm", kinds::euclideanSequencer, "GATE", nullptr, kinds::clapper, "TRIG",
     nullptr},
    {kinds::clapper, "Play hits with keyboard velocity", kinds::midiIn, "TRIG", "VEL", kinds::clapper, "TRIG", "ACC"},
    {kinds::clapper, "Listen through both speakers", kinds::clapper, "OUT", "OUT", kinds::audioOutput, "L", "R"},
};
} // namespace

FamilyHelp drumHelp() noexcept
{
    // Only the middle part is filled. The table has static storage, so it outlives this call.
    return {{}, suggestions, {}};
}
} // namespace tessivane

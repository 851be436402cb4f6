// The sample kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
const HelpSuggestionRow suggestions[] = {
    {kinds::samplePlayer, "Vary the sample start", kinds::random, "STEP", nullptr, kinds::samplePlayer, "POS", nullptr},
    {kinds::samplePlayer, "Play a sample from the keyboard", kinds::midiIn, "NOTE", "TRIG", kinds::samplePlayer,
     "PITCH", "TRIG"},
    {kinds::samplePlayer, "Listen through both speakers", kinds::samplePlayer, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::granularOscillator, "Wander through a sample", kinds::random, "FLOW", nullptr, kinds::granularOscillator,
     "POS", nullptr},
};
} // namespace

FamilyHelp sampleHelp() noexcept
{
    return {{}, suggestions, {}};
}
} // namespace tessivane

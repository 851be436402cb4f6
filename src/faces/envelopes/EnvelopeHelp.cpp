// The envelope kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
const HelpSummaryRow summaries[] = {
    {kinds::dahdEnvelope,
     "Shape a burst of sound. A short trigger starts a complete Delay, Attack, Hold and Decay cycle."},
};
const HelpSuggestionRow suggestions[] = {
    {kinds::adsrEnvelope, "Start the envelope with a key", kinds::midiIn, "GATE", nullptr, kinds::adsrEnvelope, "GATE",
     nullptr},
    {kinds::adsrEnvelope, "Shape the volume of each note", kinds::adsrEnvelope, "ENV", nullptr, kinds::vca, "CV",
     nullptr},
    {kinds::adsrEnvelope, "Brighten each note", kinds::adsrEnvelope, "ENV", nullptr, kinds::multimodeFilter, "FREQ",
     nullptr},
    {kinds::dahdEnvelope, "Trigger a burst with a key", kinds::midiIn, "TRIG", nullptr, kinds::dahdEnvelope, "TRIG",
     nullptr},
    {kinds::dahdEnvelope, "Give a tone a plucked shape", kinds::dahdEnvelope, "ENV", nullptr, kinds::vca, "CV",
     nullptr},
    {kinds::dahdEnvelope, "Drive the clipper with a burst", kinds::dahdEnvelope, "ENV", nullptr, kinds::diode, "DRIVE",
     nullptr},
};
} // namespace

FamilyHelp envelopeHelp() noexcept
{
    return {summaries, suggestions, {}};
}
} // namespace tessivane

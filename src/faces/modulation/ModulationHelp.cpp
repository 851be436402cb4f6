// The modulation kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// Only the LFO has its own summary here; the other kinds in this family appear just in the
// suggestions.
const HelpSummaryRow summaries[] = {
    {kinds::lfo,
     "Make a repeating control signal. Rate sets the speed and Amount sets how far it moves the destination."},
};
// Each row here makes a single cable, so both second socket names are nullptr. The first kind is
// the one whose help shows the row, and it may be either end: "Sweep the filter" starts at the
// LFO, while "Restart the wave on a note" ends there. Socket names belong to their kind and can
// differ for similar inputs: the clock input is "CLK" on the Random but "CLOCK" on the sample and
// hold.
const HelpSuggestionRow suggestions[] = {
    {kinds::lfo, "Sweep the filter", kinds::lfo, "MIX", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::lfo, "Restart the wave on a note", kinds::midiIn, "TRIG", nullptr, kinds::lfo, "RESET", nullptr},
    {kinds::lfo, "See the modulation wave", kinds::lfo, "MIX", nullptr, kinds::visualizer, "A", nullptr},
    {kinds::random, "Clock the random steps", kinds::clockUtilities, "OUT", nullptr, kinds::random, "CLK", nullptr},
    {kinds::random, "Glide the filter at random", kinds::random, "FLOW", nullptr, kinds::multimodeFilter, "FREQ",
     nullptr},
    {kinds::advancedLfo, "Draw a filter sweep", kinds::advancedLfo, "MIX", nullptr, kinds::multimodeFilter, "FREQ",
     nullptr},
    {kinds::advancedLfo, "Restart the drawing on a note", kinds::midiIn, "TRIG", nullptr, kinds::advancedLfo, "RESET",
     nullptr},
    {kinds::slopePair, "Trigger contour A", kinds::midiIn, "TRIG", nullptr, kinds::slopePair, "TRIG A", nullptr},
    {kinds::slopePair, "Sweep with both contours", kinds::slopePair, "COMB", nullptr, kinds::multimodeFilter, "FREQ",
     nullptr},
    {kinds::sampleHold, "Sample noise", kinds::noise, "OUT", nullptr, kinds::sampleHold, "IN", nullptr},
    {kinds::sampleHold, "Clock the sampler", kinds::clockUtilities, "OUT", nullptr, kinds::sampleHold, "CLOCK",
     nullptr},
    {kinds::sampleHold, "Step the cutoff", kinds::sampleHold, "HOLD", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
};
} // namespace

FamilyHelp modulationHelp() noexcept
{
    // The empty last list means that no suggestion here has an explanation of its own. Adding one
    // needs an array of explanation rows passed in third place, as midiHelp does.
    return {summaries, suggestions, {}};
}
} // namespace tessivane

// The tone kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// Each row names its kind, a title, then a source with its outputs and a destination with its
// inputs, paired by position. The kind is the destination where a snare, noise or LFO feeds it,
// and the source in the rows that lead to the speakers, which use both places for L and R.
// Elsewhere the second pair is nullptr for a single cable.
const HelpSuggestionRow suggestions[] = {
    {kinds::allPassFilter, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::allPassFilter, "L", nullptr},
    {kinds::allPassFilter, "Vary the diffusion", kinds::lfo, "MIX", nullptr, kinds::allPassFilter, "COEFF", nullptr},
    {kinds::allPassFilter, "Listen through both speakers", kinds::allPassFilter, "L", "R", kinds::audioOutput, "L",
     "R"},
    {kinds::tenBandEq, "See what each band changes", kinds::noise, "OUT", nullptr, kinds::tenBandEq, "L", nullptr},
    {kinds::tenBandEq, "Listen through both speakers", kinds::tenBandEq, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::fourBandParametricEq, "Shape the spectrum", kinds::noise, "OUT", nullptr, kinds::fourBandParametricEq, "L",
     nullptr},
    {kinds::fourBandParametricEq, "Sweep a band", kinds::lfo, "MIX", nullptr, kinds::fourBandParametricEq, "1 FREQ",
     nullptr},
    {kinds::fourBandParametricEq, "Listen through both speakers", kinds::fourBandParametricEq, "L", "R",
     kinds::audioOutput, "L", "R"},
    {kinds::tiltwerk, "Try it on a snare hit", kinds::snare, "OUT", nullptr, kinds::tiltwerk, "L", nullptr},
    {kinds::tiltwerk, "Sweep from dark to bright", kinds::lfo, "MIX", nullptr, kinds::tiltwerk, "TILT", nullptr},
    {kinds::tiltwerk, "Listen through both speakers", kinds::tiltwerk, "L", "R", kinds::audioOutput, "L", "R"},
};
} // namespace

FamilyHelp toneHelp() noexcept
{
    // The empty first and last places mean these kinds bring no summaries or explanations; they
    // must stay, because the tables are matched by position.
    return {{}, suggestions, {}};
}
} // namespace tessivane

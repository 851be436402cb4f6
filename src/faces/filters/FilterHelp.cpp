// The filter kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
const HelpSummaryRow summaries[] = {
    {kinds::multimodeFilter, "Shape a sound by turning down parts of its frequency range."},
};
const HelpSuggestionRow suggestions[] = {
    {kinds::multimodeFilter, "Filter an oscillator", kinds::oscillator, "OUT", nullptr, kinds::multimodeFilter, "L",
     nullptr},
    {kinds::multimodeFilter, "Sweep the filter", kinds::lfo, "MIX", nullptr, kinds::multimodeFilter, "FREQ", nullptr},
    {kinds::multimodeFilter, "Shape the filtered tone\xe2\x80\x99s volume", kinds::multimodeFilter, "L", nullptr,
     kinds::vca, "L", nullptr},
    {kinds::multimodeFilter, "Brighten each note", kinds::adsrEnvelope, "ENV", nullptr, kinds::multimodeFilter, "FREQ",
     nullptr},
    {kinds::multimodeFilter, "Pulse the resonance", kinds::lfo, "MIX", nullptr, kinds::multimodeFilter, "RES", nullptr},
    {kinds::multimodeFilter, "Listen through both speakers", kinds::multimodeFilter, "L", "R", kinds::audioOutput, "L",
     "R"},
    {kinds::quadPeakFilter, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::quadPeakFilter, "L",
     nullptr},
    {kinds::quadPeakFilter, "Sweep the four peaks", kinds::lfo, "MIX", nullptr, kinds::quadPeakFilter, "FREQ", nullptr},
    {kinds::quadPeakFilter, "Listen through both speakers", kinds::quadPeakFilter, "L", "R", kinds::audioOutput, "L",
     "R"},
    {kinds::ironVcf, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::ironVcf, "L", nullptr},
    {kinds::ironVcf, "Ping the filter", kinds::euclideanSequencer, "GATE", nullptr, kinds::ironVcf, "PING", nullptr},
    {kinds::ironVcf, "Listen through both speakers", kinds::ironVcf, "LP L", "LP R", kinds::audioOutput, "L", "R"},
    {kinds::filter3550, "Band-limit noise", kinds::noise, "OUT", nullptr, kinds::filter3550, "L", nullptr},
    {kinds::filter3550, "Listen through both speakers", kinds::filter3550, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::ladderFilter, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::ladderFilter, "L",
     nullptr},
    {kinds::ladderFilter, "Open the ladder with an envelope", kinds::adsrEnvelope, "ENV", nullptr, kinds::ladderFilter,
     "FREQ", nullptr},
    {kinds::ladderFilter, "Listen through both speakers", kinds::ladderFilter, "L", "R", kinds::audioOutput, "L", "R"},
    {kinds::dropsVcf, "Drive the filter with a saw", kinds::simpleOscillator, "SAW", nullptr, kinds::dropsVcf, "L",
     nullptr},
    {kinds::dropsVcf, "Shape the low-pass level", kinds::adsrEnvelope, "ENV", nullptr, kinds::dropsVcf, "LEVEL",
     nullptr},
    {kinds::dropsVcf, "Listen through both speakers", kinds::dropsVcf, "LP L", "LP R", kinds::audioOutput, "L", "R"},
    {kinds::wavetableFilter, "Try it on an oscillator", kinds::oscillator, "OUT", nullptr, kinds::wavetableFilter, "L",
     nullptr},
    {kinds::wavetableFilter, "Scan the filter spectrum", kinds::lfo, "MIX", nullptr, kinds::wavetableFilter, "POS",
     nullptr},
    {kinds::wavetableFilter, "Listen through both speakers", kinds::wavetableFilter, "L", "R", kinds::audioOutput, "L",
     "R"},
};
} // namespace

FamilyHelp filterHelp() noexcept
{
    return {summaries, suggestions, {}};
}
} // namespace tessivane

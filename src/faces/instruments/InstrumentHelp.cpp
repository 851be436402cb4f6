// The test equipment kinds' help: their own summaries, the connections it suggests trying and how it explains them
// where a title's general explanation does not fit.

#include "faces/HelpSuggestions.h"

namespace tessivane
{
namespace
{
// A row holds the kind whose help shows it, the title, the source kind with one or two outputs,
// then the target kind with one or two inputs. The first kind is one of the two ends. A second
// output and a second input come together or are both nullptr, and they pair by position: "OUT",
// "OUT" to "L", "R" sends one output to both sides. Socket names are plain text that the compiler
// can't check, so a renamed socket must be changed here by hand.
const HelpSuggestionRow suggestions[] = {
    {kinds::trioGenerator203, "Inspect the generator waveform", kinds::trioGenerator203, "OUT", nullptr, kinds::scope2,
     "Y", nullptr},
    {kinds::analyzer2107, "Analyze broadband noise", kinds::noiseGenerator1405, "OUT", nullptr, kinds::analyzer2107,
     "IN", nullptr},
    {kinds::analyzer2107, "Listen through both speakers", kinds::analyzer2107, "OUT", "OUT", kinds::audioOutput, "L",
     "R"},
    {kinds::scope2, "Trace an oscillator", kinds::oscillator, "OUT", nullptr, kinds::scope2, "Y", nullptr},
    {kinds::scope2, "Draw an X-Y figure", kinds::simpleOscillator, "SIN", nullptr, kinds::scope2, "X", nullptr},
    {kinds::noiseGenerator1405, "Find a band in noise", kinds::noiseGenerator1405, "OUT", nullptr, kinds::analyzer2107,
     "IN", nullptr},
    {kinds::noiseGenerator1405, "Listen through both speakers", kinds::noiseGenerator1405, "OUT", "OUT",
     kinds::audioOutput, "L", "R"},
    {kinds::sineRandom1024, "Inspect the generator waveform", kinds::sineRandom1024, "OUT", nullptr, kinds::scope2, "Y",
     nullptr},
    {kinds::waveAnalyzer3581a, "Scan the harmonics of a saw", kinds::simpleOscillator, "SAW", nullptr,
     kinds::waveAnalyzer3581a, "IN", nullptr},
    {kinds::waveAnalyzer3581a, "Trace the detected level", kinds::waveAnalyzer3581a, "ENV", nullptr, kinds::visualizer,
     "A", nullptr},
    {kinds::lockIn124a, "Watch the detector settle", kinds::lockIn124a, "DC", nullptr, kinds::visualizer, "A", nullptr},
    {kinds::lockIn124a, "Measure a sine against itself", kinds::simpleOscillator, "SIN", "SIN", kinds::lockIn124a, "IN",
     "REF"},
    {kinds::visualizer, "See an envelope", kinds::adsrEnvelope, "ENV", nullptr, kinds::visualizer, "A", nullptr},
    {kinds::visualizer, "Compare two wave shapes", kinds::simpleOscillator, "SIN", "SAW", kinds::visualizer, "A", "B"},
    {kinds::geigerCounter, "Scatter closed hi-hats", kinds::geigerCounter, "TRIG", nullptr, kinds::glintra, "CLOSED",
     nullptr},
    {kinds::geigerCounter, "Listen through both speakers", kinds::geigerCounter, "OUT", "OUT", kinds::audioOutput, "L",
     "R"},
};
} // namespace

// The array has static storage, so the result stays valid after the call even if it only refers to
// the rows.
FamilyHelp instrumentHelp() noexcept
{
    // The order is summaries, suggestions, explanations. These kinds supply suggestions only, so
    // the outer two are empty.
    return {{}, suggestions, {}};
}
} // namespace tessivane

/*
 * Supplies the note names, the division tables and the small parameter makers that module
 * definitions share. The lists are static locals, built once and returned by reference, so callers
 * can hold on to them. Division labels and beat counts are separate tables joined only by index.
 */
#include "catalogue/DefinitionBuilders.h"
#include "catalogue/builders/BuilderSupport.h"

namespace tessivane
{
namespace builders
{
const juce::StringArray& noteNames()
{
    static const juce::StringArray names{"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    return names;
}
} // namespace builders

// Ordered from longest to shortest, so 1/2T (4/3 beats) sits between 1/4D and 1/4. Any change here
// needs the same change in noteDivisionBeats.
const juce::StringArray& noteDivisionChoices()
{
    static const juce::StringArray choices{"8/1",  "4/1",   "2/1",   "1/1",  "1/2D",  "1/2",   "1/4D",
                                           "1/2T", "1/4",   "1/8D",  "1/4T", "1/8",   "1/16D", "1/8T",
                                           "1/16", "1/32D", "1/16T", "1/32", "1/64D", "1/32T", "1/64"};
    return choices;
}

// Beats are quarter notes: a dotted value is 1.5 times the plain one and a triplet 2/3 of it, so
// 1/4D is 1.5 and 1/4T is 2/3.
const std::array<double, noteDivisionCount>& noteDivisionBeats()
{
    static constexpr std::array<double, noteDivisionCount> beats{
        32.0, 16.0,  8.0,       4.0,  3.0,    2.0,       1.5,   4.0 / 3.0, 1.0,        0.75,  2.0 / 3.0,
        0.5,  0.375, 1.0 / 3.0, 0.25, 0.1875, 1.0 / 6.0, 0.125, 0.09375,   1.0 / 12.0, 0.0625};
    return beats;
}

Parameter makeSyncModeParameter (bool defaultSync)
{
    return builders::choice ("sync", "Sync", defaultSync ? 1 : 0, {"Free", "Sync"});
}

// Add this right after the sync switch, because refreshSyncState reads the division at the
// switch's index plus one. A null name leaves the parameter's name empty.
Parameter makeSyncDivisionParameter (int defaultIndex, const char* name)
{
    // The default is taken as given: callers pass indices of the list.
    auto division =
        builders::choice ("division", name != nullptr ? juce::String (name) : juce::String(), 0, noteDivisionChoices());
    division.defaultValue = (float)defaultIndex;
    return division;
}

Parameter makeOffsetParameter()
{
    return builders::linear ("offset", "Offset", "%", -1.0f, 1.0f, 0.0f);
}

// The digit is one above the index, so 0 gives "CV 1"; a negative index gives "CV 1" too.
juce::String makeCvInputName (int index)
{
    // Only indices 0..7 exist; the name always carries a single digit.
    return "CV " + juce::String::charToString ((juce::juce_wchar) ('1' + juce::jlimit (0, 8, index)));
}
} // namespace tessivane

// A Scala scale and keyboard mapping from arbitrary bytes: the text before the first NUL byte is the
// scale, the rest the mapping (none when there is no NUL). The first byte picks the reference note and
// whether Scala is on. A refused tuning leaves the caller's table as it was; an accepted one gives a
// finite, non-negative frequency for every note (0 for a note the mapping leaves out).

#include "FuzzSupport.h"
#include "tuning/ScalaTuning.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using tessivane::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const tessivane::fuzz::ReadingAnInput reading;
    const auto* text = reinterpret_cast<const char*> (data + 1);
    const auto length = size - 1;
    const auto* separator = std::find (text, text + length, '\0');

    // Tuning texts reach the reader as strings: bytes that are not UTF-8 never become one.
    const auto isText = [] (const char* start, const char* end)
    { return juce::CharPointer_UTF8::isValidString (start, (int)(end - start)); };
    if (!isText (text, separator) || (separator != text + length && !isText (separator + 1, text + length)))
        return 0;

    orvanta::tuning::Definition tuning;
    tuning.enabled = (data[0] & 1) != 0;
    tuning.referenceNote = (data[0] & 2) != 0 ? orvanta::tuning::ReferenceNote::c : orvanta::tuning::ReferenceNote::a;
    tuning.scl = juce::String::fromUTF8 (text, (int)(separator - text));
    if (separator != text + length)
        tuning.kbm = juce::String::fromUTF8 (separator + 1, (int)(text + length - separator - 1));

    tessivane::NoteFrequencies frequencies;
    frequencies.fill (-1.0);
    const auto result = tessivane::parseScalaTuning (tuning, frequencies);
    if (result.failed())
    {
        check (result.getErrorMessage().isNotEmpty(), "a refused tuning gave no message");
        check (std::all_of (frequencies.begin(), frequencies.end(), [] (double f) { return f == -1.0; }),
               "a refused tuning changed the table");
        return 0;
    }
    for (const auto frequency : frequencies)
        check (std::isfinite (frequency) && frequency >= 0.0, "frequency not finite or negative",
               juce::String (frequency));
    return 0;
}

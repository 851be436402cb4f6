// A hosted plug-in's stored state text from arbitrary bytes (as a patch file holds it: a byte count, a
// full stop and the framework's six-bit characters). A text that decodes gives exactly the count it
// names, and encoding those bytes decodes to them again; a refused text costs no allocation of the
// count it names (the fuzzer's memory limit would catch one).

#include "FuzzSupport.h"
#include "hosting/PluginStateText.h"

#include <cstdint>
#include <cstring>

using tessivane::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const tessivane::fuzz::ReadingAnInput reading;
    // The text reaches the decoder as a string read from a patch, which the XML door made UTF-8.
    if (!juce::CharPointer_UTF8::isValidString (reinterpret_cast<const char*> (data), (int)size))
        return 0;
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int)size);
    const auto decoded = tessivane::decodePluginState (text);
    if (!decoded)
        return 0;
    check (text.upToFirstOccurrenceOf (".", false, false).getLargeIntValue() == (juce::int64)decoded->getSize(),
           "the bytes decoded are not the count named");
    const auto again = tessivane::decodePluginState (tessivane::encodePluginState (*decoded));
    // Compared by hand: the framework's comparison hands an empty block's null data to memcmp.
    check (again.has_value() && again->getSize() == decoded->getSize() &&
               (decoded->isEmpty() || std::memcmp (again->getData(), decoded->getData(), decoded->getSize()) == 0),
           "encoding and decoding changed the state");
    return 0;
}

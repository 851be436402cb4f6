// A WAVETABLE element of a patch, from arbitrary bytes: refused, or a table whose samples are finite
// and within ±1, with 1 to 256 whole frames, that writes and reads back unchanged.

#include "FuzzSupport.h"
#include "patchfile/SafeXml.h"
#include "wavetables/WavetableFileFormats.h"
#include "wavetables/WavetableState.h"

#include <cmath>
#include <cstdint>

namespace
{
using tessivane::fuzz::check;

// Arbitrary bytes go through the XML parser and then the state reader, and a null from either ends
// the run as a refusal. A table that gets through must pass checkTable, then is written to a fresh
// element and read back for comparison. The parser is given a limit of 4 << 20, which is 4194304
// bytes.
constexpr std::size_t maximumInputBytes = 4 << 20;

void checkTable (const tessivane::Wavetable& table)
{
    check (table.frameCount() >= 1 && table.frameCount() <= tessivane::maxWavetableFrames, "frame count out of range",
           juce::String (table.frameCount()));
    // A table reporting three frames must hold exactly 3 * frameLength samples, so a trailing
    // partial frame fails here.
    check (table.samples.size() == (size_t)table.frameCount() * tessivane::Wavetable::frameLength,
           "samples not whole frames");
    for (const auto sample : table.samples)
        check (std::isfinite (sample) && std::abs (sample) <= 1.0f, "sample not finite or beyond 1");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const tessivane::fuzz::ReadingAnInput reading;
    const auto parsed = tessivane::parseUntrustedXml (data, size, maximumInputBytes);
    if (parsed.element == nullptr)
        return 0;
    const auto table = tessivane::readWavetableState (*parsed.element);
    if (table == nullptr)
        return 0;
    checkTable (*table);

    juce::XmlElement written ("WAVETABLE");
    tessivane::writeWavetableState (*table, written);
    const auto again = tessivane::readWavetableState (written);
    check (again != nullptr, "a written table did not read back");
    // Exact float comparison works because checkTable has already ruled out NaN, which would not
    // equal even itself.
    check (again->samples == table->samples && again->name == table->name, "writing and reading changed the table");
    return 0;
}

// Wavetable import (WAV and Surge WT) from arbitrary bytes; the first byte picks the import mode. A
// refused file leaves the caller's table as it was and gives a message; an accepted one gives a table
// with 1 to 256 whole frames of finite samples within ±1.

#include "FuzzSupport.h"
#include "wavetables/WavetableFileFormats.h"
#include "wavetables/WavetableImport.h"

#include <cmath>
#include <cstdint>

using tessivane::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const tessivane::fuzz::ReadingAnInput reading;
    // -2 (refused modes fall back to automatic), From Audio, Auto and a few fixed frame sizes.
    static constexpr int modes[] = {
        -2,  tessivane::WavetableImportMode::fromAudio, tessivane::WavetableImportMode::automatic, 2, 256, 2048, 3000,
        4096};
    const auto mode = modes[data[0] % std::size (modes)];
    juce::MemoryInputStream input (data + 1, size - 1, false);

    const auto previous =
        tessivane::makeWavetable ("previous", std::vector<float> (tessivane::Wavetable::frameLength, 0.0f));
    auto table = previous;
    bool centre = true;
    const auto message = tessivane::importWavetableFile (input, "fuzz", table, mode, centre);
    if (message.isNotEmpty())
    {
        check (table == previous, "a refused file changed the table");
        check (!centre, "a refused file set the centre position");
        return 0;
    }
    check (table != nullptr && table != previous, "an accepted file gave no table");
    check (table->frameCount() >= 1 && table->frameCount() <= tessivane::maxWavetableFrames, "frame count out of range",
           juce::String (table->frameCount()));
    for (const auto sample : table->samples)
        check (std::isfinite (sample) && std::abs (sample) <= 1.0f, "sample not finite or beyond 1");
    return 0;
}

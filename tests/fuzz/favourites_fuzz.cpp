// The preset favourites file from arbitrary bytes. Checks: the keys read are not empty and each comes
// once; written and read again they are the same keys in the same order.

#include "FuzzSupport.h"
#include "presets/library/PresetFiles.h"

#include <cstdint>
#include <unordered_set>

using tessivane::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto folder = tessivane::fuzz::usePrivateHome ("favourites");
    const auto file = folder.getChildFile ("Tessivane.fav");
    file.replaceWithData (data, size);

    const tessivane::fuzz::ReadingAnInput reading;
    const auto keys = tessivane::presets::readFavouritesFile (file);
    std::unordered_set<juce::String> seen;
    for (const auto& key : keys)
    {
        check (key.isNotEmpty(), "an empty key");
        check (seen.insert (key).second, "a key read twice", key);
    }
    check (tessivane::presets::writeFavouritesFile (file, keys), "the keys could not be written");
    check (tessivane::presets::readFavouritesFile (file) == keys, "the keys changed on their way through the file");
    return 0;
}

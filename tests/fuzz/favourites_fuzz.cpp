// The preset favourites file from arbitrary bytes. Checks: the keys read are not empty and each comes
// once; written and read again they are the same keys in the same order; a file the reader refuses is
// kept aside byte for byte, and the user is told.

#include "FuzzSupport.h"
#include "presetlibrary/PresetFiles.h"

#include <cstdint>
#include <unordered_set>

using tessivane::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto folder = tessivane::fuzz::usePrivateHome ("favourites");
    const auto file = folder.getChildFile ("Tessivane.fav");
    tessivane::fuzz::writeInputFile (file, data, size);

    const tessivane::fuzz::ReadingAnInput reading;
    const auto kept = file.getSiblingFile (file.getFileName() + ".damaged");
    const auto loaded = tessivane::presets::loadFavouritesFile (file);
    check (loaded.writable, "a refused file could not be kept aside");
    if (loaded.problem.isNotEmpty())
    {
        check (!file.exists() && kept.existsAsFile(), "a refused file was not kept aside");
        juce::MemoryBlock keptBytes;
        check (kept.loadFileAsData (keptBytes) && tessivane::fuzz::holdsBytes (keptBytes, data, size),
               "the file kept aside is not the file as it was");
        check (loaded.keys.isEmpty(), "keys from a refused file");
        kept.deleteFile();
    }
    else
        check (loaded.keys == tessivane::presets::readFavouritesFile (file), "the library read other keys");
    const auto& keys = loaded.keys;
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

// A bank's artwork from arbitrary bytes, through the path the bank list takes: the bytes become one
// picture file in a bank folder (the first byte picks its name and so its rank and claimed type:
// "bank.png", "bank.jpg", "cover.gif", "Cover.JPEG", "art.png", "bank.gif", "photo.jpg", "bank.PNG"),
// and findBankArtwork looks for the bank's picture twice with one cache. Checks: nothing crashes or
// trips a sanitizer, a picture found fits the artwork size, and the second look (from the cache) gives
// the same answer.

#include "FuzzSupport.h"
#include "presetlibrary/BankArtwork.h"

#include <cstdint>

namespace
{
using tessivane::fuzz::check;

const juce::File& bankFolder()
{
    static const auto folder = []
    {
        auto bank = tessivane::fuzz::usePrivateHome ("bank-artwork").getChildFile ("Bank");
        bank.createDirectory();
        return bank;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static const char* const names[] = {"bank.png", "bank.jpg", "cover.gif", "Cover.JPEG",
                                        "art.png",  "bank.gif", "photo.jpg", "bank.PNG"};
    const auto& bank = bankFolder();
    for (const auto& old : bank.findChildFiles (juce::File::findFiles, false))
        old.deleteFile();
    const auto file = bank.getChildFile (names[data[0] % 8]);
    file.replaceWithData (data + 1, size - 1);

    const tessivane::fuzz::ReadingAnInput reading;
    tessivane::presets::ArtworkCache cache;
    const auto first = tessivane::presets::findBankArtwork (bank, cache);
    if (first.isValid())
        check (first.getWidth() <= tessivane::presets::maximumArtworkSide &&
                   first.getHeight() <= tessivane::presets::maximumArtworkSide && first.getWidth() > 0 &&
                   first.getHeight() > 0,
               "a picture larger than the artwork size",
               juce::String (first.getWidth()) + "x" + juce::String (first.getHeight()));
    const auto again = tessivane::presets::findBankArtwork (bank, cache);
    check (again.isValid() == first.isValid(), "the cache changed the answer");
    return 0;
}

// A preset archive import from arbitrary bytes: the archive is inspected and, when it names a bank, its
// presets are unpacked into a fresh work folder with small limits. Nothing may be written outside that
// folder, nothing but preset files may appear in it, and the limits must hold.

#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "presetlibrary/PresetArchive.h"

#include <algorithm>
#include <cstdint>

namespace
{
using tessivane::fuzz::check;

const juce::File& fuzzHome()
{
    static const auto home = tessivane::fuzz::usePrivateHome ("preset-archive");
    return home;
}

juce::int64 bytesUnder (const juce::File& folder)
{
    juce::int64 total = 0;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
    {
        check (!file.isSymbolicLink(), "a link was unpacked", file.getFullPathName());
        check (file.hasFileExtension ("ovp"), "something other than a preset was unpacked", file.getFullPathName());
        total += file.getSize();
    }
    return total;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    const auto& home = fuzzHome();
    const auto bank = home.getChildFile ("root/work");
    bank.deleteRecursively();
    bank.createDirectory();

    const tessivane::fuzz::ReadingAnInput reading;
    const auto limits = tessivane::fuzz::smallArchiveLimits();
    juce::MemoryInputStream in (data, size, false);
    const auto inspection = tessivane::presets::inspectPresetArchive (in, "fuzz.zip", limits);
    if (inspection.error.isEmpty())
    {
        check (inspection.bankName.isNotEmpty() && !inspection.bankName.containsAnyOf ("/\\") &&
                   inspection.bankName != "." && inspection.bankName != "..",
               "an unusable bank name", inspection.bankName);
        juce::MemoryInputStream again (data, size, false);
        const auto extraction = tessivane::presets::extractPresetArchive (again, bank, inspection.archiveRoot, limits);
        check (extraction.presets >= 0, "a negative count");
        check (bytesUnder (bank) <=
                   std::min<juce::int64> (limits.maximumTotalBytes, (juce::int64)size * limits.maximumExpansion),
               "more unpacked than the limits allow");
    }
    const auto after = home.findChildFiles (juce::File::findFilesAndDirectories, true);
    for (const auto& file : after)
        check (file == bank || file.isAChildOf (bank) ||
                   file.getFullPathName() == home.getChildFile ("root").getFullPathName(),
               "written outside the bank", file.getFullPathName());
    bank.deleteRecursively();
    return 0;
}

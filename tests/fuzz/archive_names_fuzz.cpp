// Preset archives whose entry names are arbitrary bytes. The input is a small zip's recipe: the first
// byte holds flags (bit 0: the UTF-8 flag on every entry; bit 1: entries for the folders too; bit 2:
// entries that hold something other than a preset), the rest is the entries' names, one per line, as
// bytes. The zip is built, inspected and unpacked into a fresh work folder as an import does. Checks:
// nothing crashes or trips a sanitizer or a framework assertion; the bank name is one a folder may
// have; nothing is written outside the work folder; everything written is a preset file or a folder
// whose names are clean UTF-8 without controls, "~", "." or "..".

#include "FuzzFiles.h"
#include "FuzzSupport.h"
#include "presetlibrary/PresetArchive.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using tessivane::fuzz::check;

const char preset[] = "<?xml version=\"1.0\"?>\n<Tessivane><GRAPH/><PresetMetadata rating=\"3\"/></Tessivane>\n";

std::uint32_t crc32 (const std::string& bytes)
{
    std::uint32_t crc = 0xffffffffu;
    for (const auto byte : bytes)
    {
        crc ^= (unsigned char)byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void put16 (std::string& out, unsigned value)
{
    out += (char)(value & 0xff);
    out += (char)((value >> 8) & 0xff);
}

void put32 (std::string& out, std::uint32_t value)
{
    put16 (out, value & 0xffff);
    put16 (out, value >> 16);
}

struct Entry
{
    std::string name, body;
};

// A zip of stored entries with these names as bytes.
std::string makeZip (const std::vector<Entry>& entries, bool utf8Flag)
{
    std::string out, directory;
    const unsigned flags = utf8Flag ? 0x0800 : 0;
    for (const auto& entry : entries)
    {
        const auto offset = (std::uint32_t)out.size();
        const auto crc = crc32 (entry.body);
        const auto isFolder = !entry.name.empty() && entry.name.back() == '/';
        put32 (out, 0x04034b50);
        put16 (out, 20);
        put16 (out, flags);
        put16 (out, 0); // stored
        put32 (out, 0); // time and date
        put32 (out, crc);
        put32 (out, (std::uint32_t)entry.body.size());
        put32 (out, (std::uint32_t)entry.body.size());
        put16 (out, (unsigned)entry.name.size());
        put16 (out, 0);
        out += entry.name;
        out += entry.body;

        put32 (directory, 0x02014b50);
        put16 (directory, 0x031e); // made on Unix
        put16 (directory, 20);
        put16 (directory, flags);
        put16 (directory, 0);
        put32 (directory, 0);
        put32 (directory, crc);
        put32 (directory, (std::uint32_t)entry.body.size());
        put32 (directory, (std::uint32_t)entry.body.size());
        put16 (directory, (unsigned)entry.name.size());
        put16 (directory, 0); // extra
        put16 (directory, 0); // comment
        put16 (directory, 0); // disk
        put16 (directory, 0); // internal attributes
        put32 (directory, (isFolder ? 040755u : 0100644u) << 16);
        put32 (directory, offset);
        directory += entry.name;
    }
    const auto directoryOffset = (std::uint32_t)out.size();
    out += directory;
    put32 (out, 0x06054b50);
    put32 (out, 0);
    put16 (out, (unsigned)entries.size());
    put16 (out, (unsigned)entries.size());
    put32 (out, (std::uint32_t)directory.size());
    put32 (out, directoryOffset);
    put16 (out, 0);
    return out;
}

std::vector<Entry> entriesOf (const std::uint8_t* data, std::size_t size, bool withFolders, bool withOtherBodies)
{
    std::vector<Entry> entries;
    for (const auto& name : tessivane::fuzz::linesOf (data, size))
    {
        if (name.empty() || name.size() > 512 || entries.size() >= 64)
            continue;
        if (withFolders)
            for (auto slash = name.find ('/'); slash != std::string::npos; slash = name.find ('/', slash + 1))
                entries.push_back ({name.substr (0, slash + 1), {}});
        entries.push_back ({name, withOtherBodies && entries.size() % 2 == 1 ? std::string ("\x89PNG not a preset")
                                                                             : std::string (preset)});
    }
    return entries;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static const auto home = tessivane::fuzz::usePrivateHome ("archive-names");
    if (size < 1)
        return 0;
    const auto entries = entriesOf (data + 1, size - 1, (data[0] & 2) != 0, (data[0] & 4) != 0);
    if (entries.empty())
        return 0;
    const auto zip = makeZip (entries, (data[0] & 1) != 0);

    const auto root = home.getChildFile ("root");
    const auto bank = root.getChildFile ("work");
    tessivane::fuzz::removeTree (root);
    bank.createDirectory();

    const tessivane::fuzz::ReadingAnInput reading;
    const auto limits = tessivane::fuzz::smallArchiveLimits();
    juce::MemoryInputStream in (zip.data(), zip.size(), false);
    const auto inspection = tessivane::presets::inspectPresetArchive (in, "fuzz.zip", limits);
    if (inspection.error.isEmpty())
    {
        const auto name = inspection.bankName.toStdString();
        check (tessivane::fuzz::isPlaceableName (name), "an unusable bank name", inspection.bankName);
        check (!inspection.bankName.startsWith (".velmor-"), "a bank name the scanner never lists",
               inspection.bankName);
        juce::MemoryInputStream again (zip.data(), zip.size(), false);
        const auto extraction = tessivane::presets::extractPresetArchive (again, bank, inspection.archiveRoot, limits);
        check (extraction.presets >= 0 && extraction.presets <= (int)entries.size(), "a count beyond the entries");
    }

    for (const auto& written : tessivane::fuzz::listTree (root))
    {
        juce::String shown;
        for (const auto& part : written.parts)
            shown << "/" << juce::String (tessivane::escapeBytesForLog (part));
        check (written.parts.front() == "work", "written outside the work folder", shown);
        for (const auto& part : written.parts)
            check (tessivane::fuzz::isPlaceableName (part), "a name no import may write", shown);
        if (!written.folder)
            check (juce::String (written.parts.back()).endsWithIgnoreCase (".ovp"),
                   "something other than a preset was unpacked", shown);
    }
    tessivane::fuzz::removeTree (root);
    return 0;
}

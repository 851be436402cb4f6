/*
 * Checks how tables map to file names in a library folder and how those names are read back. A
 * library file is named after the digest of the samples, a hyphen and a cleaned form of the table
 * name, and wavetableDisplayName recovers that last part. An empty display name marks a file that
 * does not follow the pattern, and the folder listing is tested against the same kind of names.
 * The parameterised cases pair an odd table or file name with the exact text expected.
 */
#include "wavetables/WavetableLibraryFiles.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

namespace tessivane::wavetable_library_files_test
{
namespace
{
constexpr int frameLength = Wavetable::frameLength;
// 32 characters, the length of an MD5 digest in hex. The case tables further down build on this
// string, so it has to stay above them to be initialised first.
const juce::String hexDigits = "0123456789abcdef0123456789abcdef";

WavetablePtr tableNamed (const juce::String& name, float value = 0.25f)
{
    // The samples hold one constant value, so changing value changes the digest and changing name
    // does not.
    return makeWavetable (name, std::vector<float> ((size_t)frameLength, value));
}

TEST (WavetableLibraryFile, IsTheSamplesDigestThenTheName)
{
    const auto folder = test::makeTemporaryFolder ("library");
    const auto table = tableNamed ("Lead");
    const auto file = wavetableLibraryFile (folder, *table);
    EXPECT_EQ (file.getParentDirectory(), folder);

    std::vector<std::uint8_t> bytes;
    for (auto sample : table->samples)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &sample, sizeof (bits));
        // Takes the lowest byte first, so the digest does not depend on the byte order of the
        // machine. 0.25 has the bits 0x3e800000 and goes in as 00 00 80 3e.
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back ((std::uint8_t) (bits >> shift));
    }
    const auto digest = juce::MD5 (bytes.data(), bytes.size()).toHexString();
    EXPECT_EQ (file.getFileName(), digest + "-Lead.wav");
    EXPECT_EQ (wavetableDisplayName (file), "Lead");
}

TEST (WavetableLibraryFile, SameContentSameFileOtherNameSameDigest)
{
    const juce::File folder ("/tmp/bank");
    const auto a = wavetableLibraryFile (folder, *tableNamed ("Pad"));
    EXPECT_EQ (a, wavetableLibraryFile (folder, *tableNamed ("Pad")));
    const auto b = wavetableLibraryFile (folder, *tableNamed ("Bass"));
    EXPECT_NE (a, b);
    // The first 32 characters are the digest, which covers only the samples. Two names for the
    // same sound share it but still get separate files.
    EXPECT_EQ (a.getFileName().substring (0, 32), b.getFileName().substring (0, 32));
    EXPECT_NE (a.getFileName().substring (0, 32),
               wavetableLibraryFile (folder, *tableNamed ("Pad", 0.5f)).getFileName().substring (0, 32));
}

TEST (WavetableLibraryFile, EmptyFolderPathGivesNoFile)
{
    EXPECT_EQ (wavetableLibraryFile (juce::File(), *tableNamed ("Pad")), juce::File());
}

struct NameCase
{
    const char* name;
    juce::String tableName;
    juce::String expectedPart;
};

void PrintTo (const NameCase& c, std::ostream* os)
{
    *os << c.name;
}

class LibraryFileNamePart : public ::testing::TestWithParam<NameCase>
{
};

TEST_P (LibraryFileNamePart, IsSafeAndNeverEmpty)
{
    const auto& c = GetParam();
    const auto file = wavetableLibraryFile (juce::File ("/tmp/bank"), *tableNamed (c.tableName));
    // Skips the 32 digest characters and the hyphen, then drops the ending.
    EXPECT_EQ (file.getFileName().substring (33).upToLastOccurrenceOf (".wav", false, false), c.expectedPart);
    EXPECT_EQ (file.getParentDirectory(), juce::File ("/tmp/bank"));
    // Common file systems allow 255 bytes for a name, so the length is counted in UTF-8 bytes and
    // not in characters.
    EXPECT_LT (file.getFileName().getNumBytesAsUTF8(), 255u);
}

// Illegal characters are removed first, and a result that is empty or only a dot or two falls back
// to the default name. Two limits apply: 128 characters and 176 bytes. The accented letter takes 2
// bytes, so 88 of them fit. In the last case 87 letters and a space make 175 bytes, the next
// letter would need 177, and the space left at the end is trimmed after the cut.
const NameCase nameCases[]{
    {"plain", "Lead", "Lead"},
    {"dot dot", "..", "Imported Wavetable"},
    {"single dot", ".", "Imported Wavetable"},
    {"empty", "", "Imported Wavetable"},
    {"only illegal characters", "\"/\\:*?<>|", "Imported Wavetable"},
    {"path escape", "../../etc/passwd", "....etcpasswd"},
    {"trimmed", "  Soft Pad  ", "Soft Pad"},
    {"long ascii", juce::String::repeatedString ("a", 300), juce::String::repeatedString ("a", 128)},
    {"long multibyte", juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 120),
     juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 88)},
    {"cut leaves trailing space",
     juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 87) + " " +
         juce::String (juce::CharPointer_UTF8 ("\xc3\xa9")),
     juce::String::repeatedString (juce::CharPointer_UTF8 ("\xc3\xa9"), 87)},
};

// No name function is given, so the tests are numbered and PrintTo supplies the readable name.
INSTANTIATE_TEST_SUITE_P (WavetableLibraryFile, LibraryFileNamePart, ::testing::ValuesIn (nameCases));

struct DisplayNameCase
{
    const char* name;
    juce::String fileName;
    juce::String expected;
};

void PrintTo (const DisplayNameCase& c, std::ostream* os)
{
    *os << c.name;
}

class LibraryDisplayName : public ::testing::TestWithParam<DisplayNameCase>
{
};

TEST_P (LibraryDisplayName, IsTheNameAfterTheDigest)
{
    EXPECT_EQ (wavetableDisplayName (juce::File ("/tmp/bank").getChildFile (GetParam().fileName)), GetParam().expected);
}

// The pattern is strict: 32 lower-case hex digits, a hyphen and at least one more character before
// the ending. Only the last ending is removed, so "My.Table" keeps its dot.
const DisplayNameCase displayNameCases[]{
    {"library name", hexDigits + "-Lead.wav", "Lead"},
    {"upper-case hex", hexDigits.toUpperCase() + "-Lead.wav", ""},
    {"no hex prefix", "Lead.wav", ""},
    {"digits and hyphen only", hexDigits + "-.wav", ""},
    {"no hyphen", hexDigits + "_Lead.wav", ""},
    {"short digest", hexDigits.substring (1) + "-Lead.wav", ""},
    {"non-hex letter", "g" + hexDigits.substring (1) + "-Lead.wav", ""},
    {"name with dots", hexDigits + "-My.Table.wav", "My.Table"},
};

INSTANTIATE_TEST_SUITE_P (WavetableLibraryFile, LibraryDisplayName, ::testing::ValuesIn (displayNameCases));

TEST (WavetableLibraryFile, ListsOnlyVisibleLibraryWavFiles)
{
    const auto folder = test::makeTemporaryFolder ("library");
    for (auto name : {hexDigits + "-One.wav", hexDigits + "-Two.wav", juce::String ("Other.wav"),
                      hexDigits + "-Three.txt", "." + hexDigits + "-Hidden.wav", hexDigits + "-Upper.WAV"})
        ASSERT_TRUE (folder.getChildFile (name).replaceWithText ("x"));
    ASSERT_TRUE (folder.getChildFile (hexDigits + "-Folder.wav").createDirectory());
    // Creating the file also creates "sub", which shows that the listing stays in the top folder.
    ASSERT_TRUE (folder.getChildFile ("sub").getChildFile (hexDigits + "-Deep.wav").create());

    juce::StringArray names;
    for (const auto& file : listLibraryWavetableFiles (folder))
        names.add (file.getFileName());
    // The order of a directory listing is not fixed, so the names are sorted before they are
    // joined.
    names.sort (false);
    // The framework's "*.wav" pattern ignores letter case, as the listing always has.
    EXPECT_EQ (names.joinIntoString (","),
               hexDigits + "-One.wav," + hexDigits + "-Two.wav," + hexDigits + "-Upper.WAV");

    // An empty path, a missing folder and a plain file in place of a folder each give an empty
    // list.
    EXPECT_TRUE (listLibraryWavetableFiles (juce::File()).isEmpty());
    EXPECT_TRUE (listLibraryWavetableFiles (folder.getChildFile ("missing")).isEmpty());
    EXPECT_TRUE (listLibraryWavetableFiles (folder.getChildFile (hexDigits + "-One.wav")).isEmpty());
}

TEST (WavetableLibraryFile, ContainsIgnoringCase)
{
    const juce::String names[]{"Pads", "Bass", "Leads"};
    EXPECT_TRUE (containsIgnoringCase (names, 3, "bass"));
    EXPECT_TRUE (containsIgnoringCase (names, 3, "LEADS"));
    // "Leads" is the third entry, so a count of 2 must hide it.
    EXPECT_FALSE (containsIgnoringCase (names, 2, "leads"));
    // Only whole names match, not the start of one.
    EXPECT_FALSE (containsIgnoringCase (names, 3, "Bas"));
    EXPECT_FALSE (containsIgnoringCase (nullptr, 0, "x"));
}
} // namespace
} // namespace tessivane::wavetable_library_files_test

// Preset archives: what an export writes, and how an import installs an archive, including archives
// built to escape the bank folder or to fill the disk.

#include "PresetBrowserFixture.h"

#include "presetlibrary/PresetArchive.h"
#include "support/PresetBrowserProbe.h"
#include "support/TestEnvironment.h"

#include <sys/stat.h>
#include <zlib.h>

namespace tessivane::test::preset_archive
{
namespace
{
// Builds zip archives and feeds them to a preset browser or directly to the extraction code, then
// checks the files on disk and the texts the browser showed. Ordinary archives go through JUCE's
// zip builder; those that need odd names, shared data, wrong checksums or ZIP64 records are
// assembled field by field. The fixture replaces the browser's question and file chooser with
// callbacks that answer at once and record what they were given. An import goes on after the call
// that starts it, so tests wait for the scan before they look at its results.
struct ArchiveEntry
{
    juce::String name, text;
};

// A zip of the given entries, written to a file.
juce::File writeZip (const juce::File& file, const std::vector<ArchiveEntry>& entries)
{
    juce::ZipFile::Builder builder;
    // The builder owns the streams and reads them only in writeToStream. Entries keep the order of
    // the vector, and the fixed time keeps the clock out of the archive.
    for (const auto& entry : entries)
        builder.addEntry (new juce::MemoryInputStream (entry.text.toRawUTF8(), entry.text.getNumBytesAsUTF8(), true), 9,
                          entry.name, juce::Time (2024, 1, 1, 12, 0));
    file.getParentDirectory().createDirectory();
    // A JUCE FileOutputStream opened on an existing file appends to it, so an older archive of the
    // same name has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    builder.writeToStream (out, nullptr);
    // The stream is flushed when it goes out of scope here, so the caller gets a file that is
    // complete on disk.
    return file;
}

// Lists the names in directory order. A file that JUCE cannot read as a zip has no entries and
// gives an empty array, so comparing with the expected names also shows that the file is a zip.
juce::StringArray entryNames (const juce::File& zipFile)
{
    juce::ZipFile zip (zipFile);
    juce::StringArray names;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        names.add (zip.getEntry (i)->filename);
    return names;
}

// 54 bytes that open like a patch, which an import demands before it writes an entry. Tests that
// expect an entry to be installed need such a beginning.
const juce::String presetText = "<?xml version=\"1.0\"?>\n<Tessivane><GRAPH/></Tessivane>\n";

// One entry of a zip written byte by byte, as other tools write them: the name as raw bytes, with or
// without the flag that marks it UTF-8, stored or deflated; or an entry that points at the data of an
// earlier one. Its checksum is right unless the entry says otherwise.
struct RawEntry
{
    // Written as it stands, with its length in a 16-bit field, so it must stay below 65,536 bytes.
    // It may hold a NUL or bytes that are not valid UTF-8.
    std::string name;
    std::string data;
    bool markedUtf8 = false;
    bool deflated = false;
    // Index of an earlier entry, or -1 for an entry with data of its own. When it is set, data,
    // deflated and wrongChecksum of this entry are ignored; the name and the UTF-8 flag still
    // count.
    int sharesDataOf = -1;
    bool wrongChecksum = false;
};

// How the whole zip is laid out: with ZIP64 records for every size and offset, and with other bytes in
// front of it whose length its offsets do not count (a self-extracting program's).
struct RawZipLayout
{
    bool zip64 = false;
    std::string inFront;
};

// Little-endian, as zip fields are. The cast keeps the low 16 bits, so 0xffff comes out as two FF
// bytes.
void put16 (juce::MemoryOutputStream& out, int value)
{
    out.writeShort ((short)value);
}

// Takes 64 bits so that sizes, offsets and the ZIP64 marker pass without a cast at the call. Only
// the low 32 bits are written: 0xffffffff becomes four FF bytes.
void put32 (juce::MemoryOutputStream& out, juce::int64 value)
{
    out.writeInt ((int)(juce::uint32)value);
}

void put64 (juce::MemoryOutputStream& out, juce::int64 value)
{
    out.writeInt64 (value);
}

// Writes local headers with their data, then the central directory, then the end records, all into
// memory. Positions are taken from that buffer, so they count from the start of the zip proper and
// not from the start of the file.
juce::File writeRawZip (const juce::File& file, const std::vector<RawEntry>& entries, const RawZipLayout& layout = {})
{
    juce::MemoryOutputStream out;
    // What the directory must repeat about an entry's data. The vector of these runs parallel to
    // entries, so index i means the same entry in both.
    struct Written
    {
        juce::int64 offset, stored, size;
        int method;
        juce::uint32 checksum;
    };
    const auto zip64 = layout.zip64;
    // In a 32-bit field this value tells the reader to take the real one from the ZIP64 extra
    // field.
    const juce::int64 marker = 0xffffffff;
    std::vector<Written> written;
    for (const auto& entry : entries)
    {
        // A sharing entry gets no local header and no data, only a copy of the earlier record.
        // With entries 1 to 3 sharing entry 0, the directory lists four names at one offset. The
        // index must be below the current one, as written holds nothing further yet.
        if (entry.sharesDataOf >= 0)
        {
            written.push_back (written[(std::size_t)entry.sharesDataOf]);
            continue;
        }
        juce::MemoryBlock data (entry.data.data(), entry.data.size());
        if (entry.deflated)
        {
            juce::MemoryOutputStream packed;
            {
                // Zip stores the bare deflate stream, without zlib's header and trailer, hence the
                // raw window bits. The inner scope ends the deflater, which flushes its last
                // block, before packed is read.
                juce::GZIPCompressorOutputStream deflater (packed, 9, juce::GZIPCompressorOutputStream::windowBitsRaw);
                deflater.write (entry.data.data(), entry.data.size());
            }
            data = packed.getMemoryBlock();
        }
        // Zip checksums cover the unpacked bytes, so this uses entry.data and not the deflated
        // block.
        auto checksum =
            (juce::uint32)::crc32 (0, reinterpret_cast<const Bytef*> (entry.data.data()), (uInt)entry.data.size());
        // Flipping one bit is enough for a mismatch. The altered value goes into both the local
        // header and the directory, so the two agree with each other and only the data contradicts
        // them.
        if (entry.wrongChecksum)
            checksum ^= 1;
        // The offset has to be taken before the header is written, because the directory points at
        // the header and not at the data.
        written.push_back ({(juce::int64)out.getPosition(), (juce::int64)data.getSize(), (juce::int64)entry.data.size(),
                            entry.deflated ? 8 : 0, checksum});
        // Signature of a local file header; the fields after it have a fixed order and width, so
        // none can be dropped or moved.
        put32 (out, 0x04034b50);
        // Version needed to extract: 4.5 for ZIP64, 2.0 otherwise.
        put16 (out, zip64 ? 45 : 20);
        // Bit 11 of the flags declares the name to be UTF-8.
        put16 (out, entry.markedUtf8 ? 1 << 11 : 0);
        put16 (out, written.back().method);
        put32 (out, 0); // time, date
        put32 (out, checksum);
        put32 (out, zip64 ? marker : written.back().stored);
        put32 (out, zip64 ? marker : written.back().size);
        put16 (out, (int)entry.name.size());
        // Length of the extra field: 2 bytes of id, 2 of length and two 8-byte sizes make 20.
        put16 (out, zip64 ? 20 : 0);
        out.write (entry.name.data(), entry.name.size());
        if (zip64)
        {
            // Id 1 is the ZIP64 extra field. Its 16 bytes hold the unpacked size first and the
            // stored size second, the reverse of the header's order.
            put16 (out, 1);
            put16 (out, 16);
            put64 (out, written.back().size);
            put64 (out, written.back().stored);
        }
        out.write (data.getData(), data.getSize());
    }
    // Where the directory starts, again without the bytes in front. The end record repeats this
    // number.
    const auto directory = out.getPosition();
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        // Signature of a directory record. There is one for each entry, sharing ones included.
        put32 (out, 0x02014b50);
        put16 (out, zip64 ? 45 : 20);
        put16 (out, zip64 ? 45 : 20);
        put16 (out, entries[i].markedUtf8 ? 1 << 11 : 0);
        put16 (out, written[i].method);
        put32 (out, 0);
        put32 (out, written[i].checksum);
        put32 (out, zip64 ? marker : written[i].stored);
        put32 (out, zip64 ? marker : written[i].size);
        put16 (out, (int)entries[i].name.size());
        // 4 bytes of id and length plus three 8-byte values make 28; the directory's extra field
        // also carries the offset.
        put16 (out, zip64 ? 28 : 0);
        // No comment, first disk, no internal attributes. The external attributes below are zero
        // too, so no entry is marked as a symbolic link.
        put16 (out, 0);
        put16 (out, 0);
        put16 (out, 0);
        put32 (out, 0);
        put32 (out, zip64 ? marker : written[i].offset);
        out.write (entries[i].name.data(), entries[i].name.size());
        if (zip64)
        {
            // Only values whose 32-bit field holds the marker belong here, in the order unpacked
            // size, stored size, offset.
            put16 (out, 1);
            put16 (out, 24);
            put64 (out, written[i].size);
            put64 (out, written[i].stored);
            put64 (out, written[i].offset);
        }
    }
    // Must be measured before the ZIP64 records are added, since they are not part of the
    // directory.
    const auto directorySize = out.getPosition() - directory;
    if (zip64)
    {
        const auto record = out.getPosition();
        put32 (out, 0x06064b50);
        // Size of the rest of this record: two 2-byte versions, two 4-byte disk numbers and four
        // 8-byte values, 4 + 8 + 32 = 44.
        put64 (out, 44);
        put16 (out, 45);
        put16 (out, 45);
        put32 (out, 0);
        put32 (out, 0);
        put64 (out, (juce::int64)entries.size());
        put64 (out, (juce::int64)entries.size());
        put64 (out, (juce::int64)directorySize);
        put64 (out, (juce::int64)directory);
        // The locator sits directly before the end record, where a reader looks for it, and leads
        // back to the ZIP64 record.
        put32 (out, 0x07064b50);
        put32 (out, 0);
        put64 (out, (juce::int64)record);
        put32 (out, 1);
    }
    put32 (out, 0x06054b50);
    // One 32-bit zero covers the two 16-bit disk numbers.
    put32 (out, 0);
    // The count is 16 bits wide, with 0xffff as its ZIP64 marker. Without ZIP64 the number of
    // entries must therefore stay below 65,535.
    put16 (out, zip64 ? 0xffff : (int)entries.size());
    put16 (out, zip64 ? 0xffff : (int)entries.size());
    put32 (out, zip64 ? marker : (juce::int64)directorySize);
    put32 (out, zip64 ? marker : (juce::int64)directory);
    put16 (out, 0);
    file.getParentDirectory().createDirectory();
    // The bytes in front are added after every offset is fixed. With 3,000 of them, a header
    // recorded at 0 really lies at 3,000, and the reader has to work out the shift itself.
    juce::MemoryBlock whole (layout.inFront.data(), layout.inFront.size());
    whole.append (out.getData(), out.getDataSize());
    // Replaces a file already there, so the cases of a test can reuse one name.
    file.replaceWithData (whole.getData(), whole.getSize());
    return file;
}
} // namespace

// Gives each test a browser whose dialogs answer by themselves. A test sets answerOk or
// exportChoice beforehand and reads questions or offered afterwards.
class PresetArchiveTest : public PresetBrowserTest
{
protected:
    void SetUp() override
    {
        PresetBrowserTest::SetUp();
        // Declining simply never calls onOk. The answer comes inside the call, so no test has to
        // wait for a dialog.
        browser.askOkCancel =
            [this] (const juce::String& title, const juce::String& message, std::function<void()> onOk)
        {
            questions.add (title + ": " + message);
            if (answerOk)
                onOk();
        };
        browser.chooseExportDestination =
            [this] (const juce::File& initial, std::function<void (const juce::File&)> chosen)
        {
            // Noted before the callback runs, because the browser may delete the offered archive
            // in it. A File is only a path, so it can still be asked later whether it exists.
            offered = initial;
            chosen (exportChoice);
        };
    }

    // Relative paths of all files below the folder, hidden ones included, so a forgotten work file
    // would show up in a comparison. Links to folders are not entered, which keeps the walk finite
    // when one points to its parent. The sort is case-sensitive, and expected lists must be in
    // that order: "Keys/Two.ovp" before "One.ovp".
    juce::StringArray filesUnder (const juce::File& folder) const
    {
        juce::StringArray names;
        for (const auto& file :
             folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            names.add (file.getRelativePathFrom (folder));
        names.sort (false);
        return names;
    }

    // For imports expected to run to their end. A failing ASSERT_TRUE leaves only this helper, not
    // the test that called it, so the checks after the call still run.
    void importAndScan (const juce::File& archive)
    {
        probe (browser).importPresetArchive (archive);
        ASSERT_TRUE (browser.waitForScan());
    }

    juce::StringArray questions;
    bool answerOk = true;
    // An empty exportChoice hands the browser an empty file, as if no destination had been picked.
    juce::File offered, exportChoice;
    // Only a path: writeZip and writeRawZip create the folder themselves, but a test that puts
    // files there by other means must create it first.
    const juce::File outside = user.root.getChildFile ("Downloads");
};

// An empty expected value means the name is refused. Blank parts are dropped and a backslash
// separates like a slash, so "a/  /b.ovp" becomes "a/b.ovp"; a "." or ".." part or a leading "~"
// refuses the whole name rather than being resolved.
TEST (PresetArchiveNames, EntryNamesAreMadeSafeOrRefused)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Bass/Deep/Sub One.ovp", "Bass/Deep/Sub One.ovp"},
        {"/abs/x.ovp", "abs/x.ovp"},
        {"a//b.ovp", "a/b.ovp"},
        {"a/  /b.ovp", "a/b.ovp"},
        {"a\\b.ovp", "a/b.ovp"},
        {"../x.ovp", ""},
        {"a/./b.ovp", ""},
        {"a/../../b.ovp", ""},
        {"~/x.ovp", ""},
        {"~user/x.ovp", ""},
        {"", ""},
        {"  ", ""},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ (presets::normaliseArchiveEntryPath (name), expected) << name;
}

TEST_F (PresetArchiveTest, ExportWritesTheBankUnderItsOwnName)
{
    preset ("Bass/Deep/Sub One");
    preset ("Bass/Low");
    preset ("Pads/Soft");
    showAndScan();

    // The list of all presets is no single bank, so there is nothing to name the archive after:
    // the call warns and returns an empty File.
    browser.currentBank = "All Presets";
    EXPECT_EQ (probe (browser).writePresetArchive(), juce::File());
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Select a bank to export"));

    browser.currentBank = "Bass";
    const auto first = probe (browser).writePresetArchive();
    EXPECT_EQ (first.getFileName(), "Tessivane Bass Presets.zip");
    auto names = entryNames (first);
    // The order of entries in the archive is not part of what is checked.
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ({"Bass/Deep/Sub One.ovp", "Bass/Low.ovp"}));
    EXPECT_EQ (probe (browser).statusLabel().getText(), "Exported 2 presets");
    // The first archive still lies in the folder, so the second export takes a number instead of
    // overwriting it.
    EXPECT_EQ (probe (browser).writePresetArchive().getFileName(), "Tessivane Bass Presets2.zip");
    for (const auto& child : first.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".velmor-*"))
        ADD_FAILURE() << "work file left: " << child.getFileName();
}

// The favourite lies in Bass/Deep, and the export swaps only the first folder: Bass/Deep/Sub
// One.ovp becomes Favorites/Deep/Sub One.ovp.
TEST_F (PresetArchiveTest, FavouritesExportWithoutTheirBankFolder)
{
    preset ("Bass/Deep/Sub One");
    showAndScan();
    browser.favouriteKeys.add (browser.item ("Sub One").key);
    browser.refreshFavouriteFlags();
    browser.currentBank = "Favorites";
    const auto archive = probe (browser).writePresetArchive();
    EXPECT_EQ (entryNames (archive), juce::StringArray ("Favorites/Deep/Sub One.ovp"));
    EXPECT_EQ (probe (browser).statusLabel().getText(), "Exported 1 presets");
}

TEST_F (PresetArchiveTest, TheSavedCopyGetsAZipNameAndTheTemporaryOneGoes)
{
    preset ("Bass/Low");
    showAndScan();
    browser.currentBank = "Bass";
    outside.createDirectory();
    struct Case
    {
        juce::File choice;
        juce::String expected;
    };
    // Another extension is replaced, a missing one is added, and a chosen folder receives the
    // archive under its suggested name.
    const Case cases[] = {{outside.getChildFile ("Mine.txt"), "Mine.zip"},
                          {outside.getChildFile ("Mine2"), "Mine2.zip"},
                          {outside, "Tessivane Bass Presets.zip"}};
    for (const auto& c : cases)
    {
        exportChoice = c.choice;
        probe (browser).choosePresetArchiveToExport();
        EXPECT_TRUE (outside.getChildFile (c.expected).existsAsFile()) << c.expected;
        EXPECT_FALSE (offered.exists()) << "the Temp archive is removed";
    }
    // With no destination given, the temporary archive must still go, and no warning appears.
    exportChoice = juce::File();
    probe (browser).choosePresetArchiveToExport();
    EXPECT_FALSE (offered.exists());
    EXPECT_TRUE (browser.warnings.isEmpty());
}

TEST_F (PresetArchiveTest, AnExportOverAnArchiveThereReplacesItWholeAndKeepsItsPermissions)
{
    preset ("Bass/Low");
    showAndScan();
    browser.currentBank = "Bass";
    outside.createDirectory();
    exportChoice = outside.getChildFile ("Mine.zip");
    ASSERT_TRUE (exportChoice.replaceWithText ("an older archive"));
    // The unusual mode makes the check meaningful: it has to survive although the contents are
    // replaced.
    ASSERT_EQ (::chmod (exportChoice.getFullPathName().toRawUTF8(), 0640), 0);
    probe (browser).choosePresetArchiveToExport();
    EXPECT_TRUE (browser.warnings.isEmpty()) << browser.warnings.joinIntoString ("\n");
    EXPECT_EQ (entryNames (exportChoice), juce::StringArray ("Bass/Low.ovp"));
    EXPECT_EQ (test::permissionsOf (exportChoice), 0640);
    // Hidden files are counted as well, so a work file beside the archive would make this 2.
    EXPECT_EQ (outside.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no work file is left";
}

TEST_F (PresetArchiveTest, AnExportedBankImportsAsItWas)
{
    preset ("Bass/Deep/Sub One");
    preset ("Bass/Low");
    showAndScan();
    browser.currentBank = "Bass";
    const auto archive = probe (browser).writePresetArchive();
    const auto copy = outside.getChildFile ("Bass export.zip");
    outside.createDirectory();
    ASSERT_TRUE (archive.moveFileTo (copy));
    // The bank must be gone from disk and from the browser's list before the import, or it would
    // ask about overwriting; questions is expected to stay empty.
    root.getChildFile ("Bass").deleteRecursively();
    browser.startScan();
    ASSERT_TRUE (browser.waitForScan());

    importAndScan (copy);
    EXPECT_EQ (filesUnder (root.getChildFile ("Bass")), juce::StringArray ({"Deep/Sub One.ovp", "Low.ovp"}));
    EXPECT_EQ (browser.currentBank, "Bass");
    EXPECT_EQ (browser.getVisibleRows().size(), 2);
    EXPECT_TRUE (questions.isEmpty());
}

// One.ovp has no folder, so the whole archive goes into a bank called "Road Trip", and Keys
// becomes a folder inside it rather than a bank. The text file is neither installed nor counted.
TEST_F (PresetArchiveTest, LoosePresetsBecomeABankNamedAfterTheArchive)
{
    showAndScan();
    probe (browser).importPresetArchive (
        writeZip (outside.getChildFile ("Road Trip.zip"),
                  {{"One.ovp", presetText}, {"Keys/Two.ovp", presetText}, {"readme.txt", "hi"}}));
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_TRUE (browser.statusesSeen.contains ("Imported 2 presets")) << browser.statusesSeen.joinIntoString ("\n");
    EXPECT_EQ (filesUnder (root.getChildFile ("Road Trip")), juce::StringArray ({"Keys/Two.ovp", "One.ovp"}));
}

TEST_F (PresetArchiveTest, BrokenArchivesAreReported)
{
    showAndScan();
    const auto empty = outside.getChildFile ("empty.zip");
    outside.createDirectory();
    empty.create();
    const auto text = outside.getChildFile ("text.zip");
    text.replaceWithText ("not a zip at all");
    const auto noPresets = writeZip (outside.getChildFile ("none.zip"), {{"a.txt", "x"}});
    // Each name is refused on its own, which leaves nothing to install; the message is therefore
    // the same as for an archive without presets.
    const auto escaping =
        writeZip (outside.getChildFile ("escape.zip"), {{"../x.ovp", presetText}, {"~/y.ovp", presetText}});
    // Its end record puts an empty directory over two records; found by fuzzing.
    const auto emptyDirectory = fixturesFolder().getChildFile ("hostile/zip-empty-directory.zip");
    ASSERT_TRUE (emptyDirectory.existsAsFile());
    const std::pair<juce::File, const char*> cases[] = {
        {empty, "Could not read preset archive"},
        {text, "Preset archive is empty or invalid"},
        {emptyDirectory, "Preset archive is empty or invalid"},
        {noPresets, "Preset archive contains no importable presets"},
        {escaping, "Preset archive contains no importable presets"},
    };
    for (const auto& [archive, message] : cases)
    {
        // Cleared for each archive, as the comparison below expects exactly one warning.
        browser.warnings.clear();
        probe (browser).importPresetArchive (archive);
        ASSERT_TRUE (browser.waitForScan());
        EXPECT_EQ (browser.warnings, juce::StringArray (juce::String ("Preset Browser: ") + message))
            << archive.getFileName();
    }
    EXPECT_TRUE (filesUnder (root).isEmpty());
    EXPECT_FALSE (user.root.getChildFile ("x.ovp").exists());
}

TEST_F (PresetArchiveTest, HostileEntriesStayInsideTheBank)
{
    showAndScan();
    const auto link = outside.getChildFile ("link.ovp");
    outside.createDirectory();
    const auto secret = outside.getChildFile ("secret.txt");
    secret.replaceWithText ("not for the bank");
    // Called on the target: this makes link.ovp point at secret.txt.
    ASSERT_TRUE (secret.createSymbolicLink (link, true));
    juce::ZipFile::Builder builder;
    // The first name climbs out and is refused, the second loses its empty part and becomes
    // abs/ok.ovp, and the repeated one is installed once. With the link below skipped, 2 presets
    // remain.
    for (const auto* name : {"Evil/../../../escaped.ovp", "Evil//abs/ok.ovp", "Evil/dup.ovp", "Evil/dup.ovp"})
        builder.addEntry (new juce::MemoryInputStream (presetText.toRawUTF8(), presetText.getNumBytesAsUTF8(), true), 9,
                          name, juce::Time::getCurrentTime());
    // The builder stores a link as a link, with the target's path as its data, so this entry has a
    // preset's name but no preset.
    builder.addFile (link, 0, "Evil/link.ovp");
    const auto archive = outside.getChildFile ("evil.zip");
    {
        // The scope closes the stream, so the archive is complete on disk before the import opens
        // it.
        juce::FileOutputStream out (archive);
        builder.writeToStream (out, nullptr);
    }
    probe (browser).importPresetArchive (archive);
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_TRUE (browser.statusesSeen.contains ("Imported 2 presets")) << browser.statusesSeen.joinIntoString ("\n");
    EXPECT_EQ (filesUnder (root.getChildFile ("Evil")), juce::StringArray ({"abs/ok.ovp", "dup.ovp"}));
    EXPECT_FALSE (user.root.getChildFile ("escaped.ovp").exists());
    EXPECT_FALSE (root.getChildFile ("escaped.ovp").exists());
}

TEST_F (PresetArchiveTest, OversizedArchivesAreRefusedWhileUnpacking)
{
    const auto work = user.root.getChildFile ("work");
    // 11 + 4,000 + 12 = 4,023 bytes unpacked, but repeated letters pack so well that the archive
    // takes only a few hundred bytes.
    const juce::String big = "<Tessivane>" + juce::String::repeatedString ("a", 4000) + "</Tessivane>";
    const auto archive =
        writeZip (user.root.getChildFile ("big.zip"), {{"B/one.ovp", big}, {"B/two.ovp", big}, {"B/three.ovp", big}});
    struct Case
    {
        presets::PresetArchiveLimits limits;
        const char* message;
    };
    // Each case lets one limit give way. A single preset of 4,023 bytes passes 3,000; two come to
    // 8,046, and the third passes 10,000 with 12,069; twice the archive's few hundred bytes is
    // less than one preset; three entries pass 2. The message names 1 GB and 64 times whatever
    // limits are handed in.
    const Case cases[] = {
        {{.maximumEntryBytes = 3000, .maximumTotalBytes = 1 << 20, .maximumEntries = 100},
         "Preset archive holds a preset that is too large"},
        {{.maximumEntryBytes = 1 << 20, .maximumTotalBytes = 10000, .maximumEntries = 100},
         "Preset archive unpacks to more than 1 GB or 64 times its own size"},
        {{.maximumEntryBytes = 1 << 20, .maximumTotalBytes = 1 << 20, .maximumExpansion = 2, .maximumEntries = 100},
         "Preset archive unpacks to more than 1 GB or 64 times its own size"},
        {{.maximumEntryBytes = 1 << 20, .maximumTotalBytes = 1 << 20, .maximumEntries = 2},
         "Preset archive has too many entries"},
    };
    for (const auto& c : cases)
    {
        // Each case starts with an empty folder, so nothing unpacked by the one before can
        // influence it.
        work.deleteRecursively();
        work.createDirectory();
        juce::FileInputStream in (archive);
        const auto extraction = presets::extractPresetArchive (in, work, "B", c.limits);
        EXPECT_EQ (extraction.result.getErrorMessage(), c.message);
    }
}

TEST_F (PresetArchiveTest, ASecondImportAsksAndDropsTheBanksFavourites)
{
    const auto archive = writeZip (outside.getChildFile ("x.zip"), {{"Bass/Sub.ovp", presetText}});
    showAndScan();
    importAndScan (archive);
    browser.favouriteKeys.add (browser.item ("Sub").key);
    // Saved as well, so that the later check of the file shows a favourite removed and not one
    // that was never written.
    browser.saveFavourites();
    browser.setCurrentPreset (root.getChildFile ("Bass/Sub.ovp").getFullPathName());

    // Declining leaves the favourite in place. There is no wait here: the question has been asked
    // and answered by the time the call returns.
    answerOk = false;
    probe (browser).importPresetArchive (archive);
    EXPECT_EQ (questions,
               juce::StringArray ("Overwrite Bank: Bank \"Bass\" already exists. Replace it with the imported bank?"));
    EXPECT_EQ (browser.getFavouriteKeys().size(), 1);

    answerOk = true;
    importAndScan (archive);
    // The new bank holds a preset at the very same path, yet the favourite goes from memory and
    // from the file, and the current preset is cleared too.
    EXPECT_TRUE (browser.getFavouriteKeys().isEmpty());
    EXPECT_TRUE (presets::readFavouritesFile (browser.getFavouritesFile()).isEmpty());
    EXPECT_EQ (browser.getCurrentPresetPath(), "");
    EXPECT_TRUE (root.getChildFile ("Bass/Sub.ovp").existsAsFile());
    for (const auto& child : root.findChildFiles (juce::File::findFilesAndDirectories, false, ".velmor-*"))
        ADD_FAILURE() << "work folder left: " << child.getFileName();
}

// The name is refused although no such folder exists on disk, and without asking. The warning is
// there as soon as the call returns.
TEST_F (PresetArchiveTest, TheFavouritesBankCannotBeOverwritten)
{
    showAndScan();
    probe (browser).importPresetArchive (
        writeZip (outside.getChildFile ("f.zip"), {{"Favorites/Deep/Sub.ovp", presetText}}));
    EXPECT_EQ (browser.warnings,
               juce::StringArray ("Preset Browser: Bank \"Favorites\" already exists and cannot be overwritten"));
    EXPECT_FALSE (root.getChildFile ("Favorites").exists());
}
TEST_F (PresetArchiveTest, EntryNamesAreReadAsTheirToolsWroteThemOrRefused)
{
    const auto patch = presetText.toStdString();
    struct Case
    {
        const char* what;
        std::vector<RawEntry> entries;
        const char* installed; // below the preset root; empty when the import is refused
        const char* message;   // the warning of a refused import
    };
    // Some literals are split because a hex escape swallows every hex digit after it: "\xe1"
    // followed directly by "e" would be read as one longer escape. In code page 437 the byte E1 is
    // the sharp s, C3 9F in UTF-8. The name with a NUL gives its length, 12, since the literal
    // would otherwise end at the NUL.
    const Case cases[] = {
        {"a name in code page 437",
         {{"Gro\xe1"
           "e/Pad.ovp",
           patch}},
         "Gro\xc3\x9f"
         "e/Pad.ovp",
         ""},
        {"UTF-8 without the flag", {{"Caf\xc3\xa9/Pad.ovp", patch}}, "Caf\xc3\xa9/Pad.ovp", ""},
        {"Latin-1 marked as UTF-8",
         {{"Caf\xe9/Pad.ovp", patch, true}},
         "",
         "Preset archive has a file name that is not valid UTF-8"},
        {"a NUL inside a name",
         {{std::string ("Bank/P\0d.ovp", 12), patch}},
         "",
         "Preset archive has a file name that is not valid UTF-8"},
        {"control characters",
         {{"Bass\nLine/Esc\x1b"
           "ape\x7f.ovp",
           patch}},
         "BassLine/Escape.ovp",
         ""},
        {"the library's work folder",
         {{".velmor-importing/Pad.ovp", patch}},
         "",
         "Preset archive names a hidden folder of the preset library"},
    };
    showAndScan();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Removes what the previous case installed, so that filesUnder shows this case alone.
        root.deleteRecursively();
        root.createDirectory();
        browser.warnings.clear();
        importAndScan (writeRawZip (outside.getChildFile ("names.zip"), c.entries));
        // The expected names contain UTF-8, which juce::String's plain constructor does not
        // decode.
        const juce::String installed = juce::String::fromUTF8 (c.installed);
        EXPECT_EQ (filesUnder (root), installed.isEmpty() ? juce::StringArray() : juce::StringArray (installed));
        EXPECT_EQ (browser.warnings, *c.message != 0 ? juce::StringArray (juce::String ("Preset Browser: ") + c.message)
                                                     : juce::StringArray());
    }
}

// Bank/a.ovp is already a file when the second entry needs a folder of that name. Only that entry
// is dropped: b.ovp after it is still installed, and no warning appears.
TEST_F (PresetArchiveTest, AnEntryBelowAnEarlierPresetIsSkippedAlone)
{
    showAndScan();
    const auto patch = presetText.toStdString();
    probe (browser).importPresetArchive (
        writeRawZip (outside.getChildFile ("nested.zip"),
                     {{"Bank/a.ovp", patch}, {"Bank/a.ovp/inner.ovp", patch}, {"Bank/b.ovp", patch}}));
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_TRUE (browser.warnings.isEmpty()) << browser.warnings.joinIntoString ("\n");
    EXPECT_TRUE (browser.statusesSeen.contains ("Imported 2 presets")) << browser.statusesSeen.joinIntoString ("\n");
    EXPECT_EQ (filesUnder (root), juce::StringArray ({"Bank/a.ovp", "Bank/b.ovp"}));
}

TEST_F (PresetArchiveTest, EntriesThatDoNotOpenLikeAPatchAreNeverWritten)
{
    showAndScan();
    // Four presets on one stream: a megabyte of zeros packs into a few hundred bytes.
    std::vector<RawEntry> entries{{"Bank/p0.ovp", std::string (1 << 20, '\0'), false, true}};
    // These have no data of their own and point at the stream of entry 0.
    for (int i = 1; i < 4; ++i)
        entries.push_back ({"Bank/p" + std::to_string (i) + ".ovp", {}, false, false, 0});
    const auto archive = writeRawZip (outside.getChildFile ("shared.zip"), entries);
    // Confirms that the four records really share one stream and that it is small.
    EXPECT_LT (archive.getSize(), 4096);
    probe (browser).importPresetArchive (archive);
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Preset archive contains no importable presets"))
        << browser.warnings.joinIntoString ("\n");
    EXPECT_TRUE (filesUnder (root).isEmpty());

    // A patch among them is imported; the text file named like a preset is not.
    browser.warnings.clear();
    // A byte order mark, blanks, a comment and a root element in lower case may all come before or
    // in the opening of a patch without it being turned away.
    importAndScan (writeRawZip (outside.getChildFile ("mixed.zip"),
                                {{"Bank/patch.ovp", "\xEF\xBB\xBF <!-- made by hand --> <tessivane schema=\"1\"/>"},
                                 {"Bank/notes.ovp", "not a patch at all"}}));
    EXPECT_EQ (filesUnder (root), juce::StringArray ("Bank/patch.ovp"));
}

TEST_F (PresetArchiveTest, ReplacingABankWithLinksToItsParentEnds)
{
    preset ("Bass/Cat/Sub");
    // Both links lie in Bass/Cat and point back to Bass, so following them never ends, and with
    // two of them the number of paths doubles at each level. Scanning, replacing the bank and
    // dropping its favourites all have to get past them.
    ASSERT_TRUE (root.getChildFile ("Bass").createSymbolicLink (root.getChildFile ("Bass/Cat/up"), true));
    ASSERT_TRUE (root.getChildFile ("Bass").createSymbolicLink (root.getChildFile ("Bass/Cat/down"), true));
    showAndScan();
    browser.favouriteKeys.add (browser.item ("Sub").key);
    browser.saveFavourites();

    importAndScan (writeZip (outside.getChildFile ("Bass.zip"), {{"Bass/Low.ovp", presetText}}));
    EXPECT_EQ (filesUnder (root.getChildFile ("Bass")), juce::StringArray ("Low.ovp"));
    EXPECT_TRUE (browser.getFavouriteKeys().isEmpty());
}

TEST_F (PresetArchiveTest, EveryEntryMustMatchItsChecksum)
{
    const auto patch = presetText.toStdString();
    struct Case
    {
        const char* what;
        std::vector<RawEntry> entries;
        const char* message; // empty: installed
    };
    // The altered stored preset comes after an intact one, which shows that an archive is taken
    // whole or not at all: Ok.ovp must not be installed either.
    const Case cases[] = {
        {"stored, intact", {{"Bank/Pad.ovp", patch}}, ""},
        {"deflated, intact", {{"Bank/Pad.ovp", patch, false, true}}, ""},
        {"stored, altered",
         {{"Bank/Ok.ovp", patch}, {"Bank/Pad.ovp", patch, false, false, -1, true}},
         "Preset archive is damaged: a preset does not match its checksum"},
        {"deflated, altered",
         {{"Bank/Pad.ovp", patch, false, true, -1, true}},
         "Preset archive is damaged: a preset does not match its checksum"},
    };
    showAndScan();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        root.deleteRecursively();
        // Puts a bank of the same name in the way, so each import is a replacement. It shows
        // whether the old bank went after a success and stayed after a failure.
        preset ("Bank/Kept");
        browser.scanLocations();
        ASSERT_TRUE (browser.waitForScan());
        browser.warnings.clear();
        importAndScan (writeRawZip (outside.getChildFile ("checked.zip"), c.entries));
        if (*c.message == 0)
        {
            EXPECT_TRUE (browser.warnings.isEmpty()) << browser.warnings.joinIntoString ("\n");
            // Kept.ovp is gone, as an import replaces the bank and does not merge into it.
            EXPECT_EQ (filesUnder (root), juce::StringArray ("Bank/Pad.ovp"));
        }
        else
        {
            EXPECT_EQ (browser.warnings, juce::StringArray (juce::String ("Preset Browser: ") + c.message));
            // Nothing of the damaged archive is installed, and the bank it would replace is whole.
            EXPECT_EQ (filesUnder (root), juce::StringArray ("Bank/Kept.ovp"));
        }
    }
}

TEST_F (PresetArchiveTest, Zip64AndDataInFrontAreReadAsUnzipReadsThem)
{
    const auto patch = presetText.toStdString();
    // More than 3,000 bytes that are not part of the zip. Every offset in the archive is too small
    // by this length.
    const std::string program = "#!/bin/sh\necho self-extracting\nexit 0\n" + std::string (3000, 'x');
    const std::pair<const char*, RawZipLayout> cases[] = {
        {"ZIP64", {true, {}}},
        {"data in front", {false, program}},
        {"ZIP64 with data in front", {true, program}},
    };
    showAndScan();
    for (const auto& [what, layout] : cases)
    {
        SCOPED_TRACE (what);
        root.deleteRecursively();
        root.createDirectory();
        // The scan makes the browser see the emptied folder before the next archive brings the
        // same bank again.
        browser.startScan();
        ASSERT_TRUE (browser.waitForScan());
        browser.warnings.clear();
        importAndScan (writeRawZip (outside.getChildFile ("wide.zip"),
                                    {{"Bank/Stored.ovp", patch}, {"Bank/Keys/Deflated.ovp", patch, false, true}},
                                    layout));
        EXPECT_TRUE (browser.warnings.isEmpty()) << browser.warnings.joinIntoString ("\n");
        EXPECT_EQ (filesUnder (root), juce::StringArray ({"Bank/Keys/Deflated.ovp", "Bank/Stored.ovp"}));
        // Comparing the contents shows that the shifted offset led to the right data and that it
        // was inflated, which the file names alone cannot tell.
        EXPECT_EQ (root.getChildFile ("Bank/Keys/Deflated.ovp").loadFileAsString(), presetText);
    }
}

TEST_F (PresetArchiveTest, DeepEntriesAreCheckedInTimeLinearInTheirDepth)
{
    const auto patch = presetText.toStdString();
    // Each level adds two characters: 4,000 levels give a path of more than 8,000, and 1,000 give
    // about 2,000.
    const auto below = [] (int levels, const std::string& name)
    {
        std::string path;
        for (int i = 0; i < levels; ++i)
            path += "a/";
        return path + name;
    };
    // 4,000 levels come to more than a path may hold: skipped. 1,000 levels fit and are installed.
    std::vector<RawEntry> entries{{below (4000, "Deep.ovp"), patch},
                                  {below (1000, "Low.ovp"), patch},
                                  {below (999, "a/Low.ovp/Below.ovp"), patch},
                                  {"a/Top.ovp", patch}};
    const auto archive = writeRawZip (outside.getChildFile ("deep.zip"), entries);
    // Nearly all of this is names, each written twice, in the local header and in the directory:
    // about 24,000 bytes.
    EXPECT_LT (archive.getSize(), 32 * 1024);
    showAndScan();
    probe (browser).importPresetArchive (archive);
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_TRUE (browser.warnings.isEmpty()) << browser.warnings.joinIntoString ("\n");
    // Low.ovp and Top.ovp. The third entry lies 1,000 levels down and then below Low.ovp, which is
    // a file by then, so it is skipped like the one that is too deep.
    EXPECT_TRUE (browser.statusesSeen.contains ("Imported 2 presets")) << browser.statusesSeen.joinIntoString ("\n");
    EXPECT_TRUE (root.getChildFile (below (1000, "Low.ovp")).existsAsFile());
    EXPECT_TRUE (root.getChildFile ("a/Top.ovp").existsAsFile());
}

TEST_F (PresetArchiveTest, RecordsSharingOneStreamCannotFillTheDisk)
{
    // A patch, then megabytes of blanks: it opens like a patch and packs a thousand to one.
    const auto bomb = presetText.toStdString() + std::string (8 << 20, ' ');
    std::vector<RawEntry> entries{{"Bank/p0.ovp", bomb, false, true}};
    for (int i = 1; i < 4; ++i)
        entries.push_back ({"Bank/p" + std::to_string (i) + ".ovp", {}, false, false, 0});
    const auto archive = writeRawZip (outside.getChildFile ("bomb.zip"), entries);
    // Keeps the arithmetic valid: 64 times less than 64 KB is under 4 MB, so even the first 8 MB
    // preset passes the limit.
    EXPECT_LT (archive.getSize(), 64 * 1024);
    preset ("Bank/Kept");
    showAndScan();
    probe (browser).importPresetArchive (archive);
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_EQ (browser.warnings,
               juce::StringArray ("Preset Browser: Preset archive unpacks to more than 1 GB or 64 times its own size"));
    // The refusal comes before the existing bank is touched.
    EXPECT_EQ (filesUnder (root), juce::StringArray ("Bank/Kept.ovp"));

    // Records sharing the bytes of one real preset install it once.
    browser.warnings.clear();
    // Entries 1 to 3 still refer to entry 0, so this changes the data of all four.
    entries[0].data = presetText.toStdString();
    importAndScan (writeRawZip (outside.getChildFile ("shared.zip"), entries));
    EXPECT_TRUE (browser.warnings.isEmpty()) << browser.warnings.joinIntoString ("\n");
    // The import replaces the bank, so Kept.ovp goes, and the three later records of the same data
    // add no files.
    EXPECT_EQ (filesUnder (root), juce::StringArray ("Bank/p0.ovp"));
}

TEST_F (PresetArchiveTest, PresetsInFoldersTheScanPassesByAreNotWritten)
{
    // Set before the scan, as both the scan and the import go by it.
    browser.excludedFolderNames = {"Saved Groups"};
    showAndScan();
    const auto patch = presetText.toStdString();
    // The folder is recognised in any case of letters and at either depth below the bank, leaving
    // only Lead.ovp.
    const auto archive = writeRawZip (outside.getChildFile ("Pads.zip"), {{"Pads/Saved Groups/One.ovp", patch},
                                                                          {"Pads/saved groups/Two.ovp", patch},
                                                                          {"Pads/Keys/SAVED GROUPS/Three.ovp", patch},
                                                                          {"Pads/Lead.ovp", patch}});
    importAndScan (archive);
    EXPECT_EQ (filesUnder (root), juce::StringArray ("Pads/Lead.ovp"));
    // Everything written is listed.
    juce::StringArray listed;
    for (const auto& item : browser.presetItems)
        listed.add (item.file.getRelativePathFrom (root));
    EXPECT_EQ (listed, filesUnder (root));
}
TEST_F (PresetArchiveTest, ImportsShowTheirProgressAndCanBeCancelled)
{
    const auto patch = presetText.toStdString();
    std::vector<RawEntry> entries;
    // Enough files for the import to be still running when the test looks at it.
    for (int i = 0; i < 800; ++i)
        entries.push_back ({"Bank/Pad " + std::to_string (i) + ".ovp", patch});
    const auto archive = writeRawZip (outside.getChildFile ("many.zip"), entries);
    preset ("Bank/Kept");
    showAndScan();

    // The window is not held up: the import runs on, telling how far it got, and ends installed.
    probe (browser).importPresetArchive (archive);
    EXPECT_TRUE (probe (browser).isImportingPresets());
    EXPECT_EQ (probe (browser).importButton().getTooltip(), "Cancel import");
    juce::StringArray progress;
    // A stuck import ends the loop after 30 seconds instead of hanging the test run.
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    while (probe (browser).isImportingPresets() && juce::Time::getMillisecondCounter() < deadline)
    {
        // The loop has to dispatch messages, or the label and the end of the import would not be
        // updated while it waits.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        // The label shows other texts before and after, so only progress lines are collected, each
        // once.
        if (probe (browser).statusLabel().getText().startsWith ("Importing presets: "))
            progress.addIfNotAlreadyThere (probe (browser).statusLabel().getText());
    }
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_FALSE (progress.isEmpty());
    for (const auto& line : progress)
        EXPECT_TRUE (line.endsWith (" of 800 files")) << line;
    EXPECT_EQ (probe (browser).importButton().getTooltip(), "Import presets");
    // Exactly 800, so the Kept preset of the old bank has been replaced along with it.
    EXPECT_EQ (root.getChildFile ("Bank").getNumberOfChildFiles (juce::File::findFiles, "*.ovp"), 800);

    // A click on the button cancels the next import: nothing is installed and the bank stays as it was.
    preset ("Bank/Kept");
    answerOk = true;
    // 801 files: the imported ones and the Kept preset just added again. A replacement or a merge
    // would both change this list or remove Kept.
    const auto before = filesUnder (root);
    probe (browser).importPresetArchive (writeRawZip (outside.getChildFile ("again.zip"), entries));
    ASSERT_TRUE (probe (browser).isImportingPresets());
    // triggerClick only posts a message, so the click takes effect while the wait below runs. The
    // import must still be going on at this point, which the line above checks.
    probe (browser).importButton().triggerClick();
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_TRUE (browser.warnings.isEmpty()) << browser.warnings.joinIntoString ("\n");
    EXPECT_EQ (probe (browser).statusLabel().getText(), "Preset import cancelled");
    EXPECT_EQ (filesUnder (root), before);
    for (const auto& child : root.findChildFiles (juce::File::findFilesAndDirectories, false, ".velmor-*"))
        ADD_FAILURE() << "work folder left: " << child.getFileName();
}
} // namespace tessivane::test::preset_archive

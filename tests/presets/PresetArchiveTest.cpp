// Preset archives: what an export writes, and how an import installs an archive, including archives
// built to escape the bank folder or to fill the disk.

#include "PresetBrowserFixture.h"

#include "presets/library/PresetArchive.h"

namespace tessivane::test
{
namespace
{
struct ArchiveEntry
{
    juce::String name, text;
};

// A zip of the given entries, written to a file.
juce::File writeZip (const juce::File& file, const std::vector<ArchiveEntry>& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& entry : entries)
        builder.addEntry (new juce::MemoryInputStream (entry.text.toRawUTF8(), entry.text.getNumBytesAsUTF8(), true), 9,
                          entry.name, juce::Time (2024, 1, 1, 12, 0));
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    builder.writeToStream (out, nullptr);
    return file;
}

juce::StringArray entryNames (const juce::File& zipFile)
{
    juce::ZipFile zip (zipFile);
    juce::StringArray names;
    for (int i = 0; i < zip.getNumEntries(); ++i)
        names.add (zip.getEntry (i)->filename);
    return names;
}

const juce::String presetText = "<?xml version=\"1.0\"?>\n<Tessivane><GRAPH/></Tessivane>\n";
} // namespace

class PresetArchiveTest : public PresetBrowserTest
{
protected:
    void SetUp() override
    {
        PresetBrowserTest::SetUp();
        browser.askOkCancel = [this] (const juce::String& title, const juce::String& message, std::function<void()> onOk)
        {
            questions.add (title + ": " + message);
            if (answerOk)
                onOk();
        };
        browser.chooseExportDestination = [this] (const juce::File& initial, std::function<void (const juce::File&)> chosen)
        {
            offered = initial;
            chosen (exportChoice);
        };
    }

    juce::StringArray filesUnder (const juce::File& folder) const
    {
        juce::StringArray names;
        for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
            names.add (file.getRelativePathFrom (folder));
        names.sort (false);
        return names;
    }

    void importAndScan (const juce::File& archive)
    {
        browser.importPresetArchive (archive);
        ASSERT_TRUE (browser.waitForScan());
    }

    juce::StringArray questions;
    bool answerOk = true;
    juce::File offered, exportChoice;
    const juce::File outside = user.root.getChildFile ("Downloads");
};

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

    browser.currentBank = "All Presets";
    EXPECT_EQ (browser.writePresetArchive(), juce::File());
    EXPECT_EQ (browser.warnings, juce::StringArray ("Preset Browser: Select a bank to export"));

    browser.currentBank = "Bass";
    const auto first = browser.writePresetArchive();
    EXPECT_EQ (first.getFileName(), "Tessivane Bass Presets.zip");
    auto names = entryNames (first);
    names.sort (false);
    EXPECT_EQ (names, juce::StringArray ({"Bass/Deep/Sub One.ovp", "Bass/Low.ovp"}));
    EXPECT_EQ (browser.statusLabel.getText(), "Exported 2 presets");
    EXPECT_EQ (browser.writePresetArchive().getFileName(), "Tessivane Bass Presets2.zip");
    for (const auto& child : first.getParentDirectory().findChildFiles (juce::File::findFiles, false, ".velmor-*"))
        ADD_FAILURE() << "work file left: " << child.getFileName();
}

TEST_F (PresetArchiveTest, FavouritesExportWithoutTheirBankFolder)
{
    preset ("Bass/Deep/Sub One");
    showAndScan();
    browser.favouriteKeys.add (browser.item ("Sub One").key);
    browser.refreshFavouriteFlags();
    browser.currentBank = "Favorites";
    const auto archive = browser.writePresetArchive();
    EXPECT_EQ (entryNames (archive), juce::StringArray ("Favorites/Deep/Sub One.ovp"));
    EXPECT_EQ (browser.statusLabel.getText(), "Exported 1 presets");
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
    const Case cases[] = {{outside.getChildFile ("Mine.txt"), "Mine.zip"},
                          {outside.getChildFile ("Mine2"), "Mine2.zip"},
                          {outside, "Tessivane Bass Presets.zip"}};
    for (const auto& c : cases)
    {
        exportChoice = c.choice;
        browser.choosePresetArchiveToExport();
        EXPECT_TRUE (outside.getChildFile (c.expected).existsAsFile()) << c.expected;
        EXPECT_FALSE (offered.exists()) << "the Temp archive is removed";
    }
    exportChoice = juce::File();
    browser.choosePresetArchiveToExport();
    EXPECT_FALSE (offered.exists());
    EXPECT_TRUE (browser.warnings.isEmpty());
}

TEST_F (PresetArchiveTest, AnExportedBankImportsAsItWas)
{
    preset ("Bass/Deep/Sub One");
    preset ("Bass/Low");
    showAndScan();
    browser.currentBank = "Bass";
    const auto archive = browser.writePresetArchive();
    const auto copy = outside.getChildFile ("Bass export.zip");
    outside.createDirectory();
    ASSERT_TRUE (archive.moveFileTo (copy));
    root.getChildFile ("Bass").deleteRecursively();
    browser.startScan();
    ASSERT_TRUE (browser.waitForScan());

    importAndScan (copy);
    EXPECT_EQ (filesUnder (root.getChildFile ("Bass")), juce::StringArray ({"Deep/Sub One.ovp", "Low.ovp"}));
    EXPECT_EQ (browser.currentBank, "Bass");
    EXPECT_EQ (browser.getVisibleRows().size(), 2);
    EXPECT_TRUE (questions.isEmpty());
}

TEST_F (PresetArchiveTest, LoosePresetsBecomeABankNamedAfterTheArchive)
{
    showAndScan();
    browser.importPresetArchive (writeZip (outside.getChildFile ("Road Trip.zip"),
                                           {{"One.ovp", presetText}, {"Keys/Two.ovp", presetText}, {"readme.txt", "hi"}}));
    EXPECT_EQ (browser.statusLabel.getText(), "Imported 2 presets");
    ASSERT_TRUE (browser.waitForScan());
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
    const auto escaping = writeZip (outside.getChildFile ("escape.zip"), {{"../x.ovp", presetText}, {"~/y.ovp", presetText}});
    const std::pair<juce::File, const char*> cases[] = {
        {empty, "Could not read preset archive"},
        {text, "Preset archive is empty or invalid"},
        {noPresets, "Preset archive contains no importable presets"},
        {escaping, "Preset archive contains no importable presets"},
    };
    for (const auto& [archive, message] : cases)
    {
        browser.warnings.clear();
        browser.importPresetArchive (archive);
        EXPECT_EQ (browser.warnings, juce::StringArray (juce::String ("Preset Browser: ") + message)) << archive.getFileName();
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
    ASSERT_TRUE (secret.createSymbolicLink (link, true));
    juce::ZipFile::Builder builder;
    for (const auto* name : {"Evil/../../../escaped.ovp", "Evil//abs/ok.ovp", "Evil/dup.ovp", "Evil/dup.ovp"})
        builder.addEntry (new juce::MemoryInputStream (presetText.toRawUTF8(), presetText.getNumBytesAsUTF8(), true), 9,
                          name, juce::Time::getCurrentTime());
    builder.addFile (link, 0, "Evil/link.ovp");
    const auto archive = outside.getChildFile ("evil.zip");
    {
        juce::FileOutputStream out (archive);
        builder.writeToStream (out, nullptr);
    }
    browser.importPresetArchive (archive);
    EXPECT_EQ (browser.statusLabel.getText(), "Imported 2 presets");
    ASSERT_TRUE (browser.waitForScan());
    EXPECT_EQ (filesUnder (root.getChildFile ("Evil")), juce::StringArray ({"abs/ok.ovp", "dup.ovp"}));
    EXPECT_FALSE (user.root.getChildFile ("escaped.ovp").exists());
    EXPECT_FALSE (root.getChildFile ("escaped.ovp").exists());
}

TEST_F (PresetArchiveTest, OversizedArchivesAreRefusedWhileUnpacking)
{
    const auto work = user.root.getChildFile ("work");
    const juce::String big = juce::String::repeatedString ("a", 4000);
    const auto archive = writeZip (user.root.getChildFile ("big.zip"),
                                   {{"B/one.ovp", big}, {"B/two.ovp", big}, {"B/three.ovp", big}});
    struct Case
    {
        presets::PresetArchiveLimits limits;
        const char* message;
    };
    const Case cases[] = {
        {{3000, 1 << 20, 100}, "Preset archive holds a preset that is too large"},
        {{1 << 20, 10000, 100}, "Preset archive unpacks to more than 2 GB"},
        {{1 << 20, 1 << 20, 2}, "Preset archive has too many entries"},
    };
    for (const auto& c : cases)
    {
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
    browser.saveFavourites();
    browser.setCurrentPreset (root.getChildFile ("Bass/Sub.ovp").getFullPathName());

    answerOk = false;
    browser.importPresetArchive (archive);
    EXPECT_EQ (questions,
               juce::StringArray ("Overwrite Bank: Bank \"Bass\" already exists. Replace it with the imported bank?"));
    EXPECT_EQ (browser.getFavouriteKeys().size(), 1);

    answerOk = true;
    importAndScan (archive);
    EXPECT_TRUE (browser.getFavouriteKeys().isEmpty());
    EXPECT_TRUE (presets::readFavouritesFile (browser.getFavouritesFile()).isEmpty());
    EXPECT_EQ (browser.getCurrentPresetPath(), "");
    EXPECT_TRUE (root.getChildFile ("Bass/Sub.ovp").existsAsFile());
    for (const auto& child : root.findChildFiles (juce::File::findFilesAndDirectories, false, ".velmor-*"))
        ADD_FAILURE() << "work folder left: " << child.getFileName();
}

TEST_F (PresetArchiveTest, TheFavouritesBankCannotBeOverwritten)
{
    showAndScan();
    browser.importPresetArchive (writeZip (outside.getChildFile ("f.zip"), {{"Favorites/Deep/Sub.ovp", presetText}}));
    EXPECT_EQ (browser.warnings,
               juce::StringArray ("Preset Browser: Bank \"Favorites\" already exists and cannot be overwritten"));
    EXPECT_FALSE (root.getChildFile ("Favorites").exists());
}
} // namespace tessivane::test

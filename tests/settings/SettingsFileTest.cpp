/*
 * Exercises SettingsFile on real files in a temporary folder: reading, saving, and recovery from a
 * file the reader refuses. Reading a good file leaves a .last-good copy beside it; a refused file
 * is moved to a .damaged name, and the copy, if there is one, supplies the values until the next
 * save. The order of steps therefore matters: plant the file, construct an instance, which reads
 * at once, then change, save and read again with a fresh instance.
 */
#include "settings/SettingsFile.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace settings_file_test
{
namespace
{
class SettingsFileTest : public ::testing::Test
{
protected:
    juce::File folder = tessivane::test::makeTemporaryFolder ("settings-file");
    juce::File file = folder.getChildFile ("Orvanta/Tessivane.settings");

    // For plain text: line ends may be converted on the way, so tests that need exact bytes use
    // writeBytes.
    void write (const juce::String& text) const
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }
    // Writes the bytes unchanged, zero bytes and invalid UTF-8 included. A failed assertion here
    // leaves the helper but not the test that called it.
    void writeBytes (const std::string& bytes) const
    {
        file.getParentDirectory().createDirectory();
        // Writing no bytes would delete the file.
        file.deleteFile();
        ASSERT_TRUE (file.create());
        ASSERT_TRUE (file.appendData (bytes.data(), bytes.size()));
    }
    juce::File damaged() const { return file.getSiblingFile (file.getFileName() + ".damaged"); }
};

const std::string goodSettings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n"
                                 "  <VALUE name=\"audioSetup\"><DEVICESETUP deviceType=\"JACK\"/></VALUE>\n"
                                 "  <VALUE name=\"lastPatch\" val=\"Bass.ovp\"/>\n</PROPERTIES>\n";

// Files the reader refuses, each a small change of a good one.
std::vector<std::pair<const char*, std::string>> damagedSettings()
{
    // The 70 elements sit inside PROPERTIES and VALUE, 72 levels in total, and each tag is closed,
    // so depth is the reason to refuse this text.
    std::string nested = "<PROPERTIES><VALUE name=\"deep\">";
    for (int i = 0; i < 70; ++i)
        nested += "<a>";
    for (int i = 0; i < 70; ++i)
        nested += "</a>";
    nested += "</VALUE></PROPERTIES>";
    auto withNul = goodSettings;
    withNul[goodSettings.find ("Bass")] = '\0';
    auto withLatin1 = goodSettings;
    // 0xE9 opens a three-byte sequence in UTF-8, but the plain letter a follows, so the text
    // cannot be decoded.
    withLatin1[goodSettings.find ("Bass")] = '\xE9';
    return {
        {"cut short", goodSettings.substr (0, goodSettings.size() / 2)},
        {"one NUL byte", withNul},
        {"one Latin-1 byte", withLatin1},
        {"nested over 64 levels", nested},
        {"end tag missing", goodSettings.substr (0, goodSettings.find ("</PROPERTIES>"))},
        {"empty", ""},
    };
}

TEST_F (SettingsFileTest, ARefusedFileIsKeptAsideAndTheLastGoodCopyStandsInUntilTheNextSave)
{
    for (const auto& [what, bytes] : damagedSettings())
    {
        // Each round starts without the copy and the damaged file of the one before, which would
        // otherwise stand in or occupy the .damaged name.
        folder.deleteRecursively();
        writeBytes (goodSettings);
        {
            // This instance changes no value, but reading a whole file is what makes the copy that
            // the rest of the round depends on.
            const tessivane::SettingsFile first (file);
            ASSERT_EQ (first.getValue ("lastPatch"), "Bass.ovp") << what;
            EXPECT_TRUE (first.getReadProblem().isEmpty()) << what;
            EXPECT_TRUE (first.lastGoodCopy().existsAsFile()) << what;
            EXPECT_EQ (tessivane::test::permissionsOf (first.lastGoodCopy()), 0600) << what;
        }
        writeBytes (bytes);

        tessivane::SettingsFile settings (file);
        EXPECT_EQ (settings.getValue ("lastPatch"), "Bass.ovp") << what;
        ASSERT_NE (settings.getXmlValue ("audioSetup"), nullptr) << what;
        EXPECT_TRUE (settings.getReadProblem().contains (damaged().getFullPathName())) << what;
        ASSERT_TRUE (damaged().existsAsFile()) << what;
        juce::MemoryBlock kept;
        ASSERT_TRUE (damaged().loadFileAsData (kept));
        EXPECT_EQ (std::string (static_cast<const char*> (kept.getData()), kept.getSize()), bytes) << what;

        // The restored values are written back in place; the damaged file is never touched.
        EXPECT_TRUE (settings.needsToBeSaved()) << what;
        settings.setValue ("windowX", 40);
        ASSERT_TRUE (settings.saveIfNeeded()) << what;
        const tessivane::SettingsFile again (file);
        EXPECT_EQ (again.getValue ("lastPatch"), "Bass.ovp") << what;
        EXPECT_EQ (again.getIntValue ("windowX"), 40) << what;
        EXPECT_TRUE (again.getReadProblem().isEmpty()) << what;
        EXPECT_EQ (damaged().getSize(), (juce::int64)bytes.size()) << what;
    }
}

// With no copy the settings start empty, and there is nothing to save until a value is set. The
// refused file has been moved away by then, so the save replaces no file and leaves no copy; that
// is why b reads as 0 after the second damage, not 2.
TEST_F (SettingsFileTest, WithoutACopyARefusedFileGivesEmptySettingsAndEachDamageIsKeptUnderItsOwnName)
{
    writeBytes ("<PROPERTIES><VALUE name=\"a\" val=\"1\"/>");
    {
        tessivane::SettingsFile settings (file);
        EXPECT_EQ (settings.getAllProperties().size(), 0);
        EXPECT_TRUE (settings.getReadProblem().contains ("defaults"));
        EXPECT_FALSE (settings.needsToBeSaved()) << "nothing to put back";
        settings.setValue ("b", 2);
        ASSERT_TRUE (settings.save());
    }
    // The length 26 is 12 bytes, the zero byte and 13 more; without it the string would end at the
    // zero byte.
    writeBytes (std::string ("<PROPERTIES>\0</PROPERTIES>", 26));
    const tessivane::SettingsFile second (file);
    EXPECT_EQ (second.getIntValue ("b"), 0) << "the copy is of the last file read whole, not of a save";
    EXPECT_TRUE (damaged().existsAsFile());
    EXPECT_TRUE (file.getSiblingFile (file.getFileName() + ".damaged-2").existsAsFile());
    EXPECT_EQ (damaged().loadFileAsString(), "<PROPERTIES><VALUE name=\"a\" val=\"1\"/>");
}

// Each save keeps the file it replaces as the last good copy, so a file damaged after a session's saves
// falls back to the last save before, not to the session's start.
TEST_F (SettingsFileTest, EachSaveKeepsTheFileItReplacesAsTheLastGoodCopy)
{
    // Reading copies the good file. The first save replaces that same file, so the copy still has
    // no windowX; the second replaces the file holding 1, so the copy holds 1 while the file holds
    // 2.
    writeBytes (goodSettings);
    {
        tessivane::SettingsFile session (file);
        session.setValue ("windowX", 1);
        ASSERT_TRUE (session.save());
        session.setValue ("windowX", 2);
        ASSERT_TRUE (session.save());
    }
    EXPECT_EQ (tessivane::SettingsFile (file.getSiblingFile ("Tessivane.settings.last-good")).getIntValue ("windowX"),
               1);

    // A file changed by someone else since it was read is not taken for good: the copy stays.
    {
        // This read makes a copy with windowX 2. The 9 written afterwards is not what the session
        // read, so saving 3 must not keep it as the good copy, which stays at 2.
        tessivane::SettingsFile session (file);
        writeBytes ("<PROPERTIES><VALUE name=\"windowX\" val=\"9\"/></PROPERTIES>");
        session.setValue ("windowX", 3);
        ASSERT_TRUE (session.save());
    }
    // The first 40 bytes hold the XML declaration, a line end and one opening bracket, so the
    // values checked next can come from the copy alone.
    writeBytes (goodSettings.substr (0, 40));
    const tessivane::SettingsFile restored (file);
    EXPECT_EQ (restored.getIntValue ("windowX"), 2) << "the copy made when the file was read";
    EXPECT_EQ (restored.getValue ("lastPatch"), "Bass.ovp");
}

TEST_F (SettingsFileTest, ARefusedFileThatCannotBeMovedAsideIsNeverWrittenOver)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the folder's permissions do not hold for root";
    writeBytes ("<PROPERTIES><VALUE name=\"a\" val=\"1\">");
    ASSERT_TRUE (file.getParentDirectory().setReadOnly (true));
    tessivane::SettingsFile settings (file);
    settings.setValue ("a", 2);
    EXPECT_FALSE (settings.save());
    // Making the folder writable again does not free the instance: the refused file was never kept
    // aside, so a save would overwrite content that exists nowhere else.
    ASSERT_TRUE (file.getParentDirectory().setReadOnly (false));
    EXPECT_FALSE (settings.save()) << "still not the file it read";
    EXPECT_EQ (file.loadFileAsString(), "<PROPERTIES><VALUE name=\"a\" val=\"1\">");
    EXPECT_FALSE (damaged().exists());
}

TEST_F (SettingsFileTest, WorkFilesAKilledSaveLeftAreRemovedWhenTheFileIsRead)
{
    writeBytes (goodSettings);
    // The token after tmp- has 16 hexadecimal digits here. Removal takes both a name of that form
    // and some age, and the three files differ in exactly these points.
    const auto old = file.getSiblingFile (".Tessivane.settings.tmp-1f2e3d4c5b6a7988");
    const auto young = file.getSiblingFile (".Tessivane.settings.tmp-0123456789abcdef");
    const auto other = file.getSiblingFile (".Tessivane.settings.tmp-notatoken");
    for (const auto& work : {old, young, other})
        ASSERT_TRUE (work.replaceWithText ("<PROPERTIES>"));
    ASSERT_TRUE (old.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));
    // Made old too, so that its name alone is what spares it.
    ASSERT_TRUE (other.setLastModificationTime (juce::Time::getCurrentTime() - juce::RelativeTime::hours (1)));

    const tessivane::SettingsFile settings (file);
    EXPECT_FALSE (old.exists());
    EXPECT_TRUE (young.exists()) << "another process may be writing it now";
    EXPECT_TRUE (other.exists()) << "not a name of ours";
}

TEST_F (SettingsFileTest, ReadsTheFrameworksPropertiesFormatAndWritesItPrivately)
{
    write (R"(<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="audioSetup">
    <DEVICESETUP deviceType="JACK" audioOutputDeviceName="Tessivane"/>
  </VALUE>
  <VALUE name="windowX" val="120"/>
  <VALUE val="no name"/>
</PROPERTIES>
)");
    tessivane::SettingsFile settings (file);
    EXPECT_EQ (settings.getIntValue ("windowX"), 120);
    const auto setup = settings.getXmlValue ("audioSetup");
    ASSERT_NE (setup, nullptr);
    EXPECT_EQ (setup->getStringAttribute ("deviceType"), "JACK");
    // Three VALUE elements were written, but the one without a name is skipped, which leaves 2.
    EXPECT_EQ (settings.getAllProperties().size(), 2);
    EXPECT_FALSE (settings.needsToBeSaved()) << "reading is no change";

    // With mask 022 a file created in the usual way would get 0666 & ~022 = 0644, so 0600 has to
    // come from the writer. The old file is deleted so that its mode cannot carry over.
    const tessivane::test::ScopedUmask usualMask (022);
    file.deleteFile();
    settings.setValue ("filterState", "AAAA");
    EXPECT_TRUE (settings.needsToBeSaved());
    ASSERT_TRUE (settings.saveIfNeeded());
    EXPECT_FALSE (settings.needsToBeSaved());
    EXPECT_EQ (tessivane::test::permissionsOf (file), 0600);

    const tessivane::SettingsFile again (file);
    EXPECT_EQ (again.getValue ("filterState"), "AAAA");
    EXPECT_EQ (again.getIntValue ("windowX"), 120);
    ASSERT_NE (again.getXmlValue ("audioSetup"), nullptr);
    EXPECT_EQ (again.getXmlValue ("audioSetup")->getStringAttribute ("audioOutputDeviceName"), "Tessivane");
}

TEST_F (SettingsFileTest, ARepeatedKeyTakesItsLastValueAndIsSavedOnce)
{
    write (R"(<PROPERTIES><VALUE name="b" val="1"/><VALUE name="a" val="2"/><VALUE name="b" val="3"/>)"
           R"(<VALUE name="B" val="4"/></PROPERTIES>)");
    tessivane::SettingsFile settings (file);
    EXPECT_EQ (settings.getValue ("b"), "3");
    EXPECT_EQ (settings.getValue ("B"), "4") << "keys keep their case";
    EXPECT_EQ (settings.getAllProperties().size(), 3);
    // Folding the repeated b into one entry does not count as a change, so the test calls save,
    // which writes regardless, instead of saveIfNeeded.
    EXPECT_FALSE (settings.needsToBeSaved());

    ASSERT_TRUE (settings.save());
    const auto saved = juce::parseXML (file);
    ASSERT_NE (saved, nullptr);
    juce::StringArray written;
    for (const auto* entry : saved->getChildWithTagNameIterator ("VALUE"))
        written.add (entry->getStringAttribute ("name") + "=" + entry->getStringAttribute ("val"));
    // Sorting makes the comparison independent of the order in the file. Case counts and capitals
    // come first, so B=4 precedes a=2.
    written.sort (false);
    EXPECT_EQ (written, juce::StringArray ({"B=4", "a=2", "b=3"}));
}

TEST_F (SettingsFileTest, DeclarationsAreRefusedInTheFileAndInItsValues)
{
    struct Case
    {
        const char* text;
        // The number of values that survive the read. A declaration in the file costs the whole
        // file, while one inside a value costs that value: the second case drops audioSetup and
        // keeps b, giving 1.
        int values;
    };
    for (const auto& test : {
             Case{R"(<!DOCTYPE p [<!ENTITY e "x">]><PROPERTIES><VALUE name="a" val="&e;"/></PROPERTIES>)", 0},
             Case{R"(<PROPERTIES><VALUE name="audioSetup" val="&lt;!DOCTYPE d [&lt;!ENTITY e 'x'&gt;]&gt;&lt;d/&gt;"/>)"
                  R"(<VALUE name="b" val="kept"/></PROPERTIES>)",
                  1},
             Case{R"(<PROPERTIES><VALUE name="a" val="1"></PROPERTIES>)", 0},
             Case{R"(<OTHER><VALUE name="a" val="1"/></OTHER>)", 0},
         })
    {
        write (test.text);
        // The file alone: no copy of an earlier good one to stand in.
        file.getSiblingFile (file.getFileName() + ".last-good").deleteFile();
        tessivane::SettingsFile settings (file);
        EXPECT_EQ (settings.getAllProperties().size(), test.values) << test.text;
        EXPECT_FALSE (settings.getAllProperties().containsKey ("audioSetup")) << test.text;
    }
}
} // namespace
} // namespace settings_file_test

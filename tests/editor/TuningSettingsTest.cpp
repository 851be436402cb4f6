// The tuning page of the settings menu: importing Scala scales and keyboard mappings with their
// limits and messages, the copy kept in the Scala folder, the folder's list and the tuning modes.
#include "EditorFixture.h"
#include "SettingsMenuHelpers.h"

#include "support/PluginWindowProbe.h"
#include "ui/editor/TuningSettings.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

namespace tuning_settings_test
{
using namespace tessivane;
using namespace tessivane::test;

namespace
{
// Scala scale text: a description line, the note count, then one pitch per line. A pitch with a
// decimal point is in cents and one without is a ratio, so this has a fifth of 701.955 cents and
// closes at the octave, 2/1.
const juce::String fifths = "fifths\n2\n701.955\n2/1\n";
// Scala mapping text, read in order: map size 0, meaning a plain linear layout, notes 0 to 127,
// middle note 60, reference note 69 at 440 Hz, and 0 for the octave degree.
const juce::String linearMapping = "0\n0\n127\n60\n69\n440\n0\n";

struct TuningFixture : ::testing::Test
{
    TuningFixture()
    {
        // The editor has to be open before window() is used, because the two hooks below are
        // installed on that window.
        fixture.openEditor();
        // Messages are recorded as "title: text" instead of being shown, so a test can compare the
        // whole string.
        probe (window()).showMessage() = [this] (const juce::String& title, const juce::String& text)
        { messages.add (title + ": " + text); };
        probe (window()).revealFolder() = [this] (const juce::File& folder)
        { revealed.add (folder.getFullPathName()); };
    }

    TessivanePluginWindow& window() { return fixture.window(); }
    // Returns the tuning by value, so a result kept in a variable stays a snapshot while later
    // imports change the document.
    orvanta::tuning::Definition tuning() const { return fixture.processor->getDocument().currentState().patch.tuning; }

    juce::File file (const juce::String& name, const juce::String& text) const
    {
        auto made = outside.getChildFile (name);
        // The name may hold a subfolder, as in "elsewhere/A.scl", which lets two sources share a
        // file name without overwriting each other.
        made.getParentDirectory().createDirectory();
        // The null line ending turns off JUCE's default conversion to CRLF. With conversion, each
        // "\n" would grow by a byte, breaking the exact-size case and the comparisons of copied
        // files with their source text.
        made.replaceWithText (text, false, false, nullptr);
        return made;
    }

    // Returns the message of the import, which is empty on success. With copy set, a scale is also
    // kept in the Scala folder.
    juce::String load (const juce::File& source, bool copy = false)
    {
        return probe (window()).loadTuningFile (juce::URL (source), copy);
    }

    EditorFixture fixture;
    // The random suffix gives each test its own source folder, kept apart from the Scala folder
    // that imports copy into.
    juce::File outside =
        juce::File::getSpecialLocation (juce::File::tempDirectory)
            .getChildFile ("tuning-import-" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
    juce::File scalaFolder = TessivaneAudioProcessor::getScalaFolder();
    juce::StringArray messages, revealed;

    ~TuningFixture() override { outside.deleteRecursively(); }
};
} // namespace

TEST_F (TuningFixture, FileSizeNameAndKindRules)
{
    // Padded with comment lines to exactly 1 MiB, and one byte more.
    juce::String exact = fifths;
    // Each pass adds 80 bytes: "!", 78 letters and a newline. The loop stops with 1 to 80 bytes
    // left. The scale is 21 bytes, so at 1,048,576 bytes 13,106 lines fit and 75 bytes remain.
    while (exact.getNumBytesAsUTF8() + 80 < (size_t)editor::maximumTuningFileBytes)
        exact << "!" << juce::String::repeatedString ("x", 78) << "\n";
    // The 2 covers the "!" and the newline of the last line, so 75 remaining bytes give 73
    // letters.
    const int padding = (int)(editor::maximumTuningFileBytes - exact.getNumBytesAsUTF8()) - 2;
    exact << "!" << juce::String::repeatedString ("y", padding) << "\n";
    ASSERT_EQ (exact.getNumBytesAsUTF8(), (size_t)editor::maximumTuningFileBytes);

    // An empty message means the file must load; otherwise the import must fail with exactly this
    // text.
    struct Case
    {
        const char* name;
        juce::String text;
        const char* message;
    };
    // The order matters: "early.kbm" needs a state without a scale, so the files that load come
    // last. "LOUD.SCL" shows that the extension is matched regardless of case, and its name is the
    // one left in the patch.
    const Case cases[] = {
        {"big.scl", exact + "!", "Tuning files must be smaller than 1 MB."},
        {"empty.scl", {}, "The tuning file is empty."},
        {"notes.txt", fifths, "Choose a Scala .scl or .kbm file."},
        {"early.kbm", linearMapping, "Load a Scala scale first."},
        {"broken.scl", "x\n2\n100.0\nabc\n", "Invalid Scala pitch on degree 2."},
        {"exact.scl", exact, ""},
        {"LOUD.SCL", fifths, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto before = tuning();
        EXPECT_EQ (load (file (c.name, c.text)), c.message);
        if (juce::String (c.message).isNotEmpty())
        {
            // A refused file must leave the whole tuning as it was, not just its name.
            EXPECT_EQ (tuning(), before);
        }
    }
    EXPECT_EQ (tuning().scaleName, "LOUD.SCL");
    EXPECT_TRUE (tuning().enabled);
    EXPECT_EQ (load (outside.getChildFile ("missing.scl")), "Could not read the tuning file.");
    // A folder is refused like a missing file. Its name has no Scala extension either, so the
    // failed read is reported ahead of the wrong kind.
    EXPECT_EQ (load (outside), "Could not read the tuning file.");
}

TEST_F (TuningFixture, ScalesAndMappingsReplaceEachOther)
{
    // Bytes that are not UTF-8 are read as Latin-1.
    const char latin[] = "caf\xe9 scale\n2\n701.955\n2/1\n";
    auto latinFile = outside.getChildFile ("latin.scl");
    // This file is written directly rather than through file(), so its folder must be made here.
    outside.createDirectory();
    // The size leaves out the literal's terminating zero, which would otherwise end up in the
    // file.
    latinFile.replaceWithData (latin, sizeof (latin) - 1);
    EXPECT_EQ (load (latinFile), "");
    // The single byte E9 is followed by a space, which is invalid in UTF-8. Read as Latin-1 it is
    // é, stored as the two bytes C3 A9.
    EXPECT_TRUE (tuning().scl.startsWith (juce::String::fromUTF8 ("caf\xc3\xa9")));

    ASSERT_EQ (load (file ("map.kbm", linearMapping)), "");
    EXPECT_EQ (tuning().mappingName, "map.kbm");
    EXPECT_EQ (menuTexts (settingsPage (window(), {"Tuning"})).indexOf ("#Reference set by keyboard mapping") >= 0,
               true);

    // Back to 12-TET: the scale is kept, and a new mapping switches Scala on again.
    ASSERT_TRUE (chooseSetting (window(), {"Tuning", "12-TET"}));
    EXPECT_FALSE (tuning().enabled);
    ASSERT_EQ (load (file ("other.kbm", linearMapping)), "");
    EXPECT_TRUE (tuning().enabled);
    // Loading a mapping leaves the scale's name alone. Had 12-TET dropped the scale, the mapping
    // would have been refused for want of one.
    EXPECT_EQ (tuning().scaleName, "latin.scl");

    ASSERT_TRUE (chooseSetting (window(), {"Tuning", "Remove Keyboard Mapping"}));
    EXPECT_TRUE (tuning().kbm.isEmpty());
    // Puts a mapping back so that the next scale has one to drop.
    ASSERT_EQ (load (file ("map.kbm", linearMapping)), "");
    // A new scale drops the mapping and offers the reference pitch again.
    ASSERT_EQ (load (file ("fifths.scl", fifths)), "");
    EXPECT_TRUE (tuning().kbm.isEmpty());
    EXPECT_TRUE (tuning().mappingName.isEmpty());
    const auto page = menuTexts (settingsPage (window(), {"Tuning"}));
    EXPECT_GE (page.indexOf ("#Reference pitch"), 0);
    EXPECT_EQ (tickedTexts (settingsPage (window(), {"Tuning"})).contains ("A4 = 440 Hz"), true);
    ASSERT_TRUE (chooseSetting (window(), {"Tuning", "C4 = 261.63 Hz"}));
    EXPECT_EQ (tuning().referenceNote, orvanta::tuning::ReferenceNote::c);
    // Choosing a reference pitch is one undoable edit, so a single undo returns from C to A.
    fixture.processor->getDocument().undo();
    EXPECT_EQ (tuning().referenceNote, orvanta::tuning::ReferenceNote::a);
}

TEST_F (TuningFixture, ImportKeepsOneCopyInTheScalaFolder)
{
    ASSERT_EQ (load (file ("A.scl", fifths), true), "");
    EXPECT_EQ (scalaFolder.getChildFile ("A.scl").loadFileAsString(), fifths);
    EXPECT_EQ (tickedTexts (settingsPage (window(), {"Tuning"})).contains ("A.scl"), true);

    // The same bytes again: nothing new is written.
    const auto countScales = [this] { return editor::scalaFilesIn (scalaFolder).size(); };
    const int scales = countScales();
    ASSERT_EQ (load (file ("A.scl", fifths), true), "");
    EXPECT_EQ (countScales(), scales);

    // Another file of that name: a numbered copy, which is the one ticked.
    const juce::String other = "other\n1\n3/2\n";
    ASSERT_EQ (load (file ("elsewhere/A.scl", other), true), "");
    EXPECT_EQ (scalaFolder.getChildFile ("A(2).scl").loadFileAsString(), other);
    EXPECT_EQ (scalaFolder.getChildFile ("A.scl").loadFileAsString(), fifths);
    // The patch takes the name of the copy, not of the source, and the list ticks that entry.
    EXPECT_EQ (tuning().scaleName, "A(2).scl");
    EXPECT_EQ (tickedTexts (settingsPage (window(), {"Tuning"})).contains ("A(2).scl"), true);

    // Choosing from the list never copies; mappings are never copied.
    ASSERT_TRUE (chooseSetting (window(), {"Tuning", "A.scl"}));
    EXPECT_EQ (tuning().scaleName, "A.scl");
    ASSERT_EQ (load (file ("map.kbm", linearMapping), true), "");
    // The one extra file is "A(2).scl"; neither the choice from the list nor the mapping added
    // another.
    EXPECT_EQ (countScales(), scales + 1);
    EXPECT_FALSE (scalaFolder.getChildFile ("map.kbm").exists());
}

TEST_F (TuningFixture, ScalaFolderListAndOpening)
{
    const auto folder = outside.getChildFile ("list");
    folder.createDirectory();
    for (const auto* name : {"b.scl", "A.scl", "notes.txt"})
        folder.getChildFile (name).replaceWithText (fifths);
    // A folder with a scale's extension must not be listed as a scale.
    folder.getChildFile ("sub.scl").createDirectory();
    juce::StringArray names;
    for (const auto& scale : editor::scalaFilesIn (folder))
        names.add (scale.getFileName());
    EXPECT_EQ (names, (juce::StringArray{"A.scl", "b.scl"}));

    // The menu lists the user's folder the same way, and a missing folder is made before it is shown.
    scalaFolder.deleteRecursively();
    EXPECT_GE (menuTexts (settingsPage (window(), {"Tuning"})).indexOf ("#No Scala files found"), 0);
    ASSERT_TRUE (chooseSetting (window(), {"Tuning", "Open Scala Folder"}));
    EXPECT_TRUE (scalaFolder.isDirectory());
    EXPECT_EQ (revealed, juce::StringArray (scalaFolder.getFullPathName()));
    for (const auto* name : {"b.scl", "A.scl", "notes.txt"})
        scalaFolder.getChildFile (name).replaceWithText (fifths);
    const auto page = menuTexts (settingsPage (window(), {"Tuning"}));
    // The two scales must be neighbours in this order. If both were absent, the sides would be 0
    // and -1, so the check would still fail.
    EXPECT_EQ (page.indexOf ("A.scl") + 1, page.indexOf ("b.scl"));
    EXPECT_LT (page.indexOf ("notes.txt"), 0);
}

TEST_F (TuningFixture, ModesAndTheMtsEspLock)
{
    auto& document = fixture.processor->getDocument();
    EXPECT_FALSE (menuItem (settingsPage (window(), {"Tuning"}), {"Scala"})->isEnabled);
    // With MTS-ESP neither chosen nor locked, the lock can't be switched on.
    EXPECT_FALSE (menuItem (probe (window()).moreMenu(), {"Tuning", "Lock MTS-ESP"})->isEnabled);

    ASSERT_TRUE (chooseSetting (window(), {"Tuning", "MTS-ESP"}));
    EXPECT_TRUE (tuning().mtsEsp);
    const auto page = menuTexts (settingsPage (window(), {"Tuning"}));
    EXPECT_GE (page.indexOf ("#No tuning master (12-TET)"), 0);
    EXPECT_GE (page.indexOf ("Refresh MTS-ESP Status"), 0);

    ASSERT_TRUE (chooseSetting (window(), {"Tuning", "Lock MTS-ESP"}));
    EXPECT_TRUE (document.mtsEspLocked.load());
    EXPECT_TRUE (menuItem (settingsPage (window(), {"Tuning"}), {"Lock MTS-ESP"})->isTicked);

    ASSERT_TRUE (chooseSetting (window(), {"Tuning", "12-TET"}));
    EXPECT_FALSE (tuning().mtsEsp);
    // The same mode had this item disabled at the start. Now the lock is on, and the item must
    // stay enabled so that it can be switched off again.
    EXPECT_TRUE (menuItem (settingsPage (window(), {"Tuning"}), {"Lock MTS-ESP"})->isEnabled);
    ASSERT_TRUE (chooseSetting (window(), {"Tuning", "Lock MTS-ESP"}));
    EXPECT_FALSE (document.mtsEspLocked.load());
    // Undo takes back the change to 12-TET, although the lock was switched off after it: the lock
    // is not a step in the undo history.
    document.undo();
    EXPECT_TRUE (tuning().mtsEsp);
}

TEST_F (TuningFixture, TheImportChooserAsksOnceAtATime)
{
    std::function<void (const juce::URL&)> answer;
    int asked = 0;
    probe (window()).pickTuningFile() = [&] (std::function<void (const juce::URL&)> chosen)
    {
        ++asked;
        answer = std::move (chosen);
    };
    ASSERT_TRUE (chooseSetting (window(), {"Tuning", "Import Scala File or Mapping (.scl/.kbm)..."}));
    // A second request while the first is unanswered must not open another chooser.
    probe (window()).chooseTuningFile();
    EXPECT_EQ (asked, 1);

    // Cancelled: nothing changes, nothing is shown, and the next import may ask again.
    const auto before = tuning();
    // An empty URL is the answer of a cancelled chooser.
    answer (juce::URL());
    pumpMessages();
    EXPECT_EQ (tuning(), before);
    EXPECT_TRUE (messages.isEmpty());
    probe (window()).chooseTuningFile();
    EXPECT_EQ (asked, 2);

    answer (juce::URL (file ("notes.txt", fifths)));
    // The message arrives during the answer itself, before any messages are pumped. It is also the
    // only one so far, since cancelling added none.
    EXPECT_EQ (messages, juce::StringArray ("Tuning Import: Choose a Scala .scl or .kbm file."));
    pumpMessages();
    probe (window()).chooseTuningFile();
    answer (juce::URL (file ("import.scl", fifths)));
    pumpMessages();
    EXPECT_EQ (tuning().scaleName, "import.scl");
    // An import through the chooser also keeps a copy in the Scala folder.
    EXPECT_TRUE (scalaFolder.getChildFile ("import.scl").existsAsFile());
}
} // namespace tuning_settings_test

// Saved groups chosen into the library through the real window: the import tells how far it is in the
// saved-groups view's status line and a click on its button stops it, leaving out what it had not
// reached.
#include "JourneyFixture.h"

#include "browserlibrary/SavedGroupFile.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "support/PluginWindowProbe.h"

namespace tessivane::test
{
namespace
{
juce::StringArray groupNamesIn (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file :
         folder.findChildFiles (juce::File::findFiles, false, juce::String ("*") + savedGroupExtension))
        names.add (file.getFileNameWithoutExtension());
    names.sort (true);
    return names;
}

class EditorJourneySavedGroupImport : public EditorJourney
{
protected:
    // `count` groups of a few modules each, outside the library, and the chooser's answer naming them all.
    juce::StringArray writeIncoming (int count)
    {
        Patch group;
        for (int i = 0; i < 6; ++i)
            group.modules.push_back (makeCatalogueModule (i + 1, kinds::oscillator, 320.0f * (float)i, 0.0f));
        const auto element = makeSavedGroupElement (group);
        juce::StringArray paths;
        for (int i = 0; i < count; ++i)
        {
            const auto file =
                incoming.getChildFile ("Incoming " + juce::String (i).paddedLeft ('0', 3) + savedGroupExtension);
            EXPECT_TRUE (writeXmlViaTemporaryFile (file, *element).wasOk());
            paths.add (file.getFullPathName());
        }
        return paths;
    }

    // Opens the saved-groups view and clicks its import button; the desktop's chooser answers `paths`.
    void importThroughTheButton (const juce::StringArray& paths)
    {
        ScopedEnvironmentVariable answer ("TESSIVANE_CHOOSER_ANSWER", paths.joinIntoString (":"));
        auto& browser = probe (window()).moduleBrowser();
        auto* button = browser.findChildWithID ("savedGroupImport");
        ASSERT_NE (button, nullptr);
        ASSERT_TRUE (button->isShowing());
        click (*button);
        ASSERT_TRUE (pumpUntil ([&browser] { return browser.isImportingSavedGroups(); }));
    }

    // The status lines shown while the import runs, until it ends.
    juce::StringArray followImport()
    {
        auto& browser = probe (window()).moduleBrowser();
        juce::StringArray lines;
        const auto deadline = juce::Time::getMillisecondCounter() + 60000;
        while (browser.isImportingSavedGroups() && juce::Time::getMillisecondCounter() < deadline)
        {
            juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
            lines.addIfNotAlreadyThere (browser.getStatusText());
        }
        EXPECT_FALSE (browser.isImportingSavedGroups());
        return lines;
    }

    const juce::File incoming = makeTemporaryFolder ("incoming-groups");
};
} // namespace

TEST_F (EditorJourneySavedGroupImport, ShowsItsProgressAndAClickOnItsButtonCancelsIt)
{
    makeProcessor();
    showEditor();
    auto& browser = probe (window()).moduleBrowser();
    const auto library = browser.getSavedGroupsFolder();
    Patch keptGroup;
    keptGroup.modules = {makeCatalogueModule (1, kinds::vca, 0.0f, 0.0f)};
    ASSERT_TRUE (writeSavedGroupFile (library, "Kept", *makeSavedGroupElement (keptGroup)).wasOk());
    const auto kept = library.getChildFile (juce::String ("Kept") + savedGroupExtension).loadFileAsString();
    auto* tab = browser.findChildWithID ("moduleBrowserSavedGroups");
    ASSERT_NE (tab, nullptr);
    click (*tab);
    ASSERT_TRUE (pumpUntil ([&browser] { return !browser.savedGroupRows().empty(); }));

    // A whole import: the line counts the files as they go in, and says at the end what came in.
    const auto paths = writeIncoming (500);
    importThroughTheButton (paths);
    auto* button = dynamic_cast<juce::Button*> (browser.findChildWithID ("savedGroupImport"));
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getTooltip(), "Cancel import");
    auto lines = followImport();
    juce::StringArray counts;
    for (const auto& line : lines)
        if (line.startsWith ("Importing saved groups: "))
        {
            EXPECT_TRUE (line.endsWith (" of 500 files")) << line;
            counts.add (line);
        }
    EXPECT_GE (counts.size(), 2) << lines.joinIntoString ("\n");
    EXPECT_EQ (browser.getStatusText(), "Imported 500 saved groups.");
    EXPECT_EQ (button->getTooltip(), "Import Saved Groups");
    EXPECT_EQ (groupNamesIn (library).size(), 501);
    screenshot ("journey-saved-group-import");

    // The same files again (each then comes in under a new name), stopped by a click on the button
    // once it has begun: what it wrote is whole and listed, the rest is not in the library.
    const auto before = groupNamesIn (library);
    importThroughTheButton (paths);
    ASSERT_TRUE (pumpUntil ([&browser] { return browser.getStatusText().startsWith ("Importing saved groups: "); }));
    click (*button);
    lines = followImport();
    const auto status = browser.getStatusText();
    ASSERT_TRUE (status.startsWith ("Saved group import cancelled: ")) << status;
    EXPECT_TRUE (status.endsWith (" of 500 files imported.")) << status;
    const auto imported = status.fromFirstOccurrenceOf (": ", false, false).getIntValue();
    EXPECT_LT (imported, 500);
    const auto after = groupNamesIn (library);
    EXPECT_EQ (after.size(), before.size() + imported);
    for (const auto& name : before)
        EXPECT_TRUE (after.contains (name)) << name;
    for (const auto& name : after)
    {
        SavedGroupContents contents;
        EXPECT_TRUE (
            readSavedGroupFile (juce::URL (library.getChildFile (name + savedGroupExtension)), contents, false, {})
                .wasOk())
            << name;
    }
    EXPECT_EQ (library.getChildFile (juce::String ("Kept") + savedGroupExtension).loadFileAsString(), kept);
    for (const auto& child : library.findChildFiles (juce::File::findFiles, false, "*.tmp"))
        ADD_FAILURE() << "work file left: " << child.getFileName();
    ASSERT_TRUE (pumpUntil ([&browser, &after] { return (int)browser.savedGroupRows().size() == after.size(); }));
}
} // namespace tessivane::test

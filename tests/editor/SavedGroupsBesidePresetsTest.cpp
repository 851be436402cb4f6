// The standalone keeps its saved groups in a folder inside its presets folder: the preset browser the
// window shows never lists that folder as a bank, and no archive import replaces it.
#include "EditorFixture.h"

#include "browserlibrary/SavedGroupFile.h"
#include "support/PluginWindowProbe.h"
#include "support/PresetBrowserProbe.h"

#include <gtest/gtest.h>

namespace saved_groups_beside_presets_test
{
using namespace tessivane;

namespace
{
// The archive gets a single entry, and the two names decide the case under test: "Loose.ovp" lies
// at the top of its archive, while "Saved Groups/Inside.ovp" brings a folder of its own.
juce::File writeZip (const juce::File& file, const juce::String& entryName)
{
    const juce::String text = "<?xml version=\"1.0\"?>\n<Tessivane><GRAPH/></Tessivane>\n";
    juce::ZipFile::Builder builder;
    // The stream keeps its own copy of the bytes, and the builder owns the stream and reads it
    // when the archive is written.
    builder.addEntry (new juce::MemoryInputStream (text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 9, entryName,
                      juce::Time (2024, 1, 1, 12, 0));
    file.getParentDirectory().createDirectory();
    juce::FileOutputStream out (file);
    builder.writeToStream (out, nullptr);
    return file;
}

// Pumps the message loop in 2 ms steps, for at most 30 seconds, so that the browser's queued work
// can run meanwhile. False means that the scan was still running at the deadline.
bool waitForScan (TessivanePluginWindow& window)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    while ((probe (window).presetBrowser().isScanning() || probe (window).presetBrowser().isUpdatePending()) &&
           juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    return !probe (window).presetBrowser().isScanning();
}
} // namespace

TEST (SavedGroupsBesidePresets, AreNeitherABankNorReplacedByAnImport)
{
    test::EditorFixture fixture (Edition::standalone);
    fixture.openEditor();
    auto& window = fixture.window();
    const auto groups = probe (window).moduleBrowser().getSavedGroupsFolder();
    // If the groups lay elsewhere, the checks below would pass without showing anything.
    ASSERT_TRUE (groups.isAChildOf (probe (window).presetsFolder())) << "the standalone's layout this test is about";
    ASSERT_TRUE (writeSavedGroupFile (groups, "Drums", *makeSavedGroupElement (Patch{})).wasOk());
    const auto group = groups.getChildFile ("Drums.tessivane-group");

    juce::StringArray warnings;
    probe (window).presetBrowser().showWarningBox = [&] (const juce::String&, const juce::String& message)
    { warnings.add (message); };
    // Agreeing at once to any question leaves the reserved name as what must stop the import.
    probe (window).presetBrowser().askOkCancel = [] (const juce::String&, const juce::String&,
                                                     std::function<void()> onOk) { onOk(); };
    // The scan starts after the group file is written, so the folder is there to be found.
    probe (window).presetBrowser().startScan();
    ASSERT_TRUE (waitForScan (window));
    for (const auto& bank : probe (window).presetBrowser().getBankEntries())
        EXPECT_NE (bank.name, "Saved Groups");

    const auto downloads = fixture.user.root.getChildFile ("Downloads");
    for (const auto& archive : {writeZip (downloads.getChildFile ("Saved Groups.zip"), "Loose.ovp"),
                                writeZip (downloads.getChildFile ("groups.zip"), "Saved Groups/Inside.ovp")})
    {
        SCOPED_TRACE (archive.getFileName());
        // Cleared for each archive, so the comparison below demands exactly one warning from this
        // import alone.
        warnings.clear();
        // There is no wait after this call: the refusal must have come by the time it returns.
        probe (probe (window).presetBrowser()).importPresetArchive (archive);
        EXPECT_EQ (warnings, juce::StringArray ("Saved Groups is reserved for module selections."));
        EXPECT_TRUE (group.existsAsFile());
        EXPECT_FALSE (groups.getChildFile ("Loose.ovp").exists());
        EXPECT_FALSE (groups.getChildFile ("Inside.ovp").exists());
    }
}
} // namespace saved_groups_beside_presets_test

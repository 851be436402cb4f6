// The names a user types into an export's save dialog stay in the folder the dialog showed, as typed:
// a saved group, a preset archive and a wavetable exported from the real window under "~x",
// "~draft.wav" and "~x.zip" land in that folder with their own extension, and nothing appears in a
// home folder or the working folder.
#include "EditorFixture.h"

#include "browserlibrary/SavedGroupFile.h"
#include "model/ModuleLookup.h"
#include "patchfile/PatchXml.h"
#include "support/PluginWindowProbe.h"
#include "support/PresetBrowserProbe.h"
#include "ui/wavetables/WavetableBrowser.h"
#include "ui/wavetables/WavetableBrowserOwner.h"

#include <gtest/gtest.h>

namespace tessivane::test::export_names
{
namespace
{
// Runs the message loop for the given time. The tests occupy the message thread themselves, so
// anything the window posts to that thread is delivered only while this runs.
void pump (int milliseconds = 20)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Lists the direct children of a folder by bare name, files and folders alike, without following
// links. The names are sorted with case taken into account, because a directory listing comes in
// no fixed order.
juce::StringArray entriesOf (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry :
         folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no))
        names.add (entry.getFileName());
    names.sort (false);
    return names;
}

// What lies in a folder whose name begins with "~" (what a misread name would have made).
juce::StringArray tildeEntriesOf (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& name : entriesOf (folder))
        if (name.startsWithChar ('~'))
            names.add (name);
    return names;
}

// One row of the table: the name as typed, then the file name that each of the three exports has
// to leave behind for it.
struct ExportCase
{
    const char* typed;
    const char* savedGroup;
    const char* presetArchive;
    const char* wavetable;
};

// GoogleTest builds a new object of this class for each test and each case, so the messages start
// empty every time. A test replaces the dialog hooks of one browser, starts its export and ends
// with expectOnly.
class ExportNames : public ::testing::TestWithParam<ExportCase>
{
protected:
    void SetUp() override
    {
        fixture.openEditor();
        // The folder has to exist first, because chosen() only names a file inside it and creates
        // nothing.
        out.createDirectory();
    }

    void expectOnly (const juce::String& name)
    {
        // Compares the whole listing, so a second file or a leftover beside the export fails just
        // as a wrong name does.
        EXPECT_EQ (entriesOf (out), juce::StringArray (name));
        // Joined as text for the same reason as in chosen().
        EXPECT_TRUE (juce::File (out.getFullPathName() + "/" + name).existsAsFile());
        // Nothing is recorded before the export, so this check and the next need both folders to
        // be free of "~" entries when the test starts.
        EXPECT_TRUE (tildeEntriesOf (juce::File::getCurrentWorkingDirectory()).isEmpty());
        EXPECT_TRUE (tildeEntriesOf (juce::File::getSpecialLocation (juce::File::userHomeDirectory)).isEmpty());
        // The replaced warning hooks put their texts here, and a failure prints them one per line.
        EXPECT_TRUE (messages.isEmpty()) << messages.joinIntoString ("\n").toStdString();
    }

    // The file the dialog would return. The path is joined as text because on macOS and Linux
    // getChildFile takes a name beginning with "~" for an absolute path and would leave the
    // Exports folder.
    juce::File chosen() const { return juce::File (out.getFullPathName() + "/" + GetParam().typed); }

    EditorFixture fixture{Edition::standalone};
    TessivanePluginWindow& window() { return fixture.window(); }
    // Reads the fixture's user folder while it is initialised, so it has to stay declared after
    // the fixture.
    const juce::File out = fixture.user.root.getChildFile ("Exports");
    juce::StringArray messages;
};

TEST_P (ExportNames, SavedGroup)
{
    auto& browser = probe (window()).moduleBrowser();
    // Gives the browser a real group to export, made from the patch now in the document. The name
    // "Kit" here has to match "Kit.tessivane-group" in the export call below.
    ASSERT_TRUE (writeSavedGroupFile (browser.getSavedGroupsFolder(), "Kit",
                                      *makeSavedGroupElement (fixture.processor->getDocument().currentState().patch))
                     .wasOk());
    browser.showWarningBox = [this] (juce::Component&, const juce::String&, const juce::String& text,
                                     std::function<void()>) { messages.add (text); };
    // Answers at once with the chosen file and opens no dialog. This hook passes a URL, while the
    // other two exports receive a plain File, so the "~" also has to survive the conversion to a
    // URL.
    browser.chooseFiles = [this] (const juce::String&, const juce::File&, const juce::String&, int,
                                  std::function<void (juce::Array<juce::URL>)> done) { done ({juce::URL (chosen())}); };
    browser.exportSavedGroup (browser.getSavedGroupsFolder().getChildFile ("Kit.tessivane-group"));
    pump();
    expectOnly (GetParam().savedGroup);
}

TEST_P (ExportNames, PresetArchive)
{
    // The folder name becomes the bank that is selected further down, and the preset written into
    // it gives the archive something to hold.
    const auto presets = probe (window()).presetsFolder().getChildFile ("Bank");
    presets.createDirectory();
    ASSERT_TRUE (writePatchXml (fixture.processor->getDocument().currentState(), presets)
                     ->writeTo (presets.getChildFile ("Keys.ovp")));
    auto& browser = probe (window()).presetBrowser();
    browser.showWarningBox = [this] (const juce::String&, const juce::String& text) { messages.add (text); };
    browser.chooseExportDestination = [this] (const juce::File&, std::function<void (const juce::File&)> done)
    { done (chosen()); };
    browser.startScan();
    // Waits until neither the scan nor its update is outstanding. Pumping inside the loop matters,
    // since a bare wait would block the message thread.
    while (browser.isScanning() || browser.isUpdatePending())
        pump (2);
    browser.currentBank = "Bank";
    browser.scanLocations();
    probe (browser).choosePresetArchiveToExport();
    pump();
    expectOnly (GetParam().presetArchive);
}

TEST_P (ExportNames, Wavetable)
{
    auto& document = fixture.processor->getDocument();
    const auto id = document.add (kinds::wavetableOscillator, {200.0f, 200.0f}, std::nullopt, false, 0, false);
    auto& owner = window().getCanvas().wavetableBrowsers();
    // Only errors are kept. A result without an error must not reach the messages, because
    // expectOnly requires them to be empty.
    owner.onResult = [this] (const juce::String& error, const juce::String&)
    {
        if (error.isNotEmpty())
            messages.add (error);
    };
    owner.chooseFileToSave = [this] (const juce::String&, const juce::File&, const juce::String&,
                                     ui::WavetableBrowserOwner::FileContinuation then) { then (chosen()); };
    // An assertion rather than an expectation, because the next line dereferences the browser that
    // this call opens.
    ASSERT_TRUE (owner.open (id, *document.moduleInstanceToken (id), window().getCanvas()));
    owner.currentBrowser()->onExportRequested();
    pump();
    expectOnly (GetParam().wavetable);
}

// The cases show that the extensions follow different rules. For "~draft.wav" the group appends
// its own and gives "~draft.wav.tessivane-group", the archive replaces ".wav" and gives
// "~draft.zip", and the wavetable keeps the name as it is. For "~x.zip" the archive keeps the name
// and the wavetable turns it into "~x.wav".
INSTANTIATE_TEST_SUITE_P (TypedNames, ExportNames,
                          ::testing::Values (ExportCase{"~x", "~x.tessivane-group", "~x.zip", "~x.wav"},
                                             ExportCase{"~draft.wav", "~draft.wav.tessivane-group", "~draft.zip",
                                                        "~draft.wav"},
                                             ExportCase{"~x.zip", "~x.zip.tessivane-group", "~x.zip", "~x.wav"}));
} // namespace
} // namespace tessivane::test::export_names

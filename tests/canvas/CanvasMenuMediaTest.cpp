#include "CanvasCommandFixture.h"

#include "canvasgeometry/PanelGeometry.h"
#include "model/SampleLibrary.h"
#include "support/FakePluginHandle.h"
#include "support/PatchCanvasProbe.h"
#include "support/TestEnvironment.h"
#include "ui/canvas/CanvasOverlays.h"
#include "ui/hosting/HostParameters.h"
#include "velmor/Mouse.h"
#include "wavetables/FactoryWavetables.h"
#include "wavetables/WavetableExport.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace tessivane::test::canvas_menu_media
{
namespace
{
// A short sine as a WAV file with the given channel count.
juce::File writeWav (const juce::File& file, int channels)
{
    // A JUCE output stream on an existing file starts at its end, so an old file has to go first
    // or the new WAV would follow its bytes.
    file.deleteFile();
    auto stream = file.createOutputStream();
    juce::WavAudioFormat format;
    // The writer takes over the released stream. It completes the WAV header and closes the file
    // when it is destroyed at the end of this function, so callers get a finished file.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.release(), 44100.0, (unsigned)channels, 16, {}, 0));
    // 2000 frames at 0.05 radians a frame is about 16 cycles of a 351 Hz tone, peaking at half
    // scale and identical in each channel.
    juce::AudioBuffer<float> audio (channels, 2000);
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < 2000; ++i)
            audio.setSample (c, i, 0.5f * std::sin ((float)i * 0.05f));
    writer->writeFromAudioSampleBuffer (audio, 0, 2000);
    return file;
}

// Records message boxes and file choosers instead of showing them. A chooser stays unanswered
// until the test calls pendingChoice, so a test can change the document between the question and
// its answer.
class Media : public CanvasCommands
{
protected:
    Media()
    {
        dialogs.onMessageBox = [this] (const juce::String& title, const juce::String& message)
        { boxes.add (title + ": " + message); };
        dialogs.onChooseFileToOpen = [this] (const juce::String& title, const juce::File& initial,
                                             const juce::String& patterns, PatchCanvas::FileContinuation then)
        {
            chooserTitles.add (title);
            chooserPatterns = patterns;
            chooserInitial = initial;
            // Opening another chooser overwrites this continuation, so a test has to answer the
            // chooser it opened last.
            pendingChoice = std::move (then);
        };
        // The document stores library references against the user's own sample folder (in the test home).
        canvas->sampleLibrary().createDirectory();
    }

    juce::File folder = makeTemporaryFolder ("canvas-media");
    juce::StringArray boxes, chooserTitles;
    juce::String chooserPatterns;
    juce::File chooserInitial;
    PatchCanvas::FileContinuation pendingChoice;
};

TEST_F (Media, DropsGoToTheModuleUnderThePointerByFileKind)
{
    // Bypassed from the start, so that a drop on a module of a sample-loading kind can still be
    // refused.
    auto bypassed = moduleAt (4, kinds::granularOscillator, 100, 700);
    bypassed.bypassed = true;
    install (patchOf ({moduleAt (1, kinds::samplePlayer, 100, 100), moduleAt (2, kinds::samplePlayer, 140, 120),
                       moduleAt (3, kinds::wavetableOscillator, 900, 100), bypassed}));
    const auto wav = writeWav (folder.getChildFile ("Loop.WAV"), 1);
    const auto wt = folder.getChildFile ("Table.wt");
    // One character is enough content: the results expected for this file and the AIFF depend on
    // the file's extension and on where it lands.
    wt.replaceWithText ("x");
    const auto aiff = folder.getChildFile ("Hit.aiff");
    aiff.replaceWithText ("x");

    // Two files in one drag are turned down, although the WAV alone is accepted two checks further
    // on.
    EXPECT_FALSE (canvas->isInterestedInFileDrag ({wav.getFullPathName(), wt.getFullPathName()}));
    EXPECT_FALSE (canvas->isInterestedInFileDrag ({folder.getChildFile ("notes.txt").getFullPathName()}));
    EXPECT_TRUE (canvas->isInterestedInFileDrag ({wav.getFullPathName()})) << "capitals count";
    EXPECT_TRUE (canvas->isInterestedInFileDrag ({aiff.getFullPathName()}));

    // Where the two players overlap, the later one takes the sample.
    const auto overlap = screenOfFace (2, {20.0f, 60.0f}).roundToInt();
    canvas->filesDropped ({wav.getFullPathName()}, overlap.x, overlap.y);
    EXPECT_EQ (liveModule (2).samplePath, wav.getFullPathName());
    EXPECT_TRUE (liveModule (1).samplePath.isEmpty());
    EXPECT_EQ (messages[messages.size() - 1], "Loaded Loop.WAV");

    // One refused drop: the file, where it lands in canvas coordinates, the status line expected
    // and whether a message box comes with it.
    struct Case
    {
        juce::File file;
        juce::Point<int> at;
        const char* status;
        bool box;
    };
    const auto onWavetable = screenOfFace (3, {40.0f, 80.0f}).roundToInt();
    // A box appears when the file meets a module that loads files but not this one: a WT on a
    // sample player, an AIFF on a wavetable oscillator. A drop that finds no module to take it
    // gets only the status line, and a bypassed module counts as no module.
    const Case cases[] = {
        {wt, overlap, "Drop WT files onto a Wavetable Oscillator or Wavetable Filter.", true},
        {aiff, {5, 790}, "Drop audio onto a module that can load audio files.", false},
        {aiff, onWavetable, "Drop a wavetable WAV or WT onto a Wavetable Oscillator or Wavetable Filter.", true},
        {aiff, screenOfFace (4, {40.0f, 80.0f}).roundToInt(), "Drop audio onto a module that can load audio files.",
         false},
    };
    for (const auto& c : cases)
    {
        // The list of boxes grows over the whole test, so each case compares the count before and
        // after its own drop.
        const auto boxesBefore = boxes.size();
        canvas->filesDropped ({c.file.getFullPathName()}, c.at.x, c.at.y);
        EXPECT_EQ (messages[messages.size() - 1], c.status);
        EXPECT_EQ (boxes.size() - boxesBefore, c.box ? 1 : 0) << c.status;
    }
    EXPECT_TRUE (liveModule (4).samplePath.isEmpty()) << "a bypassed module takes no sample";

    // A wavetable file on a wavetable module opens its browser and asks for the bank.
    canvas->filesDropped ({wt.getFullPathName()}, onWavetable.x, onWavetable.y);
    // The drop itself creates the browser; nothing has called showWavetableBrowser here.
    auto* browser = canvas->wavetableBrowsers().currentBrowser();
    ASSERT_NE (browser, nullptr);
    EXPECT_TRUE (browser->isVisible());
    EXPECT_NE (browser->bankDialogIfOpen(), nullptr);
}

TEST_F (Media, TheSampleChooserLocatesMissingFilesAndReportsWhatItLoaded)
{
    auto missing = moduleAt (1, kinds::samplePlayer, 100, 100);
    // The prefix marks a path relative to the sample library folder. This one resolves to Gone.wav
    // in that folder, which was never written, so the chooser should start there and ask for that
    // file by name.
    missing.samplePath = "sample-library:Gone.wav";
    install (
        patchOf ({missing, moduleAt (2, kinds::granularOscillator, 700, 100), moduleAt (3, kinds::vca, 100, 600)}));

    canvas->chooseSample (1);
    EXPECT_EQ (chooserTitles[0], "Locate missing sample: Gone.wav");
    EXPECT_EQ (chooserInitial, canvas->sampleLibrary().getChildFile ("Gone.wav"));
    EXPECT_TRUE (chooserPatterns.contains ("*.wav") && chooserPatterns.contains ("*.aiff"));
    // Equal first and last positions mean a single occurrence. Both would be -1 if the pattern
    // were absent, which is why the check above for its presence is needed too.
    EXPECT_EQ (chooserPatterns.indexOf ("*.wav"), chooserPatterns.lastIndexOf ("*.wav")) << "each pattern once";

    canvas->chooseSample (3);
    EXPECT_EQ (chooserTitles.size(), 1) << "no chooser for a module without samples";

    canvas->chooseSample (2);
    EXPECT_EQ (chooserTitles[1], "Load an audio sample");
    // The file is readable but has three channels. The refusal must reach both the status line and
    // a box titled with the module's kind, and must leave the module without a sample.
    pendingChoice (writeWav (folder.getChildFile ("Three.wav"), 3));
    EXPECT_EQ (messages[messages.size() - 1], "Choose a mono or stereo audio file.");
    EXPECT_TRUE (boxes[0].startsWith ("Granular Oscillator: "));
    EXPECT_TRUE (liveModule (2).samplePath.isEmpty());

    canvas->chooseSample (2);
    // An empty File is what a dismissed chooser delivers. The module must still be able to open
    // and answer another chooser afterwards.
    pendingChoice (juce::File());
    // A file inside the library folder is stored as a prefixed reference, here
    // sample-library:Pad.wav, whereas Loop.WAV from outside it was stored with its full path in
    // the drop test.
    const auto inLibrary = writeWav (canvas->sampleLibrary().getChildFile ("Pad.wav"), 2);
    canvas->chooseSample (2);
    pendingChoice (inLibrary);
    EXPECT_EQ (liveModule (2).samplePath, "sample-library:Pad.wav");
    EXPECT_EQ (messages[messages.size() - 1], "Loaded Pad.wav");
    // No changeListenerCallback is made before this comparison, so equal tokens show that loading
    // a sample refreshes the canvas copy by itself. The check against zero keeps two unset tokens
    // from passing as equal.
    EXPECT_NE (canvasModule (2).instanceToken, 0u);
    EXPECT_EQ (canvasModule (2).instanceToken, liveModule (2).instanceToken) << "the canvas followed at once";

    // A chooser answered after its module was replaced changes nothing.
    canvas->chooseSample (2);
    // Clearing the sample between opening and answering is enough to make the answer stale. The
    // same file loaded into this module a moment ago, so the file cannot be the cause of the
    // refusal.
    document.clearSample (2);
    pendingChoice (inLibrary);
    EXPECT_TRUE (liveModule (2).samplePath.isEmpty());
}

TEST_F (Media, TheBrowserOpensOnlyForACurrentWavetableModuleAndExportAsksBeforeReplacing)
{
    install (patchOf ({moduleAt (1, kinds::wavetableOscillator, 100, 100), moduleAt (2, kinds::vca, 700, 100)}));
    auto& owner = canvas->wavetableBrowsers();
    canvas->showWavetableBrowser (2);
    EXPECT_EQ (owner.currentBrowser(), nullptr);
    // Added to the document without a changeListenerCallback. The kind is right for the browser,
    // so only the canvas's outdated copy can keep it closed.
    const auto added = document.add (kinds::wavetableFilter, {700.0f, 500.0f}, std::nullopt, false, 0, false);
    canvas->showWavetableBrowser (added);
    EXPECT_EQ (owner.currentBrowser(), nullptr) << "the canvas copy does not hold it yet";

    canvas->showWavetableBrowser (1);
    ASSERT_NE (owner.currentBrowser(), nullptr);
    EXPECT_TRUE (owner.currentBrowser()->isVisible());

    const auto target = folder.getChildFile ("Out.wav");
    // Known content makes it possible to tell a declined export, which leaves these three bytes,
    // from one that replaced the file.
    target.replaceWithText ("old");
    juce::StringArray asked;
    // Answers at once, and with the wrong extension. The export has to turn Out.aiff into Out.wav
    // before it looks for an existing file, or it would find nothing to replace and never ask.
    dialogs.onChooseFileToSave =
        [&] (const juce::String&, const juce::File& initial, const juce::String&, PatchCanvas::FileContinuation then)
    {
        // The suggested name comes from the module's current table, which for a freshly placed
        // oscillator is the first factory wavetable.
        EXPECT_EQ (initial.getFileName(), factoryWavetable (0)->name + ".wav");
        then (target.withFileExtension (".aiff"));
    };
    // Keeps the wording of the question and declines it. Title and message are joined by a space,
    // which gives the single string compared below.
    dialogs.onConfirm = [&] (const juce::String& title, const juce::String& message, std::function<void (bool)> then)
    {
        asked.add (title + " " + message);
        then (false);
    };
    // The browser's "Export WAV..." button.
    const auto exportFromBrowser = [&owner]
    {
        auto* button = dynamic_cast<juce::Button*> (owner.currentBrowser()->findChildWithID ("wavetableBrowserExport"));
        ASSERT_NE (button, nullptr);
        button->triggerClick();
        // triggerClick only posts a message, so the click handler runs when the message loop does.
        // Without these 30 ms the checks would run before the export.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    };
    exportFromBrowser();
    EXPECT_EQ (asked, juce::StringArray ("Replace Wavetable WAV? Replace Out.wav?"));
    EXPECT_EQ (target.loadFileAsString(), "old") << "declined";
    dialogs.onConfirm = [&] (const juce::String&, const juce::String&, std::function<void (bool)> then)
    { then (true); };
    exportFromBrowser();
    // More than 100 bytes cannot be the old three-byte text, so the confirmed export did write the
    // file.
    EXPECT_GT (target.getSize(), 100);
    EXPECT_EQ (messages[messages.size() - 1], "Exported Out.wav");
}

//==============================================================================
// The module menu

class ModuleMenu : public CanvasCommands
{
protected:
    // The list holds a "|" for each separator, so fixed indices into it count separators as rows.
    juce::StringArray rows (int moduleId) { return menuTexts (canvas->moduleContextMenu (moduleId)); }
};

TEST_F (ModuleMenu, ItsRowsFollowTheKind)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::external, 600, 0),
                       moduleAt (3, kinds::text, 0, 600), moduleAt (4, kinds::audioInput, 600, 600),
                       moduleAt (5, kinds::host, 1200, 0)}));
    const auto oscillator = rows (1);
    EXPECT_EQ (oscillator[0], "Add Label...");
    EXPECT_EQ (oscillator[1], "Patch Help");
    EXPECT_EQ (oscillator[2], "|");
    // Checks presence only, not order, so adding a row elsewhere in the menu does not break this
    // loop.
    for (const auto* row :
         {"Minimize", "Bypass", "Cut", "Copy", "Paste", "Duplicate", "Remove", "To Front", "To Back", "Voice", "Group"})
        EXPECT_TRUE (oscillator.contains (row)) << row;
    // The patch has no groups and the test selects nothing, so neither item has anything to work
    // on.
    EXPECT_FALSE (oscillator.contains ("Ungroup"));
    EXPECT_FALSE (oscillator.contains ("Rearrange Selection"));

    // Without Patch Help and the separator after it, Minimize moves up from index 3 to index 1.
    const auto external = rows (2);
    EXPECT_EQ (external[1], "Minimize") << "no help and no separator";
    const auto text = rows (3);
    EXPECT_FALSE (text.contains ("Bypass") || text.contains ("Voice"));
    // With no Voice entry for a text module, the separator after To Back is followed directly by
    // Group.
    EXPECT_EQ (text[text.indexOf ("To Back") + 1], "|");
    EXPECT_EQ (text[text.indexOf ("To Back") + 2], "Group");

    // Here Voice is shown but disabled, unlike the text module's menu, which leaves it out.
    const auto input = canvas->moduleContextMenu (4);
    ASSERT_NE (menuItem (input, "Voice"), nullptr);
    EXPECT_FALSE (menuItem (input, "Voice")->isEnabled);
    const auto host = canvas->moduleContextMenu (5);
    EXPECT_NE (menuItem (host, "Latency Compensation"), nullptr);
    ASSERT_NE (menuItem (host, "Buffer Size"), nullptr);
    EXPECT_EQ (menuTexts (*menuItem (host, "Buffer Size")->subMenu),
               juce::StringArray ({"16 samples", "32 samples", "64 samples"}));
    // The patch has no module 42. An unknown id must give an empty menu rather than one with
    // disabled rows.
    EXPECT_TRUE (canvas->moduleContextMenu (42).getNumItems() == 0);
}

// Items a kind's entry adds: each case's kind shows its own items, and none of the others'.
TEST_F (ModuleMenu, AKindsEntryAddsItsOwnItems)
{
    auto granular = moduleAt (3, kinds::granularOscillator, 0, 600);
    // Modules 3 and 7 are of the same kind and differ in this path, which is what makes Use
    // Built-in Sine appear for one and not the other.
    granular.samplePath = "sample-library:grains.wav";
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::samplePlayer, 600, 0), granular,
                       moduleAt (4, kinds::visualizer, 600, 600), moduleAt (5, kinds::pitchShifter, 1200, 0),
                       moduleAt (6, kinds::limiter, 1200, 600), moduleAt (7, kinds::granularOscillator, 1800, 0)}));
    const juce::StringArray ownItems{"Filtered Downsampling", "Use Built-in Sine", "Graph Only",
                                     "Latency Compensation"};
    struct Case
    {
        int module;
        juce::StringArray items;
    };
    const Case cases[] = {
        {1, {}},
        {2, {"Filtered Downsampling"}},
        {3, {"Use Built-in Sine"}},
        {4, {"Graph Only"}},
        {5, {"Latency Compensation"}},
        {6, {"Latency Compensation"}},
        {7, {}}, // no sample to clear
    };
    for (const auto& c : cases)
    {
        const auto texts = rows (c.module);
        // Every case is tested against all four items, so an item that leaks into another kind's
        // menu fails just as a missing one does.
        for (const auto& item : ownItems)
            EXPECT_EQ (texts.contains (item), c.items.contains (item)) << "module " << c.module << ": " << item;
        // The visualizer, the one case with Graph Only, has no Minimize row; the other six must
        // keep theirs.
        EXPECT_EQ (texts.contains ("Minimize"), !c.items.contains ("Graph Only")) << "module " << c.module;
    }
}

// The count submenu of a kind that comes in sizes is named after what it counts.
TEST_F (ModuleMenu, TheCountMenuNamesWhatTheKindCounts)
{
    install (patchOf ({moduleAt (1, kinds::pads, 0, 0), moduleAt (2, kinds::gateButtons, 600, 0),
                       moduleAt (3, kinds::passiveMixer, 0, 800), moduleAt (4, kinds::sequentialSwitch, 600, 800),
                       moduleAt (5, kinds::mixer, 1200, 0)}));
    // The two input-counting kinds share a title, while the mixer counts channels, so the title
    // cannot be derived from the word mixer in a kind's name.
    const std::pair<int, const char*> cases[] = {
        {1, "Pad Grid"}, {2, "Button Count"}, {3, "Input Count"}, {4, "Input Count"}, {5, "Channel Count"}};
    for (const auto& [module, title] : cases)
    {
        const auto* item = menuItem (canvas->moduleContextMenu (module), title);
        ASSERT_NE (item, nullptr) << "module " << module << ": " << title;
        EXPECT_NE (item->subMenu, nullptr);
    }
}

TEST_F (ModuleMenu, GroupAndUngroupFollowTheTargetsGroups)
{
    auto patch = patchOf ({moduleAt (1, kinds::vca, 0, 0), moduleAt (2, kinds::vca, 300, 0),
                           moduleAt (3, kinds::vca, 600, 0), moduleAt (4, kinds::vca, 900, 0)});
    // Group 10 spans x from -20 to 580, where group 11 begins and runs to 880. Module 4 at x 900
    // therefore belongs to no group.
    patch.groups = {ModuleGroup{10, {1, 2}, -20.0f, -60.0f, 600.0f, 500.0f, "A", 0},
                    ModuleGroup{11, {3}, 580.0f, -60.0f, 300.0f, 500.0f, "B", 0}};
    install (patch);
    struct Case
    {
        std::set<int> selection;
        int clicked;
        bool group, ungroup;
    };
    // Group is offered unless the targets already form exactly one group: {1, 2, 3} crosses two
    // groups and {4} has none, but {1, 2} is all of group 10. Ungroup needs at least one target in
    // a group. With an empty selection the clicked module is the target, so module 3 counts as the
    // whole of group 11.
    const Case cases[] = {
        {{1, 2, 3}, 1, true, true},
        {{1, 2}, 1, false, true},
        {{4}, 4, true, false},
        {{}, 3, false, true},
    };
    for (const auto& c : cases)
    {
        canvas->setSelection (c.selection);
        const auto texts = rows (c.clicked);
        EXPECT_EQ (texts.contains ("Group"), c.group) << c.clicked;
        EXPECT_EQ (texts.contains ("Ungroup"), c.ungroup) << c.clicked;
    }

    // Module 3 still belongs to group 11 at this point, so this groups a member of an existing
    // group with an ungrouped module.
    canvas->setSelection ({3, 4});
    ASSERT_TRUE (chooseMenuItem (canvas->moduleContextMenu (4), "Group"));
    const auto state = document.currentState();
    ASSERT_FALSE (state.patch.groups.empty());
    EXPECT_EQ (canvas->selection(), (std::set<int>{3, 4})) << "the new group's members are selected";
}

TEST_F (ModuleMenu, ItemsActOnTheClickedModuleOrTheTargetsAndNotAfterAChange)
{
    install (
        patchOf ({moduleAt (1, kinds::vca, 0, 0), moduleAt (2, kinds::vca, 300, 0), moduleAt (3, kinds::vca, 600, 0)}));
    canvas->setSelection ({1, 2});
    const auto menu = canvas->moduleContextMenu (1);
    ASSERT_TRUE (chooseMenuItem (menu, "Bypass"));
    EXPECT_TRUE (liveModule (1).bypassed);
    EXPECT_FALSE (liveModule (2).bypassed) << "per-module items change the clicked module only";

    // Another selected module removed: the menu's target items are stale.
    const auto stale = canvas->moduleContextMenu (2);
    document.removeModules ({1}, false);
    canvas->changeListenerCallback (nullptr);
    // Choosing the item still succeeds, because the menu object is unchanged. The item itself must
    // notice that one of its targets is gone and leave the remaining one alone.
    EXPECT_TRUE (chooseMenuItem (stale, "Minimize"));
    EXPECT_FALSE (liveModule (2).minimized);

    canvas->setSelection ({});
    // Modules 2 and 3 are left. With nothing selected the clicked module is duplicated, which
    // brings the count back to three, and the selection moves to the copy.
    ASSERT_TRUE (chooseMenuItem (canvas->moduleContextMenu (3), "Duplicate"));
    EXPECT_EQ (document.currentState().patch.modules.size(), 3u);
    EXPECT_EQ (canvas->selection().size(), 1u);
    EXPECT_EQ (canvas->selection().count (3), 0u) << "the copy is selected";

    const auto empty = canvas->moduleContextMenu (2);
    canvas->setSelection ({});
    // Cut needs a real selection: unlike Duplicate above, it does not fall back to the clicked
    // module.
    const auto cut = menuItem (canvas->moduleContextMenu (2), "Cut");
    ASSERT_NE (cut, nullptr);
    EXPECT_FALSE (cut->isEnabled) << "nothing selected";
    EXPECT_TRUE (menuItem (empty, "Paste") != nullptr);
}

TEST_F (ModuleMenu, ARightClickOnAModuleShowsItBesideThePointer)
{
    install (patchOf ({moduleAt (1, kinds::vca, 100, 100)}), {0.0f, 0.0f, 1.0f});
    const auto at = screenOfFace (1, {20.0f, 20.0f});
    const auto e = mouseEventAt (*canvas, at, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    // Press and release are both sent, and exactly one menu must come of the pair.
    canvas->mouseDown (e);
    canvas->mouseUp (e);
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (menuTexts (shown[0].menu)[0], "Add Label...");
    EXPECT_EQ (shown[0].options.getStandardItemHeight(), 24);
}

//==============================================================================
// Editors in module panels

TEST_F (CanvasCommands, NotesFieldsFollowTheirTextModulesAndWriteEveryChange)
{
    auto folded = moduleAt (2, kinds::text, 700, 100);
    // A minimized text module still gets its editor, so two exist but only one is visible.
    folded.minimized = true;
    install (patchOf ({moduleAt (1, kinds::text, 100, 100), folded}));
    ASSERT_EQ (PatchCanvasProbe (*canvas).textModuleEditorCount(), 2u);
    auto* field = PatchCanvasProbe (*canvas).textModuleEditor (1);
    EXPECT_TRUE (field->isVisible());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).textModuleEditor (2)->isVisible());
    EXPECT_EQ (field->getTextToShowWhenEmpty(), "Write patch notes...");
    EXPECT_EQ (field->getLeftIndent(), 8);

    // The second argument makes the editor announce the change as typing would. The note must be
    // in the document at once, before any refresh of the canvas.
    field->setText ("Tune the bass", true);
    EXPECT_EQ (liveModule (1).notes, "Tune the bass");
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (PatchCanvasProbe (*canvas).textModuleEditor (1), field) << "its own edit keeps the field";
    // The generation number tells a replaced field from a kept one even if the new field happens
    // to be allocated at the old one's address, which a pointer comparison would miss.
    const auto generation = field->generation;

    document.undo();
    canvas->changeListenerCallback (nullptr);
    EXPECT_NE (PatchCanvasProbe (*canvas).textModuleEditor (1)->generation, generation) << "an undo replaces it";
    EXPECT_EQ (PatchCanvasProbe (*canvas).textModuleEditor (1)->getText(), "");

    // The indent scales with the view: 8 at the first zoom becomes 2 at a quarter of it.
    document.setViewTransform (false, {0.0f, 0.0f}, 0.25f);
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (PatchCanvasProbe (*canvas).textModuleEditor (1)->getLeftIndent(), 2);
}

TEST_F (CanvasCommands, HostPanelsEmbedTheEditorOnceAndYieldToModulesAboveThem)
{
    auto host = moduleAt (1, kinds::host, 100, 100);
    host.hostedPlugin = std::make_shared<FakePluginHandle>();
    // Refuses every request for an editor and counts them, so a retry would show up as a second
    // request.
    struct : NullHostedViews
    {
        std::unique_ptr<juce::Component> createHostedEditor (const Module&, std::function<void()>) override
        {
            ++requests;
            return nullptr;
        }
        juce::String hostedStatusText (const Module&) override { return "The plugin editor could not be opened."; }
        int requests = 0;
    } views;
    const auto& requests = views.requests;
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.hostedViews = &views}));
    install (patchOf ({host}));
    ASSERT_EQ (canvas->hostEditorCount(), 1u);
    auto& editor = *canvas->hostEditor (1);
    editor.updateEditor();
    editor.updateEditor();
    EXPECT_EQ (requests, 1) << "a failed request is not repeated";
    EXPECT_EQ (editor.statusText, "The plugin editor could not be opened.");
    // The editor's top left corner lies 16 across and 47 down on the panel's face, leaving room
    // for the frame and the header.
    const auto body = screenOfFace (1, {16.0f, 47.0f}).roundToInt();
    EXPECT_EQ (editor.getPosition(), body);
    EXPECT_TRUE (editor.hitTest (20, 20));

    // A module placed over the panel takes its area from the editor's hits.
    auto state = document.currentState();
    // The amplifier's corner is placed exactly on the editor's corner by reusing that 16 and 47.
    // Being last in the list it lies on top. The point (40, 40) is then well inside it, while (2,
    // 2) falls in the gap left by its rounded corner.
    state.patch.modules.push_back (moduleAt (2, kinds::vca, 100 + 16, 100 + 47));
    install (std::move (state));
    auto& again = *canvas->hostEditor (1);
    EXPECT_FALSE (again.hitTest (40, 40));
    EXPECT_TRUE (again.hitTest (2, 2)) << "the covering panel's rounded corner";
    // A native editor window is clipped to the same region, in its own component's coordinates.
    const auto clip = again.getClipRegion (*canvas);
    EXPECT_TRUE (clip.containsPoint (again.getPosition() + juce::Point<int> (2, 2)));
    EXPECT_FALSE (clip.containsPoint (again.getPosition() + juce::Point<int> (40, 40)));

    auto bypassed = document.currentState();
    bypassed.patch.modules[0].bypassed = true;
    install (std::move (bypassed));
    EXPECT_FALSE (canvas->hostEditor (1)->isVisible());
}

// The Host panel's footer buttons: the chooser over the canvas, the pick run by the module it was opened
// for, the parameter panel only while an instance runs, and unloading.
TEST_F (CanvasCommands, HostButtonsOpenTheChooserAndTheParametersAndUnload)
{
    auto host = moduleAt (1, kinds::host, 100, 100);
    auto fake = std::make_shared<FakePluginHandle>();
    host.hostedPlugin = fake;
    // Counts the choosers created and keeps the callback the canvas handed over, so the test can
    // make a pick whenever it likes, even after the module is gone.
    struct : NullHostedViews
    {
        std::unique_ptr<juce::Component>
        createPluginChooser (std::function<void (const juce::PluginDescription&)> onChosen) override
        {
            ++choosers;
            pick = std::move (onChosen);
            return std::make_unique<juce::Component>();
        }
        std::function<void (const juce::PluginDescription&)> pick;
        int choosers = 0;
    } views;
    auto& pick = views.pick;
    const auto& choosers = views.choosers;
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.hostedViews = &views}));
    install (patchOf ({host}));
    // Clicks the centre of a footer button: 0 opens the plug-in chooser, 1 the parameters, 2
    // unloads. The bounds come from the canvas's copy of the module, so that copy must be current
    // before a press.
    const auto pressButton = [this] (int button)
    {
        const auto face = hostButtonBounds (canvasModule (1), button, &canvas->plugins()).getCentre();
        const auto e =
            mouseEventAt (*canvas, screenOfFace (1, face), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
        canvas->mouseDown (e);
        canvas->mouseUp (e);
    };

    pressButton (0);
    ASSERT_NE (PatchCanvasProbe (*canvas).openHostPanel(), nullptr);
    auto* chooser = PatchCanvasProbe (*canvas).openHostPanel();
    EXPECT_EQ (chooser->getParentComponent(), canvas.get()) << "without a processor editor it covers the canvas";
    EXPECT_EQ (chooser->getBounds(), canvas->getLocalBounds());
    EXPECT_TRUE (chooser->isVisible());
    EXPECT_EQ (liveModule (1).x, 100.0f) << "the press moves nothing";
    // Closed and asked for again, the same chooser comes back.
    chooser->setVisible (false);
    // Still one chooser created after the second press: the hidden component is shown again
    // instead of being rebuilt.
    pressButton (0);
    EXPECT_EQ (choosers, 1);
    EXPECT_EQ (PatchCanvasProbe (*canvas).openHostPanel(), chooser);
    EXPECT_TRUE (chooser->isVisible());

    juce::PluginDescription chosen;
    chosen.name = "Chosen";
    chosen.pluginFormatName = "VST3";
    chosen.fileOrIdentifier = "/plugins/Chosen.vst3";
    // The pick changes the document and the canvas together: the embedded editor refers to the new
    // plug-in without a changeListenerCallback.
    pick (chosen);
    const auto loaded = liveModule (1).hostedPlugin;
    ASSERT_NE (loaded, nullptr);
    EXPECT_EQ (loaded->identity().fileOrIdentifier, "/plugins/Chosen.vst3");
    ASSERT_EQ (canvas->hostEditorCount(), 1u);
    EXPECT_EQ (canvas->hostEditor (1)->hostedPlugin, loaded) << "the panel embeds the new plug-in";

    // Parameters need a running instance; the stored plug-in runs none.
    pressButton (1);
    // The press is ignored, so the panel that was already open stays the chooser.
    EXPECT_EQ (PatchCanvasProbe (*canvas).openHostPanel(), chooser);
    // The fake handle counts as a running instance, so putting it back is what makes the parameter
    // button work.
    document.setHostedPlugin (1, fake, std::nullopt);
    canvas->changeListenerCallback (nullptr);
    pressButton (1);
    ASSERT_NE (dynamic_cast<HostParameters*> (PatchCanvasProbe (*canvas).openHostPanel()), nullptr);
    EXPECT_TRUE (PatchCanvasProbe (*canvas).openHostPanel()->isVisible());

    // Unloading empties the module; a pick for a module that has since gone changes nothing.
    pressButton (2);
    EXPECT_EQ (liveModule (1).hostedPlugin, nullptr);
    document.removeModules ({1}, false);
    canvas->changeListenerCallback (nullptr);
    EXPECT_EQ (PatchCanvasProbe (*canvas).openHostPanel(), nullptr) << "the panel goes with its module";
    // The stored callback outlives its module. It must find that module 1 no longer exists and
    // must not bring it back.
    pick (chosen);
    EXPECT_TRUE (document.currentState().patch.modules.empty());
}

// The picker is laid out again when the view zooms or pans while it is open: it stays on its socket and
// its entries grow with the zoom.
TEST_F (CanvasCommands, TheCablePickerFollowsItsSocketThroughZoomAndPan)
{
    // Both cables leave output 0 of module 4, which gives the picker two entries to choose from at
    // that socket.
    install (patchOf (
        {moduleAt (4, kinds::vca, 300, 0), moduleAt (2, kinds::vca, 900, 100), moduleAt (3, kinds::vca, 900, 500)},
        {cableBetween (4, 0, 2, 0), cableBetween (4, 0, 3, 0)}));
    auto& picker = PatchCanvasProbe (*canvas).cablePickerOverlay();
    ASSERT_TRUE (picker.open ({4, 0, true}, false));
    // Measures from the socket up to the first entry. It reads the picker afresh on each call,
    // because every change of view lays the entries out again.
    const auto firstAbove = [&picker] { return picker.laidOutSocketCentre().y - picker.shownEntries()[0].anchor.y; };
    EXPECT_NEAR (firstAbove(), 34.0f, 1e-3f);

    struct Case
    {
        juce::Point<float> offset;
        float zoom;
        float spacing;
    } cases[] = {
        {{0.0f, 0.0f}, 1.5f, 34.0f * 1.125f}, {{-120.0f, 40.0f}, 1.5f, 34.0f * 1.125f}, {{10.0f, 10.0f}, 0.5f, 34.0f}};
    for (const auto& c : cases)
    {
        document.setViewTransform (false, c.offset, c.zoom);
        canvas->changeListenerCallback (nullptr);
        ASSERT_TRUE (picker.hasEntries());
        EXPECT_FLOAT_EQ (picker.laidOutZoom(), c.zoom);
        // Compared with the canvas's own position for the socket, so the picker cannot keep the
        // place it was opened at.
        EXPECT_EQ (picker.laidOutSocketCentre(), canvas->socketScreenPosition ({4, 0, true}));
        EXPECT_NEAR (picker.scaleCentre().x, picker.laidOutSocketCentre().x, 1e-3f);
        EXPECT_NEAR (firstAbove(), c.spacing, 1e-3f);
    }
}

TEST_F (CanvasCommands, AnOpenCablePickerKeepsItsBackdropFreeOfTheHostEditorBelowIt)
{
    auto host = moduleAt (1, kinds::host, 100, 100);
    host.hostedPlugin = std::make_shared<FakePluginHandle>();
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.hostedViews = &sharedHost<NullHostedViews>()}));
    install (patchOf ({host}));
    ASSERT_EQ (canvas->hostEditorCount(), 1u);
    const auto editorArea = canvas->hostEditor (1)->getBounds();
    ASSERT_FALSE (editorArea.isEmpty());

    // An amplifier under the Host panel whose output socket lies in the middle of the editor, with two
    // cables on it so that a press there opens the picker.
    auto vca = moduleAt (2, kinds::vca, 0, 0);
    // Measured while the module is at the origin, so the result is the socket's offset from the
    // module's corner. Subtracting it from the editor's centre puts the socket there. The editor's
    // screen bounds serve as patch coordinates, which needs a view without pan or zoom.
    const auto socket = socketPosition (vca, 0, true) * faceScale (kinds::vca);
    vca.x = (float)editorArea.getCentreX() - socket.x;
    vca.y = (float)editorArea.getCentreY() - socket.y;
    // Later modules lie on top, so the amplifier has to come before the host to be underneath its
    // editor.
    install (patchOf ({vca, host, moduleAt (3, kinds::audioOutput, 1000, 500)},
                      {cableBetween (2, 0, 3, 0), cableBetween (2, 0, 3, 1)}));
    auto& editor = *canvas->hostEditor (1);
    // The backdrop's current centre in the editor's own coordinates, read at each call because it
    // belongs to an animation.
    const auto backdropCentre = [this, &editor]
    {
        const auto& picker = PatchCanvasProbe (*canvas).cablePickerOverlay();
        return (picker.backdropNow().centre - editor.getPosition().toFloat()).toInt();
    };
    ASSERT_TRUE (PatchCanvasProbe (*canvas).cablePickerOverlay().open ({2, 0, true}, false));
    // The hole must exist from the moment of opening, before any animation step has run.
    EXPECT_FALSE (editor.visibleRegion.containsPoint (backdropCentre())) << "opening";
    // Moves the test's clock on by 400 ms before the step, so that the second check sees the
    // backdrop at a later stage of its animation.
    clockMs += 400.0;
    PatchCanvasProbe (*canvas).cablePickerOverlay().advanceAnimation();
    // Kept for the last check, which looks at the same spot after the picker has been dismissed.
    const auto open = backdropCentre();
    EXPECT_FALSE (editor.visibleRegion.containsPoint (open)) << "open";
    EXPECT_FALSE (editor.getClipRegion (*canvas).containsPoint (open + editor.getPosition()));

    PatchCanvasProbe (*canvas).cablePickerOverlay().dismiss();
    // Checked straight after the dismissal with no further animation step, so the editor must get
    // its area back at once.
    EXPECT_TRUE (editor.visibleRegion.containsPoint (open)) << "the hole closes with the picker";
}
} // namespace
} // namespace tessivane::test::canvas_menu_media

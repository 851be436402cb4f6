// The preset box's modified marker and name through the ways a patch changes: a restart of the
// program with a changed patch, the first gesture after a load, the browser renaming its current
// preset, a preset that fails to load and a patch pasted from the clipboard.
#include "EditorFixture.h"
#include "SettingsMenuHelpers.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/LayoutGestures.h"

#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "patchfile/PatchXml.h"
#include "support/PluginWindowProbe.h"
#include "velmor/Mouse.h"

#include <gtest/gtest.h>

namespace preset_box_state_test
{
using namespace tessivane;

namespace
{
void pump (int milliseconds = 30)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Until the preset browser's scan and the step it waited for have run.
bool waitForScan (velmor::PresetBrowser& browser)
{
    const auto deadline = juce::Time::getMillisecondCounter() + 30000;
    while ((browser.isScanning() || browser.isUpdatePending()) && juce::Time::getMillisecondCounter() < deadline)
        pump (2);
    return !browser.isScanning();
}

void press (velmor::VelmorButton& button)
{
    button.mouseDown (test::mouseEventAt (button));
    button.mouseUp (test::mouseEventAt (button));
}

// A preset file with the processor's default patch in the product's presets folder.
juce::File writePreset (const test::EditorFixture& fixture, const juce::String& relativePath)
{
    const auto file = juce::File (ProductFolders (fixture.edition).getPresetsFolder()).getChildFile (relativePath);
    file.getParentDirectory().createDirectory();
    EXPECT_TRUE (
        writePatchXml (fixture.processor->getDocument().currentState(), file.getParentDirectory())->writeTo (file));
    return file;
}

// Drags the first module of the patch by its panel body with the left button, 40 px to the right,
// and stops before the release: the move is an edit of the open gesture.
juce::Point<float> startModuleDrag (TessivanePluginWindow& window)
{
    auto& canvas = window.getCanvas();
    canvas.syncCanvasState();
    const auto& module = canvas.shownPatch().modules.front();
    const auto v = canvas.view();
    const auto body =
        (juce::Point<float> (module.x, module.y) + juce::Point<float> (6.0f, 40.0f) * faceScale (module.kind)) *
            v.zoom +
        v.offset;
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    canvas.mouseDown (test::mouseEventAt (canvas, body, left));
    for (float dx = 10.0f; dx <= 40.0f; dx += 10.0f)
        canvas.mouseDrag (test::mouseEventAt (canvas, body + juce::Point<float> (dx, 0.0f), left, body));
    return body;
}
} // namespace

TEST (PresetBoxState, ARestartWithAChangedPatchStillShowsTheMarkerAndLaterEditsKeepIt)
{
    juce::MemoryBlock saved;
    {
        test::EditorFixture first (Edition::standalone);
        first.openEditor();
        auto& window = first.window();
        window.setSize (tessivane::editor::pluginWindow::topBarDesignWidth, 800);
        probe (window).loadPresetFile (writePreset (first, "Leads/Lead 01.ovp").getFullPathName());
        ASSERT_EQ (probe (window).presetSelector().getShownText(), "Lead 01");
        press (probe (window).randomizeButton());
        pump();
        ASSERT_EQ (probe (window).presetSelector().getShownText(), "Lead 01 *");
        first.processor->getStateInformation (saved);
    }

    // The program starts again: the holder restores its saved state before the window opens.
    test::EditorFixture second (Edition::standalone);
    second.processor->setStateInformation (saved.getData(), (int)saved.getSize());
    second.openEditor();
    auto& window = second.window();
    window.setSize (tessivane::editor::pluginWindow::topBarDesignWidth, 800);
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Lead 01 *");
    EXPECT_TRUE (second.processor->isPatchModified());
    EXPECT_FALSE (probe (window).undoButton().isEnabled()) << "the restored history is empty";

    // The browser showing its current preset afresh keeps the marker, and so does every later edit.
    probe (window).presetBrowser().setCurrentPreset (second.processor->getCurrentPresetName());
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Lead 01 *");
    press (probe (window).randomizeButton());
    pump();
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Lead 01 *");

    // Saving the state of an unmodified patch restores it unmarked.
    probe (window).loadPresetFile (second.processor->getCurrentPresetName());
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Lead 01");
    juce::MemoryBlock clean;
    second.processor->getStateInformation (clean);
    test::EditorFixture third (Edition::standalone);
    third.processor->setStateInformation (clean.getData(), (int)clean.getSize());
    third.openEditor();
    EXPECT_EQ (probe (third.window()).presetSelector().getShownText(), "Lead 01");
}

TEST (PresetBoxState, TheFirstGestureAfterALoadMarksThePatchAndEnablesUndoWhileItLasts)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    window.setSize (tessivane::editor::pluginWindow::topBarDesignWidth, 800);
    probe (window).loadPresetFile (writePreset (fixture, "Pads/Glass.ovp").getFullPathName());
    ASSERT_EQ (probe (window).presetSelector().getShownText(), "Glass");
    ASSERT_FALSE (probe (window).undoButton().isEnabled());

    const auto body = startModuleDrag (window);
    ASSERT_NE (tessivane::test::PatchCanvasProbe (window.getCanvas()).gestureRouter().find<ModuleMove>(), nullptr);
    pump();
    EXPECT_TRUE (probe (window).undoButton().isEnabled()) << "the moved panel is undoable before the release";
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Glass *");

    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);
    window.getCanvas().mouseUp (
        test::mouseEventAt (window.getCanvas(), body + juce::Point<float> (40.0f, 0.0f), left, body));
    pump();
    EXPECT_TRUE (probe (window).undoButton().isEnabled());
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Glass *");
}

TEST (PresetBoxState, APresetThatFailsToLoadChangesNeitherThePatchNorTheBox)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    window.setSize (tessivane::editor::pluginWindow::topBarDesignWidth, 800);
    juce::StringArray shown;
    probe (window).showMessage() = [&shown] (const juce::String& title, const juce::String& text)
    { shown.add (title + "|" + text); };
    probe (window).presetBrowser().showWarningBox = [&shown] (const juce::String& title, const juce::String& text)
    { shown.add (title + "|" + text); };
    const auto good = writePreset (fixture, "Bank/Good.ovp");
    const auto broken = good.getSiblingFile ("Unreadable.ovp");
    broken.replaceWithText ("<Tessivane");
    probe (window).loadPresetFile (good.getFullPathName());
    const auto modules = fixture.processor->getDocument().currentState().patch.modules.size();

    // The top bar's next-preset arrow steps the browser onto the unreadable file, which is refused; no
    // other preset is left to try.
    press (probe (window).nextPresetButton());
    ASSERT_TRUE (waitForScan (probe (window).presetBrowser()));
    pump();
    ASSERT_EQ (shown, juce::StringArray ({"Tessivane|This patch could not be read.",
                                          "Preset Browser|No other preset in this bank could be loaded."}));
    EXPECT_EQ (fixture.processor->getCurrentPresetName(), good.getFullPathName());
    EXPECT_EQ (probe (window).presetBrowser().getCurrentPresetPath(), good.getFullPathName());
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Good");
    EXPECT_EQ (fixture.processor->getDocument().currentState().patch.modules.size(), modules);

    // The next edit marks the preset the patch came from.
    press (probe (window).randomizeButton());
    pump();
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Good *");
}

TEST (PresetBoxState, APastedPatchIsShownAsModified)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    probe (window).loadPresetFile (writePreset (fixture, "Bank/Keys.ovp").getFullPathName());
    ASSERT_EQ (probe (window).presetSelector().getShownText(), "Keys");

    auto other = fixture.processor->getDocument().currentState();
    other.patch.modules.push_back (makeCatalogueModule (40, kinds::oscillator, 600.0f, 300.0f));
    probe (window).readClipboardText() = [text = writePatchXml (other, {})->toString()] { return text; };
    ASSERT_TRUE (test::chooseSetting (window, {"Preset Copy/Paste", "Paste"}));
    ASSERT_NE (findModule (fixture.processor->getDocument().currentState().patch, 40), nullptr);
    EXPECT_EQ (probe (window).presetSelector().getShownText(), "Keys *");
    EXPECT_TRUE (fixture.processor->isPatchModified());
}
} // namespace preset_box_state_test

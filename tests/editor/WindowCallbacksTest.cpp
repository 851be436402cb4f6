// What the window does for its children: the canvas's requests (MIDI learn, MPE, the side column,
// cables) and the keys the editor takes before the window.
#include "EditorFixture.h"
#include "support/PluginWindowProbe.h"

#include <gtest/gtest.h>

namespace tessivane::test::window_callbacks
{
using Flag = TessivaneAudioProcessor::UiFlag;

TEST (WindowCallbacks, CanvasRequestsReachTheProcessor)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    auto& canvas = window.getCanvas();
    auto& processor = *fixture.processor;

    canvas.editorCommands().onStartMidiLearn (0, 5);
    EXPECT_TRUE (canvas.editorCommands().isMidiLearnTarget (0, 5));
    EXPECT_FALSE (canvas.editorCommands().isMidiLearnTarget (0, 6));
    canvas.editorCommands().onCancelMidiLearn();
    EXPECT_FALSE (canvas.editorCommands().isMidiLearnTarget (0, 5));

    auto mpe = processor.getMpeSettings();
    mpe.enabled = false;
    mpe.lowerMembers = 7;
    processor.setMpeSettings (mpe);
    EXPECT_FALSE (canvas.editorCommands().isMpeEnabled());
    canvas.editorCommands().onEnableMpe();
    EXPECT_TRUE (canvas.editorCommands().isMpeEnabled());
    EXPECT_EQ (processor.getMpeSettings().lowerMembers, 7); // the zones stay as they were

    processor.setUiFlag (Flag::snapshotsTabChosen, true);
    canvas.editorCommands().onShowMacros();
    EXPECT_TRUE (processor.isUiFlagSet (Flag::sidePanelShown));
    EXPECT_FALSE (processor.isUiFlagSet (Flag::snapshotsTabChosen));

    processor.setCablesLocked (true);
    probe (window).updateCableLockButton (false);
    ASSERT_TRUE (canvas.cablesLocked());
    canvas.editorCommands().onUnlockCables();
    EXPECT_FALSE (processor.areCablesLocked());
    EXPECT_FALSE (canvas.cablesLocked());
    EXPECT_FALSE (probe (window).cableLockButton().getToggleState());
}

TEST (WindowCallbacks, ToolButtonsPickTheCanvasToolAsARadioGroup)
{
    test::EditorFixture fixture;
    fixture.openEditor();
    auto& window = fixture.window();
    // A click as the button takes it: toggles on (the others of the radio group off), then its action.
    probe (window).zoomToolButton().triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_EQ (window.getCanvas().settings().pointerTool, PatchCanvas::zoomTool);
    EXPECT_FALSE (probe (window).handToolButton().getToggleState());
    EXPECT_FALSE (probe (window).selectionToolButton().getToggleState());
    probe (window).selectionToolButton().triggerClick();
    probe (window).selectionToolButton().triggerClick(); // clicking the tool in use keeps it
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
    EXPECT_TRUE (probe (window).selectionToolButton().getToggleState());
    EXPECT_EQ (window.getCanvas().settings().pointerTool, PatchCanvas::selectionTool);
    EXPECT_FALSE (probe (window).zoomToolButton().getToggleState());
    // None of the toolbar's buttons takes the keyboard focus.
    for (auto* child : probe (window).workspaceToolbar().getChildren())
        EXPECT_FALSE (child->getWantsKeyboardFocus()) << child->getComponentID();
}

TEST (EditorKeys, F11BelongsToTheStandaloneOnly)
{
    const auto f11 = juce::KeyPress (juce::KeyPress::F11Key);
    const auto shiftF11 = juce::KeyPress (juce::KeyPress::F11Key, juce::ModifierKeys::shiftModifier, 0);

    test::EditorFixture standalone (Edition::standalone);
    auto& standaloneEditor = standalone.openEditor();
    // The standalone takes F11 even with no main window around it, and leaves Shift+F11 to the window.
    EXPECT_TRUE (standaloneEditor.keyPressed (f11));
    EXPECT_EQ (standaloneEditor.keyPressed (shiftF11), standalone.window().getCanvas().keyPressed (shiftF11));

    test::EditorFixture effect;
    auto& effectEditor = effect.openEditor();
    EXPECT_EQ (effectEditor.keyPressed (f11), effect.window().getCanvas().keyPressed (f11));
}
} // namespace tessivane::test::window_callbacks

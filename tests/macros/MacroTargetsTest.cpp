/*
 * Checks the rows a macro shows for its targets, the MIDI learn menu with its badge, and the
 * picker that edits a target's value list. The panel tests assign targets in the document and
 * fetch the row through targetRow(), which rebuilds first so that the row matches the document.
 * The picker tests need neither panel nor document: they construct the picker from a hand-made
 * Parameter and a target, and its edits come back through a callback.
 */
#include "MacroFixture.h"

#include "ui/macros/MacroPanel.h"
#include "ui/macros/MacroTargetRow.h"
#include "ui/macros/MacroValueListPicker.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::macro_targets
{
namespace
{
// Unlike a fixture with a ready-made module, this one starts with none, so each panel test adds
// what it needs.
struct MacroTargetsTest : MacroFixture, ::testing::Test
{
    MacroTargetsTest()
    {
        panel = std::make_unique<MacroPanel> (host);
        panel->setBounds (0, 0, 250, 700);
        panel->setVisible (true);
    }
    // Destroys the panel while the host and document it works on still exist.
    ~MacroTargetsTest() override { panel.reset(); }

    // Rebuilds before looking, so an edit made just before the call is visible. A k past the last
    // target makes at() throw and fails the test; the slot has no such check.
    MacroPanel::TargetControl& targetRow (int slot, size_t k)
    {
        panel->rebuild();
        return *panel->targetRows[(size_t)slot].at (k);
    }

    std::unique_ptr<MacroPanel> panel;
};

TEST_F (MacroTargetsTest, ATargetRowNamesItsModuleAndParameter)
{
    const int first = addModule (kinds::vca);
    ASSERT_GT (first, 0);
    // Pad the ids so the labelled VCA gets id 12.
    int id = first;
    // Relies on ids rising as modules are added; the loop stops at the module that gets id 12,
    // which the expected texts below contain.
    while (id < 12)
        id = addModule (kinds::vca);
    // The label is set under the document's current version and the module's instance token, so
    // both are read at the moment of the call.
    document().setModuleLabel (id, "Lead", document().version.load(), *document().moduleInstanceToken (id));
    ASSERT_TRUE (assign (2, {targetOn (id, 0)}));
    auto& row = targetRow (2, 0);
    // The ID is made of slot + 1, the module id and the parameter index: slot 2, module 12,
    // parameter 0.
    EXPECT_EQ (row.getComponentID(), "macroTarget3-12-0");
    EXPECT_EQ (row.moduleLabel.getText(), "VCA - Lead #12");
    EXPECT_TRUE (row.knob.bipolar);
    EXPECT_TRUE (row.startSlider.isVisible());
    EXPECT_EQ (row.directionButton.getTitle(), "Invert macro range");
    EXPECT_TRUE (panel->parameterListButtons[2].isVisible());
    EXPECT_TRUE (panel->collapseAllButton.isVisible());
    EXPECT_EQ (panel->collapseAllButton.getButtonText(), "Collapse all");
    // The row is 90 pixels high without targets and grows by 66 for its one target, giving 156.
    EXPECT_EQ (panel->rows[2]->getHeight(), 90 + 66);
}

TEST_F (MacroTargetsTest, TheSyncedRateShowsWhileTheSwitchIsUp)
{
    const int lfo = addModule (kinds::lfo);
    ASSERT_TRUE (assign (0, {targetOn (lfo, 0)}));
    EXPECT_EQ (targetRow (0, 0).shownParameterIndex, 0);
    document().setParameter (lfo, 3, 1.0f);
    // Parameter 3 is the switch. Turning it on changes only which parameter the row displays, 4 in
    // place of 0.
    EXPECT_EQ (targetRow (0, 0).shownParameterIndex, 4);
    // The mapping itself still points at parameter 0, and the component ID follows the mapping
    // rather than the display, so it stays stable when the switch is flipped.
    EXPECT_EQ (targetRow (0, 0).parameterIndex, 0);
    EXPECT_EQ (targetRow (0, 0).getComponentID(), "macroTarget1-" + juce::String (lfo) + "-0");
}

TEST_F (MacroTargetsTest, RingHandlesSetTheRange)
{
    const int vca = addModule (kinds::vca);
    ASSERT_TRUE (assign (0, {targetOn (vca, 0, 0.3f, 0.7f)}));
    auto& row = targetRow (0, 0);
    auto& knob = row.knob;
    // Handle 0 is the start of the range and handle 1 its end.
    const auto start = knob.handleCentre (0);
    const auto left = juce::ModifierKeys::leftButtonModifier;

    // Double-clicking the start handle sets the start to 0.
    knob.mouseDoubleClick (mouseEventAt (knob, start, left));
    EXPECT_FLOAT_EQ (patch().macros[0].targets[0].range.first, 0.0f);

    // Dragging the end handle to twelve o'clock is one undo step.
    panel->rebuild();
    // Read after the double click, which is an edit of its own, so that only the drag is counted.
    const auto undo = document().undoDepth();
    // The handles moved with the last edit, so the position is taken from a freshly rebuilt row.
    const auto end = targetRow (0, 0).knob.handleCentre (1);
    auto& k = targetRow (0, 0).knob;
    // The ring's top is the middle of its travel, so the end should land at 0.5. The tolerance of
    // 0.02 allows for the position being worked out from pixels.
    const juce::Point<float> top (k.getWidth() / 2.0f, 3.0f);
    k.mouseDown (mouseEventAt (k, end, left));
    EXPECT_EQ (k.draggedHandle, 1);
    k.mouseDrag (mouseEventAt (k, top, left, end));
    k.mouseUp (mouseEventAt (k, top, left, end));
    EXPECT_NEAR (patch().macros[0].targets[0].range.second, 0.5f, 0.02f);
    EXPECT_EQ (document().undoDepth(), undo + 1);
}

TEST_F (MacroTargetsTest, AnActiveListShowsItsCountAndReversesOrder)
{
    const int lfo = addModule (kinds::lfo);
    auto target = targetOn (lfo, 2);
    target.values.mode = MacroValueList::switchedOn;
    // juce::Range leaves out its end, so {0, 3} selects the values 0, 1 and 2, hence "3 selected".
    target.values.selectedRanges.addRange ({0, 3});
    ASSERT_TRUE (assign (0, {target}));
    auto& row = targetRow (0, 0);
    EXPECT_TRUE (row.valueListActive);
    EXPECT_TRUE (row.countLabel.isVisible());
    EXPECT_EQ (row.countLabel.getText(), "3 selected");
    EXPECT_FALSE (row.startSlider.isVisible());
    EXPECT_EQ (row.directionButton.getTitle(), "Reverse value order");
    // With a list in charge the range handles can't be grabbed: even a hit test exactly on the
    // start handle's centre finds none.
    EXPECT_EQ (row.knob.handleAt (row.knob.handleCentre (0), 5.0f), -1);
    // The row's knob on the macro steps through the list.
    auto& macroKnob = panel->rows[0]->knob;
    // The macro starts at 0, the first of three values, and one press moves it to index 1 rather
    // than by a fixed amount.
    EXPECT_TRUE (macroKnob.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_NEAR (patch().macros[0].value, MacroTarget::positionOfValueIndex (1, 3), 1.0e-5f);
    EXPECT_TRUE (macroKnob.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    // The first press down returned to index 0; this one has nowhere left to go, but is consumed
    // and leaves the value at index 0.
    EXPECT_TRUE (macroKnob.keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_NEAR (patch().macros[0].value, MacroTarget::positionOfValueIndex (0, 3), 1.0e-5f);

    // Removing the target through its button.
    targetRow (0, 0).removeButton.triggerClick();
    // The click is only posted, so the target is still there until the messages run.
    pumpMessages();
    EXPECT_TRUE (patch().macros[0].targets.empty());
}

TEST_F (MacroTargetsTest, MidiLearnMenuAndBadge)
{
    const int vca = addModule (kinds::vca);
    ASSERT_TRUE (assign (0, {targetOn (vca, 0)}));
    ASSERT_TRUE (assign (1, {targetOn (vca, 1)}));
    document().setMacroMidiCC (0, 5);
    panel->rebuild();

    // Assigning CC 5 to macro 2 through its menu clears it from macro 1.
    juce::PopupMenu menu;
    panel->rows[1]->addMidiLearnMenu (menu);
    juce::PopupMenu::MenuItemIterator top (menu);
    ASSERT_TRUE (top.next());
    EXPECT_EQ (top.getItem().text, "MIDI Learn");
    // The submenu belongs to the item that top stands on, so top must stay there while items is in
    // use.
    juce::PopupMenu::MenuItemIterator items (*top.getItem().subMenu);
    ASSERT_TRUE (items.next());
    EXPECT_EQ (items.getItem().text, "Learn...");
    // "Learn..." asks the host to wait for a controller for macro 2; an assigned CC ends the wait.
    items.getItem().action();
    EXPECT_TRUE (host.isLearningMacro (1));
    pumpMessages();
    EXPECT_TRUE (panel->rows[1]->knob.midiLearnActive) << "the badge shows the learn without a document change";
    ASSERT_TRUE (runAssignItem (*top.getItem().subMenu, 5));
    // The action is called directly rather than posted, so the document and the host can be
    // checked before any messages are pumped. A controller belongs to one macro at a time, and -1
    // means none.
    EXPECT_EQ (patch().macroMidiCC[1], 5);
    EXPECT_EQ (patch().macroMidiCC[0], -1);
    EXPECT_FALSE (host.isLearningMacro (1));
    pumpMessages();
    EXPECT_FALSE (panel->rows[1]->knob.midiLearnActive);

    // The 56 x 56 knob's badge: outline (1, 1, 54, 48), box (4, 35, 48, 14), "CC 5".
    panel->rebuild();
    auto& knob = panel->rows[1]->knob;
    // The pixel checks below use the knob's own coordinates, not the row's, and hold only for this
    // size; a changed layout stops the test here.
    ASSERT_EQ (knob.getBounds(), juce::Rectangle<int> (12, 7, 56, 56));
    const auto image = renderComponent (knob);
    const auto outline = image.getPixelAt (1, 28);
    EXPECT_GT (outline.getAlpha(), 100);
    EXPECT_GT (outline.getBlue(), outline.getRed() + 40); // the outline's blue on the left edge
    // The box spans x 4 to 52 and y 35 to 49, so (5, 40) lies just inside its left edge, while
    // (28, 53) is below the outline, which ends at y 49.
    EXPECT_GT (image.getPixelAt (5, 40).getAlpha(), 150); // inside the badge box
    EXPECT_LT (image.getPixelAt (28, 53).getAlpha(), 10); // below the outline, under the knob's body
    // Learning shows "Learning..." in place of the number: the badge's text changes.
    host.beginMacroLearn (1);
    panel->rebuild();
    EXPECT_TRUE (knob.midiLearnActive);
    // The earlier image was taken while the badge showed the number, so it serves as the
    // reference.
    EXPECT_FALSE (sameImages (renderComponent (knob), image));
    host.cancelLearn();
}

TEST_F (MacroTargetsTest, ValueListPickerSizesAndSeeds)
{
    const auto parameterWith = [] (float minimum, float maximum, bool integer, juce::StringArray choices = {})
    {
        Parameter p;
        p.name = "P";
        p.minimum = minimum;
        p.maximum = maximum;
        p.integer = integer;
        p.choices = choices;
        return p;
    };
    auto& lookAndFeel = juce::LookAndFeel::getDefaultLookAndFeel();
    // The module id is arbitrary, since the picker is handed its parameter and never looks the
    // module up here.
    const auto target = targetOn (1, 0, 0.25f, 0.75f);

    MacroValueListPicker three (parameterWith (0, 2, false, {"a", "b", "c"}), target, lookAndFeel, {});
    EXPECT_EQ (three.designHeight, 170);
    EXPECT_EQ (three.getNumRows(), 3);
    EXPECT_FALSE (three.valueField.isVisible());

    // 0 to 1999 makes 2000 values, too many to find by scrolling, so the list gets its greater
    // height and a field to jump to a value.
    MacroValueListPicker many (parameterWith (0, 1999, true), target, lookAndFeel, {});
    EXPECT_EQ (many.designHeight, 386);
    EXPECT_TRUE (many.valueField.isVisible());
    EXPECT_EQ (many.valueField.placeholderText, "Go to value");

    // No list yet: the range's values 2..6 of 0..8 are ticked and the list is off.
    MacroValueListPicker eight (parameterWith (0, 8, true), target, lookAndFeel, {});
    EXPECT_EQ (eight.list.selectedRanges.getTotalRange(), juce::Range<int> (2, 7));
    // The range 0.25..0.75 of 0..8 runs from 2 to 6 inclusive. That is five values, held as the
    // half-open range 2 to 7.
    EXPECT_EQ (eight.list.selectedRanges.size(), 5);
    EXPECT_EQ (eight.listModeButton.getButtonText(), "Off");
    EXPECT_TRUE (eight.disabledControls.isVisible());
}

TEST_F (MacroTargetsTest, ValueListPickerEditsAndReports)
{
    Parameter continuous;
    continuous.name = "Cutoff";
    continuous.unit = "Hz";
    continuous.minimum = 20.0f;
    continuous.maximum = 20000.0f;
    // Declared before the picker because the callback refers to it and must not outlive it.
    std::vector<MacroValueList> reported;
    MacroValueListPicker picker (continuous, targetOn (1, 0), juce::LookAndFeel::getDefaultLookAndFeel(),
                                 [&] (const MacroValueList& list) { reported.push_back (list); });
    picker.setBounds (0, 0, 400, 400);
    // This parameter has neither choices nor whole steps, so the list holds explicit numbers. The
    // target covers the full range, which seeds 20 and 20000.
    EXPECT_EQ (picker.list.numbers.size(), 2u); // the two range ends
    picker.valueField.setText ("300", true);
    EXPECT_FALSE (picker.addButton.isEnabled()); // the list is off
    picker.listModeButton.triggerClick();
    pumpMessages();
    EXPECT_EQ (picker.listModeButton.getButtonText(), "On");
    EXPECT_TRUE (picker.addButton.isEnabled());
    picker.addCustomValue();
    ASSERT_EQ (picker.list.numbers.size(), 3u);
    // The list is kept in ascending order: 300 goes between 20 and 20000, at index 1.
    EXPECT_FLOAT_EQ (picker.list.numbers[1].number, 300.0f);
    ASSERT_FALSE (reported.empty());
    EXPECT_EQ (reported.back(), picker.list);
    // The same value again is refused.
    picker.valueField.setText ("300", true);
    EXPECT_FALSE (picker.addButton.isEnabled());

    // At 128 values the field is disabled with its hint.
    picker.list.numbers.clear();
    // Fills the list with 128 distinct numbers, 100 to 227. They are written straight into it,
    // past the picker's own editing, so refreshControls() has to be called by hand.
    for (int i = 0; i < 128; ++i)
        picker.list.numbers.push_back ({100.0f + (float)i, true});
    picker.refreshControls();
    EXPECT_FALSE (picker.valueField.isEnabled());
    EXPECT_EQ (picker.valueField.placeholderText, "128 values maximum");
}

TEST_F (MacroTargetsTest, TheEnableHintHidesAfterItsTime)
{
    Parameter p;
    p.name = "Mode";
    p.maximum = 4.0f;
    p.integer = true;
    MacroValueListPicker picker (p, targetOn (1, 0), juce::LookAndFeel::getDefaultLookAndFeel(), {});
    picker.setBounds (0, 0, 400, 400);
    auto& controls = picker.disabledControls;
    ASSERT_TRUE (controls.isVisible());
    // While the list is off this component takes the clicks meant for the controls, and answers by
    // pointing at the button that switches the list on.
    controls.mouseDown (mouseEventAt (controls, {10, 10}, juce::ModifierKeys::leftButtonModifier));
    EXPECT_TRUE (picker.enableHint.isVisible());
    EXPECT_TRUE (picker.listModeButton.hintHighlight);
    // The two waits bracket the hiding time with 600 ms on either side: the hint is still up at
    // hintMs - 600 and gone by hintMs + 600. Tighter margins would make the test depend on timer
    // delays.
    pumpMessages (MacroValueListPicker::hintMs - 600);
    EXPECT_TRUE (picker.enableHint.isVisible());
    pumpMessages (1200);
    EXPECT_FALSE (picker.enableHint.isVisible());
    EXPECT_FALSE (picker.listModeButton.hintHighlight);
}
} // namespace
} // namespace tessivane::test::macro_targets

/*
 * Drives a MacroPanel over a real document through the recording test host. A test edits the
 * document, calls rebuild() or pumps messages so the rows catch up, then sends mouse or key events
 * to a row's knob or grip. The outcome is read back from three places: the patch, the undo depth
 * and the gestures the host recorded. Rows and grips are indexed by slot, so an index keeps
 * meaning the same macro after a reorder.
 */
#include "MacroFixture.h"

#include "ui/macros/MacroPanel.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::macro_panel
{
namespace
{
struct MacroPanelTest : MacroFixture, ::testing::Test
{
    // The VCA is added by a member initialiser, which runs before this body, so the panel is first
    // built over a document that already holds it.
    MacroPanelTest()
    {
        panel = std::make_unique<MacroPanel> (host);
        panel->setBounds (0, 0, 250, 700);
        panel->setVisible (true);
    }

    // The panel goes while the host is still alive, because its destructor can still call the
    // host, as it does when it is destroyed in mid-drag. After a test that has already reset the
    // pointer this does nothing.
    ~MacroPanelTest() override { panel.reset(); }

    // Slots come back in ascending slot order, not in screen order, so a reorder does not show up
    // here.
    std::vector<int> shownSlots() const
    {
        std::vector<int> shown;
        for (int slot = 0; slot < MacroPanel::slotCount; ++slot)
            if (panel->isRowShown (slot))
                shown.push_back (slot);
        return shown;
    }

    // Gives the row even while it is hidden; the slot isn't range-checked.
    MacroControl& row (int slot) { return *panel->rows[(size_t)slot]; }

    // A macro on the VCA's gain, with a value.
    int vca = addModule (kinds::vca);
    // Held by pointer so that a test can destroy the panel at a moment of its choosing.
    std::unique_ptr<MacroPanel> panel;
};

TEST_F (MacroPanelTest, ANewPatchShowsOneEmptyMacroAndTheAddButton)
{
    EXPECT_EQ (shownSlots(), std::vector<int> ({0}));
    EXPECT_EQ (row (0).nameLabel.getText(), "Macro 1");
    // Component IDs count from 1 while slots count from 0, so slot 0 carries the suffix 1.
    EXPECT_EQ (row (0).nameLabel.getComponentID(), "macroName1");
    EXPECT_TRUE (panel->addButton.isVisible());
    EXPECT_EQ (panel->addButton.getComponentID(), "addMacro");
    // A single row has no grip, and no parameter list.
    EXPECT_FALSE (panel->grips[0]->isVisible());
    EXPECT_FALSE (panel->collapseAllButton.isVisible());

    // Removing the empty macro hides it; the document no longer offers an initial empty slot.
    panel->requestMacroRemoval (0);
    // With no targets to lose, the removal goes through at once, without a confirmation step.
    EXPECT_TRUE (shownSlots().empty());
    EXPECT_EQ (patch().initialEmptyMacro, -1);
    EXPECT_EQ (document().undoDepth() > 0, true);
}

TEST_F (MacroPanelTest, AddingShowsTheLowestHiddenSlotUntilAllAreShown)
{
    panel->addButton.triggerClick();
    // triggerClick() only posts the click; the add happens when the messages are pumped.
    pumpMessages();
    EXPECT_EQ (shownSlots(), std::vector<int> ({0, 1}));
    EXPECT_TRUE (panel->grips[1]->isVisible());

    // Two rows are shown already, so the 61 calls for i = 2 to 62 bring the count to 63, one short
    // of the limit. The next add fills the last slot and hides the button.
    for (int i = 2; i < 63; ++i)
        panel->addMacro();
    EXPECT_EQ ((int)shownSlots().size(), 63);
    EXPECT_TRUE (panel->addButton.isVisible());
    panel->addMacro();
    EXPECT_EQ ((int)shownSlots().size(), 64);
    EXPECT_FALSE (panel->addButton.isVisible());

    // The slots an add kept on screen are forgotten with the generation (here: an undo).
    assign (5, {targetOn (vca, 0)});
    // The assignment exists to give undo() a step to take back. Slot 5 is then empty again, and
    // the rows that were on screen only because of an add go with it.
    document().undo();
    pumpMessages();
    panel->rebuild();
    EXPECT_EQ (shownSlots(), std::vector<int> ({0}));
}

TEST_F (MacroPanelTest, TypedValuesAndTheirTexts)
{
    ASSERT_TRUE (assign (0, {targetOn (vca, 0)}));
    panel->rebuild();
    auto& r = row (0);
    struct Case
    {
        const char* typed;
        float stored;
        const char* shown;
    };
    // A typed number is read as a percentage, divided by 100 and clamped to 0..1: "150" gives 1.5,
    // which is stored as 1.0. A trailing percent sign is accepted, and the text shown back has no
    // needless decimals.
    for (const auto& c :
         {Case{"50", 0.5f, "50%"}, Case{"150", 1.0f, "100%"}, Case{"12.5 %", 0.125f, "12.5%"}, Case{"0", 0.0f, "0%"}})
    {
        r.valueLabel.setText (c.typed, juce::sendNotificationSync);
        // The label still holds what was typed; the rebuild replaces it with the text made from
        // the stored value.
        panel->rebuild();
        EXPECT_FLOAT_EQ (patch().macros[0].value, c.stored) << c.typed;
        EXPECT_EQ (r.valueLabel.getText(), c.shown) << c.typed;
    }
    // Text without a number changes nothing.
    r.valueLabel.setText ("loud", juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (patch().macros[0].value, 0.0f);
}

TEST_F (MacroPanelTest, AMacroWithoutTargetsRefusesInput)
{
    auto& r = row (0);
    EXPECT_EQ (r.valueLabel.getText(), juce::String::fromUTF8 ("\xe2\x80\x94"));
    EXPECT_EQ (r.valueLabel.findColour (juce::Label::textColourId), juce::Colour (0xff6e7884));
    EXPECT_EQ (r.knob.getTooltip(), "Assign a parameter first");
    EXPECT_FALSE (r.knob.isEnabled());
    EXPECT_FALSE (r.valueLabel.isEditableOnSingleClick());
    const auto undo = document().undoDepth();
    // Called directly, past the disabled knob and label, so the refusal has to come from the
    // method itself. An unchanged undo depth shows that no edit reached the document.
    r.setValueFromUser (0.7f);
    EXPECT_EQ (document().undoDepth(), undo);
}

TEST_F (MacroPanelTest, AKnobDragIsOneUndoEntryAndOneHostGesture)
{
    ASSERT_TRUE (assign (0, {targetOn (vca, 0)}));
    panel->rebuild();
    auto& knob = row (0).knob;
    const auto undo = document().undoDepth();

    // The pointer travels 30 pixels up in four moves. Rebuilding after each move must neither end
    // the drag nor split it into several undo entries.
    knob.mouseDown (mouseEventAt (knob, {28, 40}));
    for (float y : {36.0f, 30.0f, 20.0f, 10.0f})
    {
        knob.mouseDrag (mouseEventAt (knob, {28, y}, {}, juce::Point<float> (28, 40)));
        panel->rebuild(); // as each change message would
    }
    knob.mouseUp (mouseEventAt (knob, {28, 10}, {}, juce::Point<float> (28, 40)));

    EXPECT_GT (patch().macros[0].value, 0.1f);
    EXPECT_EQ (document().undoDepth(), undo + 1);
    // One host gesture around the whole drag.
    EXPECT_EQ (host.gestures, (std::vector<std::pair<int, bool>>{{0, true}, {0, false}}));
}

TEST_F (MacroPanelTest, AStaleRowIgnoresPressesWheelAndKeys)
{
    ASSERT_TRUE (assign (0, {targetOn (vca, 0)}, 0.5f));
    panel->rebuild();
    auto& knob = row (0).knob;
    // The targets change elsewhere; the row has not been rebuilt yet.
    ASSERT_TRUE (assign (0, {targetOn (vca, 0, 0.2f, 0.8f)}, 0.5f));
    // The row still shows the old range here. A rebuild or a message pump before the input would
    // bring it up to date, and the test would no longer cover a stale row.
    const auto before = patch();
    knob.mouseDown (mouseEventAt (knob, {28, 40}));
    knob.mouseDrag (mouseEventAt (knob, {28, 5}, {}, juce::Point<float> (28, 40)));
    knob.mouseUp (mouseEventAt (knob, {28, 5}, {}, juce::Point<float> (28, 40)));
    knob.mouseWheelMove (mouseEventAt (knob, {28, 28}), juce::MouseWheelDetails{0.0f, 0.5f, false, false, false});
    // An ignored key is reported as not consumed, unlike an arrow key on a current row.
    EXPECT_FALSE (knob.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_FLOAT_EQ (patch().macros[0].value, before.macros[0].value);
}

TEST_F (MacroPanelTest, DestroyingThePanelMidDragEndsBothGesturesOnce)
{
    ASSERT_TRUE (assign (0, {targetOn (vca, 0)}));
    panel->rebuild();
    auto& knob = row (0).knob;
    const auto undo = document().undoDepth();
    knob.mouseDown (mouseEventAt (knob, {28, 40}));
    knob.mouseDrag (mouseEventAt (knob, {28, 20}, {}, juce::Point<float> (28, 40)));
    // No mouseUp is sent, so the panel's destruction is what has to close both the host gesture
    // and the document's gesture.
    panel.reset();
    EXPECT_EQ (host.gestureCount (0, true), 1);
    EXPECT_EQ (host.gestureCount (0, false), 1);
    EXPECT_EQ (document().undoDepth(), undo + 1);
    // The document's gesture is closed: a later edit is an undo step of its own.
    document().setParameter (vca, 0, 0.3f);
    // Were the document's gesture still open, this edit could join the drag's entry and the depth
    // would stay at undo + 1.
    EXPECT_EQ (document().undoDepth(), undo + 2);
}

TEST_F (MacroPanelTest, ReorderingWithTheGrip)
{
    for (int slot : {0, 1, 2})
        ASSERT_TRUE (assign (slot, {targetOn (vca, 0)}));
    panel->rebuild();
    auto& grip = *panel->grips[0];
    const auto order = patch().macroOrder;
    const juce::Point<float> start (20, 10);
    // Builds an event dy pixels below the press point, in the grip's own coordinates, with the
    // press point passed along so the distance dragged can be worked out.
    const auto at = [&] (float dy) { return mouseEventAt (grip, start.translated (0, dy), {}, start); };

    // 5 pixels start nothing; 6 pixels start a drag.
    grip.mouseDown (at (0));
    grip.mouseDrag (at (5));
    // State 1 is a press still within the threshold, state 2 a drag under way.
    EXPECT_EQ (panel->drag.state, 1);
    grip.mouseDrag (at (6));
    EXPECT_EQ (panel->drag.state, 2);
    // Released over its own place: the order stays.
    grip.mouseUp (at (6));
    EXPECT_FALSE (panel->drag.active);
    EXPECT_EQ (patch().macroOrder, order);

    // Dragged below the third row (each row shows its target, 156 pixels): it lands after it.
    ASSERT_EQ (row (2).getY(), 2 * (156 + 4));
    // Rows are 160 pixels apart, so the third starts at 320. A move of 330 takes the first row
    // past that point, and slot order 0, 1, 2 becomes 1, 2, 0.
    grip.mouseDown (at (0));
    grip.mouseDrag (at (60));
    grip.mouseDrag (at (330));
    grip.mouseUp (at (330));
    const auto moved = patch().macroOrder;
    EXPECT_EQ (moved[0], 1);
    EXPECT_EQ (moved[1], 2);
    EXPECT_EQ (moved[2], 0);
}

TEST_F (MacroPanelTest, ArrowKeysMoveARowAndAreConsumedAtTheEnds)
{
    for (int slot : {0, 1})
        ASSERT_TRUE (assign (slot, {targetOn (vca, 0)}));
    panel->rebuild();
    const auto order = patch().macroOrder;
    // Up on the first row and down on the last have nowhere to go, yet return true so that the key
    // travels no further.
    EXPECT_TRUE (panel->grips[0]->keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_TRUE (panel->grips[1]->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (patch().macroOrder, order);
    // With Shift held the key isn't a move, so it is left for others to handle.
    EXPECT_FALSE (
        panel->grips[0]->keyPressed (juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0)));

    EXPECT_TRUE (panel->grips[0]->keyPressed (juce::KeyPress (juce::KeyPress::downKey)));
    EXPECT_EQ (patch().macroOrder[0], 1);
    EXPECT_EQ (patch().macroOrder[1], 0);
    // The rows have changed places on screen already, with no rebuild called in between.
    EXPECT_GT (row (0).getY(), row (1).getY());
}

TEST_F (MacroPanelTest, RemovingAMacroWithTargetsAsksFirst)
{
    ASSERT_TRUE (assign (2, {targetOn (vca, 0), targetOn (vca, 1)}));
    panel->rebuild();
    std::vector<std::pair<int, int>> asked;
    std::function<void()> confirm;
    // Stands in for the confirmation dialog: it notes the slot and target count and keeps the
    // action, which the test runs when it wants to answer yes.
    panel->onRemoveRequested = [&] (int slot, int count, std::function<void()> action)
    {
        asked.push_back ({slot, count});
        confirm = std::move (action);
    };
    panel->requestMacroRemoval (2);
    ASSERT_EQ (asked, (std::vector<std::pair<int, int>>{{2, 2}}));
    EXPECT_EQ (patch().macros[2].targets.size(), 2u);

    // Confirmed after the targets changed: nothing happens.
    ASSERT_TRUE (assign (2, {targetOn (vca, 0)}));
    confirm();
    EXPECT_EQ (patch().macros[2].targets.size(), 1u);

    panel->rebuild();
    // The new request replaces the outdated action with one that matches the single target now
    // assigned.
    panel->requestMacroRemoval (2);
    confirm();
    EXPECT_TRUE (patch().macros[2].targets.empty());
    EXPECT_FALSE (panel->isRowShown (2));
}

TEST_F (MacroPanelTest, ClicksActivateTheMacroButNotOnItsButtons)
{
    ASSERT_TRUE (assign (0, {targetOn (vca, 0)}));
    panel->rebuild();
    std::vector<bool> activations;
    panel->onTargetActivated = [&] (const std::vector<MacroTarget>& targets, bool strong)
    {
        EXPECT_EQ (targets.size(), 1u);
        activations.push_back (strong);
    };
    auto& r = row (0);
    const auto click = [&] (juce::Component& c, juce::Point<float> p)
    {
        const auto e = mouseEventAt (c, p, juce::ModifierKeys::leftButtonModifier);
        // getEventRelativeTo() converts the position to the panel's coordinates but keeps the
        // original component, so a click on a button can still be told from one on the row.
        panel->mouseUp (
            e.getEventRelativeTo (panel.get()).withNewPosition (e.getEventRelativeTo (panel.get()).position));
    };
    click (r, {100, 50});
    click (r.removeButton, {5, 5});
    click (*panel->grips[0], {5, 5});
    EXPECT_EQ (activations, std::vector<bool> ({false}));

    // A double click on the row's own background within its head.
    const auto doubleClick = [&] (float y) {
        r.mouseDoubleClick (mouseEventAt (r, {100, y}, juce::ModifierKeys::leftButtonModifier));
    };
    // The head's last y is 86, which gives the strong activation; 87 is already outside and adds
    // nothing.
    doubleClick (86);
    doubleClick (87);
    EXPECT_EQ (activations, std::vector<bool> ({false, true}));
}

TEST_F (MacroPanelTest, RowsAndTheAddButtonPaintInsideThePanel)
{
    ASSERT_TRUE (assign (0, {targetOn (vca, 0)}, 0.5f, "Drive"));
    panel->rebuild();
    const auto image = renderComponent (*panel);
    // Caption, row body and the add button's dashes are drawn; the left edge is the divider.
    EXPECT_TRUE (closeColours (image.getPixelAt (0, 300), juce::Colour (0xff343f4b)));
    // A row's y is relative to the scrolled content, so the viewport's top is added to get a
    // position in the panel's image.
    const auto rowTop = MacroPanel::viewportTop + row (0).getY();
    EXPECT_FALSE (closeColours (image.getPixelAt (40, rowTop + 40), juce::Colour (0xff1d232b), 0));
    EXPECT_EQ (row (0).nameLabel.getText(), "Drive");
}
} // namespace
} // namespace tessivane::test::macro_panel

/*
 * Drives a movable panel and a titled dialog with synthetic mouse and key events, then checks
 * their geometry, hit areas and rendered pixels. Each fixture owns a plain parent component,
 * because placement, clamping and click routing depend on the parent's size. The dialog has two
 * modes: added directly to a parent it acts as a modal dialog, while showAsPanel places its card
 * relative to an anchor and registers a close callback. That callback arrives through the message
 * queue, so the tests that count closes pump messages before the final count.
 */
#include "ui/velmor/WorkspacePanel.h"
#include "ui/velmor/DraggableDialog.h"
#include "velmor/Mouse.h"
#include "velmor/Rendering.h"

#include <gtest/gtest.h>

namespace tessivane::test::workspace_panel
{
namespace
{
const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

struct WorkspacePanelTest : ::testing::Test
{
    // The panel is 124 x 84 with 12 px of shadow margin on each side, which leaves a 100 x 60
    // body. Movement bounds have to be set here, since an empty rectangle turns dragging off.
    WorkspacePanelTest()
    {
        parent.setSize (400, 300);
        parent.setVisible (true);
        parent.addAndMakeVisible (panel);
        panel.setBounds (50, 50, 124, 84); // body (62, 62, 100, 60) in the parent
        panel.movementBounds = parent.getLocalBounds();
    }

    // Presses at a point of the panel and drags by an offset.
    void drag (juce::Point<float> press, juce::Point<float> offset)
    {
        // A fresh press makes the offset count from the panel's current position, so successive
        // calls chain without a mouse-up between them.
        panel.mouseDown (mouseEventAt (panel, press, leftButton));
        panel.mouseDrag (mouseEventAt (panel, press + offset, leftButton, press));
    }

    // Members are destroyed in reverse order, so the panel leaves its parent while the parent
    // still exists.
    juce::Component parent;
    ui::WorkspacePanel panel;
};

TEST_F (WorkspacePanelTest, OnlyTheFrameStripOfTheBodyStartsADrag)
{
    // Press points are in panel coordinates, so the 12 added to some of them is the shadow margin:
    // 17.5 is 5.5 px inside the body and starts a drag, 19 is 7 px inside and does not.
    const struct
    {
        juce::Point<float> press;
        bool drags;
    } cases[] = {
        {{12.0f + 5.5f, 40.0f}, true},  // in the 6 px strip
        {{12.0f + 7.0f, 40.0f}, false}, // 7 px inside the body
        {{60.0f, 12.0f + 3.0f}, true},  // top strip
        {{60.0f, 40.0f}, false},        // middle of the body
        {{5.0f, 40.0f}, false},         // shadow margin
    };
    for (const auto& c : cases)
    {
        panel.mouseDown (mouseEventAt (panel, c.press, leftButton));
        EXPECT_EQ (panel.isDragging(), c.drags) << c.press.toString();
        panel.mouseUp (mouseEventAt (panel, c.press));
    }
}

TEST_F (WorkspacePanelTest, ClicksOnTheShadowMarginFallThrough)
{
    // The body covers x 12 to 111 in panel coordinates, with the right edge exclusive. Parent
    // points (55, 90) and (63, 90) become (5, 40) and (13, 40), one in the margin and one in the
    // body.
    EXPECT_FALSE (panel.hitTest (11, 40));
    EXPECT_TRUE (panel.hitTest (12, 40));
    EXPECT_FALSE (panel.hitTest (112, 40));
    EXPECT_EQ (parent.getComponentAt (55, 90), &parent);
    EXPECT_EQ (parent.getComponentAt (63, 90), &panel);
}

TEST_F (WorkspacePanelTest, NeitherARightPressNorMissingBoundsStartADrag)
{
    panel.mouseDown (mouseEventAt (panel, {14.0f, 40.0f}, juce::ModifierKeys::rightButtonModifier));
    EXPECT_FALSE (panel.isDragging());
    // The same point with the left button does start a drag in other tests, so here only the empty
    // bounds can be what refuses it.
    panel.movementBounds = {};
    panel.mouseDown (mouseEventAt (panel, {14.0f, 40.0f}, leftButton));
    EXPECT_FALSE (panel.isDragging());
}

TEST_F (WorkspacePanelTest, DraggingMovesTheBodyAndStopsAtTheMovementBounds)
{
    drag ({14.0f, 40.0f}, {30.4f, -20.6f});
    // 50 + 30.4 and 50 - 20.6 give 80.4 and 29.4, which land on whole pixels 80 and 29.
    EXPECT_EQ (panel.getPosition(), juce::Point<int> (80, 29));

    drag ({14.0f, 40.0f}, {-500.0f, -500.0f});
    // The body is clamped, not the panel: the component itself ends at (-12, -12), so its shadow
    // may hang outside the bounds.
    EXPECT_EQ (panel.getBody().getPosition() + panel.getPosition(), juce::Point<int> (0, 0));

    drag ({14.0f, 40.0f}, {900.0f, 900.0f});
    EXPECT_EQ (panel.getBounds().getRight() - panel.margin, 400);
    EXPECT_EQ (panel.getBounds().getBottom() - panel.margin, 300);
}

TEST_F (WorkspacePanelTest, ABodyWiderThanItsBoundsStaysAtTheirLeftEdge)
{
    panel.movementBounds = {20, 20, 80, 200};
    // A 100 px body cannot satisfy both edges of an 80 px range, so the left edge wins at x = 20
    // even though the drag goes right.
    drag ({14.0f, 40.0f}, {150.0f, 0.0f});
    EXPECT_EQ (panel.getX() + panel.margin, 20);
}

TEST_F (WorkspacePanelTest, DividerLinesAreDrawnOnlyWhenTheyRunDownwards)
{
    const auto withLine = [this] (juce::Line<float> line)
    {
        // Assigning the whole list leaves one line per render. The sampled pixel lies on both
        // vertical lines, and the zero-length line supplies the plain background to compare with.
        panel.dividerLines = {line};
        return renderComponent (panel).getPixelAt (60, 40);
    };
    const auto plain = withLine ({60.0f, 40.0f, 60.0f, 40.0f});
    EXPECT_NE (withLine ({60.0f, 30.0f, 60.0f, 50.0f}), plain);
    EXPECT_EQ (withLine ({60.0f, 50.0f, 60.0f, 30.0f}), plain);
}

TEST_F (WorkspacePanelTest, APanelWithoutMarginDrawsNoShadow)
{
    ui::WorkspacePanel flat (0, 0xff1d232b);
    flat.setSize (60, 40);
    juce::Component holder;
    holder.setSize (80, 60);
    holder.addAndMakeVisible (flat);
    flat.setTopLeftPosition (10, 10);
    const auto image = renderComponent (holder);
    // The flat panel covers y 10 to 49 of the holder, so y 53 is just beneath it, where a shadow
    // would leave some alpha.
    EXPECT_EQ (image.getPixelAt (40, 53).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (40, 30).getAlpha(), 255);
}

// A dialog with nothing in it: the frame's own behaviour.
struct CardDialog : ui::DraggableDialog
{
    CardDialog (bool scales = true)
        : ui::DraggableDialog ("cardDialog", "Rename", 348, 128, {.scalesWithHeight = scales})
    {
    }
    // The area is only recorded, which lets a test see where the frame makes the content begin.
    void layoutContent (juce::Rectangle<int> area) override { content = area; }
    juce::Rectangle<int> content;
};

struct DraggableDialogTest : ::testing::Test
{
    DraggableDialogTest()
    {
        parent.setSize (800, 600);
        // The anchor is added without being made visible; placement works from its bounds.
        parent.addChildComponent (anchor);
    }

    void showAsPanel (CardDialog& dialog)
    {
        // Counting the callbacks, instead of setting a flag, makes a repeated close notification
        // show up.
        dialog.showAsPanel (parent, anchor, [this] { ++closes; });
    }

    juce::Component parent, anchor;
    int closes = 0;
};

TEST_F (DraggableDialogTest, TheTitleStripAndFontScaleWithTheCard)
{
    CardDialog dialog;
    // 12 px are left free above and below the card. The scale is then 100 / 128, so the 34 px
    // strip becomes 26.6, rounded to 27, and the font height 16 x 100 / 128 = 12.5.
    parent.setSize (800, 124); // layout area 100 high
    parent.addAndMakeVisible (dialog);
    dialog.setBounds (parent.getLocalBounds());
    EXPECT_EQ (dialog.getCardBounds().getHeight(), 100);
    EXPECT_EQ (dialog.getTitleStrip().getHeight(), 27);
    EXPECT_FLOAT_EQ (dialog.titleFontHeight(), 12.5f);
    EXPECT_EQ (dialog.content.getY(), dialog.getCardBounds().getY() + 27);

    CardDialog fixed (false);
    parent.addAndMakeVisible (fixed);
    fixed.setBounds (parent.getLocalBounds());
    EXPECT_EQ (fixed.getTitleStrip().getHeight(), 34);
}

TEST_F (DraggableDialogTest, APanelGoesBesideItsAnchorWhereThereIsRoom)
{
    // Left is tried first, then right, then the larger space below or above, then the centre. The
    // layout area is the parent less 12 px per side, and the card keeps 8 px from the anchor: 500
    // - 8 - 348 = 144 in the first case. The second would start at -56 on the left, so it goes to
    // 350 + 8 = 358. In the third, the space below runs from 158 to 588, and the card is centred
    // in it: 158 + (430 - 128) / 2 = 309.
    const struct
    {
        juce::Rectangle<int> anchorBounds;
        juce::Rectangle<int> card;
    } cases[] = {
        {{500, 100, 50, 50}, {144, 236, 348, 128}},   // room on the left
        {{300, 100, 50, 50}, {358, 236, 348, 128}},   // room on the right only
        {{100, 100, 600, 50}, {226, 309, 348, 128}},  // neither: below
        {{100, 400, 600, 50}, {226, 138, 348, 128}},  // neither: above has more room
        {{100, 12, 600, 520}, {226, 236, 348, 128}},  // under 92 px either way: centred
        {{100, 100, 600, 380}, {226, 488, 348, 100}}, // below, shrunk to the 100 px left there
    };
    for (const auto& c : cases)
    {
        anchor.setBounds (c.anchorBounds);
        CardDialog dialog;
        showAsPanel (dialog);
        EXPECT_EQ (dialog.getCardBounds(), c.card) << c.anchorBounds.toString();
        // The title strip scales with the card.
        EXPECT_EQ (dialog.getTitleStrip().getHeight(), juce::roundToInt (c.card.getHeight() / 128.0 * 34.0));
    }
}

TEST_F (DraggableDialogTest, ADraggedCardKeepsItsPlaceWhenTheWindowResizes)
{
    anchor.setBounds (500, 100, 50, 50);
    CardDialog dialog;
    showAsPanel (dialog);
    const auto title = dialog.getTitleStrip().getCentre().toFloat();
    dialog.mouseDown (mouseEventAt (dialog, title, leftButton));
    // No drag event is sent, so the release itself has to apply the offset: the centre moves from
    // (318, 300) to (218, 500).
    dialog.mouseUp (mouseEventAt (dialog, title + juce::Point<float> (-100.0f, 200.0f), leftButton, title));
    const auto centre = dialog.getCardBounds().getCentre();
    EXPECT_EQ (centre, juce::Point<int> (218, 500));
    EXPECT_TRUE (dialog.wasMovedByUser());

    parent.setSize (700, 500);
    EXPECT_EQ (dialog.getBounds(), parent.getLocalBounds());
    EXPECT_EQ (dialog.getCardBounds().getCentreX(), 218);
    // The area now ends at 500 - 12 = 488. The horizontal centre survives because the card, from x
    // 44 to 392, still fits.
    EXPECT_EQ (dialog.getCardBounds().getBottom(), 488); // clamped into the smaller area
}

TEST_F (DraggableDialogTest, OnlyTheTitleStripStartsADrag)
{
    CardDialog dialog;
    showAsPanel (dialog);
    const auto card = dialog.getCardBounds();
    const auto below = card.getCentre().toFloat();
    dialog.mouseDown (mouseEventAt (dialog, below, leftButton));
    dialog.mouseUp (mouseEventAt (dialog, below + juce::Point<float> (50.0f, 50.0f), leftButton, below));
    EXPECT_EQ (dialog.getCardBounds(), card);
    EXPECT_FALSE (dialog.wasMovedByUser());
}

TEST_F (DraggableDialogTest, PanelsLeaveClicksBesideTheCardToTheWorkspace)
{
    // Both objects have the same class; going through showAsPanel is what lets clicks beside the
    // card pass.
    CardDialog panel, modal;
    showAsPanel (panel);
    EXPECT_FALSE (panel.hitTest (2, 2));
    EXPECT_TRUE (panel.hitTest (panel.getCardBounds().getCentreX(), panel.getCardBounds().getCentreY()));
    parent.addAndMakeVisible (modal);
    modal.setBounds (parent.getLocalBounds());
    EXPECT_TRUE (modal.hitTest (2, 2));
}

TEST_F (DraggableDialogTest, EscapeClosesAPanelOnceAndIsNotTakenByAModalDialog)
{
    CardDialog panel, modal;
    showAsPanel (panel);
    EXPECT_TRUE (panel.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (panel.isVisible());
    // A second request on an already closed panel must not queue another callback.
    panel.close();
    EXPECT_EQ (closes, 0); // posted, not run inside the event
    pumpMessages();
    EXPECT_EQ (closes, 1);
    EXPECT_FALSE (modal.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (panel.keyPressed (juce::KeyPress ('a')));
}

TEST_F (DraggableDialogTest, TheCloseButtonSitsAtTheRightOfTheTitle)
{
    CardDialog dialog;
    dialog.enableCloseButton ("Close");
    showAsPanel (dialog);
    const auto title = dialog.getTitleBounds();
    // This relies on the close button being the dialog's first child; CardDialog adds no children
    // of its own.
    auto* button = dialog.getChildComponent (0);
    ASSERT_NE (button, nullptr);
    EXPECT_EQ (button->getRight(), dialog.getCardBounds().getRight() - 14);
    EXPECT_EQ (title.getRight(), button->getX() - 4);
    button->mouseUp (mouseEventAt (*button)); // not a click without a press
    // JUCE delivers triggerClick asynchronously, so the click needs the message pump as well as
    // the close callback.
    dynamic_cast<juce::Button*> (button)->triggerClick();
    pumpMessages();
    EXPECT_EQ (closes, 1);
}

TEST_F (DraggableDialogTest, AModalDialogDimsTheEditorAndAPanelDoesNot)
{
    CardDialog panel, modal;
    showAsPanel (panel);
    parent.addAndMakeVisible (modal);
    modal.setBounds (parent.getLocalBounds());
    // The sampled corner is outside the card, so it shows only the backdrop: 0x47 is 71 of 255,
    // about 28 % opacity.
    EXPECT_EQ (renderComponent (panel).getPixelAt (3, 3).getAlpha(), 0);
    EXPECT_EQ (renderComponent (modal).getPixelAt (3, 3).getAlpha(), 0x47);
}
} // namespace
} // namespace tessivane::test::workspace_panel

// Behaviour that needs real windows: keyboard focus and the framework's alert boxes. These tests run
// under a virtual display (CTest starts them through xvfb-run) and are skipped without one.

#include "ui/velmor/Dialogs.h"
#include "ui/velmor/FocusedCaret.h"
#include "ui/velmor/PresetBrowserMetadataEditor.h"
#include "ui/velmor/SettingsSidePanel.h"
#include "ui/velmor/VelmorLookAndFeel.h"
#include "velmor/Rendering.h"

#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

namespace tessivane::test::window
{
namespace
{
void pump (int milliseconds = 100)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

struct VelmorWindow : ::testing::Test
{
    void SetUp() override
    {
        if (!prepareDisplayForWindows())
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        window.setLookAndFeel (&lookAndFeel);
        window.setBounds (100, 100, 400, 300);
        window.addToDesktop (0);
        window.setVisible (true);
        pump();
    }

    void TearDown() override
    {
        window.setLookAndFeel (nullptr);
        window.removeFromDesktop();
    }

    // The alert box on screen, if any.
    static juce::AlertWindow* openAlert()
    {
        for (int attempt = 0; attempt < 20; ++attempt)
        {
            if (auto* modal = juce::ModalComponentManager::getInstance()->getModalComponent (0))
                if (auto* alert = dynamic_cast<juce::AlertWindow*> (modal))
                    return alert;
            pump (25);
        }
        return nullptr;
    }

    // Answers the open alert box with the button showing the given text.
    static bool answer (const juce::String& buttonText)
    {
        auto* alert = openAlert();
        if (alert == nullptr)
            return false;
        for (auto* child : alert->getChildren())
            if (auto* button = dynamic_cast<juce::Button*> (child);
                button != nullptr && button->getButtonText() == buttonText)
            {
                button->triggerClick();
                pump();
                return true;
            }
        return false;
    }

    velmor::VelmorLookAndFeel lookAndFeel;
    juce::Component window;
};

TEST_F (VelmorWindow, FieldOutlineAndPlaceholderFollowKeyboardFocus)
{
    velmor::PresetBrowserMetadataEditor field;
    field.placeholderText = "Search";
    field.placeholderColour = juce::Colours::red;
    field.hidePlaceholderWhenFocused = true;
    field.setBounds (10, 10, 200, 26);
    window.addAndMakeVisible (field);
    juce::TextButton elsewhere ("elsewhere");
    elsewhere.setBounds (10, 60, 100, 26);
    window.addAndMakeVisible (elsewhere);

    field.grabKeyboardFocus();
    pump();
    ASSERT_TRUE (field.hasKeyboardFocus (true));
    EXPECT_FALSE (field.showsPlaceholder());
    EXPECT_TRUE (closeColours (renderComponent (field).getPixelAt (100, 0), juce::Colour{0xff777d77}));

    elsewhere.setWantsKeyboardFocus (true);
    elsewhere.grabKeyboardFocus();
    pump();
    ASSERT_FALSE (field.hasKeyboardFocus (true));
    EXPECT_TRUE (field.showsPlaceholder());
    EXPECT_TRUE (closeColours (renderComponent (field).getPixelAt (100, 0), juce::Colour{0xffa8aca8}));
    window.removeAllChildren();
}

// A field's caret blinks (and wakes the program) only while the field has the keyboard focus; it shows
// and hides as the framework's caret does.
TEST_F (VelmorWindow, ACaretBlinksOnlyInTheFocusedField)
{
    juce::TextEditor first, second;
    first.setBounds (10, 10, 200, 26);
    second.setBounds (10, 60, 200, 26);
    window.addAndMakeVisible (first);
    window.addAndMakeVisible (second);
    const auto caretOf = [] (juce::TextEditor& field) -> velmor::FocusedCaret*
    {
        std::function<velmor::FocusedCaret*(juce::Component&)> find =
            [&find] (juce::Component& c) -> velmor::FocusedCaret*
        {
            if (auto* caret = dynamic_cast<velmor::FocusedCaret*> (&c))
                return caret;
            for (auto* child : c.getChildren())
                if (auto* caret = find (*child))
                    return caret;
            return nullptr;
        };
        return find (field);
    };
    ASSERT_NE (caretOf (first), nullptr);
    ASSERT_NE (caretOf (second), nullptr);
    EXPECT_FALSE (caretOf (first)->isBlinking());
    EXPECT_FALSE (caretOf (second)->isBlinking());

    first.grabKeyboardFocus();
    pump();
    ASSERT_TRUE (first.hasKeyboardFocus (false));
    EXPECT_TRUE (caretOf (first)->isBlinking());
    EXPECT_FALSE (caretOf (second)->isBlinking());
    EXPECT_FALSE (caretOf (second)->isVisible());

    second.grabKeyboardFocus();
    pump();
    EXPECT_FALSE (caretOf (first)->isBlinking());
    EXPECT_FALSE (caretOf (first)->isVisible());
    EXPECT_TRUE (caretOf (second)->isBlinking());
    window.removeAllChildren();
}

TEST_F (VelmorWindow, SettingsPanelKeysMoveFocusBothWays)
{
    using Panel = velmor::SettingsSidePanel;
    Panel panel (
        []
        {
            juce::PopupMenu menu;
            menu.addItem (1, "First");
            menu.addItem (2, "Second");
            return menu;
        },
        [] (const juce::StringArray&, const juce::PopupMenu::Item&) { return Panel::keepOpen; }, [] (int) {}, [] {});
    panel.attachTo (window);
    pump();
    const auto& rows = panel.getRows();
    ASSERT_EQ (rows.size(), 2u);
    const auto down = juce::KeyPress (juce::KeyPress::downKey);
    const auto shiftDown = juce::KeyPress (juce::KeyPress::downKey, juce::ModifierKeys::shiftModifier, 0);

    // With nothing focused, Shift+Down goes to the last entry and plain Down to the first.
    EXPECT_TRUE (panel.keyPressed (shiftDown));
    EXPECT_TRUE (rows[1]->hasKeyboardFocus (true));
    EXPECT_TRUE (panel.keyPressed (down)); // wraps to the close button
    EXPECT_TRUE (panel.getCloseButton().hasKeyboardFocus (true));
    EXPECT_TRUE (panel.keyPressed (down));
    EXPECT_TRUE (rows[0]->hasKeyboardFocus (true));
    EXPECT_TRUE (panel.keyPressed (shiftDown));
    EXPECT_TRUE (panel.getCloseButton().hasKeyboardFocus (true));
    EXPECT_TRUE (panel.getCloseButton().keyboardFocusVisible);
}

TEST_F (VelmorWindow, ConfirmRunsItsContinuationOnlyForOk)
{
    int runs = 0;
    velmor::Dialogs::confirm (window, "Delete Snapshot", "Delete \"Verse\"?", [&runs] { ++runs; });
    EXPECT_EQ (runs, 0);
    ASSERT_TRUE (answer ("Cancel"));
    EXPECT_EQ (runs, 0);

    velmor::Dialogs::confirm (window, "Delete Snapshot", "Delete \"Verse\"?", [&runs] { ++runs; });
    ASSERT_TRUE (answer ("OK"));
    EXPECT_EQ (runs, 1);
    EXPECT_EQ (openAlert(), nullptr);
}

TEST_F (VelmorWindow, MessageRunsAfterOkAndNotForADeletedOwner)
{
    int runs = 0;
    velmor::Dialogs::message (window, "Preset Browser", "The preset could not be read.", [&runs] { ++runs; });
    pump();
    EXPECT_EQ (runs, 0);
    ASSERT_TRUE (answer ("OK"));
    EXPECT_EQ (runs, 1);

    auto owner = std::make_unique<juce::Component>();
    window.addAndMakeVisible (*owner);
    velmor::Dialogs::message (*owner, "Preset Browser", "Gone soon.", [&runs] { ++runs; });
    ASSERT_NE (openAlert(), nullptr);
    owner.reset();
    ASSERT_TRUE (answer ("OK"));
    EXPECT_EQ (runs, 1);
}
// In the icon column, below the frame and above the buttons, only the icon differs from the box's fill,
// and it fills a good part of its area.
void expectIconInsideItsArea (juce::AlertWindow& box, juce::MessageBoxIconType icon)
{
    const auto image = renderComponent (box);
    const auto background = box.findColour (juce::AlertWindow::backgroundColourId);
    const auto iconArea = velmor::VelmorLookAndFeel::alertIconArea (box.getLocalBounds().reduced (1), icon);
    ASSERT_FALSE (iconArea.isEmpty());
    EXPECT_GE (iconArea.getX(), 12);
    EXPECT_GE (iconArea.getY(), 12);
    EXPECT_LE (iconArea.getRight(), 80);

    int iconPixels = 0;
    for (int y = 3; y < box.getHeight() - 60; ++y)
        for (int x = 3; x < 80; ++x)
            if (image.getPixelAt (x, y) != background)
            {
                ++iconPixels;
                EXPECT_TRUE (iconArea.contains (x, y)) << x << ", " << y;
                if (!iconArea.contains (x, y))
                    return;
            }
    EXPECT_GT (iconPixels, iconArea.getWidth() * iconArea.getHeight() / 4);
}
} // namespace

// The boxes the product shows where the platform has no native ones: the icon lies inside the box, in
// the column left of the text, and nothing of it spills past the box's corner.
TEST_F (VelmorWindow, MessageAndQuestionBoxesDrawTheirIconInsideTheBox)
{
    for (const auto icon : {juce::MessageBoxIconType::WarningIcon, juce::MessageBoxIconType::QuestionIcon})
    {
        SCOPED_TRACE ((int)icon);
        juce::AlertWindow box ("Tessivane", "This patch could not be read.", icon);
        box.addButton ("OK", 1);
        if (icon == juce::MessageBoxIconType::QuestionIcon)
            box.addButton ("Cancel", 0);
        box.setLookAndFeel (&lookAndFeel);
        box.setSize (std::max (box.getWidth(), 300), std::max (box.getHeight(), 140));
        expectIconInsideItsArea (box, icon);
        box.setLookAndFeel (nullptr);
    }
}

// The boxes the program opens over its windows (the framework makes them as windows of their own, with
// no parent to take a look from) draw their icon as the product's look places it.
TEST_F (VelmorWindow, TheBoxesTheDialogsOpenOverAWindowDrawTheirIconInsideTheBox)
{
    for (const bool question : {false, true})
    {
        SCOPED_TRACE (question ? "question" : "message");
        if (question)
            velmor::Dialogs::confirm (window, "Tessivane", "\"Bells\" already exists. Overwrite it?", {});
        else
            velmor::Dialogs::message (window, "Sample Player", "The file could not be read as audio.", {});
        auto* box = openAlert();
        ASSERT_NE (box, nullptr);
        EXPECT_EQ (&box->getLookAndFeel(), &lookAndFeel);
        expectIconInsideItsArea (*box, question ? juce::MessageBoxIconType::QuestionIcon
                                                : juce::MessageBoxIconType::WarningIcon);
        ASSERT_TRUE (answer (question ? "Cancel" : "OK"));
    }
}

} // namespace tessivane::test::window

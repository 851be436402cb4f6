// The browser in a real window, driven by pointer and key events as the window system delivers them.
// These tests run under a virtual display (CTest starts them through xvfb-run) and skip without one.

#include "wavetables/ui/WavetableBrowserFixture.h"

#include "support/VirtualDisplay.h"
#include "support/WavetableBrowserProbe.h"

namespace tessivane::test::wavetable_browser_window
{
namespace
{
// Dispatches window system events and posted messages for the given time. Focus changes and
// mapping of the window arrive this way, so a check made before the loop has run could still see
// the old state.
void pump (int milliseconds = 60)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// A separate base because bases are built in the order they are listed: the display is prepared
// before the constructor of WavetableBrowserTest runs, which a member of the derived fixture could
// not achieve.
struct DisplayFirst
{
    const bool hasDisplay = prepareDisplayForWindows();
};

class WavetableBrowserWindow : public DisplayFirst, public WavetableBrowserTest
{
protected:
    void SetUp() override
    {
        // The skip returns from SetUp at once and the test body does not run, but GoogleTest still
        // calls TearDown. The window then never reached the desktop, so TearDown asks before
        // removing it.
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        open (root);
        parent.setBounds (50, 50, 1200, 800);
        parent.addToDesktop (0);
        parent.setVisible (true);
        pump();
        // The peer exists only while the parent is on the desktop and belongs to it, so this
        // pointer must not be used after removeFromDesktop.
        peer = parent.getPeer();
        ASSERT_NE (peer, nullptr);
    }

    void TearDown() override
    {
        if (parent.isOnDesktop())
            parent.removeFromDesktop();
        WavetableBrowserTest::TearDown();
    }

    // One pointer event at a point of the browser, as the window would deliver it.
    void pointer (juce::Point<float> position, juce::ModifierKeys mods)
    {
        // Event times come from this counter, not from the real clock, so the tests decide how far
        // apart two events appear.
        time += 30;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, mods,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                time);
    }

    void click (juce::Point<float> position)
    {
        // Move, press and release differ only in the button modifier, and JUCE derives the press
        // and release from its change.
        pointer (position, {});
        pointer (position, juce::ModifierKeys::leftButtonModifier);
        pointer (position, {});
        time += 1000; // no double click with the next one
    }

    void type (const juce::String& text)
    {
        // The keys go to whichever component has the focus, so a test has to focus the field
        // first.
        for (auto character : text)
            peer->handleKeyPress (juce::KeyPress (character, {}, character));
    }

    juce::ComponentPeer* peer = nullptr;
    juce::int64 time = juce::Time::currentTimeMillis();
};

TEST_F (WavetableBrowserWindow, ClickingARowAndDraggingThePreviewReachTheOwner)
{
    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::harmonics));
    std::vector<int> factory;
    std::vector<bool> gestures;
    browser->onFactoryChosen = [&] (WavetableBank bank) { factory.push_back ((int)bank); };
    browser->onPositionGesture = [&] (bool starts) { gestures.push_back (starts); };

    auto& list = wavetableList();
    const auto row = rowOf ((int)WavetableBank::basic);
    // A row scrolled out of view has no clickable place in the window. Its position is relative to
    // the list, hence the shift by the list's own origin.
    list.scrollToEnsureRowIsOnscreen (row);
    const auto rowArea = list.getRowPosition (row, true).translated (list.getX(), list.getY());
    click (rowArea.getCentre().toFloat());
    EXPECT_EQ (factory, std::vector<int>{(int)WavetableBank::basic});

    const auto preview = probe (*browser).layoutBounds().preview.toFloat();
    const auto start = juce::Point<float> (preview.getX() + 2.0f, preview.getCentreY());
    pointer (start, {});
    pointer (start, juce::ModifierKeys::leftButtonModifier);
    // Four steps of a tenth of the preview's width add up to 0.4, the value expected below.
    for (int step = 1; step <= 4; ++step)
        pointer (start.translated (preview.getWidth() * 0.1f * (float)step, 0.0f),
                 juce::ModifierKeys::leftButtonModifier);
    pointer (start.translated (preview.getWidth() * 0.4f, 0.0f), {});
    EXPECT_NEAR (slider().getValue(), 0.4, 0.01);
    // One start and one end are reported for the whole drag, however many moves lie between them.
    EXPECT_EQ (gestures, (std::vector<bool>{true, false}));
    EXPECT_TRUE (browser->isVisible());

    click ({5.0f, 5.0f});
    EXPECT_FALSE (browser->isVisible()) << "a click on the dimmed backdrop closes the browser";
    EXPECT_EQ (closed, 1);
}

TEST_F (WavetableBrowserWindow, TypingSearchesReturnPicksAndEscapeCloses)
{
    browser->showModuleWavetable (wavetableModule (0.0f, WavetableBank::basic));
    std::vector<int> factory;
    browser->onFactoryChosen = [&] (WavetableBank bank) { factory.push_back ((int)bank); };

    searchField().grabKeyboardFocus();
    pump();
    ASSERT_TRUE (searchField().hasKeyboardFocus (false));
    type ("glass");
    pump();
    EXPECT_EQ (searchField().getText(), "glass");
    ASSERT_EQ (probe (*browser).listedItems(), std::vector<int>{(int)WavetableBank::glassVowels});

    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
    pump();
    EXPECT_EQ (factory, std::vector<int>{(int)WavetableBank::glassVowels});
    // Picking moves the focus into the list, so the Escape below is pressed there and not in the
    // search field.
    EXPECT_TRUE (wavetableList().hasKeyboardFocus (true));

    peer->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey));
    pump();
    EXPECT_FALSE (browser->isVisible());
    EXPECT_EQ (closed, 1);
}

TEST_F (WavetableBrowserWindow, ABankNameIsCommittedWhenTheFieldLosesTheFocus)
{
    browser->showModuleWavetable (wavetableModule (0.0f));
    click (button ("wavetableAddBank").getBounds().getCentre().toFloat());
    pump();
    auto& nameField = childWithId<juce::TextEditor> (*browser, "wavetableInlineBankName");
    ASSERT_TRUE (nameField.hasKeyboardFocus (false));
    type ("Drones");
    EXPECT_EQ (nameField.getText(), "Drones");

    // No Return is sent: taking the focus away is the only thing that commits the name here.
    searchField().grabKeyboardFocus();
    pump();
    EXPECT_FALSE (nameField.isVisible());
    EXPECT_TRUE (root.getChildFile ("Drones").isDirectory());
    EXPECT_EQ (browser->libraryState().bankNames[probe (*browser).selectedBankIndex()], "Drones");
}
} // namespace
} // namespace tessivane::test::wavetable_browser_window

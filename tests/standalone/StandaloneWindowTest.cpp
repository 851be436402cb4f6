/*
 * Checks the desktop window around the holder: where it is placed, how its size and the editor's
 * follow each other, what it stores and what its options menu does. placeWindow is tested as a
 * plain function of position, size and displays. Elsewhere makeWindow builds a window, which
 * creates holder, processor and editor in one go, and the tests reach these through
 * getPluginHolder. State is written when the close button is pressed and the position when the
 * window is destroyed, so the checks come after those steps.
 */
#include "ui/standalone/StandaloneFilterWindow.h"

#include "processor/TessivaneAudioProcessor.h"
#include "settings/SettingsFile.h"
#include "standalone/StandaloneFakes.h"
#include "support/TestEnvironment.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/processor/TessivaneLookAndFeel.h"

#include <gtest/gtest.h>

namespace tessivane::test::standalone_window
{
namespace
{
using velmor::VelmorStandaloneFilterWindow;

// The total area is the whole screen, the user area what panels and bars leave free; placement has
// to respect the second.
juce::Displays::Display display (juce::Rectangle<int> total, juce::Rectangle<int> user, bool isMain = false)
{
    juce::Displays::Display result;
    result.totalArea = total;
    result.userArea = user;
    result.isMain = isMain;
    return result;
}

// The display is chosen by the largest overlap, then the window is shifted into its user area with
// its size unchanged. An oversized window follows the same rule: 3000 x 3000 at 10, 10 covers the
// whole second display but just 990 x 790 of the first, so it goes to 1000, 40.
TEST (StandaloneWindowPlacement, StoredPositionsAreKeptOnTheDisplayTheyOverlapMost)
{
    // Two displays side by side; the second one is the main display, with a panel at its top.
    const juce::Array<juce::Displays::Display> displays{display ({0, 0, 1000, 800}, {0, 0, 1000, 800}),
                                                        display ({1000, 0, 1200, 900}, {1000, 40, 1200, 860}, true)};
    struct Case
    {
        int x, y;
        juce::Rectangle<int> expected;
        const char* why;
    };
    // A coordinate of -100 stands for one that was not stored. Centring puts x at 1000 + 600 - 200
    // = 1400. At 900, 10 the window has 100 columns on the first display and 300 on the second, so
    // the second wins. At 700, 700 its far corner is brought back to 1000, 800, which gives 600,
    // 500.
    const Case cases[] = {
        {-100, 50, {1000 + 600 - 200, 40 + 430 - 150, 400, 300}, "no stored x: centred on the main display"},
        {50, -100, {1400, 320, 400, 300}, "no stored y: centred"},
        {100, 120, {100, 120, 400, 300}, "inside the first display: kept"},
        {900, 10, {1000, 40, 400, 300}, "more on the second display: moved into its user area"},
        {700, 700, {600, 500, 400, 300}, "hanging off the first display's corner: clamped into it"},
        {5000, 5000, {1800, 600, 400, 300}, "off every display: the last display"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (VelmorStandaloneFilterWindow::placeWindow (c.x, c.y, 400, 300, displays), c.expected) << c.why;

    // A window larger than the user area of the display it overlaps most starts at that area's corner.
    EXPECT_EQ (VelmorStandaloneFilterWindow::placeWindow (10, 10, 3000, 3000, displays),
               juce::Rectangle<int> (1000, 40, 3000, 3000));
}

struct StandaloneWindowTest : ::testing::Test
{
    std::unique_ptr<VelmorStandaloneFilterWindow>
    makeWindow (std::function<std::unique_ptr<juce::AudioProcessor>()> make)
    {
        velmor::VelmorStandalonePluginHolder::Options options;
        options.createProcessor = std::move (make);
        options.createDeviceTypes = fakeDeviceTypes();
        // The window gets a plain pointer to the settings, so it has to be destroyed before them.
        auto window = std::make_unique<VelmorStandaloneFilterWindow> ("Tessivane", juce::Colours::black, settings.get(),
                                                                      std::move (options));
        // Counts the request to quit in place of ending the application, so the test can go on
        // after it.
        window->quitApplication = [this] { ++quits; };
        return window;
    }

    static std::unique_ptr<juce::AudioProcessor> makeProduct()
    {
        auto processor = std::make_unique<TessivaneAudioProcessor> (juce::File(), Edition::standalone);
        // Look and editor factory are set before the processor is handed over, because the window
        // creates the editor while it is being built.
        processor->adoptLookAndFeel (std::make_unique<TessivaneLookAndFeel> (processor->edition()));
        processor->setEditorFactory ([] (TessivaneAudioProcessor& owner)
                                     { return new TessivaneAudioProcessorEditor (owner); });
        return processor;
    }

    ScopedUserFolders user{"standalone-window"};
    ScopedConfigFolder config{"standalone-window-config"};
    // The path comes from config.root, so config has to be declared earlier.
    std::unique_ptr<SettingsFile> settings =
        std::make_unique<SettingsFile> (config.root.getChildFile ("Orvanta/Tessivane.settings"));
    int quits = 0;
};

TEST_F (StandaloneWindowTest, TheWindowHostsTheProductEditorAndKeepsItsPlace)
{
    auto window = makeWindow (makeProduct);
    auto* holder = window->getPluginHolder();
    ASSERT_NE (holder, nullptr);
    // Asking for the active editor does not create one, so a result here shows that the window has
    // already opened it.
    auto* editor = dynamic_cast<TessivaneAudioProcessorEditor*> (holder->processor->getActiveEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_TRUE (window->getContentComponent()->isParentOf (editor));
    // Equal bounds mean that the editor starts at the corner of the content and fills it without a
    // margin.
    EXPECT_EQ (window->getContentComponent()->getLocalBounds(), editor->getBounds());
    EXPECT_TRUE (window->isUsingNativeTitleBar());
    EXPECT_EQ (window->optionsButton.getHeight(), 0) << "the title bar is the system's";
    EXPECT_TRUE (window->isResizable());

    // Closing saves the state and asks to quit, but the window object lives on; it is moved and
    // destroyed below.
    window->closeButtonPressed();
    EXPECT_EQ (quits, 1);
    EXPECT_TRUE (settings->getValue ("filterState").isNotEmpty());

    // The destructor stores the position, so the window is moved just before and the settings are
    // read once it is gone.
    window->setTopLeftPosition (123, 45);
    window = nullptr;
    EXPECT_EQ (settings->getIntValue ("windowX"), 123);
    EXPECT_EQ (settings->getIntValue ("windowY"), 45);
}

TEST_F (StandaloneWindowTest, TheWindowFollowsTheEditorAndTheEditorsRulesDecideItsSize)
{
    // This processor brings SizedEditor, whose starting size and limits the numbers below rely on.
    auto window = makeWindow ([] { return std::make_unique<PassThroughProcessor> (false); });
    auto* editor = window->getPluginHolder()->processor->getActiveEditor();
    ASSERT_NE (editor, nullptr);
    // The window takes over the editor's own 400 x 300, with nothing added for a frame.
    EXPECT_EQ (window->getBounds().getWidth(), 400);
    EXPECT_EQ (window->getBounds().getHeight(), 300);

    // The editor resizes itself: the window follows.
    editor->setSize (640, 480);
    EXPECT_EQ (window->getWidth(), 640);
    EXPECT_EQ (window->getHeight(), 480);

    // The user drags the bottom-right corner below the editor's minimum: the editor's rules hold, and
    // the top-left corner stays.
    const auto before = window->getBounds();
    auto wanted = before.withSize (100, 100);
    // checkBounds corrects the wanted bounds in place, and the four flags name the dragged edges
    // in the order top, left, bottom, right. Bottom and right move here, so 100 x 100 grows to 300
    // x 200 away from the fixed corner.
    window->decoratorConstrainer.checkBounds (wanted, before, {}, false, false, true, true);
    EXPECT_EQ (wanted, before.withSize (300, 200));
    // Dragging the top-left corner keeps the bottom-right one.
    wanted = juce::Rectangle<int> (before.getRight() - 100, before.getBottom() - 100, 100, 100);
    // Top and left are dragged now. The wanted bounds are 100 wide and end at the old right edge,
    // so growing to 300 has to move the left edge another 200 to the left.
    window->decoratorConstrainer.checkBounds (wanted, before, {}, true, true, false, false);
    EXPECT_EQ (wanted.getBottomRight(), before.getBottomRight());
    EXPECT_EQ (wanted.getWidth(), 300);

    // A size the window takes reaches the editor through its rules.
    window->setSize (800, 600);
    // 800 x 600 lies within the editor's limits, so it arrives unchanged.
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 600);
}

TEST_F (StandaloneWindowTest, ResetToDefaultStateMakesAFreshProcessorAndForgetsTheSavedState)
{
    // Encoded in the form the holder reads, so that the first processor has a state to restore and
    // the reset has one to forget.
    settings->setValue ("filterState", juce::MemoryBlock ("saved", 5).toBase64Encoding());
    auto window = makeWindow ([] { return std::make_unique<PassThroughProcessor> (false); });
    auto* holder = window->getPluginHolder();
    auto* first = dynamic_cast<PassThroughProcessor*> (holder->processor.get());
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (first->restored, "saved");
    // The address is kept for comparison, to show that the reset does not replace the device.
    const auto* device = holder->deviceManager.getCurrentAudioDevice();

    const auto menu = window->createOptionsMenu();
    juce::StringArray entries;
    // Flattens the menu into ids and texts, with a dash for a separator, so that ids, order and
    // grouping are compared at once. The ids matter because handleMenuResult acts on them.
    for (juce::PopupMenu::MenuItemIterator item (menu); item.next();)
        entries.add (item.getItem().isSeparator ? "-"
                                                : juce::String (item.getItem().itemID) + " " + item.getItem().text);
    EXPECT_EQ (entries.joinIntoString ("|"), "1 Audio/MIDI Settings...|-|2 Save current state...|"
                                             "3 Load a saved state...|-|4 Reset to default state");

    // Has the effect of choosing the entry with id 4, without showing the menu. The holder's
    // processor is replaced, so the pointer to the first one must not be used after this.
    window->handleMenuResult (4);
    auto* second = dynamic_cast<PassThroughProcessor*> (holder->processor.get());
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->restored, "") << "a fresh processor in its initial state";
    // With the key gone, the next start has no old state to bring back.
    EXPECT_FALSE (settings->containsKey ("filterState"));
    // The player must have moved on to the new processor, or it would keep using one that no
    // longer exists.
    EXPECT_EQ (holder->player.getCurrentProcessor(), second);
    // The new processor needs an editor of its own, placed in the same window as the old one.
    EXPECT_NE (second->getActiveEditor(), nullptr);
    EXPECT_TRUE (window->getContentComponent()->isParentOf (second->getActiveEditor()));
    EXPECT_EQ (holder->deviceManager.getCurrentAudioDevice(), device) << "the devices are untouched";
}

// The call takes no window as an argument and has to look for one itself; when it finds none, it
// must return without opening a dialog.
TEST_F (StandaloneWindowTest, TheEditorsSettingsEntryFindsOnlyAStandaloneWindow)
{
    // No window on the desktop: nothing happens (and nothing crashes).
    velmor::showStandaloneAudioSettings();
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}
} // namespace
} // namespace tessivane::test::standalone_window

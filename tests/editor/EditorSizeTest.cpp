// The editor's size and scale: the stored sizes it opens at, what a drag of its resize corner
// stores, and the scale the window gets.
#include "EditorFixture.h"
#include "ui/editor/EditorSizing.h"

#include <gtest/gtest.h>

namespace editor_size_test
{
using namespace tessivane;
using namespace tessivane::editor;

namespace
{
// Drags the resize corner by (dx, dy) with real mouse events on the grip.
void dragGrip (TessivaneAudioProcessorEditor& editor, int dx, int dy)
{
    // The handlers are called directly on the grip, so the drag takes effect without the message
    // loop and the caller can check sizes as soon as this returns.
    auto& grip = editor.getResizeGrip();
    const auto start = grip.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    // Positions are local to the grip, and each event keeps start as its mouse-down position. The
    // offset from the drag's start is therefore exactly (dx, dy), even though a single drag event
    // covers the whole distance.
    auto event = [&] (juce::Point<float> at, juce::ModifierKeys mods, bool dragged = false)
    {
        return juce::MouseEvent (source, at, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &grip, &grip, now, start, now, 1,
                                 dragged);
    };
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    grip.mouseDown (event (start, left));
    grip.mouseDrag (event (start.translated ((float)dx, (float)dy), left, true));
    // The editor listens to the grip and sees the release as well.
    const auto release = event (start.translated ((float)dx, (float)dy), {}, true);
    grip.mouseUp (release);
    // Calling a component's mouseUp directly does not notify its mouse listeners as JUCE's own
    // dispatch would, so the editor has to be handed the release here.
    editor.mouseUp (release);
}
} // namespace

TEST (EditorSize, ReferenceSizeAndScaleFollowTextSizeAndStoredScale)
{
    struct Case
    {
        bool standalone;
        int textSize;
        juce::Point<int> content;
        double storedScale;
        double scale;
    };
    // The scale is the smaller of the width and height ratios, capped by the stored scale and then
    // multiplied by the text factor. The first row gives 1.25 although the stored scale is 1.0,
    // because the cap applies before the text factor. In the 1.1 row the height ratio 400 / 440 is
    // just below the width's. The standalone's reference does not grow with the text: 660 / 1320 =
    // 0.5, times 1.25, gives 0.625.
    const Case cases[] = {
        {false, 2, {1280, 500}, 1.0, 1.25}, // 125 %: reference 1280 x 500
        {false, 0, {2048, 800}, 1.0, 1.0},  // the stored scale caps growth
        {false, 0, {2048, 800}, 1.5, 1.5},  //
        {false, 1, {1024, 400}, 1.0, 1.1 * (400.0 / 440.0)},
        {true, 0, {1980, 1125}, 1.5, 1.5}, // the standalone's reference is 1320 x 750
        {true, 2, {660, 375}, 1.0, 1.25 * 0.5},
        {true, 0, {0, -5}, 1.0, 1.0 / 1320.0}, // a degenerate size counts as 1 px
    };
    for (const auto& c : cases)
    {
        const auto reference = referenceSize (c.standalone, c.textSize);
        EXPECT_NEAR (windowScale (c.content, reference, textSizeFactor (c.textSize), c.storedScale), c.scale, 1e-9)
            << c.content.x << " x " << c.content.y;
    }
    EXPECT_EQ (referenceSize (false, 2), juce::Point<int> (1280, 500));
}

TEST (EditorSize, OpeningSizeComesFromTheStoredHostSizeOrTheScale)
{
    struct Case
    {
        bool standalone;
        juce::Point<int> stored;
        double scale;
        juce::Point<int> size;
    };
    // A usable stored size wins but is raised to the 858 x 487 minimum, each side on its own. A
    // zero, negative or oversized side discards the whole pair, and 1320 x 750 times the scale is
    // used instead. The standalone ignores the stored host size. Halves round to the even number:
    // 750 x 0.75 = 562.5 gives 562, while 750 x 0.65 = 487.5 gives 488.
    const Case cases[] = {
        {false, {900, 500}, 1.0, {900, 500}},    {false, {800, 400}, 1.0, {858, 487}},
        {false, {600, 400}, 1.0, {858, 487}},    {false, {0, 0}, 1.0, {1320, 750}},
        {false, {40000, 500}, 0.75, {990, 562}}, {true, {900, 500}, 1.5, {1980, 1125}},
        {false, {-1, 700}, 0.65, {858, 488}},
    };
    for (const auto& c : cases)
        EXPECT_EQ (editorSize (c.standalone, c.stored, c.scale), c.size) << c.stored.x << " x " << c.stored.y;
}

TEST (EditorSize, PluginEditorOpensAtItsStoredSizeAndScalesTheWindow)
{
    test::EditorFixture fixture (Edition::effect, "HostedWindowWidth=\"800\" HostedWindowHeight=\"400\"");
    auto& editor = fixture.openEditor();
    EXPECT_EQ (editor.getWidth(), 858);
    EXPECT_EQ (editor.getHeight(), 487);
    // 858 x 487 against the 1024 x 400 reference: the width decides.
    EXPECT_FLOAT_EQ (editor.getWindowScale(), 858.0f / 1024.0f);
    // The window is laid out in unscaled units: 858 divided by the scale 858 / 1024 gives back
    // 1024, and the spare height goes to the window as 487 x 1024 / 858, about 581.
    EXPECT_EQ (fixture.window().getWidth(), 1024);
    EXPECT_EQ (fixture.window().getHeight(), juce::roundToInt (487.0 * 1024.0 / 858.0));
    // The grip sits in the bottom right corner in the editor's own pixels and is not shrunk by the
    // window scale.
    EXPECT_EQ (editor.getResizeGrip().getBounds(), juce::Rectangle<int> (858 - 40, 487 - 30, 40, 30));
    // The flag follows the editor's lifetime: set while one exists, cleared once it is destroyed.
    EXPECT_TRUE (fixture.processor->getPreviewState().editorAttached.load());
    fixture.editor.reset();
    EXPECT_FALSE (fixture.processor->getPreviewState().editorAttached.load());
}

// A stored host size the editor cannot use, too large on a side, opens the editor at the window-scale
// size, as no stored size does.
TEST (EditorSize, AStoredHostSizeLargerThanTheLargestEditorOpensAtTheWindowScaleSize)
{
    struct Case
    {
        const char* settings;
        juce::Point<int> size;
    };
    // 32768 is the largest side accepted here, and one bad side is enough to drop both. The second
    // height does not fit a 32-bit int and must still lead to the WindowSize fallback, 0.75 of the
    // design size.
    const Case cases[] = {
        {"HostedWindowWidth=\"40000\" HostedWindowHeight=\"600\"", {1320, 750}},
        {"HostedWindowWidth=\"900\" HostedWindowHeight=\"99999999999\" WindowSize=\"0.75\"", {990, 562}},
        {"HostedWindowWidth=\"32768\" HostedWindowHeight=\"600\"", {32768, 600}},
    };
    for (const auto& c : cases)
    {
        test::EditorFixture fixture (Edition::effect, c.settings);
        auto& editor = fixture.openEditor();
        EXPECT_EQ (juce::Point<int> (editor.getWidth(), editor.getHeight()), c.size) << c.settings;
    }
}

TEST (EditorSize, LargerTextScalesThePluginWindow)
{
    test::EditorFixture fixture (Edition::effect,
                                 "TextSize=\"2\" HostedWindowWidth=\"1280\" HostedWindowHeight=\"500\"");
    auto& editor = fixture.openEditor();
    // 1280 x 500 is exactly the reference for this text size, so the ratio is 1 and only the text
    // factor remains. Dividing by 1.25 gives the 1024 x 400 window below.
    EXPECT_FLOAT_EQ (editor.getWindowScale(), 1.25f);
    EXPECT_EQ (fixture.window().getWidth(), 1024);
    EXPECT_EQ (fixture.window().getHeight(), 400);
}

TEST (EditorSize, DraggingThePluginGripStoresTheHostSize)
{
    test::EditorFixture fixture (Edition::effect, "HostedWindowWidth=\"858\" HostedWindowHeight=\"487\"");
    auto& editor = fixture.openEditor();
    dragGrip (editor, 900 - 858, 500 - 487);
    ASSERT_EQ (editor.getWidth(), 900);
    ASSERT_EQ (editor.getHeight(), 500);
    const auto settings = fixture.readSettings();
    ASSERT_NE (settings, nullptr);
    EXPECT_EQ (settings->getIntAttribute ("HostedWindowWidth"), 900);
    EXPECT_EQ (settings->getIntAttribute ("HostedWindowHeight"), 500);

    // A new instance's editor opens at the size.
    fixture.editor.reset();
    // The editor is destroyed before its processor is replaced, since a JUCE editor must not
    // outlive its processor. With a new processor the size can only come from what was stored, not
    // from the old instance's memory.
    fixture.processor = std::make_unique<TessivaneAudioProcessor> (juce::File(), Edition::effect);
    auto& reopened = fixture.openEditor();
    EXPECT_EQ (reopened.getWidth(), 900);
    EXPECT_EQ (reopened.getHeight(), 500);
}

TEST (EditorSize, DraggingTheStandaloneGripStoresTheWindowScale)
{
    struct Case
    {
        juce::Point<int> size;
        double stored;
    };
    // The stored scale is the smaller side ratio, with a floor of 0.65. 1650 x 1000 gives
    // min(1.25, 1.333) = 1.25. 660 x 375 gives 0.5 and is stored as 0.65, though the open editor
    // keeps its 660 pixels.
    for (const auto& c : {Case{{1980, 1125}, 1.5}, Case{{660, 375}, 0.65}, Case{{1650, 1000}, 1.25}})
    {
        test::EditorFixture fixture (Edition::standalone);
        auto& editor = fixture.openEditor();
        // The drag distances below are measured from 1320 x 750, so a different opening size would
        // make them meaningless.
        ASSERT_EQ (editor.getWidth(), 1320);
        dragGrip (editor, c.size.x - 1320, c.size.y - 750);
        ASSERT_EQ (editor.getWidth(), c.size.x);
        const auto settings = fixture.readSettings();
        ASSERT_NE (settings, nullptr);
        EXPECT_NEAR (settings->getDoubleAttribute ("WindowSize"), c.stored, 1e-9) << c.size.x;
        EXPECT_NEAR (fixture.processor->getWindowSize(), c.stored, 1e-9);
    }
}

TEST (EditorSize, DoubleClickOnTheGripGoesBackToTheDesignSize)
{
    // Both stored values differ from the defaults: keeping WindowSize at 1.2 would give a width of
    // 1584, so 1320 shows that the scale is reset along with the host size.
    test::EditorFixture fixture (Edition::effect,
                                 "HostedWindowWidth=\"1000\" HostedWindowHeight=\"600\" WindowSize=\"1.2\"");
    auto& editor = fixture.openEditor();
    ASSERT_EQ (editor.getWidth(), 1000);
    auto& grip = editor.getResizeGrip();
    const auto at = grip.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    grip.mouseDoubleClick (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f,
                                             0.0f, 0.0f, 0.0f, &grip, &grip, now, at, now, 2, false));
    EXPECT_EQ (editor.getWidth(), 1320);
    EXPECT_EQ (editor.getHeight(), 750);
    const auto settings = fixture.readSettings();
    // The default of -1 tells a written 0 from a missing attribute. A stored 0 counts as no host
    // size, so the next editor opens by the window scale.
    EXPECT_EQ (settings->getIntAttribute ("HostedWindowWidth", -1), 0);
    EXPECT_DOUBLE_EQ (settings->getDoubleAttribute ("WindowSize"), 1.0);
}

// A plug-in's first editor fits the screen with room for its host's window around it (jalv on a
// 1366 x 768 screen shows it whole); it keeps its shape and never goes below the minimum size.
TEST (EditorSize, TheFirstPluginEditorFitsTheScreenInsideItsHostsWindow)
{
    struct Case
    {
        juce::Rectangle<int> screen;
        juce::Point<int> expected;
    };
    const juce::Point<int> designed{standaloneDesignWidth, standaloneDesignHeight};
    // The fitted sides are cut down, not rounded: 1320 x 672 / 750 = 1182.72 gives 1182. At 800 x
    // 480 the height would leave a factor of 384 / 750 = 0.512, which falls below the minimum
    // size, so the minimum is returned even though it does not leave the host its room.
    const Case cases[] = {
        {{0, 0, 1366, 768}, {1182, 672}}, // (768 - 96) / 750 of the design size
        {{0, 0, 1920, 1080}, designed},   // room enough: as designed
        {{0, 0, 1024, 600}, {887, 504}},  // the height binds first
        {{0, 0, 800, 480}, {pluginMinimumWidth, pluginMinimumHeight}},
        {{}, designed}, // no screen known
    };
    for (const auto& c : cases)
    {
        const auto fitted = fitPluginEditorToScreen (designed, c.screen);
        EXPECT_EQ (fitted, c.expected) << c.screen.toString();
        // Small screens are left out because the minimum size may take the host's room there, and
        // so is the empty screen, which returns the design size unfitted.
        if (c.screen.getHeight() >= 768)
        {
            EXPECT_LE (fitted.y + hostWindowRoomHeight, c.screen.getHeight()) << c.screen.toString();
        }
    }
}
} // namespace editor_size_test

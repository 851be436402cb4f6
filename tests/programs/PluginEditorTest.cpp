// The effect's editor opens in the framework's VST3 and LV2 hosts, as a plug-in host shows it: a real
// window on a virtual display (CTest runs these under xvfb-run), photographed from the screen, since
// the plug-in draws through its own copy of the framework into its own native window.

#include "SingleTypeLoading.h"

#include "settings/ProductFolders.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <optional>

namespace plugin_editor_test
{
namespace
{
void pump (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// The whole screen as an image, through the X tools; invalid when they fail.
juce::Image screenshot (const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    const auto command = "xwd -root -silent | convert xwd:- png:" + file.getFullPathName().quoted();
    if (std::system (command.toRawUTF8()) != 0)
        return {};
    return juce::ImageFileFormat::loadFrom (file);
}

// The first point of the top bar's plate on the screen (searching from the top left).
std::optional<juce::Point<int>> findTopBarPlate (const juce::Image& screen)
{
    const juce::Colour plate (0xff242428);
    for (int y = 0; y < screen.getHeight(); ++y)
        for (int x = 0; x < screen.getWidth(); ++x)
            if (screen.getPixelAt (x, y) == plate && screen.getPixelAt (x + 10, y) == plate &&
                screen.getPixelAt (x, y + 10) == plate)
                return juce::Point<int> (x, y);
    return std::nullopt;
}

// A left click at a point of the screen, as the X server's test extension makes it: the pointer moves,
// presses and releases, as a user's hand would (the plug-in's window is its own X client's).
bool clickOnScreen (juce::Point<int> at)
{
    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;
    XTestFakeMotionEvent (display, -1, at.x, at.y, CurrentTime);
    XSync (display, False);
    pump (100);
    XTestFakeButtonEvent (display, 1, True, CurrentTime);
    XSync (display, False);
    pump (100);
    XTestFakeButtonEvent (display, 1, False, CurrentTime);
    XSync (display, False);
    XCloseDisplay (display);
    return true;
}

// The plug-in's "Bypass" as the host reads it: the VST3 names it as its bypass; the LV2 shows it among
// its parameters, beside the bypass the host makes of the enable port (the framework's LV2 host hears
// the plug-in's changes through the blocks it plays).
juce::AudioProcessorParameter* hostsBypass (juce::AudioPluginInstance& plugin)
{
    if (plugin.getPluginDescription().pluginFormatName != "LV2")
        return plugin.getBypassParameter();
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == "Bypass" && parameter != plugin.getBypassParameter())
            return parameter;
    return nullptr;
}

// Plays blocks and lets both message loops run until the host's "Bypass" reads `on`, at most 10 s.
bool bypassReaches (juce::AudioPluginInstance& plugin, juce::AudioProcessorParameter& bypass, bool on)
{
    juce::AudioBuffer<float> buffer (std::max (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels()),
                                     512);
    juce::MidiBuffer midi;
    for (int round = 0; round < 250; ++round)
    {
        buffer.clear();
        plugin.processBlock (buffer, midi);
        pump (40);
        if ((bypass.getValue() > 0.5f) == on)
            return true;
    }
    return false;
}

// How many pixels differ between two images of one size.
int differingPixels (const juce::Image& a, const juce::Image& b)
{
    int count = 0;
    for (int y = 0; y < std::min (a.getHeight(), b.getHeight()); ++y)
        for (int x = 0; x < std::min (a.getWidth(), b.getWidth()); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++count;
    return count;
}

// The effect in the format under test, for a user who has chosen the patch label wording (in the test
// program's own home, so that the first-run question does not cover the editor), with its editor.
class PluginEditor : public ::testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        if (!tessivane::test::prepareDisplayForWindows())
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        const juce::File settings (ProductFolders (tessivane::Edition::effect).getProductSettingsFile());
        ASSERT_TRUE (settings.replaceWithText ("<Tessivane_GLOBAL_SETTINGS PatchLabels=\"descriptive\"/>"));
        format = tessivane::test::makeTestFormat (GetParam());
        plugin = tessivane::test::loadSingleType (
            *format, format->getName() == "VST3" ? TESSIVANE_VST3_BUNDLE : TESSIVANE_LV2_URI, 48000.0, 512);
        ASSERT_NE (plugin, nullptr);
        ASSERT_TRUE (plugin->hasEditor());
        editor.reset (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        if (std::system ("convert -version 2>/dev/null | grep -q ImageMagick") != 0)
            GTEST_SKIP() << "ImageMagick is not installed, so no screenshot can be taken (the editor opened)";
    }

    void TearDown() override
    {
        // The editor goes first: its embedded native window dies with the host window's, and destroying
        // it a second time is an X error that ends the program.
        if (editor != nullptr)
        {
            window.removeChildComponent (editor.get());
            editor.reset();
            pump (100);
        }
        window.removeFromDesktop();
    }

    // Shows the editor in a window of the host's and photographs the screen (to `name` in the build's
    // screenshots) until the editor's top bar is on it; the editor's corner on the screen, or nothing
    // after 60 s.
    std::optional<juce::Point<int>> showEditor (const juce::String& name)
    {
        window.setBounds (20, 20, editor->getWidth(), editor->getHeight());
        window.addAndMakeVisible (*editor);
        window.addToDesktop (0);
        window.setVisible (true);
        pump (2500);
        // The framework's LV2 host embeds the editor's window in one of its own, which stays 1 x 1 pixels
        // when the plug-in's window joins it after its last layout (now and then here, at most starts
        // on a busy machine), clipping away the editor that painted fine inside it. A change of the host
        // editor's size lays the holder out again; showing the window again did too, but only now and
        // then, since that makes the same race once more. On a loaded machine the plug-in's own window
        // can also paint late: look once a second, for up to 60 s.
        const auto designSize = editor->getBounds();
        for (const auto start = juce::Time::getMillisecondCounter();
             juce::Time::getMillisecondCounter() - start < 60000;)
        {
            shot = photograph (name);
            if (!shot.isValid())
                return std::nullopt;
            if (const auto plate = findTopBarPlate (shot))
                return *plate - juce::Point<int> (2, 2);
            editor->setSize (designSize.getWidth(), designSize.getHeight() + 1);
            pump (100);
            editor->setSize (designSize.getWidth(), designSize.getHeight());
            pump (1000);
        }
        return std::nullopt;
    }

    // The screen now, saved to `name` in the build's screenshots.
    juce::Image photograph (const juce::String& name)
    {
        auto image = screenshot (juce::File (TESSIVANE_BUILD_FOLDER)
                                     .getChildFile ("screenshots")
                                     .getChildFile (name + "-" + GetParam() + ".png"));
        EXPECT_TRUE (image.isValid()) << "the X tools could not take a screenshot";
        return image;
    }

    std::unique_ptr<juce::AudioPluginFormat> format;
    std::unique_ptr<juce::AudioPluginInstance> plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Component window;
    juce::Image shot;
};

TEST_P (PluginEditor, TheEffectShowsItsEditorInTheHost)
{
    // A new instance opens at its design size.
    EXPECT_EQ (editor->getWidth(), 1320);
    EXPECT_EQ (editor->getHeight(), 750);
    const auto origin = showEditor ("effect-editor");
    ASSERT_TRUE (origin.has_value()) << "the editor's top bar did not come on the screen within 60 s";
    EXPECT_EQ (shot.getPixelAt (origin->x + 300, origin->y + 45), juce::Colour (0xff000000));
    EXPECT_EQ (shot.getPixelAt (origin->x + 100, origin->y + 400), juce::Colour (0xff1d232b));

    // The power button in the top bar bypasses the patch, and the host's "Bypass" follows it both ways.
    auto* bypass = hostsBypass (*plugin);
    ASSERT_NE (bypass, nullptr);
    // The framework's LV2 host and client exchange every port: all buses are on, as hosts have them.
    ASSERT_TRUE (plugin->enableAllBuses());
    plugin->prepareToPlay (48000.0, 512);
    if (format->getName() == "VST3")
    {
        EXPECT_EQ (bypass->getParameterIndex(), 0) << "the VST3's bypass is the processor's own";
    }
    EXPECT_LT (bypass->getValue(), 0.5f) << "a new instance plays its patch";
    const auto powerButton = *origin + juce::Point<int> (1289, 22);
    ASSERT_TRUE (clickOnScreen (powerButton));
    EXPECT_TRUE (bypassReaches (*plugin, *bypass, true)) << "the host's Bypass did not follow the power button";
    ASSERT_TRUE (clickOnScreen (powerButton));
    EXPECT_TRUE (bypassReaches (*plugin, *bypass, false)) << "the host's Bypass did not follow it back";
}

TEST_P (PluginEditor, AnEditorTheHostEnlargesAndShrinksBackShowsWhatItShowedBefore)
{
    const auto origin = showEditor ("effect-resized-before");
    ASSERT_TRUE (origin.has_value()) << "the editor's top bar did not come on the screen within 60 s";
    const auto before = shot;
    // As a host does when the user drags its window's frame: the host's view of the editor changes
    // size, and it tells the plug-in.
    const auto resize = [&] (int width, int height)
    {
        window.setSize (width, height);
        editor->setSize (width, height);
        pump (1500);
    };
    resize (1500, 900);
    EXPECT_EQ (photograph ("effect-resized-large").getPixelAt (origin->x + 1495, origin->y + 5),
               juce::Colour (0xff242428))
        << "the top bar does not reach across the enlarged editor";
    resize (1320, 750);
    const auto after = photograph ("effect-resized-after");
    EXPECT_EQ (findTopBarPlate (after), *origin + juce::Point<int> (2, 2)) << "the editor moved in the host's window";
    const auto area = juce::Rectangle<int> (origin->x, origin->y, 1320, 750);
    // A caret or a meter may have changed meanwhile; the patch view and the panels have not moved.
    EXPECT_LT (differingPixels (before.getClippedImage (area), after.getClippedImage (area)), 2000);
}

INSTANTIATE_TEST_SUITE_P (Formats, PluginEditor, ::testing::Values ("VST3", "LV2"));
} // namespace
} // namespace plugin_editor_test

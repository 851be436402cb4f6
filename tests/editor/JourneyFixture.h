#pragma once

// A user's journey through the real editor window on a virtual display: the editor of a real processor
// on the desktop, pointer events delivered through its window as the window system delivers them, and
// a picture of the screen for each step worth looking at. Without a display the journeys skip.
#include "EditorFixture.h"

#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>

namespace tessivane::test
{
// Runs the message loop for a while, longer by default than a lone component needs: the window's steps
// pass through the window system.
inline void pumpJourneyMessages (int milliseconds = 60)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Keeps the message loop turning until `done` holds, at most `seconds`; true when it held.
inline bool pumpUntil (const std::function<bool()>& done, double seconds = 10.0)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        pumpJourneyMessages (20);
    }
    return true;
}

// Sets an environment variable for the life of the object (the previous value comes back).
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* nameToSet, const juce::String& value)
        : name (nameToSet)
    {
        if (const auto* old = std::getenv (name))
            previous = juce::String::fromUTF8 (old);
        ::setenv (name, value.toRawUTF8(), 1);
    }
    ~ScopedEnvironmentVariable()
    {
        if (previous.has_value())
            ::setenv (name, previous->toRawUTF8(), 1);
        else
            ::unsetenv (name);
    }

private:
    const char* name;
    std::optional<juce::String> previous;
};

class EditorJourney : public DisplayFirst, public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
    }

    void TearDown() override
    {
        if (fixture != nullptr && fixture->editor != nullptr && fixture->editor->isOnDesktop())
            fixture->editor->removeFromDesktop();
        fixture.reset();
        pumpJourneyMessages();
    }

    // A processor of the edition; its editor is not open yet. The user has answered the first-run
    // question about patch labels before, unless `settings` says otherwise.
    EditorFixture& makeProcessor (Edition edition = Edition::effect,
                                  const juce::String& settings = "PatchLabels=\"hardware\"")
    {
        fixture = std::make_unique<EditorFixture> (edition, settings);
        return *fixture;
    }

    // Opens the processor's editor on the desktop, as a host shows it, and lets it settle.
    TessivanePluginWindow& showEditor()
    {
        auto& editor = fixture->openEditor();
        editor.setTopLeftPosition (0, 0);
        editor.addToDesktop (0);
        editor.setVisible (true);
        restRealPointerOutsideTheEditor (editor);
        pumpJourneyMessages (200);
        return fixture->window();
    }

    // The virtual display's own pointer starts at the screen's centre, over the editor. A window that
    // maps or unmaps under it (a tooltip, a menu) then sends crossing events with the real button
    // state, which end a synthetic press half-way (a double click seen as two clicks). It rests
    // where no window of the test is.
    static void restRealPointerOutsideTheEditor (const juce::Component& editor)
    {
        const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
        if (display == nullptr)
            return;
        const auto corner = display->totalArea.getBottomRight() - juce::Point<int> (1, 1);
        if (!editor.getScreenBounds().contains (corner))
            juce::Desktop::setMousePosition (corner);
    }

    void closeEditor()
    {
        fixture->editor->removeFromDesktop();
        fixture->editor.reset();
        pumpJourneyMessages();
    }

    TessivanePluginWindow& window() { return fixture->window(); }

    // One pointer event at a point of `target`, through the editor's window.
    void pointer (juce::Component& target, juce::Point<float> at, juce::ModifierKeys mods)
    {
        auto* peer = fixture->editor->getPeer();
        ASSERT_NE (peer, nullptr);
        time += 40;
        peer->handleMouseEvent (
            juce::MouseInputSource::InputSourceType::mouse, fixture->editor->getLocalPoint (&target, at), mods,
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time);
        pumpJourneyMessages (10);
    }

    // A left click: the pointer arrives, presses and lets go.
    void click (juce::Component& target, juce::Point<float> at)
    {
        pointer (target, at, {});
        pointer (target, at, juce::ModifierKeys::leftButtonModifier);
        pointer (target, at, {});
        pumpJourneyMessages (40);
    }
    void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre().toFloat()); }

    void doubleClick (juce::Component& target, juce::Point<float> at)
    {
        pointer (target, at, {});
        for (int i = 0; i < 2; ++i)
        {
            pointer (target, at, juce::ModifierKeys::leftButtonModifier);
            pointer (target, at, {});
        }
        pumpJourneyMessages (40);
    }

    // A picture of the whole virtual screen, as the user sees it, when the run asks for pictures
    // ($TESSIVANE_SCREENSHOTS names the folder).
    static void screenshot (const juce::String& name)
    {
        const auto* folder = std::getenv ("TESSIVANE_SCREENSHOTS");
        if (folder == nullptr || *folder == 0)
            return;
        pumpJourneyMessages (150);
        const juce::File target (juce::File (juce::String::fromUTF8 (folder)).getChildFile (name + ".png"));
        target.getParentDirectory().createDirectory();
        juce::ChildProcess capture;
        if (capture.start (juce::StringArray{
                "sh", "-c", "xwd -root -silent | convert xwd:- png:\"" + target.getFullPathName() + "\""}))
            capture.waitForProcessToFinish (20000);
    }

    std::unique_ptr<EditorFixture> fixture;
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace tessivane::test

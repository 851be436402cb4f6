// Behaviour that needs real windows: keyboard focus and the framework's alert boxes. These tests run
// under a virtual display (CTest starts them through xvfb-run) and are skipped without one.

#include "velmor/Dialogs.h"
#include "velmor/PresetBrowserMetadataEditor.h"
#include "velmor/Rendering.h"
#include "velmor/VelmorLookAndFeel.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace tessivane::test
{
namespace
{
// A virtual display with no window manager has never heard of the window-manager atoms, and the
// framework sets window properties with them as if they existed (an X error ends the process). So
// they are made once, before the framework opens the display, through the X library loaded at run
// time as the framework loads it. The connection stays open: when its last client leaves, the
// virtual display resets and forgets its atoms.
struct WindowManagerAtoms
{
    WindowManagerAtoms()
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            return;
        void* x11 = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (x11 == nullptr)
            return;
        using Open = void* (*)(const char*);
        using Intern = unsigned long (*) (void*, const char*, int);
        const auto open = reinterpret_cast<Open> (dlsym (x11, "XOpenDisplay"));
        const auto intern = reinterpret_cast<Intern> (dlsym (x11, "XInternAtom"));
        if (open != nullptr && intern != nullptr)
            if (void* display = open (nullptr))
                for (const char* name :
                     {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                      "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
                    intern (display, name, 0);
    }
};
const WindowManagerAtoms windowManagerAtoms;

void pump (int milliseconds = 100)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

struct VelmorWindow : ::testing::Test
{
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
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
} // namespace
} // namespace tessivane::test

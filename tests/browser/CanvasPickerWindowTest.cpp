// The add-module call-out opened from a canvas in a real window, with the module browser's picker the
// window installs. These tests run under a virtual display (CTest starts them through xvfb-run) and skip
// without one.

#include "canvas/CanvasFixture.h"

#include "ui/browser/CanvasModulePicker.h"

#include "support/VirtualDisplay.h"

namespace tessivane::test::canvas_picker_window
{
namespace
{
void pump (int milliseconds = 80)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

struct CanvasPickerWindow : DisplayFirst, CanvasTest
{
    void SetUp() override
    {
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0)}), {0.0f, 0.0f, 1.0f});
        canvas->setAddPicker (std::make_unique<CanvasModulePicker>());
        window.setBounds (60, 60, 1200, 800);
        window.addAndMakeVisible (*canvas);
        canvas->setBounds (window.getLocalBounds());
        window.addToDesktop (0);
        window.setVisible (true);
        pump();
        peer = window.getPeer();
        ASSERT_NE (peer, nullptr);
    }

    void TearDown() override
    {
        if (auto* modal = juce::Component::getCurrentlyModalComponent())
            modal->exitModalState (0);
        pump();
        window.removeChildComponent (canvas.get());
        if (window.isOnDesktop())
            window.removeFromDesktop();
    }

    // Opens the picker at a patch point, types the text and presses Return.
    void addThroughPicker (juce::Point<float> patchPoint, const juce::String& text)
    {
        canvas->showAddPicker (patchPoint);
        pump();
        for (auto character : text)
            peer->handleKeyPress (juce::KeyPress (character, {}, character));
        pump (30);
        peer->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        pump();
    }

    juce::Component window;
    juce::ComponentPeer* peer = nullptr;
};
} // namespace

TEST_F (CanvasPickerWindow, TheChosenModuleIsAddedWhereThePickerOpenedAndSelectedAlone)
{
    canvas->setSelection ({1});
    addThroughPicker ({600.0f, 100.0f}, "Noise");
    const auto state = document.currentState();
    ASSERT_EQ (state.patch.modules.size(), 2u);
    const auto& added = state.patch.modules.back();
    EXPECT_EQ (added.kind, kinds::noise);
    EXPECT_NEAR (added.x, 600.0f, 200.0f);
    EXPECT_EQ (canvas->selection(), std::set<int> ({added.id}));
}

TEST_F (CanvasPickerWindow, LockedCablesAddTheModuleWithoutWiringIt)
{
    canvas->setCablesLocked (true);
    addThroughPicker ({300.0f, 0.0f}, "VCA");
    auto state = document.currentState();
    ASSERT_EQ (state.patch.modules.size(), 2u);
    EXPECT_TRUE (state.patch.cables.empty());

    // Unlocked, the same choice is wired to its neighbour.
    canvas->setCablesLocked (false);
    addThroughPicker ({300.0f, 300.0f}, "VCA");
    state = document.currentState();
    ASSERT_EQ (state.patch.modules.size(), 3u);
    EXPECT_FALSE (state.patch.cables.empty());
}
} // namespace tessivane::test::canvas_picker_window

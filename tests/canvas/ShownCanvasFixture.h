#pragma once

#include "CanvasFixture.h"

#include "support/VirtualDisplay.h"
#include "velmor/Mouse.h"

namespace tessivane::test
{
// A canvas fixture's canvas shown in a real window of 1200 x 800 pixels, its timer stopped so that
// the test ticks by hand on the canvas's own clock. Skips without a display.
template <typename CanvasFixture = CanvasTest>
struct ShownCanvas : DisplayFirst, CanvasFixture
{
    void SetUp() override
    {
        if (!hasDisplay)
            GTEST_SKIP() << "needs a display (run through xvfb-run)";
        auto& canvas = *this->canvas;
        window.setBounds (100, 100, 1200, 800);
        window.addAndMakeVisible (canvas);
        canvas.setBounds (window.getLocalBounds());
        window.addToDesktop (0);
        window.setVisible (true);
        pumpMessages (50);
        canvas.stopTimer();
    }

    void TearDown() override
    {
        window.removeChildComponent (this->canvas.get());
        window.removeFromDesktop();
    }

    juce::Component window;
};
} // namespace tessivane::test

#pragma once

namespace tessivane::test
{
// Readies the display for tests that open real windows. Returns false when there is no display
// (DISPLAY unset): such tests skip themselves, and CTest runs them again under xvfb-run.
//
// A virtual display with no window manager has never heard of the window-manager atoms, and the
// framework sets window properties with them as if they existed (an X error ends the process). So
// they are made once, before the framework opens the display, through the X library loaded at run
// time as the framework loads it. The connection stays open: when its last client leaves, the
// virtual display resets and forgets its atoms.
bool prepareDisplayForWindows();

// A base for window test fixtures that readies the display before any other base or member is built.
struct DisplayFirst
{
    const bool hasDisplay = prepareDisplayForWindows();
};
} // namespace tessivane::test

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace tessivane
{
// The modifier tests of a press. The command key is Ctrl here and the context click is the right
// button, never Ctrl-click, so that Ctrl-click stays free for the command-click gestures.
struct PressModifiers
{
    bool shift = false, alt = false, command = false, context = false, left = false, middle = false;

    static PressModifiers of (const juce::MouseEvent& event);
    bool anyCommandOrContext() const noexcept { return command || context; }
    // Left button without command, context or middle button (Shift and Alt allowed).
    bool plainButton() const noexcept { return left && !command && !context && !middle; }
};
} // namespace tessivane

#pragma once

#include "model/Cable.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>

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

// What one pointer gesture on the canvas is. The press decides it and records it here; the drag and
// the release continue it from this record alone and never look again at what lies under the pointer.
// Coordinates are component pixels unless a member says canvas units.
struct PointerGesture
{
    // A sequencer note control armed so that the next played note sets it.
    struct ArmedNote
    {
        int moduleId = 0;
        int control = -1;
        std::uint64_t token = 0;
        std::uint64_t revision = 0;
        int lastFeedValue = 0;
        bool keepArmed = true;
        bool fed = false;
    };

    // Press flags.
    int touchHoldModule = 0;
    bool lockToggledByPress = false;

    // Pending value entry.
    int pendingReadoutControl = -1;

    // Press targets.
    int resetFlashModule = 0;
    double resetFlashUntil = 0.0;
    int moduleUnderPress = 0;
    int pressedModule = 0;
    std::uint64_t pressRevision = 0;
    std::uint64_t pressModuleToken = 0;
    int pressModuleId = 0;
    std::optional<ArmedNote> armedNote;

    // Tools and drags.
    float zoomAtPress = 1.0f; // the zoom the zoom tool's last press began from
    bool moduleMoveArmed = false;
    bool moduleMoveAllowed = false;
    std::optional<Cable> pressedCable;

    juce::Point<float> pressPosition;
    juce::Point<float> lastPointerPosition;
};
} // namespace tessivane

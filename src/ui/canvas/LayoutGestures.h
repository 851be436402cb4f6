#pragma once

// The layout gestures: a module moved (with the modules selected beside it), a group frame moved with
// its members, and a group frame resized by its edges. Each is a gesture of the canvas's router
// (ui/canvas/GestureRouter.h) with its own state, and acts on the canvas only through `LayoutGestureHost`.
// Positions snap to the layout grid; a gesture is one undo step, which the press opens and the
// gesture's release or cancel closes.

#include "ui/canvas/GestureRouter.h"

#include <map>

namespace tessivane
{
// The layout grid positions snap to (canvas units; halves away from zero).
float snapToLayoutGrid (float value) noexcept;
juce::Point<float> snapToLayoutGrid (juce::Point<float> point) noexcept;

// What a layout gesture may do to the canvas that runs it.
class LayoutGestureHost
{
public:
    virtual ~LayoutGestureHost() = default;

    virtual float zoom() const = 0;
    // Moves each module to its start position plus `offset` (canvas units).
    virtual void moveModules (const std::map<int, juce::Point<float>>& starts, juce::Point<float> offset) = 0;
    // Moves a group frame that was at `startBounds`, and its members from `starts`, by `offset`.
    virtual void moveGroup (int group, juce::Rectangle<float> startBounds,
                            const std::map<int, juce::Point<float>>& starts, juce::Point<float> offset) = 0;
    virtual void resizeGroup (int group, juce::Rectangle<float> bounds) = 0;
    virtual void closeUndoStep() = 0;
};

class LayoutGesture : public CanvasGesture
{
public:
    explicit LayoutGesture (LayoutGestureHost& gestureHost) noexcept
        : host (gestureHost)
    {
    }

    bool release (const GesturePointer& pointer) override;
    void cancel() override;
    [[nodiscard]] bool movesOnLift() const noexcept override { return false; }

protected:
    // The pointer's travel from the press, canvas units.
    juce::Point<float> canvasDelta (const GesturePointer& pointer) const;

    LayoutGestureHost& host;
};

// A pressed module moved, with the modules selected with it; the pressed module's position snaps.
class ModuleMove final : public LayoutGesture
{
public:
    // `starts` holds every moved module's position when the move began, the pressed one's among them.
    ModuleMove (LayoutGestureHost& host, int pressedModule, std::map<int, juce::Point<float>> starts);

    void drag (const GesturePointer& pointer) override;

    int pressedModule() const noexcept { return pressed; }
    const std::map<int, juce::Point<float>>& startPositions() const noexcept { return starts; }

private:
    int pressed;
    juce::Point<float> pressedStart;
    std::map<int, juce::Point<float>> starts;
};

// A group frame moved with its members, once the pointer has left the press.
class GroupMove final : public LayoutGesture
{
public:
    GroupMove (LayoutGestureHost& host, int group, juce::Rectangle<float> startBounds,
               std::map<int, juce::Point<float>> memberStarts);

    void drag (const GesturePointer& pointer) override;

    int movedGroup() const noexcept { return group; }

private:
    int group;
    juce::Rectangle<float> startBounds;
    std::map<int, juce::Point<float>> starts;
};

// A group frame resized by the edges it was pressed on; its members stay in place.
class GroupResize final : public LayoutGesture
{
public:
    static constexpr int leftEdge = 1, rightEdge = 2, topEdge = 4, bottomEdge = 8;

    // `edges`: the pressed edges' bits.
    GroupResize (LayoutGestureHost& host, int group, int edges, juce::Rectangle<float> startBounds);

    void drag (const GesturePointer& pointer) override;

    int resizedGroup() const noexcept { return group; }

private:
    int group;
    int edges;
    juce::Rectangle<float> startBounds;
};

// A group frame dragged by the edges in `zone` (GroupResize edge bits) by `delta`; zone 0 moves it.
juce::Rectangle<float> resizedGroupBounds (int zone, juce::Rectangle<float> start, juce::Point<float> delta);
} // namespace tessivane

#pragma once

// The canvas's one pointer gesture at a time. A press picks the gesture (a cable on its way to a
// socket, a module or a group frame moved, a group frame resized, a face gesture...) and starts it
// here; the drag, the release and a cancel are the gesture's own methods, and the router only carries
// the pointer to whichever gesture runs. Each gesture keeps its own state and acts on the canvas
// through a narrow host of its own.
//
// A gesture whose release leaves it waiting for a further press (a tapped socket waiting for its
// second socket) steps aside: another gesture may run meanwhile, and the waiting one takes the pointer
// again when nothing runs. At most one gesture waits.
//
// Before any of them, a drag goes to the pending press (ui/canvas/PendingPress.h): what a press decided
// that waits for the pointer to travel far enough, or that keeps the pointer for good. While it holds
// the pointer nothing else is dragged; once the pointer passes its threshold it turns into the gesture
// it waited for, and the router carries the drag on.
//
// Everything here runs on the message thread, inside the canvas's mouse, key and timer handlers.

#include <juce_graphics/juce_graphics.h>

#include <memory>

namespace tessivane
{
// Where the pointer is, for a drag or a release.
struct GesturePointer
{
    juce::Point<float> position;      // component pixels
    juce::Point<float> pressPosition; // where the gesture's press was, component pixels
    int travelled = 0;                // whole pixels from the press (the framework's drag distance)
    bool shift = false;               // fine adjustment
    double time = 0.0;                // the event's time, milliseconds
    int finger = 0;                   // the pointer source's index
    bool moved = false;               // the framework counts the pointer as dragged since the press
    bool touch = false;               // the pointer is a finger
};

class CanvasGesture
{
public:
    virtual ~CanvasGesture() = default;

    virtual void drag (const GesturePointer& pointer) = 0;
    // The pointer is let go. True when the gesture is over; false when it waits for a further press.
    virtual bool release (const GesturePointer& pointer) = 0;
    // The gesture ends without its release (Escape, a reset, another gesture taking over).
    virtual void cancel() = 0;
    // A touch that lifts before its first drag event still carries the gesture there.
    [[nodiscard]] virtual bool movesOnLift() const noexcept = 0;
    // False for a gesture the pointer's travel does not carry on (a click waits only for its release,
    // the pinch follows both fingers, the wheel edit its wheel): a waiting gesture takes the drag then.
    virtual bool followsPointer() const noexcept { return true; }
};

// The press before its gesture: every drag asks it first.
class PendingGesture
{
public:
    virtual ~PendingGesture() = default;

    // True while the press keeps the pointer; false once it let it go, to the gesture it turned into
    // or to whatever runs.
    virtual bool holds (const GesturePointer& pointer) = 0;
};

class GestureRouter
{
public:
    // Starts `gesture`; the one that ran before is cancelled (a waiting one keeps waiting).
    template <typename Gesture>
    Gesture& start (std::unique_ptr<Gesture> gesture)
    {
        auto& started = *gesture;
        replace (std::move (gesture));
        return started;
    }

    // The press every drag goes to first; null for none.
    void setPending (PendingGesture* press) noexcept { pending = press; }

    // Carries a drag to the pending press; once it lets the pointer go, to the running gesture when it
    // follows the pointer, else to the waiting one. False when none of them takes it.
    bool drag (const GesturePointer& pointer);
    // Carries the release to the running gesture, which stays in place while it releases; it is dropped
    // when it is over and waits when it waits. True when a gesture ran.
    bool release (const GesturePointer& pointer);
    // Releases `gesture`, the running or the waiting one, in the same way. True when it is over.
    bool release (CanvasGesture& gesture, const GesturePointer& pointer);
    // Cancels the running gesture, if any (it is no longer held while it cancels).
    void cancel();
    // Cancels `gesture`, the running or the waiting one.
    void cancel (CanvasGesture& gesture);
    // Forgets the running gesture without a release or a cancel: its end was dealt with elsewhere.
    void drop() noexcept;

    bool isRunning() const noexcept { return running != nullptr; }
    [[nodiscard]] bool movesOnLift() const noexcept;

    // The running gesture when it is a `Gesture`, else the waiting one when it is, else null.
    template <typename Gesture>
    Gesture* find() const noexcept
    {
        if (auto* found = dynamic_cast<Gesture*> (running.get()))
            return found;
        return dynamic_cast<Gesture*> (waiting.get());
    }

private:
    void replace (std::unique_ptr<CanvasGesture> gesture);
    std::unique_ptr<CanvasGesture>* slotOf (const CanvasGesture& gesture) noexcept;

    std::unique_ptr<CanvasGesture> running;
    std::unique_ptr<CanvasGesture> waiting; // released, waiting for a further press
    PendingGesture* pending = nullptr;
};
} // namespace tessivane

#pragma once

// The press before it is a gesture: what a press decided that waits for the pointer to travel, and what
// keeps the pointer for good. The gesture router hands it every drag first (ui/canvas/GestureRouter.h).
//
// It holds the pointer while a pinch takes the finger, a lock mark the press toggled did all it had
// to, a finger holds a pad or is ignored, a touch hold waits for its lift, or the selection tool's
// touch waits for its tap; and until the pointer passes a threshold while a touch on a socket waits
// for its menu, a touch held back waits to be a drag, a picker plug is held, a value readout waits for
// its click or a module's header is armed for a move. Past the threshold it turns into the gesture it
// waited for (the press replayed, the cable from the plug, the control drag the readout held, the
// module move) and lets the router carry the drag on. A press the document moved on from ends here.
//
// The module press's own marks (the readout, the move, the lock mark and the selection touch) are its
// state; the touches, the picker and the pinch keep theirs and answer through `PendingPressHost`.
// Everything here runs on the message thread.

#include "ui/canvas/GestureRouter.h"

namespace tessivane
{
// What the pending press asks the canvas that runs it.
class PendingPressHost
{
public:
    virtual ~PendingPressHost() = default;

    // A pinch's finger: true when the pinch takes the pointer (it zooms, or keeps the pads it holds).
    virtual bool pinchTakes (const GesturePointer& pointer) = 0;
    // The finger holds a pad, or another finger owns the pointer.
    virtual bool fingerTaken (int finger) const = 0;
    // The document moved on since the press: the gestures under way end. True when they did.
    virtual bool endIfStale() = 0;
    // The timer took a touch hold: the pointer waits for the lift.
    virtual bool touchHoldTaken() const = 0;
    // A note played into the held note control while the pointer moved.
    virtual void feedArmedNote() = 0;
    // A touch on a socket waiting for its menu: true while the pointer stays near it; once the pointer
    // leaves, the hold ends.
    virtual bool socketHoldKeeps (juce::Point<float> position) = 0;
    // A touch held back to see whether it is a drag or a hold: true while it stays within its
    // threshold; past it, the press happens now.
    virtual bool deferredPressKeeps (juce::Point<float> position) = 0;
    // A press held on a picker's plug: true while within the drag threshold; past it, the plug's
    // cable drag starts.
    virtual bool pickerPlugKeeps (const GesturePointer& pointer) = 0;
    // A module's corner being resized takes every drag at once.
    virtual bool cornerResizeRuns() const = 0;
    // How far (component pixels) a press on a module travels before it is a drag.
    virtual float moveThreshold() const = 0;
    // A face gesture that follows another finger.
    virtual bool faceIgnores (int finger) const = 0;
    // The pointer the gestures follow is at `position`.
    virtual void pointerAt (juce::Point<float> position) = 0;
    // The armed module moves, the selection with it. False when it no longer can.
    virtual bool startModuleMove() = 0;
};

class PendingPress final : public PendingGesture
{
public:
    explicit PendingPress (PendingPressHost& pressHost) noexcept
        : host (pressHost)
    {
    }

    bool holds (const GesturePointer& pointer) override;

    // A drag past the move threshold moves the pressed module.
    void armMove (bool armed) noexcept { moveArmed = armed; }
    bool movesModule() const noexcept { return moveArmed; }
    // A value readout's control: a click types a value there, a drag past the threshold turns it.
    void holdReadout (int control) noexcept { readout = control; }
    int heldReadout() const noexcept { return readout; }
    int takeReadout() noexcept;
    // The selection tool's touch on a module: a tap toggles it; the pointer moves nothing.
    void holdSelectionTouch (int moduleId) noexcept { selectionTouch = moduleId; }
    int takeSelectionTouch() noexcept;
    // The press toggled a lock mark and did all it had to.
    void toggledLock() noexcept { lockToggled = true; }
    bool takeLockToggled() noexcept;

private:
    // Past the move threshold from the press.
    bool travelledFar (const GesturePointer& pointer) const;

    PendingPressHost& host;
    bool moveArmed = false;
    int readout = -1;
    int selectionTouch = 0;
    bool lockToggled = false;
};
} // namespace tessivane

#pragma once

// The cable drag and the face gestures as the gesture router's gestures: thin wrappers that carry the
// router's pointer to the objects that keep the state (ui/canvas/CableDrag.h, ui/displays/FaceGesture.h).

#include "ui/canvas/CableDrag.h"
#include "ui/canvas/GestureRouter.h"
#include "ui/displays/FaceGesture.h"

#include <memory>

namespace tessivane
{
class CableDragGesture final : public CanvasGesture
{
public:
    explicit CableDragGesture (std::unique_ptr<CableDrag> drag) noexcept;

    CableDrag& cable() noexcept { return *running; }

    void drag (const GesturePointer& pointer) override;
    // Over once the cable connected, disconnected or gave up (its undo step closed); a tap waits for
    // its second socket.
    bool release (const GesturePointer& pointer) override;
    void cancel() override;
    [[nodiscard]] bool movesOnLift() const noexcept override;

private:
    std::unique_ptr<CableDrag> running;
};

class FaceGestureRun final : public CanvasGesture
{
public:
    explicit FaceGestureRun (std::unique_ptr<FaceGesture> gesture) noexcept;

    // The face gesture; null once its release has begun (what it shows ends with the press).
    FaceGesture* face() noexcept { return releasing ? nullptr : running.get(); }

    void drag (const GesturePointer& pointer) override;
    bool release (const GesturePointer& pointer) override;
    void cancel() override;
    [[nodiscard]] bool movesOnLift() const noexcept override;

private:
    std::unique_ptr<FaceGesture> running;
    bool releasing = false;
};

// The face gestures' view of a router pointer.
FacePointer facePointerOf (const GesturePointer& pointer) noexcept;
} // namespace tessivane

#pragma once

#include "ui/displays/FaceGesture.h"

#include <optional>

// The Bounce Pad's puck: a plain press on the pad grabs the puck there when the engine takes it, a
// drag holds it under the pointer, and the release throws it with the pointer's latest velocity
// (all of it when the pointer still moved within the last 45 ms, nothing after 120 ms of rest).
namespace tessivane
{
FacePressResult pressBouncePuck (const FacePress& press);

class BouncePuckGesture final : public FaceGesture
{
public:
    BouncePuckGesture (const FacePress& press, juce::Point<float> grabbed);

    void drag (const FacePointer& pointer) override;
    void release (const FacePointer& pointer) override;
    // Lets the puck go where it is, without a throw.
    void cancel() override;
    void documentChanged() override;
    bool isOver() const noexcept override { return over; }
    int finger() const noexcept override { return pointerFinger; }
    bool ownsPointer() const noexcept override { return pointerFinger >= 0; }
    [[nodiscard]] std::optional<juce::Point<float>> heldPoint() const override;

    // Where the pointer holds the puck (normalised, not limited to the pad) and how fast it moved it.
    juce::Point<float> position() const noexcept { return held; }
    juce::Point<float> velocity() const noexcept { return speed; }

private:
    // The pad's point under a component position, normalised (0..1 inside the pad).
    juce::Point<float> padPoint (const Module& module, juce::Point<float> position) const;
    void letGo (juce::Point<float> throwVelocity);
    // Takes the pointer's position and speed; the module while the puck is still held, else null.
    const Module* follow (const FacePointer& pointer);
    void repaintPuck (const Module& module, juce::Point<float> at);

    juce::Point<float> held, speed;
    double lastMoveTime = 0.0; // the event time of the last movement (milliseconds)
    int pointerFinger = -1;
    bool over = false;
};
} // namespace tessivane

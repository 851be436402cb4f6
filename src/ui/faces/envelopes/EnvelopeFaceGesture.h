#pragma once

#include "model/Module.h"
#include "ui/displays/FaceGesture.h"

#include <array>

// The envelope displays' face gesture (ADSR and DAHD): a press on the plot takes the nearest point and
// a drag moves it, setting the times and levels it stands for; a touch held still on a stage away from
// the points becomes a bend of that stage's curve, since a finger has no wheel.
namespace tessivane
{
FacePressResult pressEnvelopeFace (const FacePress& press);

class EnvelopeFaceGesture final : public FaceGesture
{
public:
    EnvelopeFaceGesture (const FacePress& press);

    void drag (const FacePointer& pointer) override;
    void tick (double nowMs) override;
    int finger() const noexcept override { return pointerFinger; }

    // A touch held on a stage that may still become a bend; the bend under way.
    bool holdArmed() const noexcept { return holdWaiting; }
    bool bending() const noexcept { return curvatureDrag; }
    // Where the pointer was at the gesture's last step (component pixels).
    juce::Point<float> lastPointer() const noexcept { return lastPointerPosition; }

private:
    bool holdMovedAway (juce::Point<float> position) noexcept;

    Kind kind = 0;
    int point = -1, stage = -1, pointerFinger = -1;
    juce::Point<float> pointPosition, lastPointerPosition, pointerPosition, holdPosition;
    double holdStart = 0.0;
    bool holdWaiting = false, curvatureDrag = false;
    float curvatureValue = 0.0f; // the bent stage's running curve amount, -1..1
};

// The four envelope values an envelope module gets when its handle `point` is dragged to a face position.
std::array<float, 4> envelopeValuesForPoint (const Module& module, int point, juce::Point<float> position);
} // namespace tessivane

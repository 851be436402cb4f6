#pragma once

#include "ui/displays/FaceGesture.h"

// A face gesture on one of the face's controls that moves it by a law of the face's own (a slider, a
// bar drawn to, a dial tuned in semitones): the pressed control stays held, the press opens the undo
// step, and a drag moves the value only while the control is live (shown, active, the module not
// bypassed); every drag ends with the canvas refreshed.
namespace tessivane
{
class ControlFaceGesture : public FaceGesture
{
public:
    ControlFaceGesture (const FacePress& press, int pressedControl);

    void drag (const FacePointer& pointer) final;

protected:
    // The drag of a live control (`module` as the canvas shows it now).
    virtual void dragLive (const Module& module, const FacePointer& pointer) = 0;
    // Sets the control's value and flashes it on the face.
    void set (float value);
    // Tells the canvas which control the gesture holds now (a drag across steps moves it).
    void hold (int heldControl);

    int control;
    float proportion = 0.0f; // the control's value as the gesture has it, 0..1
    float lastY = 0.0f;      // component pixels
};

// The general dial law: right and up raise the value, measured from the press, ten times finer with
// Shift. The change of the control's proportion (0..1) since the press.
float dialDragAmount (juce::Point<float> pressPosition, juce::Point<float> position, bool fine) noexcept;
} // namespace tessivane

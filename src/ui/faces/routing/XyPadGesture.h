#pragma once

#include "ui/displays/FaceGesture.h"

// The XY Mixer's pad: a press jumps the pad's position to the pointer (with Shift it stays where it
// is) and a drag moves it, finer with Shift; a double click centres it.
namespace tessivane
{
FacePressResult pressXyPad (const FacePress& press);

class XyPadGesture final : public FaceGesture
{
public:
    explicit XyPadGesture (const FacePress& press);

    void drag (const FacePointer& pointer) override;
    bool doubleClick (const FacePointer& pointer) override;

private:
    juce::Point<float> lastPosition; // component pixels
    juce::Point<float> values;       // the pad's X and Y as the drag has them
};
} // namespace tessivane

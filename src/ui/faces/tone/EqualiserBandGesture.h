#pragma once

#include "ui/displays/FaceGesture.h"

// The parametric equaliser's band handles: a press takes the band under the pointer and a drag moves
// its handle, left and right for the band's frequency and up and down for its gain, never past the
// graph's edges.
namespace tessivane
{
FacePressResult pressEqualiserBand (const FacePress& press);

class EqualiserBandGesture final : public FaceGesture
{
public:
    EqualiserBandGesture (const FacePress& press, int band);

    void drag (const FacePointer& pointer) override;
    [[nodiscard]] bool movesOnLift() const noexcept override { return true; }
    void describe (DisplayCanvasFacts& facts) const override;

private:
    int band = -1;
    juce::Point<float> handle;       // face units: where the drag has the handle's centre
    juce::Point<float> lastPosition; // face units
};
} // namespace tessivane

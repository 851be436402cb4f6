#pragma once

#include "model/Module.h"
#include "ui/displays/FaceGesture.h"

// The response graphs of the Multimode, Iron, Ladder and Wake filters: a drag across the graph sets
// the cutoff (left and right) and the resonance (up and down); on the Multimode Filter's formant banks
// a press on one of the three peaks moves that peak instead of the cutoff.
namespace tessivane
{
FacePressResult pressFilterResponse (const FacePress& press);

class FilterResponseGesture final : public FaceGesture
{
public:
    explicit FilterResponseGesture (const FacePress& press);

    void drag (const FacePointer& pointer) override;
    void describe (DisplayCanvasFacts& facts) const override;

private:
    Kind kind = 0;
    juce::Point<float> lastPosition;                 // component pixels
    float cutoffValue = 0.0f, resonanceValue = 0.0f; // normalised, as the drag left them
    int formant = -1;                                // the formant peak dragged, -1 the cutoff
    bool secondFormantRow = false;                   // the peak is one of the second formant row
};
} // namespace tessivane

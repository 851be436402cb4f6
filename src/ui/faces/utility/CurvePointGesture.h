#pragma once

#include "catalogue/CvShaperCurve.h"
#include "ui/displays/FaceGesture.h"

// The CV Shaper's curve points. A plain press takes the point within reach, or inserts one where the
// curve has room, and a drag moves it: up and down always, left and right only for an inner point and
// never nearer a neighbour than the least spacing. A Ctrl or right click removes an inner point.
namespace tessivane
{
struct Module;
class PatchDocument;

FacePressResult pressCurvePoint (const FacePress& press);

// Removes the inner curve point under a face point; false when there is none (or the module is no
// editable CV Shaper).
[[nodiscard]] bool removeCurvePoint (PatchDocument& document, const Module& module, juce::Point<float> local);

class CurvePointGesture final : public FaceGesture
{
public:
    CurvePointGesture (const FacePress& press, const cvShaper::Curve& curve, int point);

    void drag (const FacePointer& pointer) override;
    [[nodiscard]] bool movesOnLift() const noexcept override { return true; }

private:
    cvShaper::Curve curve;
    int point = -1;
    juce::Point<float> lastPosition; // face units
};
} // namespace tessivane

#pragma once

#include "ui/displays/FaceGesture.h"

// The drum faces' trigger buttons: a press plays a hit through the patch (the second button of a
// hi-hat face an open one) and the button shows held until the release.
namespace tessivane
{
FacePressResult pressDrumTrigger (const FacePress& press);

class DrumTriggerGesture final : public FaceGesture
{
public:
    DrumTriggerGesture (const FacePress& press, int button);

    void drag (const FacePointer&) override {}
    void describe (DisplayCanvasFacts& facts) const override;

private:
    int button = -1;
};
} // namespace tessivane

/*
 * Turns a press on the wavetable face into an action: the first area that contains the point takes
 * it, and a press on the display starts a PositionScrub, which adds each pointer movement to the
 * module's current Position.
 */
#include "ui/faces/oscillators/WavetableFacePress.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "model/ModuleGeometry.h"
#include "ui/faces/ControlFaceGesture.h"
#include "ui/faces/FaceElementAreas.h"

namespace tessivane
{
namespace
{
constexpr float scrubWidth = 400.0f; // the display's width: one sweep of the whole Position range
constexpr float fineFactor = 0.1f;

class PositionScrub final : public ControlFaceGesture
{
public:
    explicit PositionScrub (const FacePress& press)
        : ControlFaceGesture (press, positions::wavetables::position)
        , lastX (press.pointer.position.x)
    {
        host.setCursor (juce::MouseCursor::LeftRightResizeCursor);
        host.showStatus ("Drag left or right to scrub Position. Hold Shift for fine adjustment.");
    }

private:
    void dragLive (const Module& module, const FacePointer& pointer) override
    {
        // lastX moves on even while the module is minimized, so no stored-up distance is applied
        // once it is restored. Adding to the current value rather than to one kept from the press
        // lets Shift change mid-drag without a jump. At face scale 1 and zoom 2, 80 pixels add 80
        // / 800 = 0.1, or 0.01 with Shift.
        const auto dx = pointer.position.x - std::exchange (lastX, pointer.position.x);
        if (!module.minimized)
            set (module.parameters[(std::size_t)control] +
                 dx / (scrubWidth * faceScale (module.kind) * host.zoom()) * (pointer.shift ? fineFactor : 1.0f));
    }

    float lastX; // component pixels
};
} // namespace

FacePressResult pressWavetableFace (const FacePress& press)
{
    if (press.module.bypassed)
        return FacePressResult::notTaken();
    if (faceAreas::wavetableStrip().contains (press.local))
    {
        press.host.showWavetableBrowser (press.module.id);
        return FacePressResult::click();
    }
    if (faceAreas::wavetableDisplay().contains (press.local))
        return FacePressResult::start (std::make_unique<PositionScrub> (press));
    return FacePressResult::notTaken();
}
} // namespace tessivane

/*
 * Turns a press on a drum face into a hit: the pressed button is looked up, and the gesture then
 * started strikes as it is constructed and reports that button as held.
 */
#include "ui/faces/drums/DrumTriggerGesture.h"

#include "model/Module.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/faces/drums/DrumDisplays.h"

namespace tessivane
{
FacePressResult pressDrumTrigger (const FacePress& press)
{
    const auto button = drumButtonAt (press.module.kind, press.local);
    if (button < 0)
        return FacePressResult::notTaken();
    return FacePressResult::start (std::make_unique<DrumTriggerGesture> (press, button));
}

DrumTriggerGesture::DrumTriggerGesture (const FacePress& press, int pressedButton)
    : FaceGesture (press.host, press.module)
    , button (pressedButton)
{
    host.hit (moduleId, button == 1, token);
    host.showStatus (press.module.kind == kinds::glintra ? "Tap Closed to choke the open hat, or Open for a longer hit."
                                                         : "Tap the pad to audition a hit through the patch.");
    host.refresh();
}

void DrumTriggerGesture::describe (DisplayCanvasFacts& facts) const
{
    // Keeps the shift below 32 bits; pressDrumTrigger has already refused negative buttons. Button
    // 1 gives the mask 2.
    if (button < 32)
        facts.heldPads |= 1u << button;
}
} // namespace tessivane

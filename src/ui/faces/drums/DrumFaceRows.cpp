// The drums' face rows: the voices' outline displays, struck by a press on the face.

#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/drums/DrumDisplays.h"
#include "ui/faces/drums/DrumTriggerGesture.h"

namespace tessivane
{
void addDrumFaceRows (FaceRowTable::Rows& rows) noexcept
{
    setFaceRows (rows, {kinds::kick, kinds::snare, kinds::glintra, kinds::clapper},
                 {.paint = &paintDrumKindDisplay,
                  .hitTest = &drumTargetAt,
                  .makeState = &makeDrumDisplayState,
                  .liveAreas = &drumLiveAreas,
                  .press = &pressDrumTrigger,
                  .drawsInLayers = true});
}
} // namespace tessivane

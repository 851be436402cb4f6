// The utilities' face rows: the VCA, the slew, the CV shaper's curve (its points dragged on the face),
// the rectifier, the note and logic tools, and the motion sources the canvas draws itself.

#include "faces/ui/CanvasDrawnFaces.h"
#include "faces/ui/FamilyFaceRows.h"
#include "faces/ui/ModuleDisplays.h"
#include "faces/ui/UtilityDisplays.h"
#include "faces/utility/ui/CurvePointGesture.h"

namespace tessivane
{
void addUtilityFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::vca] = {.paint = &paintVcaDisplay, .liveAreas = &vcaLiveAreas};
    rows[kinds::slewGlide] = {&paintSlewDisplay};
    rows[kinds::cvShaper] = {.paint = &paintCvShaperDisplay, .liveAreas = &cvShaperLiveAreas, .press = &pressCurvePoint};
    rows[kinds::rectifier] = {&paintRectifierDisplay};
    rows[kinds::quantizer] = {.paint = &paintNoteLogicKindDisplay,
                              .hitTest = &scaleKeyTargetAt,
                              .liveAreas = &noteToolLiveAreas};
    rows[kinds::logicComparator] = {.paint = &paintNoteLogicKindDisplay, .liveAreas = &noteToolLiveAreas};
    rows[kinds::signalMath] = {&paintNoteLogicKindDisplay};
    rows[kinds::tilt].liveAreas = &motionLiveAreas;
    rows[kinds::motion].liveAreas = &motionLiveAreas;
}
} // namespace tessivane

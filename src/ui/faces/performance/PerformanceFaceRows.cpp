// The playing surfaces' face rows: the pads and gate buttons, and the faces the canvas draws itself
// (the Bounce Pad, whose puck a press throws, and the Snapshot Switch).

#include "model/Module.h"
#include "ui/displays/ControlLook.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceStreams.h"
#include "ui/faces/CanvasDrawnFaces.h"
#include "ui/faces/FamilyFaceRows.h"
#include "ui/faces/performance/BouncePuckGesture.h"
#include "ui/faces/performance/PerformanceDisplays.h"

namespace tessivane
{
namespace
{
void bouncePadLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // While the user's gesture holds the ball the pad draws the gesture, not the engine.
    using namespace live_areas;
    if (change.faceHeld)
    {
        areas.controlInputs = false;
        return;
    }
    const auto& cur = change.current;
    const auto& prev = change.previous;
    if (replaced (change) || differs (cur.kindValues[0], prev.kindValues[0]) ||
        differs (cur.kindValues[1], prev.kindValues[1]))
        areas.add (change.area);
}

// The gate buttons' selectors use a smaller type; the bounce pad's captions sit on top of their cells.
ControlLook gateButtonsControlLook (int)
{
    return {.selectorFontHeight = 15.4f};
}

ControlLook bouncePadControlLook (int)
{
    return {.captionOnCell = true};
}

// The bounce pad is live only while its pad is in view.
std::int32_t bouncePadStreams (const FaceStreamAsk& ask)
{
    const auto size = ask.module.padSize;
    return ask.view.visible ({14.0f, 54.0f, size, size}) ? faceStreams::panel : 0;
}
// One or two Gate Buttons are titled by their count.
const char* gateButtonsTitle (const Module& module, PatchLabelStyle)
{
    return module.buttons <= 1 ? "Gate" : module.buttons == 2 ? "Gates" : nullptr;
}
} // namespace

void addPerformanceFaceRows (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::pads] = {&paintPadsDisplay<16>, &padTargetAt<16>};
    rows[kinds::pads8] = {&paintPadsDisplay<8>, &padTargetAt<8>};
    rows[kinds::pads4] = {&paintPadsDisplay<4>, &padTargetAt<4>};
    rows[kinds::gateButtons] = {&paintGateButtonsDisplay, &gateButtonTargetAt};
    rows[kinds::bouncePad].liveAreas = &bouncePadLiveAreas;
    rows[kinds::bouncePad].press = &pressBouncePuck;
    rows[kinds::snapshotSwitch].liveAreas = &snapshotSwitchLiveAreas;
    rows[kinds::snapshotSwitch].live.snapshots = FaceLiveRules::Snapshots::slotRows;
    rows[kinds::gateButtons].controlLook = &gateButtonsControlLook;
    rows[kinds::bouncePad].controlLook = &bouncePadControlLook;
    rows[kinds::bouncePad].streams = &bouncePadStreams;
    // The Snapshot Switch lists its snapshots (drawn afresh each paint) over numbered trigger sockets.
    rows[kinds::snapshotSwitch].panel = {.form = FacePanel::Form::snapshotList, .paintedDirectly = true};
    rows[kinds::gateButtons].panel.title = &gateButtonsTitle;
    rows[kinds::gateButtons].panel.cornerAdds = "buttons";
}
} // namespace tessivane

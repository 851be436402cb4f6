// Where the performance faces depart from the ordinary panel for the pointer: the Snapshot Switch's
// Snapshots button and list rows (a click recalls a row's snapshot; both sit over the socket rows) and
// the Bounce Pad's pad.

#include "canvasgeometry/PanelGeometry.h"
#include "faces/performance/BouncePadPanel.h"
#include "model/Module.h"
#include "ui/displays/FaceGesture.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using Element = std::optional<juce::Rectangle<float>>;

Element snapshotRowElementAt (const FaceElementAsk& ask)
{
    if (ask.pass == FacePass::face)
        if (const auto row = snapshotRowAt (ask.module.snapshotSlotMask, ask.module.snapshotSlotCount, ask.local))
            return row->second;
    return std::nullopt;
}

FacePressResult pressSnapshotSwitch (const FacePress& press)
{
    const auto& module = press.module;
    if (press.socketUnder)
        return FacePressResult::notTaken();
    if (snapshotsButtonHit (module, press.local))
    {
        press.host.showSnapshots();
        return FacePressResult::click();
    }
    if (!module.bypassed && !module.minimized)
        if (const auto row = snapshotRowAt (module.snapshotSlotMask, module.snapshotSlotCount, press.local))
        {
            press.host.recallSnapshot (row->first, module.id, module.instanceToken);
            return FacePressResult::click();
        }
    return FacePressResult::notTaken();
}

Element bouncePadElementAt (const FaceElementAsk& ask)
{
    if (ask.pass == FacePass::afterControls)
        if (const auto pad = displayBounds (ask.module); pad.contains (ask.local))
            return pad;
    return std::nullopt;
}
} // namespace

void addPerformancePointerRules (FaceRowTable::Rows& rows) noexcept
{
    auto& snapshots = rows[kinds::snapshotSwitch].pointer;
    snapshots.elementAt = &snapshotRowElementAt;
    snapshots.pressOverSockets = &pressSnapshotSwitch;
    auto& pad = rows[kinds::bouncePad].pointer;
    pad.elementAt = &bouncePadElementAt;
    pad.displayDragged = true;
    pad.squareCornerSteps = &bouncePadResize;
}
} // namespace tessivane

/*
 * Turns a press on the XY mixer's pad into an undoable drag that writes the x and y parameters.
 * pressXyPad takes only presses within the pad's reach and returns a gesture, whose constructor
 * opens the undo step before its first write. Each drag then adds the pointer's movement to
 * values, and a double click sets both to 0.5. values and lastPosition carry over between events,
 * so a write to the parameters must update them too.
 */
#include "ui/faces/routing/XyPadGesture.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"
#include "model/PatchDocument.h"
#include "ui/faces/FaceElementAreas.h"

namespace tessivane
{
namespace
{
namespace xy = positions::xy_mixer::parameter;

constexpr float fineFactor = 0.1f;
constexpr float padWidth = 264.0f, padHeight = 192.0f;
} // namespace

FacePressResult pressXyPad (const FacePress& press)
{
    if (!faceAreas::xyPadReach().contains (press.local))
        return FacePressResult::notTaken();
    return FacePressResult::start (std::make_unique<XyPadGesture> (press));
}

XyPadGesture::XyPadGesture (const FacePress& press)
    : FaceGesture (press.host, press.module)
    , lastPosition (press.pointer.position)
    , values (press.module.parameters[xy::x], press.module.parameters[xy::y])
{
    host.openUndoStep();
    // Without shift the puck jumps to the press: local 256,168 gives 0.5 and 0.5. With shift it
    // stays at the stored position, so a fine drag starts from there.
    if (!press.pointer.shift)
    {
        values = {(press.local.x - 124.0f) / padWidth, (264.0f - press.local.y) / padHeight};
        host.document().setParameter (moduleId, xy::x, values.x);
        host.document().setParameter (moduleId, xy::y, values.y);
    }
    host.setCursor (juce::MouseCursor::CrosshairCursor);
    host.showStatus (press.labelStyle == PatchLabelStyle::descriptive
                         ? "Drag to blend four corners. Shift adjusts finely. Double-click to centre. X "
                           "POS and Y POS offset the pad position."
                         : "XY: drag to blend four corners. Shift adjusts finely; double-click centres "
                           "the pad. CV X and CV Y add to this position.");
}

void XyPadGesture::drag (const FacePointer& pointer)
{
    if (host.moduleNow (moduleId) != nullptr)
    {
        const auto zoom = host.zoom();
        const auto fine = pointer.shift ? fineFactor : 1.0f;
        // Dividing by the zoom turns pointer distance into face units: 132 to the right at zoom 2
        // is 66 units, or 0.25 of the width, and 0.025 with shift. y is negated because the
        // screen's y grows downwards.
        const juce::Point<float> d{(pointer.position.x - lastPosition.x) / zoom / padWidth,
                                   -(pointer.position.y - lastPosition.y) / zoom / padHeight};
        lastPosition = pointer.position;
        values += d * fine;
        host.document().setParameter (moduleId, xy::x, values.x);
        host.document().setParameter (moduleId, xy::y, values.y);
    }
    host.refresh();
}

bool XyPadGesture::doubleClick (const FacePointer& pointer)
{
    const auto* module = host.moduleNow (moduleId);
    if (module == nullptr || module->bypassed ||
        !faceAreas::xyPadReach().contains (host.facePoint (*module, pointer.position)))
        return false;
    values = {0.5f, 0.5f};
    lastPosition = pointer.position;
    host.document().setParameter (moduleId, xy::x, 0.5f);
    host.document().setParameter (moduleId, xy::y, 0.5f);
    host.refresh();
    return true;
}
} // namespace tessivane

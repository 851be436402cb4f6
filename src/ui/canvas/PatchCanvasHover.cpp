/*
 * Turns a pointer position into three hover results, namely a module, a socket and a face element,
 * then derives the cursor from them and repaints what changed. mouseMove and mouseExit follow the
 * same order: read the previous module, socket and element, overwrite the shared state in parts,
 * then hand the previous values to updateHoverTarget, which compares them with the new ones. The
 * previous values must be read first because the lookups use that same state. Hover areas are
 * worked out in canvas units and become clipped component pixels only when they are repainted.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/HostPanels.h"
#include "canvasgeometry/PanelGeometry.h"
#include "canvasgeometry/RenderGeometry.h"
#include "catalogue/KindTraits.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/canvas/GroupResizeZone.h"
#include "ui/canvasrender/ZoomCursor.h"
#include "ui/displays/FaceHover.h"
#include "ui/faces/FaceRows.h"

// Hover: what lies under the pointer while no button is held, the cursor that says what a press there
// would do, and the small repaints of the highlights that change.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
// The touch radii are divided by the display scale in mouseMove while the mouse radius is used as
// it stands. At scale 2 a touch reaches 11, or 14 while a cable is dragged, against 12 for the
// mouse.
constexpr float mouseSocketRadius = 12.0f, touchSocketRadius = 22.0f, touchDragSocketRadius = 28.0f;
// In canvas units, so the square grows with the zoom: 19 to each side of the socket's centre, or
// 38 pixels at zoom 2.
constexpr float socketHoverSide = 38.0f;

// The cursors hover picks from, made once: a standard cursor's handle lives only while someone holds
// it, so making one afresh on every move would allocate whenever the cursor changes.
class HoverCursors : private juce::DeletedAtShutdown
{
public:
    // Nothing reads the array back. Holding one cursor of each type keeps the shared handles
    // alive, so that hoverCursor can return plain standard types cheaply.
    HoverCursors()
    {
        for (int type = 0; type < juce::MouseCursor::NumStandardCursorTypes; ++type)
            standard[(size_t)type] = juce::MouseCursor ((juce::MouseCursor::StandardCursorType)type);
    }

    // JUCE deletes this object at shutdown. Without the clearing, the singleton pointer would go
    // on pointing at the deleted object.
    ~HoverCursors() override { clearSingletonInstance(); }

    const juce::MouseCursor& zoom() const { return zoomTool; }

    // This variant creates the instance without a lock, so getInstance belongs on the message
    // thread only.
    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (HoverCursors)

private:
    std::array<juce::MouseCursor, juce::MouseCursor::NumStandardCursorTypes> standard;
    juce::MouseCursor zoomTool = makeZoomToolCursor();
};

JUCE_IMPLEMENT_SINGLETON (HoverCursors)

bool hasEditableDisplay (Kind kind) noexcept
{
    // The displays that a drag edits: the filters' responses, the envelopes' stages and the faces whose
    // display is dragged (a puck). A face with parts of its own to drag answers through its row's hover.
    return kindTraits (kind).responseCurve || kindTraits (kind).envelopeStages ||
           faceRows()[kind].pointer.displayDragged;
}

// Says only that the kind of panel can have a corner. Whether the module is minimized is left to
// the caller, and hoverCursor tests that first.
bool hasResizeCorner (const Module& module) noexcept
{
    const auto kind = module.kind;
    // Panels with an editor inside resize to a display size of their own, the sized kinds by their inputs.
    return definitionOf (module).panelEditor != PanelEditor::none || kindTraits (kind).cornerResized ||
           expansionCount (module) != 0;
}
} // namespace

void PatchCanvas::mouseMove (const juce::MouseEvent& event)
{
    parts->pressedFromTouch = event.source.isTouch();
    const auto tool = effectivePointerTool();
    const auto previousModule = parts->moduleUnderPress;
    const auto previousSocket = hoveredSocketEndpoint();
    // Must run before lastPointerPosition is overwritten, because the element is looked up at that
    // stored position.
    const auto previousTarget = pointerTargetOver (previousModule);

    const auto position = event.position;
    parts->lastPointerPosition = position;
    parts->cableLayerState.pointAt (position);
    parts->moduleUnderPress = moduleIdAt (position);
    // The two fields mark "no module" differently: 0 in moduleUnderPress, -1 in hoveredModule.
    parts->hoveredModule = parts->moduleUnderPress != 0 ? parts->moduleUnderPress : -1;

    const auto scale = approximateDisplayScale();
    const auto radius = parts->pressedFromTouch
                            ? (cableDragActive() ? touchDragSocketRadius : touchSocketRadius) / scale
                            : mouseSocketRadius;
    auto socket =
        socketAt (state.patch, cableDragSource(), view(), position, radius, &parts->pluginFacts, moduleBoxes());
    const auto* module = findModule (state.patch, parts->moduleUnderPress);
    const auto local = module != nullptr ? facePoint (*module, position) : juce::Point<float>();
    if (socket.has_value() && !cableDragActive() && tool == handTool)
        if (const auto* owner = findModule (state.patch, socket->module);
            owner != nullptr && kindTraits (owner->kind).cornerResized && !owner->minimized &&
            isOnResizeSquare (*owner, facePoint (*owner, position), &parts->pluginFacts))
            socket.reset();
    // Set before the cursor is chosen, since hoverCursor asks for the hovered socket. A socket
    // dropped above because the resize square covers it therefore gets neither the highlight nor
    // the socket's cursor.
    parts->cableLayerState.hoverSocket (socket);

    setMouseCursor (hoverCursor (position, module, local));
    updateHoverTarget (previousModule, previousSocket, previousTarget);
}

// The order of the tests is the priority, as the first match returns. local has a meaning only
// when module is not null.
juce::MouseCursor PatchCanvas::hoverCursor (juce::Point<float> position, const Module* module, juce::Point<float> local)
{
    const auto& cursors = *HoverCursors::getInstance();
    const auto tool = effectivePointerTool();
    const bool socket = hoveredSocketEndpoint().has_value();
    const bool source = cableDragActive();
    if (module == nullptr && !socket)
    {
        // With the selection or zoom tool, everything outside modules and sockets shows the tool's
        // own cursor, so cables and groups are not considered.
        if (tool == selectionTool)
            return juce::MouseCursor::CrosshairCursor;
        if (tool == zoomTool)
            return cursors.zoom();
    }
    if (!source && module != nullptr)
    {
        // Tested ahead of sockets and whatever the tool, so the lock mark wins where they overlap.
        if (isOnLockMark (*module, local))
            return juce::MouseCursor::PointingHandCursor;
        if (editorCommands().canShowSnapshots() && !socket && !parts->drop.draggedKind().has_value() &&
            tool == handTool && !juce::ModifierKeys::currentModifiers.isCommandDown() &&
            snapshotsButtonHit (*module, local))
            return juce::MouseCursor::PointingHandCursor;
    }
    // A socket hides the cable beneath it. A cable in turn hides the resize square and the face
    // parts of a panel it crosses, which then shows the pointing hand.
    const bool cable = !socket && cableAt (position) >= 0;
    if (!socket && !cable && module != nullptr && !module->minimized)
    {
        if (!source && hasResizeCorner (*module) && isOnResizeSquare (*module, local, &parts->pluginFacts))
            return juce::MouseCursor::BottomRightCornerResizeCursor;
        const auto face = faceHoverAt (*module, local);
        if (face == FaceHover::horizontal)
            return juce::MouseCursor::LeftRightResizeCursor;
        if (face == FaceHover::display)
            return juce::MouseCursor::CrosshairCursor;
        if (face == FaceHover::continuous || face == FaceHover::vertical)
            return juce::MouseCursor::UpDownResizeCursor;
    }
    if (socket || module != nullptr)
        return juce::MouseCursor::PointingHandCursor;

    const auto& groups = state.patch.groups;
    if (const auto groupId = groupAt (position); groupId != 0)
    {
        // The result is dereferenced directly, which relies on groupAt returning the id of a group
        // in this same list.
        const auto group =
            std::find_if (groups.begin(), groups.end(), [groupId] (const auto& g) { return g.id == groupId; });
        // With the command key down, or over a cable, the group's edges do not offer resizing and
        // the pointing hand is shown instead.
        if (!juce::ModifierKeys::currentModifiers.isCommandDown() && !cable)
        {
            const auto zone = groupResizeZoneAt ({group->x, group->y, group->width, group->height}, view(), position);
            if (zone.getZoneFlags() != 0)
                return zone.getMouseCursor();
        }
        return juce::MouseCursor::PointingHandCursor;
    }
    if (cable)
        return juce::MouseCursor::PointingHandCursor;
    // Reached only over empty canvas, with a tool that is neither the selection nor the zoom tool.
    return juce::MouseCursor::DraggingHandCursor;
}

// An editable display comes first, then the kind's own hover function, then the ordinary controls.
// A bypassed module skips only the display test here.
FaceHover PatchCanvas::faceHoverAt (const Module& module, juce::Point<float> local) const
{
    const auto kind = module.kind;
    const bool source = cableDragActive();
    const auto display = displayBounds (module);
    if (!module.bypassed && hasEditableDisplay (kind) && display.contains (local))
        return FaceHover::display;
    // A kind may have no hover function, and one that answers none does not end the search: the
    // controls are still tried.
    if (const auto hover = faceRows()[kind].hover)
        if (const auto part = hover ({module, local, display, source, effectivePointerTool() == handTool});
            part != FaceHover::none)
            return part;
    const auto v = view();
    // controlAt is given a component position, so the face point is converted back. With module x
    // 100, local x 20, face scale 1, zoom 2 and offset 10 it is (100 + 20) * 2 + 10 = 250.
    const auto position = (juce::Point<float> (module.x, module.y) + local * faceScale (kind)) * v.zoom + v.offset;
    // A switch is left out because it is not dragged. It yields none, and hoverCursor falls
    // through to the pointing hand.
    if (const auto control = controlAt (module, position); control >= 0 && !isSwitchControl (kind, control))
        return FaceHover::continuous;
    return FaceHover::none;
}

void PatchCanvas::mouseExit (const juce::MouseEvent&)
{
    closeWheelGesture();
    const auto previousModule = parts->moduleUnderPress;
    const auto previousSocket = hoveredSocketEndpoint();
    const auto previousTarget = pointerTargetOver (previousModule);
    parts->moduleUnderPress = 0;
    parts->hoveredModule = -1;
    parts->cableLayerState.hoverSocket (std::nullopt);
    updateHoverTarget (previousModule, previousSocket, previousTarget);
}

// The module id only decides whether to look. The place comes from lastPointerPosition, so the
// answer depends on when this is called.
std::optional<juce::Rectangle<float>> PatchCanvas::pointerTargetOver (int module) const
{
    if (module == 0 || effectivePointerTool() == selectionTool)
        return std::nullopt;
    return panelElementAt (parts->lastPointerPosition);
}

void PatchCanvas::updateHoverTarget (int previousModule, std::optional<Endpoint> previousSocket,
                                     std::optional<juce::Rectangle<float>> previousTarget)
{
    // The list then holds only the areas of the latest update.
    parts->hoverRepaints.clear();
    if (cableDragActive())
    {
        repaintDraggedCable();
        return;
    }
    const auto target = pointerTargetOver (parts->moduleUnderPress);
    // Skips the work only while the pointer stays outside modules. A move within one module still
    // repaints its area, even when the element is unchanged.
    if (previousModule == 0 && parts->moduleUnderPress == 0 && previousSocket == hoveredSocketEndpoint() &&
        previousTarget == target)
        return;
    for (const auto id : {previousModule, parts->moduleUnderPress})
        if (const auto area = moduleHoverArea (id))
            repaintHoverArea (*area);
    for (const auto& socket : {previousSocket, hoveredSocketEndpoint()})
        if (socket.has_value())
            if (const auto area = socketHoverArea (*socket))
                repaintHoverArea (*area);
    if (previousTarget == target)
        return;

    // The cables that cross the old or the new element fade or come back.
    layoutCables (false);
    const auto thickness = parts->userSettings.cableStyle.thickness;
    const auto crosses = [thickness] (const CableGeometry& record, const std::optional<Rect>& area)
    {
        if (!area.has_value())
            return false;
        // The cheap bounds test runs before the path test. At thickness 4 the element is widened
        // by 12 on each side.
        const auto reach = area->expanded (3.0f * thickness);
        return record.path.getBounds().intersects (reach) && pathReachesArea (record.path, reach);
    };
    // A cable's emphasis changes along its whole length, so its full bounds are repainted. The
    // margin is 18 up to thickness 2 and grows beyond it, to 27 at thickness 3.
    for (const auto& record : parts->cableLayerState.layout().cableGeometries)
        if (crosses (record, target) || crosses (record, previousTarget))
            repaintHoverArea (record.path.getBounds().expanded (std::max (9.0f * thickness, 18.0f)));
    // The cable image stays: its next paint redraws only the cables whose emphasis the new target changed.
}

// The face scale applies to the panel's size but not to the margins. A panel at x 100, 200 wide at
// scale 1, gives 82 to 322.
std::optional<juce::Rectangle<float>> PatchCanvas::moduleHoverArea (int moduleId) const
{
    const auto* module = findModule (state.patch, moduleId);
    if (module == nullptr)
        return std::nullopt;
    const auto size = moduleDisplaySize (*module, &parts->pluginFacts);
    const auto s = faceScale (module->kind);
    return Rect::leftTopRightBottom (module->x - 18.0f, module->y - 18.0f, module->x + size.width * s + 22.0f,
                                     module->y + size.height * s + 24.0f);
}

std::optional<juce::Rectangle<float>> PatchCanvas::socketHoverArea (const Endpoint& socket) const
{
    const auto* module = findModule (state.patch, socket.module);
    if (module == nullptr)
        return std::nullopt;
    const auto centre =
        juce::Point<float> (module->x, module->y) +
        displayedSocketPosition (*module, socket.port, socket.output, &parts->pluginFacts) * faceScale (module->kind);
    return Rect (socketHoverSide, socketHoverSide).withCentre (centre);
}

// The margin is added after the zoom, so it stays the same number of pixels at any zoom. Rounding
// goes outwards: 100 to 201 at zoom 0.5, offset 10 and margin 2 becomes 58 to 112.5, hence 58 to
// 113. An area outside the component comes back empty.
juce::Rectangle<int> PatchCanvas::canvasAreaPixels (juce::Rectangle<float> area, float margin) const
{
    const auto v = view();
    const auto onScreen =
        area.transformedBy (juce::AffineTransform::scale (v.zoom).translated (v.offset)).expanded (margin);
    return onScreen.getSmallestIntegerContainer().getIntersection (getLocalBounds());
}

juce::Rectangle<int> PatchCanvas::repaintCanvasArea (juce::Rectangle<float> area, float margin)
{
    const auto pixels = canvasAreaPixels (area, margin);
    if (!pixels.isEmpty())
        repaint (pixels);
    return pixels;
}

// Records the clipped pixels, and only when something was visible to repaint.
void PatchCanvas::repaintHoverArea (juce::Rectangle<float> area)
{
    if (const auto pixels = repaintCanvasArea (area, 2.0f); !pixels.isEmpty())
        parts->hoverRepaints.push_back (pixels);
}
} // namespace tessivane

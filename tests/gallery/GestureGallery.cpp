// Pictures of what dragging on the canvas shows: a rubber band selecting two modules, a module moved
// onto the grid, a module dragged in from the browser over a stereo pair with the cables it would
// splice (and the sockets it would patch ringed), a dragged cable on its way to a socket, a saved group
// dragged over the canvas, and the value bubble over a knob a finger turns.

#include "CanvasScene.h"
#include "Sheet.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/PatchCanvas.h"

namespace tessivane::gallery
{
namespace
{
// Shared by the scene and the sheet's grid, so changing the size moves all six pictures together.
// The drag points given below as plain numbers do not follow.
constexpr int canvasWidth = 560;
constexpr int canvasHeight = 360;

// An oscillator into both channels of the output, and a VCA and an LFO below.
Patch rack()
{
    // The scenes below refer to these modules by id: 3 is the VCA, 4 the LFO. Renumbering them
    // would break those lookups.
    Patch patch;
    patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0, 0),
                     makeCatalogueModule (2, kinds::audioOutput, 1000, 0), makeCatalogueModule (3, kinds::vca, 0, 480),
                     makeCatalogueModule (4, kinds::lfo, 500, 480)};
    // The oscillator's output into the output's left and right inputs.
    patch.cables = {{{1, 0, true}, {2, 0, false}, false}, {{1, 0, true}, {2, 1, false}, false}};
    return patch;
}

// A canvas with the rack on it, driven by mouse events made here and passed straight to its
// handlers. Each picture uses a fresh scene, so no drag carries over into the next one.
struct DragScene : CanvasScene
{
    DragScene()
        : CanvasScene (rack(), {canvasWidth, canvasHeight}, 0.3f, {20.0f, 14.0f})
    {
    }

    // Builds a left-button event in canvas coordinates. The current and the pressed position are
    // separate, because the canvas can measure a drag from where it began. Press and event share
    // one time stamp, with a click count of 1.
    juce::MouseEvent event (juce::Point<float> at, juce::Point<float> down, bool dragged) const
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at,
                                 juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f,
                                 0.0f, canvas.get(), canvas.get(), now, down, now, 1, dragged);
    }

    // Sends a press, a move to the halfway point and a move to the end. There is no mouseUp, since
    // the pictures show the gesture while it is still going on.
    void pressAndDrag (juce::Point<float> from, juce::Point<float> to)
    {
        canvas->mouseDown (event (from, from, false));
        canvas->mouseDrag (event (from + (to - from) * 0.5f, from, true));
        canvas->mouseDrag (event (to, from, true));
    }

    // Converts a point on a module's face to canvas pixels: scale by the face, add the module's
    // place, then apply zoom and offset. For a module at y 480, a scaled local y of 100, zoom 0.3
    // and offset 14, the result is 580 * 0.3 + 14 = 188. The id must exist in the shown patch, as
    // the lookup is dereferenced unchecked.
    juce::Point<float> faceOnScreen (int moduleId, juce::Point<float> local) const
    {
        const auto& module = *findModule (canvas->shownPatch(), moduleId);
        const auto v = canvas->view();
        return (juce::Point<float> (module.x, module.y) + local * faceScale (module.kind)) * v.zoom + v.offset;
    }
};
} // namespace

bool gestureSheets (const juce::File& folder, velmor::VelmorLookAndFeel& lookAndFeel)
{
    juce::ignoreUnused (lookAndFeel);
    // Two columns start at x 20 and 600, and three rows at y 10, 410 and 810. The 40 px added to
    // each row leave room for its caption.
    Sheet sheet (2 * canvasWidth + 60, 3 * (canvasHeight + 40) + 20);
    const int left = 20, right = 40 + canvasWidth;
    const auto row = [] (int r) { return 10 + r * (canvasHeight + 40); };

    DragScene band;
    band.canvas->setPointerTool (PatchCanvas::selectionTool);
    band.pressAndDrag ({8.0f, 205.0f}, {300.0f, 352.0f});
    sheet.placeWithCaption (*band.canvas, "Selection tool: the band selects the VCA and the LFO", left, row (0));

    DragScene move;
    const auto body = move.faceOnScreen (3, {6.0f, 80.0f});
    // The distance is in canvas pixels, not patch units: at a zoom of 0.3, 120 across and 108 up
    // would be 400 and 360 units.
    move.pressAndDrag (body, body + juce::Point<float> (120.0f, -108.0f));
    sheet.placeWithCaption (*move.canvas, "A module dragged by its face snaps to the grid", right, row (0));

    DragScene dropIn;
    // Replaces the reading of modifier keys with a fixed "none", so a key held while the gallery
    // runs cannot change the picture.
    test::PatchCanvasProbe (*dropIn.canvas).readModifiersWith ([] { return juce::ModifierKeys(); });
    // Must come before the next line, which reads the first cable's geometry from this layout.
    dropIn.canvas->layoutCables (false);
    const auto middle = dropIn.canvas->cableLayer().layout().cableGeometries[0].path.getBounds().getCentre();
    const auto v = dropIn.canvas->view();
    const auto filter = makeCatalogueModule (9, kinds::multimodeFilter, 0, 0);
    const auto height = moduleBoxSize (filter).height;
    // Places the pointer 16 units below the top edge of a filter centred on the cable. Zoom and
    // offset are read from the live view, so this follows a change of the scene's scale.
    const auto pointer = (middle + juce::Point<float> (0.0f, 16.0f - height * 0.5f)) * v.zoom + v.offset;
    const juce::DragAndDropTarget::SourceDetails details (juce::var (definitionOf (filter).id), nullptr,
                                                          pointer.roundToInt());
    dropIn.canvas->itemDragEnter (details);
    sheet.placeWithCaption (*dropIn.canvas, "A filter dragged in over a stereo pair: both cables would be spliced",
                            left, row (1));

    DragScene wire;
    wire.pressAndDrag (wire.socketOnScreen ({3, 0, true}), {420.0f, 250.0f});
    sheet.placeWithCaption (*wire.canvas, "A cable dragged from the VCA's output", right, row (1));

    DragScene group;
    const auto groupPointer = juce::Point<int> (300, 120);
    group.canvas->itemDragEnter (
        {juce::var (juce::String (PatchCanvas::savedGroupDragPrefix) + "/saved/Bass Voice.tvg"), nullptr,
         groupPointer});
    Patch fragment;
    fragment.modules = {makeCatalogueModule (1, kinds::lfo, 0, 0), makeCatalogueModule (2, kinds::vca, 520, 0)};
    fragment.cables = {{{1, 0, true}, {2, 1, false}, false}};
    // The fragment is a patch of its own, so its ids 1 and 2 do not clash with the rack's. It is
    // handed over after the drag has entered, in place of being loaded from the path above.
    group.canvas->setSavedGroupPreview (std::move (fragment));
    sheet.placeWithCaption (*group.canvas, "A saved group dragged over the canvas, where a drop would insert it", left,
                            row (2));

    DragScene finger;
    const auto& lfo = *findModule (finger.canvas->shownPatch(), 4);
    // The centre of control 0 is in face coordinates, so it goes through faceOnScreen like any
    // other point on a module.
    const auto knob = finger.faceOnScreen (4, knobFaceBounds (controlBounds (lfo, 0)).getCentre());
    // The event still names the main mouse source, so the press goes to handleMouseDown with true,
    // not through mouseDown as in the other scenes. The drag that follows moves 8 px up, which
    // turns the knob.
    finger.canvas->handleMouseDown (finger.event (knob, knob, false), true);
    finger.canvas->mouseDrag (finger.event (knob + juce::Point<float> (0.0f, -8.0f), knob, true));
    sheet.placeWithCaption (*finger.canvas, "A finger turning the LFO's rate: its value above the knob", right,
                            row (2));

    return sheet.save (folder.getChildFile ("gestures.png"));
}
} // namespace tessivane::gallery

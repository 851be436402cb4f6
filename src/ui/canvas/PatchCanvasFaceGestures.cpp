/*
 * Starts, ends and cancels the gestures that begin on a module's face, and forwards what such a
 * gesture asks of the canvas. A press builds a snapshot of the event and the canvas, ends the face
 * gesture already running and calls the press function from the kind's face row. If that returns a
 * gesture, the gesture router owns it until it is released, dropped or cancelled. FaceHost is the
 * gesture's way back to the document, the view and the editor's callbacks. It also remembers
 * whether an undo step is open, so that each way of ending a gesture can close it.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/RoutedGestures.h"
#include "ui/faces/samples/SamplePlayback.h"

#include "canvasgeometry/ControlStates.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/utility/CurvePointGesture.h"

// The canvas's side of the face gestures: it hands a press on a module's face to the kind's face press
// (the `press` of its face row), runs the gesture the press started as the gesture router's one gesture,
// and gives it the few things it may do to the canvas.
namespace tessivane
{
FacePointer PatchCanvas::facePointerOf (const juce::MouseEvent& event)
{
    return {event.position, event.mods.isShiftDown(), (double)event.eventTime.toMilliseconds(), event.source.getIndex(),
            event.mouseWasDraggedSinceMouseDown()};
}

// The router keeps ownership. The result is null when nothing runs or when the running gesture is
// not a face gesture.
FaceGesture* PatchCanvas::runningFaceGesture() const noexcept
{
    auto* running = parts->gestures.find<FaceGestureRun>();
    return running != nullptr ? running->face() : nullptr;
}

// A gesture with a negative finger is tied to none and ignores nobody. While finger 1 holds a
// gesture, events from finger 0 are ignored.
bool PatchCanvas::faceGestureIgnores (int finger) const noexcept
{
    const auto* face = runningFaceGesture();
    return face != nullptr && face->finger() >= 0 && face->finger() != finger;
}

// The values fill FacePress in the order of its members, so a member added or moved there needs
// the same change here.
FacePress PatchCanvas::facePressOf (const juce::MouseEvent& event, const Module& module)
{
    return {parts->faceHost,
            module,
            facePoint (module, event.position),
            facePointerOf (event),
            liveRecordOf (module),
            parts->pressedControl,
            parts->pendingPress->heldReadout() >= 0,
            effectivePointerTool() == handTool && PressModifiers::of (event).plainButton(),
            parts->pressedFromTouch,
            cableDragActive(),
            (PatchLabelStyle)parts->userSettings.patchLabelStyle,
            hoveredSocketEndpoint().has_value()};
}

bool PatchCanvas::pressFaceOverSockets (const juce::MouseEvent& event, const Module& module)
{
    return pressFaceWith (faceRows()[module.kind].pointer.pressOverSockets, event, module);
}

bool PatchCanvas::pressFace (const juce::MouseEvent& event, const Module& module)
{
    return pressFaceWith (faceRows()[module.kind].press, event, module);
}

bool PatchCanvas::pressFaceWith (FacePressResult (*press) (const FacePress&), const juce::MouseEvent& event,
                                 const Module& module)
{
    // A kind without such a press function does not take the press, and the caller may try
    // something else.
    if (press == nullptr)
        return false;
    // Built before the lines below cancel the old gesture and reset the held control, so the press
    // function sees the control that was held when the press came in.
    const auto facePress = facePressOf (event, module);
    cancelFace(); // one face gesture at a time
    // A face press holds no control unless its gesture says so.
    const auto control = std::exchange (parts->pressedControl, -1);
    // While this runs, the face may call holdControl(). That value survives a press that is taken,
    // and only a refused press puts the former control back.
    auto result = press (facePress);
    if (!result.taken)
    {
        parts->pressedControl = control;
        return false;
    }
    // The press was dealt with on the spot, as a plain click may be, and leaves nothing to run.
    if (result.gesture == nullptr)
        return true;
    // The reference is taken before the pointer is moved. Moving a unique_ptr leaves the object
    // where it is, so the reference stays valid while the router keeps the run.
    auto& face = *result.gesture;
    parts->gestures.start (std::make_unique<FaceGestureRun> (std::move (result.gesture)));
    if (face.ownsPointer())
        parts->touches.own (face.finger());
    return true;
}

// The undo step is closed even when no gesture runs, as a press taken without a gesture may have
// opened one.
void PatchCanvas::releaseFace (const juce::MouseEvent& event)
{
    if (runningFaceGesture() != nullptr)
        parts->gestures.release (pointerOf (event));
    parts->faceHost.closeUndoStep();
}

// For a gesture that reports its own end, without waiting for a release. One that is still going
// is left alone.
void PatchCanvas::dropFaceIfOver()
{
    if (const auto* face = runningFaceGesture(); face != nullptr && face->isOver())
    {
        parts->gestures.drop();
        parts->faceHost.closeUndoStep();
    }
}

// Can be called at any time: with no face gesture and no open undo step it does nothing.
void PatchCanvas::cancelFace()
{
    if (runningFaceGesture() != nullptr)
        parts->gestures.cancel();
    parts->faceHost.closeUndoStep();
}

// Works only with the hand tool and with no cable being dragged. True means a point was removed
// and the canvas brought up to date; on false nothing was changed here.
bool PatchCanvas::removeCvShaperPointAt (juce::Point<float> position)
{
    if (effectivePointerTool() != handTool || cableDragActive())
        return false;
    const auto* module = findModule (state.patch, moduleIdAt (position));
    if (module == nullptr || !removeCurvePoint (document, *module, facePoint (*module, position)))
        return false;
    syncCanvasState();
    repaint();
    return true;
}

//==============================================================================
const Module* PatchCanvas::FaceHost::moduleNow (int moduleId) const
{
    return findModule (canvas.shownPatch(), moduleId);
}

juce::Point<float> PatchCanvas::FaceHost::facePoint (const Module& module, juce::Point<float> position) const
{
    return canvas.facePoint (module, position);
}

float PatchCanvas::FaceHost::zoom() const
{
    return canvas.view().zoom;
}

double PatchCanvas::FaceHost::sampleRate() const
{
    return canvas.preview.sampleRate.load();
}

double PatchCanvas::FaceHost::now() const
{
    return canvas.now();
}

PatchDocument& PatchCanvas::FaceHost::document()
{
    return canvas.document;
}

// undoOpen remembers a single step, so each opening needs its closing before the next one.
void PatchCanvas::FaceHost::openUndoStep()
{
    canvas.document.beginGesture();
    undoOpen = true;
}

// The flag is cleared as it is read, so further calls do nothing and endGesture() runs once for
// each opened step.
void PatchCanvas::FaceHost::closeUndoStep()
{
    if (std::exchange (undoOpen, false))
        canvas.document.endGesture();
}

void PatchCanvas::FaceHost::refresh()
{
    canvas.syncCanvasState();
    canvas.repaint();
}

void PatchCanvas::FaceHost::followEdit()
{
    canvas.followOwnEdits();
}

// Takes an area in face units and moves it onto the canvas. With scale 0.5 and the module at (100,
// 200), the area (10, 20, 30, 40) becomes (105, 210, 15, 20).
void PatchCanvas::FaceHost::repaintFace (const Module& module, juce::Rectangle<float> faceArea)
{
    canvas.repaintCanvasArea (faceArea * faceScale (module.kind) + juce::Point<float> (module.x, module.y), 1.0f);
}

void PatchCanvas::FaceHost::showStatus (const juce::String& message)
{
    canvas.showStatus (message);
}

void PatchCanvas::FaceHost::showCurveValue (int moduleId, int parameter)
{
    canvas.showValueHint (moduleId, parameter);
}

void PatchCanvas::FaceHost::flashParameter (int moduleId, int parameter)
{
    canvas.flashParameter (moduleId, parameter);
}

// A control counts as live only if its module is not bypassed and it is both shown with the
// present cables and active with the present number of voices.
bool PatchCanvas::FaceHost::controlLive (const Module& module, int control) const
{
    ControlActivityFacts activity;
    activity.voiceCount = canvas.state.patch.voices;
    return !module.bypassed && isControlShown (canvas.state.patch.cables, module, control) &&
           isControlActive (module, control, activity);
}

// Called from within a press, this replaces the -1 that pressFaceWith() has just set.
void PatchCanvas::FaceHost::holdControl (int control)
{
    canvas.parts->pressedControl = control;
}

void PatchCanvas::FaceHost::showWavetableBrowser (int moduleId)
{
    // The press lets go of its module before the browser opens.
    canvas.parts->modulePress.module = 0;
    canvas.showWavetableBrowser (moduleId);
}

void PatchCanvas::FaceHost::showSnapshots()
{
    canvas.editorCommands().onShowSnapshots();
}

void PatchCanvas::FaceHost::recallSnapshot (int slot, int moduleId, std::uint64_t token)
{
    // The processor recalls only against the version the click saw (a recall or a restore since makes it
    // stale).
    canvas.editorCommands().onSnapshotRecall (slot, canvas.document.version.load(), {moduleId, token, 0});
}

void PatchCanvas::FaceHost::selectModule (int moduleId)
{
    canvas.selectClickedModule (moduleId);
}

// Runs the canvas's document listener directly, with no broadcaster, so the canvas catches up now
// and not at the next change message.
void PatchCanvas::FaceHost::followDocument()
{
    canvas.changeListenerCallback (nullptr);
}

void PatchCanvas::FaceHost::setCursor (juce::MouseCursor::StandardCursorType cursor)
{
    canvas.setMouseCursor (cursor);
}

void PatchCanvas::FaceHost::seek (int moduleId, float position, std::uint64_t token)
{
    canvas.moduleGestures().onModuleSeek (moduleId, position, token);
}

void PatchCanvas::FaceHost::chooseSample (int moduleId)
{
    canvas.chooseSample (moduleId);
}

// Asks whether the player is running at this moment and sends the opposite, so no play state is
// kept here.
void PatchCanvas::FaceHost::togglePlay (int moduleId, std::uint64_t token)
{
    canvas.moduleGestures().onModulePlay (moduleId, !isSamplePlayerPlaying (canvas.preview, moduleId, token, false),
                                          token);
}

void PatchCanvas::FaceHost::hit (int moduleId, bool second, std::uint64_t token)
{
    canvas.moduleGestures().onModuleHit (moduleId, second, token);
}

void PatchCanvas::FaceHost::excite (int moduleId, int element, float position, std::uint64_t token)
{
    canvas.moduleGestures().onModuleExcite (moduleId, element, position, token);
}

int PatchCanvas::FaceHost::moduleUnder (juce::Point<float> position) const
{
    return canvas.moduleIdAt (position);
}

// The width is in face units. It has to be multiplied by faceScale() to give canvas units.
float PatchCanvas::FaceHost::panelWidth (const Module& module) const
{
    return moduleDisplaySize (module, &canvas.parts->pluginFacts).width;
}

void PatchCanvas::FaceHost::showModuleHelp (int moduleId)
{
    canvas.showModuleHelp (moduleId);
}

bool PatchCanvas::FaceHost::mpeEnabled() const
{
    return canvas.editorCommands().isMpeEnabled();
}

void PatchCanvas::FaceHost::enableMpe()
{
    canvas.editorCommands().onEnableMpe();
}

// Hands the callback's answer back, so the gesture can tell whether its message was accepted.
bool PatchCanvas::FaceHost::sendModuleGesture (int moduleId, std::uint64_t token, const ModuleGesture& gesture)
{
    return canvas.moduleGestures().onModuleGesture (moduleId, token, gesture);
}
} // namespace tessivane

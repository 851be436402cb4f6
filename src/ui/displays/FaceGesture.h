#pragma once

// A face gesture: what a press on a module's face starts and the drag, the release or a cancel carry
// on. The kind's face row answers the press (`FaceRow::press`) with one of these objects, which keeps
// the gesture's own state; the canvas holds the one running gesture and calls its methods, and the
// gesture acts on the canvas only through the narrow `FaceGestureHost` the canvas implements.
//
// Everything here runs on the message thread, inside the canvas's mouse and timer handlers.

#include "catalogue/SocketLabels.h"
#include "engine/interface/ModuleGesture.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace tessivane
{
struct Module;
struct ModulePreviewRecord;
struct DisplayCanvasFacts;
class PatchDocument;

// Where the pointer is, for a press, a drag or a release.
struct FacePointer
{
    juce::Point<float> position; // component pixels
    bool shift = false;          // fine adjustment
    double time = 0.0;           // the event's time, milliseconds
    int finger = 0;              // the pointer source's index
    bool moved = false;          // the framework counts the pointer as dragged since the press
};

// What a face gesture may do to the canvas that runs it.
class FaceGestureHost
{
public:
    virtual ~FaceGestureHost() = default;

    // The module as the canvas shows it now; null once it left the patch.
    virtual const Module* moduleNow (int moduleId) const = 0;
    // A component position in the module's face units.
    virtual juce::Point<float> facePoint (const Module& module, juce::Point<float> position) const = 0;
    virtual float zoom() const = 0;
    virtual double sampleRate() const = 0;
    // The canvas's clock, milliseconds (the one its timer runs holds by).
    virtual double now() const = 0;

    // The gesture's edits. A gesture is one undo step: `openUndoStep` opens it (the press does, before
    // its first edit) and the canvas closes it once, when the gesture is released or cancelled.
    virtual PatchDocument& document() = 0;
    virtual void openUndoStep() = 0;

    // Takes the document's latest edits into the canvas's copy and repaints the canvas.
    virtual void refresh() = 0;
    // Repaints a rectangle of the module's face (face units).
    virtual void repaintFace (const Module& module, juce::Rectangle<float> faceArea) = 0;
    virtual void showStatus (const juce::String& message) = 0;
    // Shows a curve amount the gesture changed: a flash of the parameter on the face and its value on
    // the status line, with the hint that a double click makes the segment linear again.
    virtual void showCurveValue (int moduleId, int parameter) = 0;
    // Flashes a parameter the gesture changed on the face.
    virtual void flashParameter (int moduleId, int parameter) = 0;
    // A control a drag may move now: shown, active and on a module that is not bypassed.
    virtual bool controlLive (const Module& module, int control) const = 0;
    // The control of the pressed module the gesture holds (drawn pressed while it runs); -1 for none.
    virtual void holdControl (int control) = 0;
    virtual void setCursor (juce::MouseCursor::StandardCursorType cursor) = 0;

    // What a face sends to the engine rather than the document.
    virtual void seek (int moduleId, float position, std::uint64_t token) = 0;
    // Opens the sample chooser for a module's file.
    virtual void chooseSample (int moduleId) = 0;
    // Opens the wavetable browser for a module's wavetable.
    virtual void showWavetableBrowser (int moduleId) = 0;
    // Opens the patch's snapshots, and recalls the snapshot in `slot` through a module's switch.
    virtual void showSnapshots() = 0;
    virtual void recallSnapshot (int slot, int moduleId, std::uint64_t token) = 0;
    // Selects the pressed module as a click on its panel does.
    virtual void selectModule (int moduleId) = 0;
    // Takes an edit that changes what the face shows (its view) as the canvas takes any change of the
    // document, and repaints.
    virtual void followDocument() = 0;
    // Starts a module's playback, or stops it while it plays.
    virtual void togglePlay (int moduleId, std::uint64_t token) = 0;
    // Hands a gesture whose payload the module's kind defines (a puck held, moved or let go) to the
    // module's processor. False when the engine did not take it.
    [[nodiscard]] virtual bool sendModuleGesture (int moduleId, std::uint64_t token, const ModuleGesture& gesture) = 0;
    // The module a click at `position` (component pixels) lands on, the topmost; 0 for none.
    virtual int moduleUnder (juce::Point<float> position) const = 0;
    // Whether the instrument's MPE is on, and switching it on.
    virtual bool mpeEnabled() const = 0;
    virtual void enableMpe() = 0;
    // Plays a hit of a drum face through the patch (`second`: its second trigger, an open hi-hat).
    virtual void hit (int moduleId, bool second, std::uint64_t token) = 0;
    // Strikes one element of a module's face (a spring of a tank) at a position 0..1 along it.
    virtual void excite (int moduleId, int element, float position, std::uint64_t token) = 0;
};

// A press on a module's face, as the canvas hands it to the kind's row.
struct FacePress
{
    FaceGestureHost& host;
    const Module& module;
    juce::Point<float> local; // the press in the module's face units
    FacePointer pointer;
    const ModulePreviewRecord& record; // the module's live record as the canvas shows it
    int control = -1;                  // the control under the press (or the one its value readout edits), -1 for none
    bool onReadout = false;            // the press is on a value readout, which a click types into
    bool plain = false;                // the hand tool and a plain left button (Shift and Alt allowed)
    bool touch = false;                // the press came from a finger
    bool cableDragActive = false;      // a cable is on its way to a socket
    PatchLabelStyle labelStyle = PatchLabelStyle::notChosen; // how the canvas names sockets and controls
    bool socketUnder = false;                                // a socket lies under the press too
};

class FaceGesture;

// The row's answer to a press: not taken (the canvas goes on with the press), taken whole as a click,
// or a gesture that the drag and the release carry on.
struct FacePressResult
{
    bool taken = false;
    std::unique_ptr<FaceGesture> gesture;

    static FacePressResult notTaken() { return {}; }
    static FacePressResult click() { return {true, nullptr}; }
    static FacePressResult start (std::unique_ptr<FaceGesture> gesture) { return {true, std::move (gesture)}; }
};

class FaceGesture
{
public:
    FaceGesture (FaceGestureHost& gestureHost, const Module& pressed) noexcept;
    virtual ~FaceGesture() = default;
    FaceGesture (const FaceGesture&) = delete;
    FaceGesture& operator= (const FaceGesture&) = delete;

    virtual void drag (const FacePointer& pointer) = 0;
    // The pointer is let go. The canvas closes the undo step afterwards.
    virtual void release (const FacePointer&) {}
    // The gesture ends without its release (Escape, a press the document moved on from, a reset).
    virtual void cancel() {}
    // The canvas's timer: a gesture that waits for a hold decides here.
    virtual void tick (double /*nowMs*/) {}
    // A double click on the pressed module while the gesture runs (its second press started the
    // gesture); true when the gesture took it.
    virtual bool doubleClick (const FacePointer&) { return false; }

    // The document changed under the gesture (an edit, an undo, the engine's module list).
    virtual void documentChanged() {}
    // The gesture ended itself (its module went): the canvas drops it without a release.
    virtual bool isOver() const noexcept { return false; }

    // The finger the gesture follows; -1 for any pointer.
    virtual int finger() const noexcept { return -1; }
    // The gesture's finger owns the pointer: the canvas ignores every other finger until it lifts.
    virtual bool ownsPointer() const noexcept { return false; }
    // A touch that lifts before its first drag event still moves what it took.
    [[nodiscard]] virtual bool movesOnLift() const noexcept { return false; }
    // What the pressed module's display shows of the gesture (a dragged handle, a drawn waveform...).
    virtual void describe (DisplayCanvasFacts&) const {}
    // A point of the face the gesture holds, normalised (a thrown puck): the face draws it
    // there rather than where the engine last had it.
    [[nodiscard]] virtual std::optional<juce::Point<float>> heldPoint() const { return std::nullopt; }

    int pressedModule() const noexcept { return moduleId; }
    std::uint64_t pressedToken() const noexcept { return token; }

protected:
    FaceGestureHost& host;
    const int moduleId;
    const std::uint64_t token; // the pressed module's instance
};
} // namespace tessivane

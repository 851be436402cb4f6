#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "ui/faces/samples/SampleDisplays.h"

// What the module displays take from the canvas's gestures and timer: held pads and buttons, the
// control a press holds and the key it pressed, the handle or graph a drag moves, the waveform being
// drawn, the parameter a gesture changed lately, whether a cable is on its way, and the ADSR's marker.
namespace tessivane
{
DisplayCanvasFacts PatchCanvas::displayCanvasFacts (const Module& module) const
{
    DisplayCanvasFacts facts;
    // Pads and buttons held by a pointer or a finger, and what the face gesture under way shows.
    facts.heldPads = parts->padsHeld.heldOn (module.id, module.instanceToken);
    if (const auto* face = runningFaceGesture();
        face != nullptr && face->pressedModule() == module.id && module.id != 0)
        face->describe (facts);

    facts.cableDragActive = cableDragActive();
    facts.envelopeMarker = parts->live.envelopeMarkerOf (module.id);
    if (parts->flashedParameter.module == module.id && module.id != 0 && now() < parts->flashedParameter.until)
        facts.flashedParameter = parts->flashedParameter.parameter;

    // The press under way on this module: set at mouse-down, ended at mouse-up.
    if (module.id == 0 || parts->modulePress.module != module.id)
        return facts;
    // A switch (a scale key among them) waits for the release as the press's choice.
    const auto* click = runningClick();
    const int control = parts->pressedControl >= 0                         ? parts->pressedControl
                        : click != nullptr && click->module() == module.id ? click->pressedControl()
                                                                           : -1;
    facts.pressedControl = control;
    facts.heldControl = control;
    return facts;
}
} // namespace tessivane

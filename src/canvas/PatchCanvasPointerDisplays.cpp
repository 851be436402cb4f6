/*
 * Hands a press on a module display to its face, and turns a press on a level or step bar into a
 * parameter change that starts a drag. pressLevelBars needs pressedControl to be set beforehand,
 * and leaves the value and the pointer height in the gesture for the drag to go on from.
 */
#include "canvas/PatchCanvas.h"

#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/PanelGeometry.h"
#include "catalogue/Kinds.h"
#include "model/SocketLookup.h"

// Presses on module displays, which the kind's face row takes (its face gestures and clicks, see
// PatchCanvasFaceGestures.cpp), and on the level and step bars of the Tap Echo and the Pattern Builder.
namespace tessivane
{
bool PatchCanvas::pressModuleDisplay (const juce::MouseEvent& event, const Module& module)
{
    return pressFace (event, module);
}

bool PatchCanvas::pressLevelBars (const juce::MouseEvent& event, const Module& module)
{
    auto& g = gesture;
    const auto kind = module.kind;
    const auto control = pressedControl;
    const auto local = facePoint (module, event.position);
    if (kind == kinds::tapEcho && control >= 8 && control <= 23)
    {
        const auto bar = controlBounds (module, control);
        document.beginGesture();
        // The level is the height above the bar's foot: 25 units up a bar 100 high gives 0.25.
        g.dragValue = juce::jlimit (0.0f, 1.0f, (bar.getBottom() - local.y) / bar.getHeight());
        document.setParameter (module.id, control, g.dragValue);
        g.dragLastY = event.position.y;
        return true;
    }
    if (kind == kinds::pattern && control >= 7 && control <= 22 && g.pendingReadoutControl < 0)
    {
        const auto& parameter = definitionOf (module).parameters[(size_t)control];
        document.beginGesture();
        g.dragValue = parameter.toNormalisedValue (module.parameters[(size_t)control]);
        // With Shift the step keeps its value, so a fine drag starts without a jump. Otherwise the
        // height sets it: y 296 gives 0, 208.5 gives 0.5 and 121 gives 1.
        if (!event.mods.isShiftDown())
        {
            g.dragValue = juce::jlimit (0.0f, 1.0f, (296.0f - local.y) / 175.0f);
            document.setParameter (module.id, control, parameter.toPlainValue (g.dragValue));
        }
        g.dragLastY = event.position.y;
        showStatus ("Drag across steps to draw CV. Shift-drag for fine adjustment, or click a value to type it.");
        return true;
    }
    return false;
}
} // namespace tessivane

#include "canvas/PatchCanvas.h"

#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/PanelGeometry.h"
#include "catalogue/Kinds.h"
#include "model/SocketLookup.h"

// Presses on module displays: first the kind's face row (its face gestures and clicks, see
// PatchCanvasFaceGestures.cpp), then the Bounce Pad's puck and the level and step bars of the Tap
// Echo and the Pattern Builder.
namespace tessivane
{
namespace
{
constexpr float puckInset = 15.0f;
} // namespace

bool PatchCanvas::pressModuleDisplay (const juce::MouseEvent& event, const Module& module)
{
    auto& g = gesture;
    const auto kind = module.kind;
    const auto local = facePoint (module, event.position);
    const auto id = module.id;
    const auto token = module.instanceToken;
    const auto mods = PressModifiers::of (event);
    const bool plain = effectivePointerTool() == handTool && mods.plainButton() && !cableDragSource.has_value();

    if (pressFace (event, module))
        return true;
    if (kind == kinds::bouncePad && plain)
        if (const auto pad = displayBounds (module); pad.contains (local))
        {
            pressedControl = -1;
            const auto innerWidth = std::max (pad.getWidth() - 2.0f * puckInset, 0.0f);
            const auto innerHeight = std::max (pad.getHeight() - 2.0f * puckInset, 0.0f);
            BouncePad::Gesture puck;
            puck.x = juce::jlimit (0.0f, 1.0f, (local.x - (pad.getX() + puckInset)) / innerWidth);
            puck.y = juce::jlimit (0.0f, 1.0f, (pad.getY() + puckInset + innerHeight - local.y) / innerHeight);
            puck.held = true;
            if (onBouncePadGesture && onBouncePadGesture (id, token, puck))
            {
                bouncePadGesture = BouncePadHold{id, token, {puck.x, puck.y}, {}, (double)event.eventTime.toMilliseconds()};
                if (pressedFromTouch)
                    g.pointerOwner = event.source.getIndex();
                setMouseCursor (juce::MouseCursor::CrosshairCursor);
                showStatus ("Drag the puck and release to make it bounce.");
            }
            return true;
        }

    return false;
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

#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "canvasgeometry/CableLayout.h"
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/ControlText.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/ControlHighlights.h"
#include "ui/faces/FaceRows.h"
#include "ui/velmor/MakeFont.h"

#include <algorithm>

// Marks that follow a finger or a drag over the rack: the value bubble above the control a finger
// holds, and the rings round the sockets that a module dragged in would be patched to.
namespace tessivane
{
std::optional<PatchCanvas::TouchReadout> PatchCanvas::currentTouchReadout() const
{
    if (cableDragActive() || !parts->pressedFromTouch || parts->touches.deferredPress() != nullptr)
        return std::nullopt;

    // The bubble follows a finger that is down; a lifted finger hovers nothing.
    const bool pointerDown = movingModule() != 0 || parts->modulePress.module != 0;
    if (!pointerDown)
        return std::nullopt;
    const auto position = parts->lastPointerPosition;
    const auto* module = findModule (state.patch, moduleIdAt (position));
    if (module == nullptr || module->minimized || module->bypassed)
        return std::nullopt;
    const auto control = controlAt (*module, position);
    const auto& definition = definitionOf (*module);
    if (control < 0 || control >= (int)definition.parameters.size() || control >= (int)module->parameters.size())
        return std::nullopt;
    ControlActivityFacts activity;
    activity.voiceCount = state.patch.voices;
    activity.renderQuality = parts->userSettings.renderQuality;
    if (!isControlActive (*module, control, activity))
        return std::nullopt;
    const auto kind = module->kind;
    if (isSwitchControl (kind, control) || touchReadoutExcluded (kind, control))
        return std::nullopt;

    std::optional<juce::Point<float>> local;
    if (pointerDown)
    {
        // A finger moving a panel or drawing a band, or resting on the value field or a dial's scale
        // label (which show the value themselves), gets no bubble.
        if (parts->gestures.find<ModuleMove>() != nullptr || rubberBandRunning())
            return std::nullopt;
        local = facePoint (*module, position);
        if (valueReadoutAt (*module, false, position) >= 0 || dialPositionAt (kind, control, *local) >= 0)
            return std::nullopt;
    }

    const auto rule = faceRows()[kind].pointer.readout;
    const auto face = rule != nullptr ? rule ({*module, control, local, state.patch.cables, preview.sampleRate.load()})
                                      : FaceReadout{};
    if (!face.shown)
        return std::nullopt;
    // The bubble stands above the face's own anchor, else above the control's label.
    const auto anchor =
        moduleRectToCanvas (kind, {module->x, module->y}, face.anchor.value_or (controlLabelAnchor (kind, control)));
    const auto value = face.value.value_or (module->parameters[(size_t)control]);
    TouchReadout readout;
    readout.text = formatControlValue (*module, control, value);
    readout.scale = approximateDisplayScale();
    const auto v = view();
    const auto font = ui::makeFont (getLookAndFeel(), juce::Font::plain, valueReadoutFontHeight (readout.scale));
    const auto textWidth = font.getStringWidthFloat (readout.text);
    const auto layout =
        layoutValueReadout (textWidth, anchor.getCentreX() * v.zoom + v.offset.x, anchor.getY() * v.zoom + v.offset.y,
                            readout.scale, getWidth(), parts->topInset);
    readout.box = layout.box;
    readout.fontHeight = layout.fontHeight;
    return readout;
}

void PatchCanvas::followTouchReadout()
{
    const auto readout = currentTouchReadout();
    const auto area =
        readout.has_value() ? readout->box.getSmallestIntegerContainer().expanded (1) : juce::Rectangle<int>();
    if (area == parts->touchReadoutArea)
        return;
    if (!parts->touchReadoutArea.isEmpty())
        repaint (parts->touchReadoutArea);
    if (!area.isEmpty())
        repaint (area);
    parts->touchReadoutArea = area;
}

void PatchCanvas::PaintLayers::paintTouchReadout (juce::Graphics& g)
{
    const auto readout = canvas.currentTouchReadout();
    if (!readout.has_value())
        return;
    canvas.parts->touchReadoutArea = readout->box.getSmallestIntegerContainer().expanded (1);
    if (!g.clipRegionIntersects (canvas.parts->touchReadoutArea))
        return;
    const auto font = ui::makeFont (canvas.getLookAndFeel(), juce::Font::plain, readout->fontHeight);
    paintValueReadout (g, readout->text, {readout->box, readout->fontHeight}, readout->scale, font);
}

void PatchCanvas::PaintLayers::paintAutoPatchRings (juce::Graphics& g)
{
    const auto& c = canvas;
    if (!c.parts->drop.draggedKind().has_value() || !c.parts->drop.hasPlan())
        return;
    const auto& preview = *c.parts->drop.preview();
    const auto v = c.view();
    const auto sameInstance = [&preview] (const Module& module)
    {
        return std::any_of (preview.wiredModules.begin(), preview.wiredModules.end(),
                            [&module] (const auto& wired)
                            { return wired.first == module.id && wired.second == module.instanceToken; });
    };
    for (const auto& entry : preview.insertions)
        for (const auto& end : {entry.cable.from, entry.cable.to})
        {
            // Only the ends on modules already in the rack: the dragged module's own sockets carry none.
            const auto* module = findModule (c.state.patch, end.module);
            if (module == nullptr || !sameInstance (*module))
                continue;
            const auto centre = socketCanvasPosition (c.state.patch, end, &c.parts->pluginFacts) * v.zoom + v.offset;
            // A socket hidden under a later panel gets no ring.
            if (c.moduleIdAt (centre) != module->id)
                continue;
            drawAutoPatchRing (g, centre, v.zoom);
        }
}
} // namespace tessivane

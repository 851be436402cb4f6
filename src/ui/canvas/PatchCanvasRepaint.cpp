#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvasrender/ControlHighlights.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "faces/FaceControls.h"
#include "model/AudioEquivalence.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/faces/FaceRows.h"

#include <cmath>
#include <set>

namespace tessivane
{

namespace
{
constexpr float panelGrowth = 18.0f; // canvas units around a changed panel, for shadows and sockets
constexpr float headerHeight = 37.0f;

juce::Rectangle<int> wholePixels (juce::Rectangle<float> r)
{
    return r.getSmallestIntegerContainer();
}

// The pixels `r` covers whole.
juce::Rectangle<int> wholePixelsInside (juce::Rectangle<float> r)
{
    const auto left = (int)std::ceil (r.getX()), top = (int)std::ceil (r.getY());
    const auto right = (int)std::floor (r.getRight()), bottom = (int)std::floor (r.getBottom());
    return {left, top, std::max (right - left, 0), std::max (bottom - top, 0)};
}

// A rectangle on the canvas mapped to the screen: bounding box of its transformed corners.
juce::Rectangle<float> toScreen (juce::Rectangle<float> canvas, CanvasView view)
{
    return {canvas.getX() * view.zoom + view.offset.x, canvas.getY() * view.zoom + view.offset.y,
            canvas.getWidth() * view.zoom, canvas.getHeight() * view.zoom};
}

bool hasArea (juce::Rectangle<float> r) noexcept
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}

bool sameGroup (const ModuleGroup& a, const ModuleGroup& b)
{
    return a.id == b.id && a.members == b.members && a.title == b.title && a.colour == b.colour;
}

bool sameLocksAndControllers (const Module& a, const Module& b)
{
    return a.id == b.id && a.instanceToken == b.instanceToken && a.padNotesLocked == b.padNotesLocked &&
           a.locks == b.locks && a.cc == b.cc;
}

// A module's panel on the canvas.
juce::Rectangle<float> panelArea (const Module& module, const HostPluginFacts* plugins)
{
    const auto box = moduleDisplaySize (module, plugins);
    const auto scale = faceScale (module.kind);
    return {module.x, module.y, box.width * scale, box.height * scale};
}

// Whether `b` is `a` with other parameter values and nothing else that sounds different.
bool differsOnlyInValues (const Module& a, const Module& b)
{
    auto withValues = a;
    withValues.parameters = b.parameters;
    return isAudioEquivalent (withValues, b);
}
} // namespace

float PatchCanvas::cableRepaintPad (float thickness, float zoom, bool animating) noexcept
{
    auto pad = std::max (9.0f * thickness, 18.0f);
    if (animating)
        pad = std::max (pad, 6.1f * thickness / std::min (zoom, 1.0f));
    return pad;
}

std::optional<juce::RectangleList<int>> PatchCanvas::patchChangeRegion (const Patch& previous, bool* valuesOnly) const
{
    const auto& current = state.patch;
    if (!isAudioEquivalentAroundModules (previous, current) || previous.groups.size() != current.groups.size())
        return std::nullopt;
    for (size_t i = 0; i < current.groups.size(); ++i)
        if (!sameGroup (previous.groups[i], current.groups[i]))
            return std::nullopt;
    // A module whose parameters changed repaints its own panel (a knob, a macro, host automation); any
    // other change of how a module sounds repaints the canvas.
    std::vector<size_t> turned;
    for (size_t i = 0; i < current.modules.size(); ++i)
    {
        const auto& p = previous.modules[i];
        const auto& c = current.modules[i];
        if (!sameLocksAndControllers (p, c))
            return std::nullopt;
        if (!isAudioEquivalent (p, c))
        {
            if (!differsOnlyInValues (p, c))
                return std::nullopt;
            turned.push_back (i);
        }
    }

    const auto v = view();
    juce::RectangleList<int> region;
    const auto addArea = [&region, v] (juce::Rectangle<float> canvasArea)
    {
        const auto screen = toScreen (canvasArea, v).expanded (2.0f);
        region.add (wholePixels (
            {screen.getX(), screen.getY(), std::max (screen.getWidth(), 0.0f), std::max (screen.getHeight(), 0.0f)}));
    };
    // A panel that moves takes its shadow and the plugs of its cables along; one that shows other
    // values changes inside its bounds (the plugs over it are drawn again with it).
    const auto panel = [this] (const Module& module)
    { return panelArea (module, &parts->pluginFacts).expanded (panelGrowth); };

    std::set<int> moved;
    for (size_t i = 0; i < current.modules.size(); ++i)
    {
        const auto& p = previous.modules[i];
        const auto& c = current.modules[i];
        const auto scale = faceScale (c.kind);
        if (p.customLabel != c.customLabel || p.notesFontSize != c.notesFontSize)
        {
            const auto box = moduleDisplaySize (c, &parts->pluginFacts);
            addArea ({c.x - panelGrowth, c.y - panelGrowth, box.width * scale + 2.0f * panelGrowth,
                      headerHeight * scale + 2.0f * panelGrowth});
        }
        if (p.eqSliders != c.eqSliders)
            addArea (displayBoundsForKind (c.kind, 2, 4).translated (c.x, c.y).expanded (panelGrowth));

        bool hasMoved = p.x != c.x || p.y != c.y || p.minimized != c.minimized;
        if (!hasMoved)
            hasMoved = !(moduleDisplaySize (p, &parts->pluginFacts) == moduleDisplaySize (c, &parts->pluginFacts)) ||
                       p.snapshotSlotMask != c.snapshotSlotMask;
        if (hasMoved)
        {
            moved.insert (c.id);
            addArea (panel (p));
            addArea (panel (c));
        }
    }
    bool layoutChanged = !region.isEmpty();
    // A value shows inside the panel's frame, away from its edges: the pixels its edge only partly
    // covers, its shadow and its selection ring stay as they were.
    for (const auto i : turned)
        region.add (wholePixelsInside (toScreen (panelArea (current.modules[i], &parts->pluginFacts), v)));

    for (size_t i = 0; i < current.groups.size(); ++i)
    {
        const auto& p = previous.groups[i];
        const auto& c = current.groups[i];
        if (p.x == c.x && p.y == c.y && p.width == c.width && p.height == c.height)
            continue;
        layoutChanged = true;
        for (const auto* group : {&p, &c})
            addArea ({group->x - panelGrowth, group->y - panelGrowth,
                      std::max (group->width + 2.0f * panelGrowth, 0.0f),
                      std::max (group->height + 2.0f * panelGrowth, 0.0f)});
    }

    if (!moved.empty())
    {
        const auto pad = cableRepaintPad (parts->userSettings.cableStyle.thickness, state.zoom, signalFlowShown());
        const auto sag = 64.0f * parts->userSettings.cableStyle.slack;
        for (const auto& cable : current.cables)
        {
            if (moved.count (cable.from.module) == 0 && moved.count (cable.to.module) == 0)
                continue;
            for (const auto* patch : {&previous, &current})
            {
                const auto a = socketCanvasPosition (*patch, cable.from, &parts->pluginFacts);
                const auto b = socketCanvasPosition (*patch, cable.to, &parts->pluginFacts);
                addArea (juce::Rectangle<float>::leftTopRightBottom (
                    std::min (a.x, b.x) - pad, std::min (a.y, b.y) - sag - pad, std::max (a.x, b.x) + pad,
                    std::max (a.y, b.y) + sag + pad));
            }
        }
    }

    region.clipTo (getLocalBounds());
    if (valuesOnly != nullptr)
        *valuesOnly = !layoutChanged && !turned.empty();
    return region;
}

void PatchCanvas::repaintPatchChanges (const Patch& previous)
{
    repaintRegion (patchChangeRegion (previous));
}

void PatchCanvas::repaintModulePanel (int moduleId)
{
    if (const auto* module = findModule (state.patch, moduleId))
        repaint (wholePixelsInside (toScreen (panelArea (*module, &parts->pluginFacts), view())));
}

void PatchCanvas::repaintRegion (const std::optional<juce::RectangleList<int>>& region)
{
    if (!region.has_value())
    {
        repaint();
        return;
    }
    for (const auto& area : *region)
        if (!area.isEmpty())
            repaint (area);
}

juce::RectangleList<int> PatchCanvas::snapshotSlotRowAreas (int slot) const
{
    juce::RectangleList<int> areas;
    if (slot < 0 || slot >= snapshotSlotsPerDocument || state.snapshots[(size_t)slot] == nullptr)
        return areas;
    int filledBelow = 0;
    for (int i = 0; i < slot; ++i)
        filledBelow += state.snapshots[(size_t)i] != nullptr ? 1 : 0;

    const auto row = snapshotRowBounds (filledBelow);
    for (const auto& module : state.patch.modules)
    {
        // The snapshot row is drawn on every open face that shows the slots (the Snapshot Switch's).
        if (faceRows()[module.kind].live.snapshots != FaceLiveRules::Snapshots::slotRows || module.minimized)
            continue;
        const auto area = wholePixels (toScreen (row.translated (module.x, module.y), view()).expanded (2.0f))
                              .getIntersection (getLocalBounds());
        if (!area.isEmpty())
            areas.addWithoutMerging (area);
    }
    return areas;
}

void PatchCanvas::repaintSnapshotSlotRows (int slot)
{
    for (const auto& area : snapshotSlotRowAreas (slot))
        repaint (area);
}

PatchCanvas::MacroTargetMarker PatchCanvas::macroTargetMarker (const MacroTarget& target,
                                                               juce::Rectangle<float> area) const
{
    MacroTargetMarker marker;
    const auto* module = findModule (state.patch, target.module);
    if (module == nullptr || !(area.getWidth() > 0.0f && area.getHeight() > 0.0f) ||
        (std::uint32_t)target.parameter >= (std::uint32_t)definitionOf (*module).parameters.size())
        return marker;

    const auto v = view();
    auto bounds = moduleScreenBounds (state.patch, module->id, v, &parts->pluginFacts);
    if (!module->minimized && !module->visualizerGraphOnly)
    {
        const auto control = target.controlIndex (module->kind, module->parameters);
        if (!controlFaceOf (module->kind).markersOnShownControlsOnly ||
            isControlShown (state.patch.cables, *module, control))
        {
            if (const auto rect = controlArea (*module, control); hasArea (rect))
                bounds = toScreen (moduleRectToCanvas (module->kind, {module->x, module->y}, rect), v);
        }
    }

    marker.colour = findModuleDefinition (module->kind, 0, false).colour;
    const auto visible = bounds.getIntersection (area);
    const bool underToolbox = visible.getX() >= 0.0f && visible.getY() >= 0.0f &&
                              visible.getRight() <= (float)parts->topInsetWidth &&
                              visible.getBottom() <= (float)parts->topInset;
    if (hasArea (visible) && !underToolbox)
    {
        marker.area = {bounds.getX() - 4.0f, bounds.getY() - 4.0f, std::max (bounds.getWidth() + 8.0f, 0.0f),
                       std::max (bounds.getHeight() + 8.0f, 0.0f)};
        marker.valid = true;
        return marker;
    }

    // An arrow on the view's inner border, pointing at the control.
    const auto below = (float)std::max (getHeight() - parts->topInset, 0);
    const auto viewArea = getWidth() > 0 && below > 0.0f
                              ? juce::Rectangle<float> (0.0f, (float)parts->topInset, (float)getWidth(), below)
                              : area;
    const auto inset = std::min (20.0f, 0.25f * std::min (viewArea.getWidth(), viewArea.getHeight()));
    const auto innerWidth = std::max (viewArea.getWidth() - 2.0f * inset, 0.0f);
    const auto innerHeight = std::max (viewArea.getHeight() - 2.0f * inset, 0.0f);
    const auto centre = viewArea.getCentre();
    const auto d = bounds.getCentre() - centre;
    const auto t = 2.0f * std::max (std::abs (d.x) / innerWidth, std::abs (d.y) / innerHeight);
    const auto length = std::hypot (d.x, d.y);
    marker.edgePoint = std::isfinite (t) && t > 0.0f ? centre + d / t : centre;
    marker.direction = length > 0.0f ? d / length : juce::Point<float>();
    marker.valid = true;
    return marker;
}

void PatchCanvas::repaintChangedControls()
{
    auto old = std::move (parts->macroHighlightArea);
    parts->macroHighlightArea.clear();
    const auto canvasArea = getLocalBounds().toFloat();
    if (document.generation.load() == parts->highlightVersion)
    {
        for (const auto& target : parts->highlightedMacroTargets)
        {
            const auto marker = macroTargetMarker (target, canvasArea);
            if (!marker.valid)
                continue;
            auto box = marker.area.isEmpty() ? juce::Rectangle<float> (marker.edgePoint.x - 32.0f,
                                                                       marker.edgePoint.y - 32.0f, 64.0f, 64.0f)
                                             : marker.area.getIntersection (canvasArea).expanded (36.0f);
            box = box.getIntersection (canvasArea);
            if (hasArea (box))
                parts->macroHighlightArea.add (wholePixels (box));
        }
    }
    old.add (parts->macroHighlightArea);
    for (const auto& area : old)
    {
        const auto clipped = area.getIntersection (getLocalBounds());
        if (!clipped.isEmpty())
            repaint (clipped);
    }
}

void PatchCanvas::highlightMacroTargets (std::vector<MacroTarget> targets)
{
    parts->highlightedMacroTargets = std::move (targets);
    parts->highlightVersion = document.generation.load();
    parts->highlightStartMs = now();
    parts->highlightPulsing = true;
    repaintChangedControls();
}

void PatchCanvas::tickMacroHighlight()
{
    if (parts->highlightedMacroTargets.empty())
        return;
    const auto elapsed = now() - parts->highlightStartMs;
    if (elapsed < highlightLengthMs && document.generation.load() == parts->highlightVersion)
    {
        if (!parts->highlightPulsing)
            return;
        parts->highlightPulsing = elapsed < highlightPulseMs;
        repaintChangedControls();
        return;
    }
    parts->highlightedMacroTargets.clear();
    parts->highlightPulsing = false;
    repaintChangedControls();
}
} // namespace tessivane

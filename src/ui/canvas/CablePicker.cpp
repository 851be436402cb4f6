/*
 * Runs a pop-up over one socket that shows its cables as short previews ending in plugs, plus a
 * last entry for a new cable. Opening collects the entries, lays them out around the socket and
 * starts a timer; each tick derives the scale and swing from the elapsed time and rebuilds one
 * shared transform. Drawing, hit tests and preview paths all read that transform, so it has to be
 * rebuilt after every change of layout or progress. Presses, drags and wheel moves go on to the
 * canvas, and dismissing empties the entry list, which is what marks the picker as closed.
 */
#include "ui/canvas/CablePicker.h"
#include "canvasgeometry/CablePickerLayout.h"
#include "ui/canvas/CableDrag.h"

#include "canvasgeometry/CableLayout.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/canvas/CableLayer.h"
#include "ui/canvas/CanvasSettings.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/facekit/SignalColours.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{

namespace
{
constexpr float fanSwing = -0.7330383f; // -42 degrees: the plugs swing into place while the fan opens

// Where the picker's socket lies on the canvas, its Host panel placed for its plug-in.
juce::Point<float> socketCentreOnCanvas (const PatchCanvas& canvas, Endpoint socket)
{
    const auto v = canvas.view();
    // Canvas units become component pixels by zoom first, then offset: with zoom 2 and offset (10,
    // 20), a socket at (100, 50) lands at (210, 120).
    return socketCanvasPosition (canvas.shownPatch(), socket, &canvas.plugins()) * v.zoom + v.offset;
}

// Plug-in editors below the picker leave its backdrop free while it opens, moves and closes.
void uncoverHostEditors (PatchCanvas& canvas)
{
    // With no plug-in editor on the canvas there is nothing to move aside, so the animation's
    // frequent calls skip the update.
    if (canvas.hostEditorCount() != 0)
        canvas.updateHostEditors();
}
} // namespace

CablePicker::CablePicker (PatchCanvas& owner)
    : canvas (owner)
{
    setComponentID ("radialCablePicker");
    setAlwaysOnTop (true);
}

CablePicker::~CablePicker()
{
    // The timer base is destroyed after this class's members, so it is stopped here, while a tick
    // could still find the entries and transform alive.
    stopTimer();
}

void CablePicker::updatePreviewCables()
{
    canvas.layoutCables (false);

    const auto p = openProgress;
    // Scales by p about the socket's centre: x becomes centre.x + p * (x - centre.x), so the
    // centre itself stays put. With p = 0.5, a plug 40 pixels to its right is drawn 20 pixels
    // away.
    transform = juce::AffineTransform (p, 0.0f, centre.x * (1.0f - p), 0.0f, p, centre.y * (1.0f - p));
    // The swing is applied after the scaling, about the middle of the full-size fan. It shrinks as
    // the fan opens: -42 degrees at fanProgress 0, -21 at 0.5 and none at 1. Strip mode only
    // scales.
    if (mode == radialMode)
        transform = transform.followedBy (juce::AffineTransform::rotation (
            (1.0f - fanProgress) * fanSwing, fanBounds.getCentreX(), fanBounds.getCentreY()));

    const auto n = entries.size();
    // A lone entry would be the new-cable one, which has no preview. The loop below stops before
    // the last entry for the same reason, so this relies on that entry staying at the end.
    if (n > 1)
    {
        const auto view = canvas.view();
        const auto& patch = canvas.shownPatch();
        const auto displayScale = std::max (juce::Component::getApproximateScaleFactorForComponent (&canvas), 0.05f);
        CablePathOptions options;
        options.slack = canvas.settings().cableStyle.slack;
        options.margin = previewThickness;
        options.plugins = &canvas.plugins();

        for (size_t i = 0; i + 1 < n; ++i)
        {
            auto& entry = entries[i];
            // Anchors live in component pixels but cable paths in canvas units, so the view is
            // undone here: offset off first, then divided by zoom, the reverse of
            // `socketCentreOnCanvas`.
            const auto plug = (entry.anchor.transformedBy (transform) - view.offset) / view.zoom;
            // The end at the picker's own socket is replaced by the plug; the cable's other end
            // stays at its real socket.
            const auto& fixedEnd = socket.output ? entry.cable.to : entry.cable.from;
            const auto fixed = socketCanvasPosition (patch, fixedEnd, &canvas.plugins());

            float sag = 0.0f;
            if (mode == radialMode)
            {
                // Later cables hang lower, so the fan reads as a bundle.
                const auto weight = n == 2 ? 0.33f : 0.33f + 0.67f * (float)i / (float)(n - 2);
                // The sag is 24% of the cable's length but at most 48 device pixels, turned into
                // canvas units by both scales: at display scale 2 and zoom 0.5 the cap is 48
                // units. With four entries the three cables weigh 0.33, 0.665 and 1. Two entries
                // mean a single cable, which takes 0.33 directly because n - 2 would divide by
                // zero. The fan progress lets the sag grow while the picker opens.
                sag = std::min (0.24f * fixed.getDistanceFrom (plug), 48.0f / displayScale / view.zoom) * weight *
                      fanProgress;
            }
            options.extraSag = sag;
            // Paths run from the output to the input, so the plug is the start when the picker
            // sits on an output and the end when it sits on an input.
            const auto start = socket.output ? plug : fixed;
            const auto end = socket.output ? fixed : plug;
            entry.preview = makeCablePath (patch, entry.cable.from.module, entry.cable.to.module, start, end, options);
            entry.preview.colour = cableColour (entry.styleIndex);
        }
    }
    // The preview paths have just changed, so the layer's kept image has to go before the repaint
    // or it could show the old ones.
    canvas.cableLayer().forgetImage();
    canvas.repaint();
    uncoverHostEditors (canvas);
}

void CablePicker::dismiss()
{
    // Callers may dismiss at any time: a picker that is already closed is left alone, without a
    // repaint.
    if (entries.empty())
        return;
    stopTimer();
    closing = false;
    entries.clear();
    entries.shrink_to_fit();
    openedState.reset();
    canvas.cableLayer().forgetImage();
    hoveredEntry = -1;
    setVisible (false);
    canvas.repaint();
    uncoverHostEditors (canvas);
}

void CablePicker::startClosing()
{
    // A second call during a close must not reset the start time, or the animation would be
    // stretched.
    if (entries.empty() || closing)
        return;
    closing = true;
    hoveredEntry = -1;
    // Backdates the start so that the close continues from the present openness. If the fan is
    // half open, the start lies 90 ms in the past; the next step gets t = 0.5 and fanProgress 1 -
    // 0.5, so nothing jumps.
    closeStartMs = canvas.now() - (1.0 - (double)fanProgress) * closeDurationMs;
    startTimer (animationIntervalMs);
    canvas.repaint();
}

void CablePicker::advanceAnimation()
{
    if (entries.empty())
    {
        stopTimer();
        return;
    }
    const auto start = closing ? closeStartMs : openStartMs;
    // The clamp keeps a late tick from overshooting: 200 ms into a 180 ms opening still gives
    // exactly 1.
    const auto t =
        (float)juce::jlimit (0.0, 1.0, (canvas.now() - start) / (closing ? closeDurationMs : openDurationMs));
    // Leaves before the progress is written, since `dismiss` has emptied the entries and there is
    // nothing more to lay out.
    if (closing && t >= 1.0f)
    {
        dismiss();
        return;
    }
    // The openness runs linearly; the size follows it with a cubic ease-out from 0.12 to 1.
    fanProgress = closing ? 1.0f - t : t;
    const auto rest = 1.0f - fanProgress;
    // At half openness the size is already 1 - 0.88 * 0.125 = 0.89. Closing runs back along the
    // same curve, so reversing midway keeps the size continuous.
    openProgress = 1.0f - 0.88f * rest * rest * rest;
    // Only the timer stops here; the update below still runs, so the last frame is laid out at
    // full size.
    if (!closing && t >= 1.0f)
        stopTimer();
    updatePreviewCables();
}

//==============================================================================
// Opening

bool CablePicker::open (Endpoint anchorSocket, bool whileDragging)
{
    const auto pickerMode = canvas.settings().cableStyle.pickerMode;
    if (pickerMode == 0)
        return false;

    // The cable a hovering drag re-plugs gets no entry.
    std::optional<Cable> replugged;
    if (whileDragging)
    {
        if (const auto* drag = canvas.runningCableDrag())
            replugged = drag->repluggedCable();
    }

    // Entries are gathered in a local list, and every refusal comes before `dismiss`, so an
    // attempt that fails leaves a picker that is already showing untouched.
    std::vector<Entry> found;
    const auto& cables = canvas.shownPatch().cables;
    for (size_t index = 0; index < cables.size(); ++index)
    {
        const auto& cable = cables[index];
        // An empty `replugged` equals no cable, so without a re-plugging drag every cable at the
        // socket passes this test.
        if (!(cable.from == anchorSocket || cable.to == anchorSocket) || cable == replugged)
            continue;
        Entry entry;
        entry.cable = cable;
        entry.cableIndex = (int)index;
        const auto* source = findModule (canvas.shownPatch(), cable.from.module);
        const auto* definition = source != nullptr ? socketDefinition (*source, cable.from) : nullptr;
        entry.styleIndex = definition != nullptr ? (int)definition->type : 0;
        found.push_back (std::move (entry));
    }
    // One cable found is enough under a drag, giving two entries with the new-cable one; a press
    // on the same socket opens nothing.
    if ((int)found.size() < (whileDragging ? 1 : 2))
        return false;
    // The default entry has cable index -1, which marks it as the new-cable entry. It must be
    // added last, because previews, drag hits and `newCableEntryPoint` all take the final position
    // for it.
    found.emplace_back();

    const auto area = pickerArea();
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return false;

    dismiss();
    socket = anchorSocket;
    mode = pickerMode;
    openedDuringDrag = whileDragging;
    // Each entry's cableIndex is a position in the patch's cable list as it stands now; the
    // generation records which document state those positions belong to.
    openedVersion = canvas.patchDocument().generation.load();
    entries = std::move (found);
    // Needs the mode and entries set above, as the layout depends on both, and must come before
    // `updatePreviewCables`, which reads the anchors, centre and bounds it stores.
    arrangeEntries (socketCentreOnCanvas (canvas, socket), area);

    closing = false;
    hoveredEntry = heldEntry = -1;
    // These are the values the animation's curve gives at time zero, so the first layout below
    // matches the first tick.
    openProgress = 0.12f;
    fanProgress = 0.0f;
    openStartMs = canvas.now();
    updatePreviewCables();
    startTimer (animationIntervalMs);
    setVisible (true);
    // The false argument raises the picker without taking the keyboard focus.
    toFront (false);
    // Plug-in editors would cover it, and the socket's tip would sit over its entries.
    canvas.updateHostEditors();
    canvas.hideSocketTooltip();
    if (!whileDragging)
        canvas.showStatus ("Drag a cable plug, or choose + to add a cable. Escape closes the picker.");
    canvas.repaint();
    return true;
}

juce::Rectangle<float> CablePicker::pickerArea() const
{
    const auto width = std::max (canvas.getWidth() - 8, 0);
    // A canvas of 800 by 600 with a 40-pixel band gives x 4, y 44, width 792 and height 552. Sizes
    // stop at 0 on a tiny canvas, and `open` refuses such an area.
    const auto height = std::max (std::max (canvas.getHeight() - canvas.toolboxBandHeight(), 0) - 8, 0);
    return {4.0f, (float)canvas.toolboxBandHeight() + 4.0f, (float)width, (float)height};
}

bool CablePicker::followView()
{
    if (entries.empty())
        return false;
    const auto area = pickerArea();
    const auto anchor = socketCentreOnCanvas (canvas, socket);
    // The anchor includes the view's offset, so a plain pan also counts as a change. The values
    // are compared exactly, as they were stored unaltered by the last layout.
    if (area == visibleArea && canvas.view().zoom == layoutZoom && anchor == anchorPoint)
        return false;
    // Only positions are renewed; the progress values stay as they are, so a pan or zoom during
    // the animation doesn't restart it.
    arrangeEntries (anchor, area);
    updatePreviewCables();
    return true;
}

void CablePicker::arrangeEntries (juce::Point<float> socketCentre, juce::Rectangle<float> area)
{
    const auto baseCell = canvas.pressIsTouch() ? touchEntryRadius : mouseEntryRadius;
    const auto layout = layoutCablePicker ((int)entries.size(), mode == stripMode, baseCell,
                                           juce::Component::getApproximateScaleFactorForComponent (&canvas),
                                           canvas.view().zoom, socketCentre, area);
    // These four values record what the layout was made for; `followView` compares against the
    // last three to decide whether it still holds.
    centre = socketCentre;
    anchorPoint = socketCentre;
    visibleArea = area;
    layoutZoom = canvas.view().zoom;
    for (size_t i = 0; i < entries.size() && i < layout.centres.size(); ++i)
        entries[i].anchor = layout.centres[i];
    fanBounds = layout.bounds;
    entryRadius = layout.entryRadius;
    cornerRadius = mode == stripMode ? layout.stripCornerRadius : 0.0f;
}

//==============================================================================
// Shape, hits and hover

CablePicker::Backdrop CablePicker::backdropNow() const
{
    // The box keeps its upright shape during the swing: only its centre goes through the full
    // transform, while its size takes the scale alone.
    const auto scale = openProgress;
    return {fanBounds.getCentre().transformedBy (transform),
            {std::max (0.0f, fanBounds.getWidth() * scale), std::max (0.0f, fanBounds.getHeight() * scale)},
            mode == stripMode ? scale * cornerRadius : std::max (0.0f, fanBounds.getHeight() * scale) * 0.5f};
}

juce::Path CablePicker::backdropShape() const
{
    juce::Path shape;
    if (entries.empty())
        return shape;
    const auto backdrop = backdropNow();
    const auto box = juce::Rectangle<float> (backdrop.size.x, backdrop.size.y).withCentre (backdrop.centre);
    if (mode == stripMode)
        shape.addRoundedRectangle (box, backdrop.cornerRadius);
    else
        shape.addEllipse (box);
    return shape;
}

bool CablePicker::backdropContains (juce::Point<float> position) const
{
    return backdropShape().contains (position);
}

void CablePicker::holdEntry (int entry, juce::Point<float> pressPosition) noexcept
{
    // The press position is kept with the entry because the release is later judged by its
    // distance from it.
    heldEntry = entry;
    heldPress = pressPosition;
}

int CablePicker::takeTappedEntry (juce::Point<float> releasePosition, float slop) noexcept
{
    // The hold is cleared before any check, so a release ends it even when it lies too far away.
    // The range check covers entries that were dismissed between press and release. The new-cable
    // entry also returns -1, through its own cable index.
    const auto entry = std::exchange (heldEntry, -1);
    if (entry < 0 || entry >= (int)entries.size() || releasePosition.getDistanceFrom (heldPress) > slop)
        return -1;
    return entries[(size_t)entry].cableIndex;
}

int CablePicker::entryAt (juce::Point<float> position) const
{
    // The reach is 20% wider than the drawn plug and shrinks with the scale: a radius of 20
    // reaches 24 pixels when fully open. Where two plugs' reaches overlap, the lower index wins.
    const auto reach = entryRadius * openProgress * 1.2f;
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].anchor.transformedBy (transform).getDistanceFrom (position) <= reach)
            return (int)i;
    return -1;
}

bool CablePicker::hitTest (int x, int y)
{
    // Refusing the hit lets the pointer through to the component beneath, so a running drag, or a
    // press during the close, isn't caught by the picker.
    if (entries.empty() || closing || openedDuringDrag)
        return false;
    return backdropContains ({(float)x, (float)y});
}

void CablePicker::mouseMove (const juce::MouseEvent& event)
{
    if (entries.empty() || closing || openedDuringDrag)
        return;
    const auto hovered = entryAt (event.position);
    setMouseCursor (hovered >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
    // Status text and repaint are needed only when the hovered entry changes, not on every move
    // within it.
    if (hovered == hoveredEntry)
        return;
    hoveredEntry = hovered;
    if (hovered >= 0)
    {
        const auto& entry = entries[(size_t)hovered];
        if (entry.cableIndex < 0)
            canvas.showStatus ("Add a cable.");
        else
        {
            // All these cables share the picker's socket, so the other end is the one that tells
            // them apart.
            const auto& far = socket.output ? entry.cable.to : entry.cable.from;
            if (const auto* module = findModule (canvas.shownPatch(), far.module))
            {
                const auto* definition = socketDefinition (*module, far);
                auto text = definitionOf (*module).name;
                // Only the first line of a socket name goes into the one-line status; a name
                // without a line break is used whole.
                if (definition != nullptr)
                    text << " / " << definition->name.upToFirstOccurrenceOf ("\n", false, false);
                canvas.showStatus (text);
            }
        }
    }
    canvas.repaint();
}

void CablePicker::mouseExit (const juce::MouseEvent&)
{
    const bool was = hoveredEntry >= 0;
    hoveredEntry = -1;
    if (was)
        canvas.repaint();
}

// The picker's presses, drags and releases are the canvas's own gestures.
void CablePicker::mouseDown (const juce::MouseEvent& event)
{
    // The event is converted to the canvas's coordinates first, as its handlers work in those; the
    // touch flag goes along separately.
    canvas.handleMouseDown (event.getEventRelativeTo (&canvas), event.source.isTouch());
}

void CablePicker::mouseDrag (const juce::MouseEvent& event)
{
    canvas.mouseDrag (event.getEventRelativeTo (&canvas));
}

void CablePicker::mouseUp (const juce::MouseEvent& event)
{
    canvas.mouseUp (event.getEventRelativeTo (&canvas));
}

// The wheel and a pinch over the picker zoom and turn as they would on the canvas beneath it.
void CablePicker::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    canvas.mouseWheelMove (event.getEventRelativeTo (&canvas), wheel);
}

void CablePicker::mouseMagnify (const juce::MouseEvent& event, float scaleFactor)
{
    canvas.mouseMagnify (event.getEventRelativeTo (&canvas), scaleFactor);
}

//==============================================================================
// Drawing

void CablePicker::paint (juce::Graphics& g)
{
    if (entries.empty())
        return;
    namespace colours = ui::colours;
    const auto shape = backdropShape();
    juce::Graphics::ScopedSaveState saved (g);
    // Everything below is clipped to the backdrop, including the cables and the dragged cable, so
    // they end at its edge.
    g.reduceClipRegion (shape);
    if (g.getClipBounds().isEmpty())
        return;

    g.fillAll (colours::background);
    const auto width = 1.25f * openProgress;
    juce::Path outline;
    // A stroke is centred on its path, so the outline is drawn half its width inside the shape;
    // otherwise the clip would cut off the outer half. The corner radius shrinks by the same
    // amount to stay parallel to the edge.
    const auto bounds = shape.getBounds().reduced (width * 0.5f);
    if (mode == stripMode)
        outline.addRoundedRectangle (bounds, std::max (0.0f, openProgress * cornerRadius - width * 0.5f));
    else
        outline.addEllipse (bounds);
    g.setColour (colours::outline.interpolatedWith (colours::textSecondary, 0.3f));
    g.strokePath (outline, juce::PathStrokeType (width));

    const auto v = canvas.view();
    const juce::AffineTransform viewTransform (v.zoom, 0.0f, v.offset.x, 0.0f, v.zoom, v.offset.y);
    // The bands go down before the cables, which would otherwise be covered by them.
    paintUnderStrokes (g, viewTransform);
    canvas.paintCables (g, {.pickerOnly = true});

    // A cable dragged onto the picker's "+" entry is drawn under the entries, which then show where it
    // goes; anywhere else the dragged cable stays above them.
    const bool dragging = !closing && openedDuringDrag;
    const bool onAddEntry = dragging && isDraggedEndOnAddEntry();
    if (!onAddEntry)
        paintEntries (g, false);
    if (dragging)
    {
        {
            const juce::Graphics::ScopedSaveState inCanvas (g);
            g.addTransform (viewTransform);
            canvas.paintDraggedCable (g);
        }
        if (onAddEntry)
            paintEntries (g, true);
    }
}

void CablePicker::paintUnderStrokes (juce::Graphics& g, const juce::AffineTransform& viewTransform) const
{
    // Each fanned cable gets a band of the backdrop colour beneath it, so it reads clear of what crosses.
    const auto hoveredCable =
        hoveredEntry >= 0 && hoveredEntry < (int)entries.size() ? entries[(size_t)hoveredEntry].cableIndex : -1;
    // Hovering takes precedence over the selection, so at most one cable gets the wider band.
    const auto highlighted = hoveredCable >= 0 ? hoveredCable : canvas.selectedCableIndex();
    const juce::Graphics::ScopedSaveState inCanvas (g);
    g.addTransform (viewTransform);
    g.setColour (ui::colours::background);
    for (const auto& entry : entries)
    {
        if (entry.cableIndex < 0 || entry.preview.path.isEmpty())
            continue;
        // The width is in canvas units, as the view transform is active. A thickness of 4 with two
        // voices and the highlight gives 4 * 1.65 * 1.4 * 4.8, about 44.4.
        const auto width = canvas.settings().cableStyle.thickness * (entry.preview.voices >= 2 ? 1.65f : 1.0f) *
                           (entry.cableIndex == highlighted ? 1.4f : 1.0f) * 4.8f;
        g.strokePath (entry.preview.path,
                      juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

bool CablePicker::isDraggedEndOnAddEntry() const
{
    if (entries.empty() || !canvas.cableDragActive())
        return false;
    const auto v = canvas.view();
    // The dragged end comes in canvas units and is brought into component pixels to be compared
    // with the plug as drawn. The reach here is the plain radius, tighter than the one in
    // `entryAt`.
    const auto end = canvas.draggedCableEnd() * v.zoom + v.offset;
    const auto addEntry = entries.back().anchor.transformedBy (transform);
    return end.getDistanceFrom (addEntry) <= entryRadius * openProgress;
}

void CablePicker::paintEntries (juce::Graphics& g, bool dragHighlight) const
{
    namespace colours = ui::colours;
    // With the drag highlight the "+" entry shows the dragged cable's signal as a dot.
    const SocketDefinition* dragged = nullptr;
    if (const auto source = canvas.cableDragSource(); dragHighlight && source.has_value())
        if (const auto* module = findModule (canvas.shownPatch(), source->module))
            dragged = socketDefinition (*module, *source);

    const auto r = entryRadius * openProgress;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const auto& entry = entries[i];
        const auto middle = entry.anchor.transformedBy (transform);
        // The dragged cable's definition stands in for the new-cable entry alone; the others look
        // up their own source socket. An entry left without a definition is drawn as a plus in the
        // accent colour.
        const SocketDefinition* definition = entry.cableIndex >= 0 ? nullptr : dragged;
        if (entry.cableIndex >= 0)
            if (const auto* module = findModule (canvas.shownPatch(), entry.cable.from.module))
                definition = socketDefinition (*module, entry.cable.from);
        const auto signal = definition != nullptr ? signalColour (definition->type) : colours::accent;

        // While a drag holds the picker open the new-cable entry is highlighted; after a press it
        // is the selected cable's entry. A hovered entry is highlighted in both cases.
        const bool highlighted =
            (int)i == hoveredEntry ||
            (!closing && (openedDuringDrag ? entry.cableIndex < 0
                                           : entry.cableIndex >= 0 && entry.cableIndex == canvas.selectedCableIndex()));
        // Three stacked discs form a ring and a dot: with r = 20 the radii are 20, 16.8 and 12.6.
        // The highlight changes the ring alone, so the dot keeps the signal's colour.
        g.setColour (highlighted ? colours::text : signal);
        g.fillEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (middle));
        g.setColour (colours::background);
        g.fillEllipse (juce::Rectangle<float> (2.0f * r * 0.84f, 2.0f * r * 0.84f).withCentre (middle));
        g.setColour (signal);
        if (definition == nullptr)
        {
            const auto arm = 0.4f * r;
            const auto thickness = 1.5f * openProgress;
            g.drawLine (middle.x - arm, middle.y, middle.x + arm, middle.y, thickness);
            g.drawLine (middle.x, middle.y - arm, middle.x, middle.y + arm, thickness);
        }
        else
            g.fillEllipse (juce::Rectangle<float> (2.0f * r * 0.63f, 2.0f * r * 0.63f).withCentre (middle));
    }
}
} // namespace tessivane

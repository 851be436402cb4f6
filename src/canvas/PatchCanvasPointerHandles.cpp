/*
 * Finds the handle under a press, records it in the shared gesture and turns later pointer
 * movement into parameter or curve changes. pressDisplayHandle fills the gesture fields of one
 * handle type, and dragDisplayHandle reads them back, adding the movement since the last event to
 * a stored value or position. Adding small steps, instead of reading the pointer's place afresh,
 * lets Shift be pressed or released in mid-drag without a jump. removeCvShaperPointAt works apart
 * from the drag and edits the curve in one step.
 */
#include "canvas/PatchCanvas.h"

#include "canvas/geometry/DisplayAreas.h"
#include "canvas/geometry/PanelGeometry.h"
#include "catalogue/CvShaperCurve.h"
#include "catalogue/Kinds.h"
#include "displays/ModuleDisplays.h"
#include "displays/SampleDisplays.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

// Handles on module displays that a press grabs and a drag moves: the Sample Player's trim markers,
// the CV Shaper's curve points (Ctrl or right click removes an inner one), the parametric EQ's band
// handles and the Granular Oscillator's plots, scatter marks and pan axis.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

constexpr float pointReach = 9.0f;      // face units around a CV Shaper point that grab it
constexpr float pointSpacing = 0.005f;  // the least x distance between neighbouring curve points
constexpr float trimSpan = 396.0f;      // face units over the whole sample
constexpr float fineFactor = 0.1f;
constexpr int eqBands = 4;
// In face units: x 54 to 1050 covers a band's normalised frequency from 0 to 1, and y 360 up to 92
// its normalised gain.
const Rect eqGraph{54.0f, 92.0f, 996.0f, 268.0f};
// Parameter indices of the Sample Player. The grabbed trim handle is itself used as such an index.
constexpr int trimStart = 3, trimEnd = 4;
// Parameter indices of the Granular Oscillator.
constexpr int granularPosition = 0, granularScatter = 4, granularSpread = 6;

float sensitivity (const juce::MouseEvent& event) noexcept
{
    return event.mods.isShiftDown() ? fineFactor : 1.0f;
}

// The plot follows the module's own shaper size, so the area has to be taken afresh for each event
// and not kept in the gesture.
Rect cvShaperArea (const Module& module) noexcept
{
    return cvShaperPlotBounds (module.shaperWidth, module.shaperHeight);
}

// Curve values grow upwards and face coordinates downwards, hence the subtraction from the bottom:
// a point at y 1 lies on the top edge.
juce::Point<float> curvePointOnFace (const cvShaper::Curve& curve, int index, Rect area) noexcept
{
    const auto p = curve.points[(size_t)index];
    return {area.getX() + p.x * area.getWidth(), area.getBottom() - p.y * area.getHeight()};
}

// The curve point within reach of a face point, the nearest, the later one of two at one distance; -1.
int cvShaperPointAt (const cvShaper::Curve& curve, Rect area, juce::Point<float> local) noexcept
{
    int found = -1;
    auto best = pointReach;
    for (int i = 0; i < curve.count; ++i)
        if (const auto distance = local.getDistanceFrom (curvePointOnFace (curve, i, area)); distance <= best)
        {
            best = distance;
            found = i;
        }
    return found;
}

// Where a new point at `t` goes among the curve's points, or -1 when it would lie too near a neighbour.
int curveInsertionIndex (const cvShaper::Curve& curve, juce::Point<float> t) noexcept
{
    // Starts with the gap before the last point, which is right when no inner point lies at or
    // beyond t. With points at x 0, 0.5 and 1, t 0.7 gives index 2 and t 0.3 gives index 1, while
    // 0.498 gives -1 because it is only 0.002 from its neighbour. The curve must have at least two
    // points, since the left neighbour is read at index - 1.
    auto index = curve.count - 1;
    for (int i = 1; i < curve.count - 1; ++i)
        if (curve.points[(size_t)i].x >= t.x)
        {
            index = i;
            break;
        }
    const auto left = curve.points[(size_t)index - 1].x, right = curve.points[(size_t)index].x;
    return t.x - left >= pointSpacing && right - t.x >= pointSpacing ? index : -1;
}

void insertCurvePoint (cvShaper::Curve& curve, int index, juce::Point<float> t) noexcept
{
    // Copies from the end downwards so that no point is overwritten before it has moved. The
    // caller has to make sure that count is below maxPoints.
    for (int i = curve.count; i > index; --i)
        curve.points[(size_t)i] = curve.points[(size_t)i - 1];
    curve.points[(size_t)index] = t;
    ++curve.count;
}

// The Granular Oscillator's position plot and, below it, the stereo field with its pan axis.
std::array<Rect, 2> granularPlots() noexcept
{
    const auto& rects = initSampleDisplayRects();
    return {rects[6], rects[7]};
}

// Both the press and the drag ask this, so a module that gets bypassed, minimised or locked in
// mid-drag stops following the pointer.
bool isCvShaperEditable (const Module& module) noexcept
{
    return module.kind == kinds::cvShaper && !module.bypassed && !module.minimized &&
           !module.locks[(size_t)cvShaper::presetParameter];
}
} // namespace

// Returns true when the press is used up, which includes presses that start no drag. Each handle
// that does start one calls beginGesture before its first change to the document.
bool PatchCanvas::pressDisplayHandle (const juce::MouseEvent& event, const Module& module)
{
    auto& g = gesture;
    const auto kind = module.kind;
    const auto local = facePoint (module, event.position);
    const auto mods = PressModifiers::of (event);
    const bool plain = effectivePointerTool() == handTool && mods.plainButton();

    if (kind == kinds::samplePlayer && module.sampleData != nullptr)
        if (const auto handle = trimHandleAt (local, module.parameters[trimStart], module.parameters[trimEnd]);
            handle >= 0)
        {
            g.sampleTrimHandle = handle;
            g.sampleTrimLastPosition = event.position;
            // The drag adds to this value, so the marker moves by the pointer's travel and does
            // not jump to the pointer.
            g.sampleTrimStartValue = module.parameters[(size_t)handle];
            pressedControl = -1;
            document.beginGesture();
            setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
            showStatus ("Drag Start or End to trim the sample. Shift adjusts finely; double-click the waveform "
                        "resets the range.");
            return true;
        }

    if (plain && !cableDragSource.has_value() && isCvShaperEditable (module))
    {
        const auto area = cvShaperArea (module);
        // The margin lets points on the plot's edge be grabbed from just outside it. A new point,
        // in contrast, is inserted only for a press inside the plot itself.
        if (area.expanded (pointReach).contains (local))
        {
            auto curve = cvShaper::curveFromParameters (module.parameters);
            auto point = cvShaperPointAt (curve, area, local);
            bool inserted = false;
            if (point < 0 && curve.count < cvShaper::maxPoints && area.contains (local))
            {
                const juce::Point<float> t{(local.x - area.getX()) / area.getWidth(),
                                           (area.getBottom() - local.y) / area.getHeight()};
                if (const auto index = curveInsertionIndex (curve, t); index >= 0)
                {
                    insertCurvePoint (curve, index, t);
                    point = index;
                    inserted = true;
                }
            }
            if (point < 0)
                return true; // on the curve's area, but nothing to grab
            document.beginGesture();
            // Grabbing an existing point changes nothing yet, so only an inserted one is written
            // at the press.
            if (inserted)
                document.setCvShaperCurve (module.id, module.instanceToken, curve);
            // The drag edits this copy and sends it whole to the document on each change, so it
            // must already contain the inserted point for the index to fit.
            g.cvShaperCurve = curve;
            g.cvShaperPoint = point;
            g.cvShaperLastPosition = local;
            g.cvShaperDragActive = true;
            setMouseCursor (juce::MouseCursor::CrosshairCursor);
            return true;
        }
    }

    // The sample file areas open the chooser: the "Load..." button, an empty player's drop zone and
    // the locate area of a missing file.
    if (plain && !cableDragSource.has_value() && !sampleFileAreaAt (module, local).isEmpty())
    {
        pressedControl = -1;
        chooseSample (module.id);
        return true;
    }

    if (plain && kind == kinds::fourBandParametricEq)
        if (const auto band = parametricEqBandAt (module, local); band >= 0)
        {
            g.eqBand = band;
            // Holds the handle's own place, 8 units right of and below the position the helper
            // returns. The pointer is kept separately, so a press off the handle's centre does not
            // shift the band.
            g.eqHandleOffset = parametricEqHandlePosition (module, band) + juce::Point<float> (8.0f, 8.0f);
            g.eqPressPosition = local;
            g.eqDragActive = true;
            pressedControl = -1;
            document.beginGesture();
            setMouseCursor (juce::MouseCursor::CrosshairCursor);
            showStatus ("Drag left or right for Frequency and up or down for Gain. Hold Shift for fine adjustment.");
            return true;
        }

    if (plain && kind == kinds::granularOscillator)
    {
        DisplayCanvasFacts facts;
        facts.cableDragActive = cableDragSource.has_value();
        const auto target = granularPositionAt (module, local, module.parameters[granularPosition], facts);
        if (target == granular_part::none)
            return false;
        const auto [plot, axis] = granularPlots();
        const bool fine = mods.shift;
        float start = 0.0f;
        int parameter = granularScatter;
        auto cursor = juce::MouseCursor::LeftRightResizeCursor;
        if (target == granular_part::panel)
        {
            parameter = granularPosition;
            // A plain press takes the value under the pointer: 100 units into a plot 400 wide
            // gives 0.25. With Shift the present value stays and only the drag changes it.
            start = fine ? module.parameters[granularPosition] : (local.x - plot.getX()) / plot.getWidth();
        }
        else if (target == granular_part::scatterStart)
            start = -module.parameters[granularScatter];
        else if (target == granular_part::scatterEnd)
            start = module.parameters[granularScatter];
        else
        {
            parameter = granularSpread;
            cursor = juce::MouseCursor::UpDownResizeCursor;
            // Offset from the axis centre, negative above it: on an axis 100 high, a press 25
            // below the centre gives 0.5.
            const auto offset =
                juce::jlimit (-1.0f, 1.0f, (local.y - axis.getCentreY()) / (axis.getHeight() * 0.5f));
            // With Shift the present amount stays but takes the sign of the pressed half, so 0.4
            // becomes -0.4 above the centre. The drag then moves away from the centre on the side
            // that was grabbed.
            start = fine ? std::copysign (module.parameters[granularSpread], offset) : offset;
        }
        g.granularTarget = target;
        g.granularPressPosition = local;
        g.granularStartValue = start;
        g.granularDragActive = true;
        pressedControl = -1;
        document.beginGesture();
        document.setParameter (module.id, parameter,
                               target == granular_part::panel ? juce::jlimit (0.0f, 1.0f, start)
                                                              : juce::jlimit (-1.0f, 1.0f, start));
        syncCanvasState();
        setMouseCursor (cursor);
        showStatus ("Click or drag either plot for Position. Drag S or E on the waveform for Scatter, or the pan "
                    "axis for Spread. Hold Shift for fine adjustment.");
        repaint();
        return true;
    }
    return false;
}

bool PatchCanvas::removeCvShaperPointAt (juce::Point<float> position)
{
    if (effectivePointerTool() != handTool || cableDragSource.has_value())
        return false;
    const auto* module = findModule (state.patch, moduleIdAt (position));
    if (module == nullptr || !isCvShaperEditable (*module))
        return false;
    auto curve = cvShaper::curveFromParameters (module->parameters);
    const auto point = cvShaperPointAt (curve, cvShaperArea (*module), facePoint (*module, position));
    // The first and last points are never removed, and a miss, which is -1, ends here too.
    if (point <= 0 || point >= curve.count - 1)
        return false;
    // Closes the gap from the left: removing index 2 of 5 copies 3 to 2 and 4 to 3, and the count
    // becomes 4.
    for (int i = point; i < curve.count - 1; ++i)
        curve.points[(size_t)i] = curve.points[(size_t)i + 1];
    --curve.count;
    document.setCvShaperCurve (module->id, module->instanceToken, curve);
    syncCanvasState();
    repaint();
    return true;
}

bool PatchCanvas::dragDisplayHandle (const juce::MouseEvent& event)
{
    auto& g = gesture;
    // Once a handle drag is running this method always returns true, even when an event changes
    // nothing.
    if (!g.isDraggingDisplayHandle())
        return false;
    // The module is looked up by id for every event, because it may have left the patch since the
    // press. The drag then does nothing.
    const auto* module = findModule (state.patch, g.pressedModule);
    const auto fine = sensitivity (event);

    if (g.sampleTrimHandle >= 0)
    {
        if (module != nullptr && !module->bypassed)
        {
            // Screen distance divided by the zoom gives face units: 79.2 pixels at zoom 2 are 39.6
            // units, a tenth of the sample, or a hundredth with Shift.
            const auto dx = (event.position.x - g.sampleTrimLastPosition.x) / view().zoom / trimSpan * fine;
            g.sampleTrimLastPosition = event.position;
            g.sampleTrimStartValue += dx;
            document.setParameter (module->id, g.sampleTrimHandle, g.sampleTrimStartValue);
            syncCanvasState();
            repaint();
        }
        return true;
    }
    if (module == nullptr || module->bypassed || module->minimized)
        return true;
    const auto local = facePoint (*module, event.position);

    if (g.eqDragActive && module->kind == kinds::fourBandParametricEq && g.eqBand >= 0 && g.eqBand < eqBands)
    {
        // exchange stores the new pointer position and returns the old one, so each event counts
        // only its own movement.
        const auto previous = std::exchange (g.eqPressPosition, local);
        const auto x = juce::jlimit (eqGraph.getX(), eqGraph.getRight(),
                                     g.eqHandleOffset.x + (local.x - previous.x) * fine);
        const auto y = juce::jlimit (eqGraph.getY(), eqGraph.getBottom(),
                                     g.eqHandleOffset.y + (local.y - previous.y) * fine);
        const auto& parameters = definitionOf (*module).parameters;
        // Each band's frequency and gain are neighbours, with bands three parameters apart: band 2
        // uses 6 and 7.
        const auto frequency = 3 * g.eqBand, gain = frequency + 1;
        // Only an axis that moved is written, so a purely sideways drag leaves the gain untouched.
        // As an example, x 303 is 249 of 996 units into the graph, which is 0.25 before the
        // conversion to a plain value.
        if (x != g.eqHandleOffset.x)
            document.setParameter (module->id, frequency,
                                   parameters[(size_t)frequency].toPlainValue ((x - eqGraph.getX()) / eqGraph.getWidth()),
                                   module->instanceToken);
        if (y != g.eqHandleOffset.y)
            document.setParameter (module->id, gain,
                                   parameters[(size_t)gain].toPlainValue ((eqGraph.getBottom() - y) / eqGraph.getHeight()),
                                   module->instanceToken);
        // The clamped place is kept, so after running past an edge the handle follows as soon as
        // the pointer turns back.
        g.eqHandleOffset = {x, y};
        syncCanvasState();
        repaint();
        return true;
    }
    if (g.granularDragActive && module->kind == kinds::granularOscillator)
    {
        const auto [plot, axis] = granularPlots();
        const auto previous = std::exchange (g.granularPressPosition, local);
        const auto dx = (local.x - previous.x) / plot.getWidth();
        if (g.granularTarget == granular_part::spread)
        {
            // The range from -1 to 1 spans the axis height, hence the factor 2: 10 units down an
            // axis 100 high add 0.2, or 0.02 with Shift.
            g.granularStartValue = juce::jlimit (-1.0f, 1.0f,
                                                 g.granularStartValue + (local.y - previous.y) * 2.0f / axis.getHeight() * fine);
            document.setParameter (module->id, granularSpread, g.granularStartValue);
        }
        else if (g.granularTarget == granular_part::panel)
        {
            // Without Shift the running value may leave 0 to 1, so the pointer has to come back
            // into the plot before Position moves again. With Shift it is brought into range
            // first, so a fine drag responds at once.
            if (event.mods.isShiftDown())
                g.granularStartValue = juce::jlimit (0.0f, 1.0f, g.granularStartValue) + dx * fineFactor;
            else
                g.granularStartValue += dx;
            document.setParameter (module->id, granularPosition, juce::jlimit (0.0f, 1.0f, g.granularStartValue));
        }
        else
        {
            // Both marks set one symmetric scatter: dragging either outward widens it.
            g.granularStartValue = juce::jlimit (-1.0f, 1.0f, g.granularStartValue + dx * 2.0f * fine);
            // The running value keeps the sign of the grabbed mark and the parameter gets its
            // size. From -0.3, a drag left by a tenth of the plot gives -0.5 and a scatter of 0.5.
            document.setParameter (module->id, granularScatter, std::min (std::abs (g.granularStartValue), 1.0f));
        }
        syncCanvasState();
        repaint();
        return true;
    }
    if (g.cvShaperDragActive && isCvShaperEditable (*module) && g.cvShaperPoint >= 0 &&
        g.cvShaperPoint < g.cvShaperCurve.count)
    {
        const auto area = cvShaperArea (*module);
        // An empty plot would make the divisions below fail, so the drag waits until it has a
        // size.
        if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
            return true;
        const auto previous = std::exchange (g.cvShaperLastPosition, local);
        auto& curve = g.cvShaperCurve;
        const auto index = g.cvShaperPoint;
        auto p = curve.points[(size_t)index];
        const auto y = juce::jlimit (0.0f, 1.0f, p.y - (local.y - previous.y) / area.getHeight());
        auto x = p.x;
        // An inner point stays pointSpacing away from both neighbours: between 0.4 and 0.6 it can
        // reach 0.405 to 0.595. This keeps the points in x order, which curveInsertionIndex
        // depends on.
        const auto lowest = index > 0 ? curve.points[(size_t)index - 1].x + pointSpacing : p.x;
        const auto highest = index < curve.count - 1 ? curve.points[(size_t)index + 1].x - pointSpacing : p.x;
        // The end points keep their x and move only up and down. If the neighbours are too close
        // together for any valid place, lowest exceeds highest, which jlimit does not accept, so x
        // stays as it is.
        if (index > 0 && index < curve.count - 1 && lowest <= highest)
            x = juce::jlimit (lowest, highest, p.x + (local.x - previous.x) / area.getWidth());
        // A point held against its limits causes no write to the document.
        if (x == p.x && y == p.y)
            return true;
        curve.points[(size_t)index] = {x, y};
        document.setCvShaperCurve (module->id, module->instanceToken, curve);
        return true; // the change broadcast refreshes the canvas
    }
    return true;
}
} // namespace tessivane

/*
 * Adds, moves and removes points of the CV shaper's curve from pointer positions on its face. A
 * press decodes the curve from the module's parameters, finds or inserts a point, and hands its
 * copy of the curve to a gesture. Each drag that changes the point writes the whole curve back to
 * the document. The first and last points keep their x and cannot be removed, and new or moved
 * inner points keep a least distance from their neighbours.
 */
#include "ui/faces/utility/CurvePointGesture.h"

#include "model/Module.h"
#include "model/PatchDocument.h"
#include "ui/faces/tone/ToneDisplays.h"

namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

constexpr float pointReach = 9.0f;     // face units around a point that grab it
constexpr float pointSpacing = 0.005f; // the least x distance between neighbouring curve points

Rect curveArea (const Module& module) noexcept
{
    return cvShaperPlotBounds (module.shaperWidth, module.shaperHeight);
}

// Curve values run from 0 to 1 with y upwards, while the face's y runs downwards. In a 200 x 100
// area at the origin, (0.25, 0.75) lands at (50, 25).
juce::Point<float> curvePointOnFace (const cvShaper::Curve& curve, int index, Rect area) noexcept
{
    const auto p = curve.points[(size_t)index];
    return {area.getX() + p.x * area.getWidth(), area.getBottom() - p.y * area.getHeight()};
}

// The curve point within reach of a face point, the nearest, the later one of two at one distance; -1.
int curvePointAt (const cvShaper::Curve& curve, Rect area, juce::Point<float> local) noexcept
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
    // Starting at the last point keeps both ends in place: a point beyond the inner ones goes just
    // before the last. The curve needs at least two points, because the entry before the index is
    // read.
    auto index = curve.count - 1;
    for (int i = 1; i < curve.count - 1; ++i)
        if (curve.points[(size_t)i].x >= t.x)
        {
            index = i;
            break;
        }
    const auto left = curve.points[(size_t)index - 1].x, right = curve.points[(size_t)index].x;
    // With points at 0, 0.5 and 1, a t of 0.3 gives index 1, while 0.498 is only 0.002 from its
    // neighbour and gives -1.
    return t.x - left >= pointSpacing && right - t.x >= pointSpacing ? index : -1;
}

void insertCurvePoint (cvShaper::Curve& curve, int index, juce::Point<float> t) noexcept
{
    // Runs from the end down so that no point is overwritten before it is copied. The caller has
    // checked that there is room for one more.
    for (int i = curve.count; i > index; --i)
        curve.points[(size_t)i] = curve.points[(size_t)i - 1];
    curve.points[(size_t)index] = t;
    ++curve.count;
}

// Asked at the press, at removal and again on each drag, so a module that gets bypassed, minimised
// or locked during a gesture stops changing.
bool isEditable (const Module& module) noexcept
{
    return module.kind == kinds::cvShaper && !module.bypassed && !module.minimized &&
           !module.locks[(size_t)cvShaper::presetParameter];
}
} // namespace

FacePressResult pressCurvePoint (const FacePress& press)
{
    const auto& module = press.module;
    const auto local = press.local;
    if (!press.plain || press.cableDragActive || !isEditable (module))
        return FacePressResult::notTaken();
    const auto area = curveArea (module);
    // The margin lets points on the edge of the plot be grabbed from just outside it.
    if (!area.expanded (pointReach).contains (local))
        return FacePressResult::notTaken();
    auto curve = cvShaper::curveFromParameters (module.parameters);
    auto point = curvePointAt (curve, area, local);
    bool inserted = false;
    // New points need a position inside the area itself, which also rules out an empty area before
    // the divisions below.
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
        return FacePressResult::click(); // on the curve's area, but nothing to grab
    // Opened only once a point is in hand, and before an inserted point is written to the
    // document.
    press.host.openUndoStep();
    if (inserted)
        press.host.document().setCvShaperCurve (module.id, module.instanceToken, curve);
    return FacePressResult::start (std::make_unique<CurvePointGesture> (press, curve, point));
}

bool removeCurvePoint (PatchDocument& document, const Module& module, juce::Point<float> local)
{
    if (!isEditable (module))
        return false;
    auto curve = cvShaper::curveFromParameters (module.parameters);
    const auto point = curvePointAt (curve, curveArea (module), local);
    // Rejects the two end points as well as -1 for no point within reach.
    if (point <= 0 || point >= curve.count - 1)
        return false;
    for (int i = point; i < curve.count - 1; ++i)
        curve.points[(size_t)i] = curve.points[(size_t)i + 1];
    --curve.count;
    document.setCvShaperCurve (module.id, module.instanceToken, curve);
    return true;
}

CurvePointGesture::CurvePointGesture (const FacePress& press, const cvShaper::Curve& pressedCurve, int pressedPoint)
    : FaceGesture (press.host, press.module)
    , curve (pressedCurve)
    , point (pressedPoint)
    , lastPosition (press.local)
{
    host.setCursor (juce::MouseCursor::CrosshairCursor);
}

void CurvePointGesture::drag (const FacePointer& pointer)
{
    // The module is looked up by its id each time, since it may be gone by now.
    const auto* module = host.moduleNow (moduleId);
    if (module == nullptr || !isEditable (*module) || point < 0 || point >= curve.count)
        return;
    const auto area = curveArea (*module);
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;
    const auto local = host.facePoint (*module, pointer.position);
    // The point follows the pointer's movement, not its position, so grabbing it off centre makes
    // no jump. In an area 100 high, moving down by 10 lowers y from 0.5 to 0.4.
    const auto previous = std::exchange (lastPosition, local);
    auto p = curve.points[(size_t)point];
    const auto y = juce::jlimit (0.0f, 1.0f, p.y - (local.y - previous.y) / area.getHeight());
    auto x = p.x;
    const auto lowest = point > 0 ? curve.points[(size_t)point - 1].x + pointSpacing : p.x;
    const auto highest = point < curve.count - 1 ? curve.points[(size_t)point + 1].x - pointSpacing : p.x;
    // Between neighbours at 0.2 and 0.6 an inner point can move from 0.205 to 0.595. Where the
    // neighbours leave no such range, x stays and only y moves.
    if (point > 0 && point < curve.count - 1 && lowest <= highest)
        x = juce::jlimit (lowest, highest, p.x + (local.x - previous.x) / area.getWidth());
    if (x == p.x && y == p.y)
        return;
    // The gesture's own copy is updated too, because the next drag starts from it.
    curve.points[(size_t)point] = {x, y};
    host.document().setCvShaperCurve (module->id, module->instanceToken, curve);
    // The document's change message refreshes the canvas.
}
} // namespace tessivane

/*
 * Turns pointer motion on an envelope plot into parameter values by inverting the layout that
 * places the handles. The gesture keeps its own position of the grabbed point; a drag adds the
 * pointer's motion to it, maps the sum through `envelopeValuesForPoint` and writes all four
 * values. A still touch first waits: either `tick` turns it into a curve bend after 450 ms, or
 * `drag` ends the wait once it wanders too far. Both look the module up again by id, and write
 * nothing if it is gone, bypassed, minimized or of another kind.
 */
#include "ui/faces/envelopes/EnvelopeFaceGesture.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "catalogue/KindPositions.h"
#include "model/PatchDocument.h"
#include "model/SocketLookup.h"

namespace tessivane
{
namespace
{
constexpr float fineFactor = 0.1f;
constexpr float curveDragStep = 0.015f;    // curve amount per unit dragged up
constexpr float envelopeHoldReach = 14.0f; // a touch this near an envelope point moves the point
constexpr float envelopeHoldSlop = 6.0f;   // pixels a held touch may wander before it is a drag
constexpr double envelopeHoldMs = 450.0;

// Envelope time of a point dragged to fraction t of its span (knee r): min + r expm1(log1p((max-min)/r) t).
float envelopeTime (const Parameter& parameter, float r, float t) noexcept
{
    // Clamping keeps the result in range: t = 0 gives the minimum, t = 1 the maximum. For a range
    // of 0..10 and r = 0.08, t = 0.5 gives 0.08 x (sqrt (126) - 1), about 0.82, so short times get
    // most of the travel.
    t = juce::jlimit (0.0f, 1.0f, t);
    return parameter.minimum + r * std::expm1 (std::log1p ((parameter.maximum - parameter.minimum) / r) * t);
}
} // namespace

// Only what the dragged point stands for changes; the other values, or all four for a point out of
// range, come back as the module holds them.
std::array<float, 4> envelopeValuesForPoint (const Module& module, int point, juce::Point<float> position)
{
    const auto& parameters = definitionOf (module).parameters;
    const auto plot = envelopePlotArea (module.kind);
    const auto w = plot.getWidth(), h = plot.getHeight();
    const auto left = plot.getX(), top = plot.getY();
    const auto points = envelopePoints (module);
    const auto& p = module.parameters;
    if (module.kind == kinds::adsrEnvelope)
    {
        // The inverse of the handles' layout: each point maps back through the share of the plot it moves in.
        using namespace positions::adsr::parameter;
        const auto& shares = adsrStageShares;
        std::array<float, 4> values{p[attack], p[decay], p[sustain], p[release]};
        const auto gap = adsrCurveGap (w);
        const auto stageWidth = shares.stage * w - gap;
        if (point == 0)
            values[0] = envelopeTime (parameters[attack], shares.attackKnee, (position.x - left - gap) / stageWidth);
        else if (point == 1)
        {
            // The decay runs from the attack point's x, while the height sets the sustain: with
            // the plot's top at 20 and a height of 100, y = 45 gives (120 - 45) / 100 = 0.75.
            values[1] = envelopeTime (parameters[decay], shares.decayKnee,
                                      (position.x - points[0].x - shares.decayLead * w) / (shares.decayShare * w));
            values[2] = juce::jlimit (0.0f, 1.0f, (top + h - position.y) / h);
        }
        else if (point == 2)
            values[3] =
                envelopeTime (parameters[release], shares.releaseKnee, ((left + w - gap) - position.x) / stageWidth);
        return values;
    }
    // The delay-attack-hold-decay envelope: delay, then attack, hold and decay, each point mapped back
    // through the shares its handle is laid out by.
    using namespace positions::dahd::parameter;
    constexpr std::array<int, 4> order{delay, attack, hold, decay};
    const auto& [offset, span] = ahdStageShares;
    std::array<float, 4> values{};
    for (size_t i = 0; i < 4; ++i)
        values[i] = p[(size_t)order[i]];
    if (point >= 0 && point < 4)
    {
        const auto i = (size_t)point;
        // A stage starts at the handle before it, the delay at the plot's left edge. A handle 0.3
        // of the width past that start, with offset 0.1 and span 0.4, gives the fraction (0.3 -
        // 0.1) / 0.4 = 0.5.
        const auto previous = i == 0 ? left : points[i - 1].x;
        values[i] =
            envelopeTime (parameters[(size_t)order[i]], 0.08f, ((position.x - previous) / w - offset[i]) / span[i]);
    }
    return values;
}

FacePressResult pressEnvelopeFace (const FacePress& press)
{
    if (!displayBoundsForKind (press.module.kind, 2, 4).contains (press.local))
        return FacePressResult::notTaken();
    return FacePressResult::start (std::make_unique<EnvelopeFaceGesture> (press));
}

EnvelopeFaceGesture::EnvelopeFaceGesture (const FacePress& press)
    : FaceGesture (press.host, press.module)
    , kind (press.module.kind)
{
    const auto& module = press.module;
    // The unlimited reach takes the nearest point however far the press is; the hold below asks
    // again with a short reach.
    point = envelopePointAt (module, press.local, std::numeric_limits<float>::max()).handle;
    if (point >= 0)
        pointPosition = envelopePoints (module)[(size_t)point];
    lastPointerPosition = pointerPosition = press.pointer.position;
    stage = envelopeStageAt (module, press.local);
    if (press.touch)
    {
        pointerFinger = press.pointer.finger;
        // A finger has no wheel: held still on a stage, away from its points, it bends the stage.
        if (stage >= 0 && envelopePointAt (module, press.local, envelopeHoldReach).handle < 0)
        {
            holdPosition = press.pointer.position;
            holdStart = host.now();
            holdWaiting = true;
        }
    }
    host.openUndoStep();
    host.setCursor (juce::MouseCursor::CrosshairCursor);
    host.showStatus ("Drag envelope points to set times and levels. Shift adjusts finely. Wheel over a stage to bend "
                     "it; on touch, hold then drag vertically.");
}

bool EnvelopeFaceGesture::holdMovedAway (juce::Point<float> position) noexcept
{
    if (!holdWaiting || position.getDistanceFrom (holdPosition) <= envelopeHoldSlop)
        return false;
    holdWaiting = false;
    return true;
}

void EnvelopeFaceGesture::tick (double nowMs)
{
    if (!holdWaiting || nowMs - holdStart < envelopeHoldMs)
        return;
    // Cleared before the checks, so a hold that fails them is over and later motion drags the
    // point.
    holdWaiting = false;
    const auto* module = host.moduleNow (moduleId);
    if (module == nullptr || module->bypassed || module->minimized || module->kind != kind || stage < 0 ||
        stage >= (int)module->parameters.size())
        return;
    curvatureDrag = true;
    // `drag` leaves the last position alone during the wait; catching up here keeps the finger's
    // wander out of the bend.
    lastPointerPosition = pointerPosition;
    curvatureValue = module->parameters[(size_t)stage];
    host.showCurveValue (module->id, stage);
    host.setCursor (juce::MouseCursor::UpDownResizeCursor);
}

void EnvelopeFaceGesture::drag (const FacePointer& pointer)
{
    pointerPosition = pointer.position;
    if (holdWaiting && !holdMovedAway (pointer.position))
        return; // the hold may still become a bend
    // Pixels become face units here. The first step after a broken hold covers the whole way from
    // the press.
    const auto delta = (pointer.position - lastPointerPosition) / host.zoom();
    lastPointerPosition = pointer.position;
    const auto* module = host.moduleNow (moduleId);
    if (module == nullptr || module->bypassed || module->minimized || module->kind != kind)
    {
        host.refresh();
        return;
    }
    const auto fine = pointer.shift ? fineFactor : 1.0f;
    auto& document = host.document();
    if (curvatureDrag)
    {
        // Up is negative y, hence the minus: 20 units up add 0.3, or 0.03 with shift.
        curvatureValue = juce::jlimit (-1.0f, 1.0f, curvatureValue - delta.y * curveDragStep * fine);
        document.setParameter (module->id, stage, curvatureValue);
        host.refresh();
        host.showCurveValue (module->id, stage);
        return;
    }
    // Not clamped, so after an overshoot the pointer must come back before the value moves again.
    pointPosition += delta * fine;
    const auto values = envelopeValuesForPoint (*module, point, pointPosition);
    // The targets follow the order of `values`; the DAHD's first value, the delay, goes to
    // parameter 5.
    const auto order = kind == kinds::adsrEnvelope ? std::array<int, 4>{0, 1, 2, 3} : std::array<int, 4>{5, 0, 1, 2};
    for (size_t i = 0; i < 4; ++i)
        document.setParameter (module->id, order[i], values[i]);
    host.refresh();
}
} // namespace tessivane

// The envelopes' handles: where the ADSR's three and the DAHD's four sit on their curves, and which stage
// curve a point on the display or a stage knob bends.

#include "faces/FaceGrid.h"
#include "faces/envelopes/EnvelopeControls.h"
#include "faces/envelopes/EnvelopeCurves.h"

namespace tessivane
{
namespace
{
namespace adsr = positions::adsr::parameter;
namespace dahd = positions::dahd::parameter;

using Point = juce::Point<float>;

float fractionOf (const Module& module, int parameter, float knee)
{
    const auto range = envelopeParameterRange (module.kind, parameter);
    return envelopeTimeFraction (module.parameters[(size_t)parameter], range.minimum, range.maximum, knee);
}

// Lower bound included, upper excluded.
bool inside (juce::Rectangle<float> area, Point point) noexcept
{
    return point.x >= area.getX() && point.x < area.getRight() && point.y >= area.getY() && point.y < area.getBottom();
}

// The attack peak, the end of the decay and the start of the release.
std::array<Point, 4> adsrPoints (const Module& module) noexcept
{
    const auto plot = envelopePlotArea (module.kind);
    const auto left = plot.getX(), width = plot.getWidth();
    const auto gap = adsrCurveGap (width);
    const auto& shares = adsrStageShares;
    const auto stageWidth = shares.stage * width - gap;
    const auto sustainRange = envelopeParameterRange (module.kind, adsr::sustain);
    const auto sustain = juce::jlimit (sustainRange.minimum, sustainRange.maximum, module.parameters[adsr::sustain]);
    const auto level = plot.getBottom() - plot.getHeight() * sustain;
    const auto attackX = left + gap + stageWidth * fractionOf (module, adsr::attack, shares.attackKnee);
    const auto decayX =
        attackX + width * (shares.decayLead + shares.decayShare * fractionOf (module, adsr::decay, shares.decayKnee));
    const auto releaseX =
        std::min (std::max (left + width - gap - stageWidth * fractionOf (module, adsr::release, shares.releaseKnee),
                            decayX + shares.minimumPlateau * width),
                  left + width - shares.rightInset);
    return {Point{attackX, plot.getY()}, Point{decayX, level}, Point{releaseX, level}, Point{}};
}

std::array<Point, 4> dahdPoints (const Module& module) noexcept
{
    const auto& p = module.parameters;
    const auto layout = ahdEnvelopeLayout (p[dahd::delay], p[dahd::attack], p[dahd::hold], p[dahd::decay],
                                           envelopePlotArea (module.kind));
    return {layout.delayEnd, layout.attackPeak, layout.holdEnd, layout.decayEnd};
}

int adsrStageAt (const EnvelopeStageSlot& slot) noexcept
{
    const auto& module = slot.module;
    const auto point = slot.point;
    if (inside (slot.controlArea (module, adsr::attack), point))
        return adsr::attackCurve;
    if (inside (slot.controlArea (module, adsr::decay), point))
        return adsr::decayCurve;
    if (inside (slot.controlArea (module, adsr::sustain), point))
        return -1;
    if (inside (slot.controlBounds (module, adsr::release), point))
        return adsr::releaseCurve;
    if (inside (slot.display, point))
    {
        if (point.x <= slot.handles[0].x)
            return adsr::attackCurve;
        if (point.x <= slot.handles[1].x)
            return adsr::decayCurve;
        if (point.x < slot.handles[2].x)
            return -1;
        return adsr::releaseCurve;
    }
    return -1;
}

int dahdStageAt (const EnvelopeStageSlot& slot) noexcept
{
    const auto& module = slot.module;
    const auto point = slot.point;
    // The DAHD grid starts with the delay, so its attack knob is the second cell.
    if (inside (controlGridCell (module.kind, 1), point))
        return dahd::attackCurve;
    if (inside (slot.controlArea (module, dahd::decay), point))
        return dahd::decayCurve;
    if (inside (slot.display, point))
    {
        if (point.x >= slot.handles[0].x && point.x <= slot.handles[1].x)
            return dahd::attackCurve;
        if (point.x > slot.handles[2].x)
            return dahd::decayCurve;
    }
    return -1;
}
} // namespace

void addEnvelopeHandleRules (ControlFaceTable& table) noexcept
{
    table[kinds::adsrEnvelope].envelope = {
        .handles = 3, .tieWinner = 1, .points = &adsrPoints, .stageAt = &adsrStageAt};
    table[kinds::dahdEnvelope].envelope = {
        .handles = 4, .tieWinner = 2, .points = &dahdPoints, .stageAt = &dahdStageAt};
}
} // namespace tessivane

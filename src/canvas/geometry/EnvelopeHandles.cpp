/*
 * Turns an envelope module's parameters into points on its display, and a pointer position back
 * into a handle or a curve parameter. Times pass through the catalogue's parameter ranges onto a
 * logarithmic axis, and the stage shares then spread them across the plot. Both hit tests start
 * from envelopePoints, so what can be grabbed follows the same geometry as the points. Nothing is
 * cached, so a changed parameter counts from the next call. The mixers' mode buttons are placed
 * separately, from the socket row.
 */
#include "canvas/geometry/EnvelopeHandles.h"
#include "catalogue/Kinds.h"

#include "canvas/geometry/ControlLayout.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"

#include <cmath>
#include <limits>

namespace tessivane
{

namespace
{
namespace adsr = positions::adsr::parameter;
namespace dahd = positions::dahd::parameter;

struct Range
{
    float minimum = 0.0f, maximum = 1.0f;
};

// An index outside the kind's parameter list gets the default range 0..1 rather than a read past
// the end.
Range rangeOf (Kind kind, int parameter)
{
    const auto& parameters = findModuleDefinition (kind, 0, false).parameters;
    if (parameter < 0 || (size_t)parameter >= parameters.size())
        return {};
    return {parameters[(size_t)parameter].minimum, parameters[(size_t)parameter].maximum};
}

// The index must be valid for this module: rangeOf checks it against the catalogue, but the read
// of the module's own value does not.
float fractionOf (const Module& module, int parameter, float knee)
{
    const auto range = rangeOf (module.kind, parameter);
    return envelopeTimeFraction (module.parameters[(size_t)parameter], range.minimum, range.maximum, knee);
}

// Lower bound included, upper excluded.
bool inside (juce::Rectangle<float> area, juce::Point<float> point) noexcept
{
    return point.x >= area.getX() && point.x < area.getRight() && point.y >= area.getY() && point.y < area.getBottom();
}

// Has to agree with envelopePoints, which leaves the fourth ADSR point at the origin; counting it
// here would make the origin grabbable.
int handleCount (Kind kind) noexcept
{
    return kind == kinds::adsrEnvelope ? 3 : kind == kinds::dahdEnvelope ? 4 : 0;
}

} // namespace

juce::Rectangle<float> envelopePlotArea (Kind kind) noexcept
{
    const auto display = displayBoundsForKind (kind, 2, 4);
    return {display.getX() + 8.0f, display.getY() + 8.0f, std::max (display.getWidth() - 16.0f, 0.0f),
            std::max (display.getHeight() - 16.0f, 0.0f)};
}

float envelopeTimeFraction (float time, float minimum, float maximum, float knee) noexcept
{
    // The knee sets how much room short times get. With a range of 0 to 10 and a knee of 0.08, a
    // time of 1 gives log1p (12.5) / log1p (125), about 0.54, so the first tenth of the range
    // fills over half the axis.
    const auto span = std::log1p ((maximum - minimum) / knee);
    // Written as a negated test so that a NaN span is caught along with an empty range; either
    // would spoil the division below.
    if (!(span > 0.0f))
        return 0.0f;
    // NaN would pass through jlimit unchanged, so non-finite times, infinity included, are placed
    // at the minimum first.
    const auto clamped = juce::jlimit (minimum, maximum, std::isfinite (time) ? time : minimum);
    return std::log1p ((clamped - minimum) / knee) / span;
}

AhdEnvelopeLayout ahdEnvelopeLayout (float delay, float attack, float hold, float decay,
                                     juce::Rectangle<float> area) noexcept
{
    constexpr float knee = 0.08f;
    const auto kind = kinds::dahdEnvelope;
    const auto fraction = [kind] (float value, int parameter)
    {
        const auto range = rangeOf (kind, parameter);
        return envelopeTimeFraction (value, range.minimum, range.maximum, knee);
    };
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    AhdEnvelopeLayout layout;
    layout.startPoint = {x, y + h};
    const auto& [lead, span] = ahdStageShares;
    // Every corner is measured from the previous one, so the four calls below must run in stage
    // order. With all times at their minimum the corners lie at 0, 0.08, 0.08 and 0.25 of the
    // width; at their maximum the last one reaches 0.97, still inside the plot.
    const auto after = [&] (float previousX, size_t stage, float value, int parameter)
    { return previousX + (lead[stage] + span[stage] * fraction (value, parameter)) * w; };
    layout.delayEnd = {after (x, 0, delay, dahd::delay), y + h};
    layout.attackPeak = {after (layout.delayEnd.x, 1, attack, dahd::attack), y};
    layout.holdEnd = {after (layout.attackPeak.x, 2, hold, dahd::hold), y};
    layout.decayEnd = {after (layout.holdEnd.x, 3, decay, dahd::decay), y + h};
    return layout;
}

std::array<juce::Point<float>, 4> envelopePoints (const Module& module) noexcept
{
    std::array<juce::Point<float>, 4> points{};
    if (module.kind == kinds::adsrEnvelope)
    {
        const auto plot = envelopePlotArea (module.kind);
        const auto left = plot.getX(), width = plot.getWidth();
        const auto gap = adsrCurveGap (width);
        const auto& shares = adsrStageShares;
        // Taking the gap out of the stage keeps the longest attack at exactly 0.3 of the width,
        // and the longest release at 0.7.
        const auto stageWidth = shares.stage * width - gap;
        const auto sustainRange = rangeOf (module.kind, adsr::sustain);
        const auto sustain =
            juce::jlimit (sustainRange.minimum, sustainRange.maximum, module.parameters[adsr::sustain]);
        // The sustain value is used directly as a fraction of the plot's height, with y growing
        // downwards: 1 lies on the top edge, 0 on the bottom.
        const auto level = plot.getBottom() - plot.getHeight() * sustain;
        const auto attackX = left + gap + stageWidth * fractionOf (module, adsr::attack, shares.attackKnee);
        const auto decayX = attackX + width * (shares.decayLead +
                                               shares.decayShare * fractionOf (module, adsr::decay, shares.decayKnee));
        // Release runs backwards from the right, so a longer time moves the handle left. The
        // longest attack and decay end at 0.62 of the width, which leaves the 0.08 plateau just
        // before the longest release at 0.7. The right inset matters on narrow plots: at width 100
        // the gap is 1.2, and the shortest release is held 2 in instead.
        const auto releaseX = std::min (
            std::max (left + width - gap - stageWidth * fractionOf (module, adsr::release, shares.releaseKnee),
                      decayX + shares.minimumPlateau * width),
            left + width - shares.rightInset);
        points[0] = {attackX, plot.getY()};
        points[1] = {decayX, level};
        points[2] = {releaseX, level};
    }
    else if (module.kind == kinds::dahdEnvelope)
    {
        const auto& p = module.parameters;
        const auto layout = ahdEnvelopeLayout (p[dahd::delay], p[dahd::attack], p[dahd::hold], p[dahd::decay],
                                               envelopePlotArea (module.kind));
        points = {layout.delayEnd, layout.attackPeak, layout.holdEnd, layout.decayEnd};
    }
    return points;
}

EnvelopeHandleHit envelopePointAt (const Module& module, juce::Point<float> point, float maxDistance) noexcept
{
    const auto points = envelopePoints (module);
    // With the shortest hold, the DAHD attack peak and end of hold share one spot, because the
    // hold has no lead. Handle 2 can then take the tie from handle 1.
    const auto tieWinner = module.kind == kinds::adsrEnvelope ? 1 : 2;
    EnvelopeHandleHit hit;
    // Starting at the limit with a strict comparison means a handle exactly maxDistance away is
    // not hit. The tie test needs an earlier hit for the same reason.
    auto best = maxDistance;
    for (int i = 0; i < handleCount (module.kind); ++i)
    {
        const auto distance = points[(size_t)i].getDistanceFrom (point);
        const bool closer = distance < best;
        const bool tieFromRight =
            distance == best && hit.handle >= 0 && i == tieWinner && points[(size_t)i].x < point.x;
        if (closer || tieFromRight)
        {
            hit = {i, distance};
            best = distance;
        }
    }
    return hit;
}

int envelopeStageAt (const Module& module, juce::Point<float> point) noexcept
{
    // A bypassed or minimised module offers no curve to bend, whatever lies under the point.
    if (!isEnvelopeKind (module.kind) || module.bypassed || module.minimized)
        return -1;

    const auto handles = envelopePoints (module);
    const auto display = displayBoundsForKind (module.kind, 2, 4);
    // Knobs are tested before the display, and the sustain knob answers -1 outright because it has
    // no curve.
    if (module.kind == kinds::adsrEnvelope)
    {
        if (inside (controlArea (module, adsr::attack), point))
            return adsr::attackCurve;
        if (inside (controlArea (module, adsr::decay), point))
            return adsr::decayCurve;
        if (inside (controlArea (module, adsr::sustain), point))
            return -1;
        if (inside (controlBounds (module, adsr::release), point))
            return adsr::releaseCurve;
        // Only x picks the segment, so the whole height of the display responds, margins around
        // the plot included. The plateau between handles 1 and 2 has no curve; handle 2 itself
        // already belongs to the release.
        if (inside (display, point))
        {
            if (point.x <= handles[0].x)
                return adsr::attackCurve;
            if (point.x <= handles[1].x)
                return adsr::decayCurve;
            if (point.x < handles[2].x)
                return -1;
            return adsr::releaseCurve;
        }
        return -1;
    }

    // The DAHD grid starts with the delay, so its attack knob is the second cell.
    if (inside (controlGridCell (module.kind, 1), point))
        return dahd::attackCurve;
    if (inside (controlArea (module, dahd::decay), point))
        return dahd::decayCurve;
    if (inside (display, point))
    {
        // The delay and the hold are flat and fall through to -1. When the hold has no width, a
        // point exactly on the shared corner goes to the attack.
        if (point.x >= handles[0].x && point.x <= handles[1].x)
            return dahd::attackCurve;
        if (point.x > handles[2].x)
            return dahd::decayCurve;
    }
    return -1;
}

juce::Rectangle<float> mixerModeButtonBounds (const Module& module, bool right) noexcept
{
    // The plain mixers carry their mono/stereo buttons on the top row, the advanced ones below their extra
    // controls; the CV Mixer has none.
    const bool topRow = module.kind == kinds::mixer || module.kind == kinds::stereoMixer;
    const bool bottomRow = isAdvancedMixerKind (module.kind);
    if ((!topRow && !bottomRow) || module.minimized)
        return {};
    const auto rows = socketRowAreas (module.kind, false, moduleInputCount (module), module.submixes, 4, {});
    // Buttons line up with the right end of the output sockets, or of the inputs when there are no
    // outputs. With that edge at 400, the left button spans 288 to 344 and the right one 344 to
    // 400.
    const auto row = rows.outputs.isEmpty() ? rows.inputs : rows.outputs;
    const auto rightEdge = row.getX() + row.getWidth();
    return {rightEdge - (right ? 56.0f : 112.0f), topRow ? 158.0f : 284.0f, 56.0f, 24.0f};
}
} // namespace tessivane

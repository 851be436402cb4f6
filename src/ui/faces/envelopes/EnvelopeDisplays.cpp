// The ADSR and DAHD envelopes as filled curves with handles at their corners, a dot that runs along the
// curve while the envelope plays, and a readout of the parameter a gesture changed lately. The canvas's
// handle geometry uses the same layout, so the handles a user drags are where they are drawn.

#include "ui/faces/envelopes/EnvelopeDisplays.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/facekit/CurveHelpers.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "dsp/EnvelopeCurve.h"
#include "model/Module.h"
#include "model/SocketLookup.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
namespace adsr = positions::adsr::parameter;
namespace dahd = positions::dahd::parameter;

constexpr float attackKnee = 0.08f, adsrDecayKnee = 0.15f, adsrReleaseKnee = 0.25f;
const juce::Colour dotCore{0xfffff4df};
const juce::Colour readoutFill{0xeb141a22};

// Takes the time's range from the module definition, so a changed range also moves the drawn
// corners. The knee is chosen per stage by the caller.
float fractionOf (Kind kind, int parameter, float time, float knee)
{
    const auto& definition = findModuleDefinition (kind, 0, false).parameters[(size_t)parameter];
    return envelopeTimeFraction (time, definition.minimum, definition.maximum, knee);
}

// One segment of an envelope: straight for a curve amount of exactly 0, else the cubic the amount's
// control points describe.
struct Segment
{
    juce::Point<float> from, to;
    float curve = 0.0f;

    // Maps a point of the unit square into the box between from and to. Unit y 1 is the height of
    // to, so rising and falling segments share the same code: from (0, 100) to (50, 0), the point
    // {0.5, 0.2} lands at (25, 80).
    juce::Point<float> control (const std::array<float, 2>& unit) const noexcept
    {
        return {from.x + unit[0] * (to.x - from.x), from.y + unit[1] * (to.y - from.y)};
    }

    // Adds only what follows from, and goes on from wherever the path has got to. Segments
    // therefore have to be appended in order, after the path was started at the first one's from.
    void appendTo (juce::Path& path) const
    {
        if (curve == 0.0f)
            return lineToInSteps (path, to);
        const auto points = envelopeCurveControlPoints (curve);
        path.cubicTo (control (points.first), control (points.second), to);
    }

    // The point at time fraction t: the dot moves across at an even pace and follows the drawn curve.
    juce::Point<float> at (float t) const noexcept
    {
        t = std::isfinite (t) ? juce::jlimit (0.0f, 1.0f, t) : 0.0f;
        if (curve == 0.0f)
            return from + (to - from) * t;
        const auto points = envelopeCurveControlPoints (curve);
        // One coordinate of a cubic that runs from 0 to 1; the term for the start point is missing
        // because it is 0.
        const auto bezier = [] (float v, float c1, float c2)
        { return 3.0f * (1.0f - v) * (1.0f - v) * v * c1 + 3.0f * (1.0f - v) * v * v * c2 + v * v * v; };
        // The cubic's parameter v is not the time fraction, so v is searched for until the curve's
        // x equals t. With both control x values at 0, x is v cubed and t = 0.125 gives v = 0.5.
        // Twenty halvings narrow v to about a millionth. The search relies on x rising steadily
        // with v, which holds while the control x values stay within 0 to 1.
        float lo = 0.0f, hi = 1.0f;
        for (int halving = 0; halving < 20; ++halving)
        {
            const auto mid = (lo + hi) / 2.0f;
            (bezier (mid, points.first[0], points.second[0]) < t ? lo : hi) = mid;
        }
        const auto v = (lo + hi) / 2.0f;
        const auto y = bezier (v, points.first[1], points.second[1]);
        return {from.x + t * (to.x - from.x), from.y + y * (to.y - from.y)};
    }
};

void paintHandles (juce::Graphics& g, juce::Colour colour, float diameter,
                   std::initializer_list<juce::Point<float>> centres)
{
    g.setColour (colour);
    for (const auto centre : centres)
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}

void paintDot (juce::Graphics& g, juce::Colour colour, juce::Point<float> dot, float bottom)
{
    // A faint line drops from the dot to the baseline. The circles then go from large to small, as
    // each later one covers the middle of the one before.
    g.setColour (withAlphaByte (colour, 0x38));
    g.fillRect (dot.x - 0.5f, dot.y, 1.0f, bottom - dot.y);
    const auto circle = [&] (float diameter, juce::Colour fill)
    {
        g.setColour (fill);
        g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (dot));
    };
    circle (10.0f, withAlphaByte (colour, 0x26));
    circle (5.0f, colour);
    circle (2.0f, dotCore);
}

// The readout of the parameter a canvas gesture changed lately, in the display's top-right corner.
void paintValueReadout (const DisplayPaint& paint, juce::Colour colour)
{
    const auto index = paint.canvas.flashedParameter;
    const auto& parameters = definitionOf (paint.module).parameters;
    // A negative index or one past the definition's parameters means there is nothing to show.
    if (index < 0 || index >= (int)parameters.size())
        return;
    auto& g = paint.g;
    const auto box = envelopeReadoutBounds (paint.area);
    g.setColour (readoutFill);
    g.fillRoundedRectangle (box, 3.0f);
    const auto text = envelopeReadoutText (paint.module, index);
    // The text gets at least 14 of height, the font's size, even where a low display squeezes the
    // box; it stays centred on the box and may reach beyond it.
    const auto textHeight = std::max (14.0f, box.getHeight());
    g.setColour (colour);
    g.setFont (juce::Font (14.0f));
    g.drawFittedText (
        text,
        juce::Rectangle<float> (box.getX(), box.getCentreY() - textHeight / 2.0f, box.getWidth(), textHeight)
            .getSmallestIntegerContainer(),
        juce::Justification::centred, 1, 0.75f);
}

void paintAdsrContent (const FramedDisplay& d)
{
    const auto& p = d.module().parameters;
    const auto c = d.content;
    // Leaves 1 free at the sides and 2 above and below. The limits at 0 keep a tiny display from
    // giving a negative size.
    const juce::Rectangle<float> area (c.getX() + 1.0f, c.getY() + 2.0f, std::max (0.0f, c.getWidth() - 2.0f),
                                       std::max (0.0f, c.getHeight() - 4.0f));
    // A marker of -1 means no dot, so a display whose live data is not fresh shows the curve
    // alone.
    const auto marker = d.paint.fresh ? d.paint.canvas.envelopeMarker : -1.0f;
    paintAdsrEnvelope (d.g(), {p[adsr::attack], p[adsr::decay], p[adsr::sustain], p[adsr::release]}, d.accent,
                       {p[adsr::attackCurve], p[adsr::decayCurve], p[adsr::releaseCurve]}, area, 1.8f, 12.0f, marker);
    paintValueReadout (d.paint, d.accent);
}

void paintAhdContent (const FramedDisplay& d)
{
    const auto& p = d.module().parameters;
    // Stage 0 matches no segment in paintAhdEnvelope, so without fresh data no dot is drawn and
    // the phase passed below has no effect.
    const auto stage = d.paint.fresh ? live::stage (d.record()) : 0;
    paintAhdEnvelope (d.g(), {p[dahd::delay], p[dahd::attack], p[dahd::hold], p[dahd::decay]}, d.accent, stage,
                      ahdDisplayBounds(), live::stagePhase (d.record()), p[dahd::attackCurve], p[dahd::decayCurve]);
    paintValueReadout (d.paint, d.accent);
}
} // namespace

juce::Rectangle<float> ahdDisplayBounds() noexcept
{
    return {20.0f, 56.0f, 344.0f, 94.0f};
}

juce::String envelopeReadoutText (const Module& module, int parameter)
{
    const auto& parameters = definitionOf (module).parameters;
    // Checked here as well as in paintValueReadout because this function can be called on its own;
    // an index out of range gives an empty text.
    if (parameter < 0 || parameter >= (int)parameters.size())
        return {};
    return parameters[(size_t)parameter].name + " " +
           formatCompactNumber ((double)module.parameters[(size_t)parameter]);
}

juce::Rectangle<float> envelopeReadoutBounds (juce::Rectangle<float> area) noexcept
{
    const auto room = std::max (area.getWidth() - 12.0f, 0.0f);
    const auto width = std::min (room, 160.0f);
    const auto height = std::min (std::max (area.getHeight() - 12.0f, 0.0f), 18.0f);
    // Keeps the box against the right edge with a margin of 6. An area at x 20 that is 344 wide
    // has 332 of room, so the box is 160 wide and runs from 198 to 358. An area less than 12 wide
    // gives a box of width 0.
    return {area.getX() + 6.0f + room - width, area.getY() + 6.0f, width, height};
}

// The third entry of times is the sustain level from 0 to 1, not a time. marker places the dot: 0
// to 0.25 is the attack, up to 0.5 the decay and up to 1 the release, while a negative value or
// NaN hides it.
void paintAdsrEnvelope (juce::Graphics& g, const std::array<float, 4>& times, juce::Colour colour,
                        const std::array<float, 3>& curves, juce::Rectangle<float> area, float strokeWidth,
                        float handleDiameter, float marker)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();
    const auto bottom = y + h;
    const auto inset = std::min (0.012f * w, 4.0f);
    // The inset keeps the attack from becoming a vertical line at time fraction 0. Together, inset
    // and stage let attack and release each take at most 0.3 w.
    const auto stage = 0.3f * w - inset;
    const auto kind = kinds::adsrEnvelope;
    const auto attack = fractionOf (kind, adsr::attack, times[0], attackKnee);
    const auto decay = fractionOf (kind, adsr::decay, times[1], adsrDecayKnee);
    const auto release = fractionOf (kind, adsr::release, times[3], adsrReleaseKnee);
    const auto sustain = juce::jlimit (0.0f, 1.0f, times[2]);

    const juce::Point<float> start (x, bottom);
    const juce::Point<float> peak (x + inset + attack * stage, y);
    // The decay takes from 0.08 w to 0.32 w, so with all three times at their longest exactly 0.08
    // w is left for the plateau. At w = 300 the peak is then at 90, the decay ends at 186 and the
    // plateau at 210.
    const juce::Point<float> decayEnd (peak.x + (0.24f * decay + 0.08f) * w, bottom - sustain * h);
    // The plateau keeps at least 0.08 w, but never reaches closer than 2 to the right edge.
    const juce::Point<float> sustainEnd (
        std::min (std::max (x + w - inset - release * stage, decayEnd.x + 0.08f * w), x + w - 2.0f), decayEnd.y);
    const juce::Point<float> end (x + w, bottom);

    const Segment attackSegment{start, peak, curves[0]};
    const Segment decaySegment{peak, decayEnd, curves[1]};
    const Segment plateau{decayEnd, sustainEnd, 0.0f};
    const Segment releaseSegment{sustainEnd, end, curves[2]};

    juce::Path outline;
    outline.startNewSubPath (start);
    for (const auto* segment : {&attackSegment, &decaySegment, &plateau, &releaseSegment})
        segment->appendTo (outline);
    fillAreaUnderCurve (g, outline, colour, area, bottom, strokeWidth);
    paintHandles (g, colour, handleDiameter, {peak, decayEnd, sustainEnd});

    if (!(marker >= 0.0f))
        return;
    const auto p = std::min (marker, 1.0f);
    juce::Point<float> dot;
    // Each quarter is stretched to the segment's full 0 to 1, so a marker of 0.125 puts the dot
    // halfway across the attack.
    if (p < 0.25f)
        dot = attackSegment.at (4.0f * p);
    else if (p < 0.5f)
        dot = decaySegment.at (4.0f * (p - 0.25f));
    else
    {
        // The first tenth of the release (at most) slides the dot along the plateau.
        const auto u = 2.0f * (p - 0.5f);
        // A release value up to 1 gives a slide of 0.1, a value of 4 gives 0.025. The floor of
        // 0.001 prevents a division by zero, and as slide stays at or below 0.1 the division by 1
        // - slide is sound too.
        const auto slide = std::min (0.1f / std::max (times[3], 0.001f), 0.1f);
        dot = u < slide ? plateau.at (u / slide) : releaseSegment.at ((u - slide) / (1.0f - slide));
    }
    paintDot (g, colour, dot, bottom);
}

// times holds delay, attack, hold and decay in that order. The corners come from
// ahdEnvelopeLayout, and phase is the dot's place within the running stage, which Segment::at
// limits to 0 to 1.
void paintAhdEnvelope (juce::Graphics& g, const std::array<float, 4>& times, juce::Colour colour, int stage,
                       juce::Rectangle<float> area, float phase, float attackCurve, float decayCurve)
{
    const auto layout = ahdEnvelopeLayout (times[0], times[1], times[2], times[3], area);
    const auto bottom = area.getBottom();
    const Segment delaySegment{layout.startPoint, layout.delayEnd, 0.0f};
    const Segment attackSegment{layout.delayEnd, layout.attackPeak, attackCurve};
    const Segment holdSegment{layout.attackPeak, layout.holdEnd, 0.0f};
    const Segment decaySegment{layout.holdEnd, layout.decayEnd, decayCurve};

    juce::Path outline;
    outline.startNewSubPath (layout.startPoint);
    if (times[0] > 0.0f)
        delaySegment.appendTo (outline);
    for (const auto* segment : {&attackSegment, &holdSegment, &decaySegment})
        segment->appendTo (outline);
    // Carries the outline along the baseline to the right edge, so the curve spans the whole area
    // even when the decay ends earlier.
    lineToInSteps (outline, {area.getRight(), bottom});
    fillAreaUnderCurve (g, outline, colour, area, bottom, 1.8f);

    paintHandles (g, colour, 12.0f, {layout.delayEnd, layout.attackPeak});
    // A hold of 0 gets no handle of its own; the other three are drawn whatever the times are.
    if (times[2] > 0.0f)
        paintHandles (g, colour, 12.0f, {layout.holdEnd});
    paintHandles (g, colour, 12.0f, {layout.decayEnd});

    // The numbers do not follow the order in time: the delay, which is drawn first, is stage 4.
    // Other values leave the pointer null and the dot out.
    const Segment* running = stage == 1   ? &attackSegment
                             : stage == 2 ? &holdSegment
                             : stage == 3 ? &decaySegment
                             : stage == 4 ? &delaySegment
                                          : nullptr;
    if (running != nullptr)
        paintDot (g, colour, running->at (phase), bottom);
}

void paintAdsrDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintAdsrContent);
}

void paintAhdDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintAhdContent);
}
void adsrLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The dot's place comes from the canvas's envelope marker, so a change of the marker alone
    // also has to repaint. The whole area is added, since the dot can be anywhere along the curve.
    if (change.liveChanged() || change.markerChanged)
        areas.add (change.area);
}
} // namespace tessivane

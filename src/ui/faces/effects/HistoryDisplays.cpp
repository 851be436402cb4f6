// Two displays of the engine's last 48 reports: the limiter's input peak against its ceiling (the part
// above it in gold) over its gain reduction with a readout, and the pitch relay's input and echo
// activity as lanes of bars.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/effects/EffectDisplays.h"

#include "base/CompactNumber.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;
using Rect = juce::Rectangle<float>;

namespace
{
// Draws the limiter and pitch relay displays from the live record and decides when each must
// repaint. Painting enters through a kind function, which has paintFramedDisplay build the frame
// and call the painter inside it. The painters read two histories from the record, and the limiter
// turns levels and reductions into heights through the small offset functions, so traces, ceiling
// line and readout agree on scale. Without live values the painters still draw the frame, grid and
// resting traces. The live-area functions compare the current and previous records and add the
// whole display when what it shows has changed.
constexpr int historyPoints = live::historyLength;
const juce::Colour inputTeal{0xff88cfc5};
const juce::Colour limiterGold{0xffe6b781};
const juce::Colour echoLilac{0xffd9b6ff};
const juce::Colour relayInput{0xff91dfcf};
const juce::Colour relayGrid{0xff343346};

// Takes the share of gain removed, not the gain: 0.5 leaves a gain of 0.5 and gives about 6.02 dB.
// The result is capped at 96 dB.
float reductionDecibels (float reduction) noexcept
{
    // Full reduction leaves no gain and has no logarithm. The negated test also catches NaN, so
    // both give the 96 dB cap.
    const auto gain = 1.0f - reduction;
    if (!(gain > 0.0f))
        return 96.0f;
    // Subtracting from zero, rather than negating, yields plain 0 instead of -0 when nothing is
    // reduced.
    return 0.0f - std::max (20.0f * std::log10 (gain), -96.0f);
}

// A 48-point trace of a history over a strip.
juce::Path historyPath (const live::History& values, Rect strip, bool live, bool reduction)
{
    // Point k sits k/47 of the way across, so with 48 points the first lies on the left edge and
    // the last on the right. Offsets count down from the strip's top.
    juce::Path path;
    for (int k = 0; k < historyPoints; ++k)
    {
        const auto value = values[(size_t)k];
        // A trace at rest lies on its own baseline: the top edge for reduction, which hangs
        // downwards, and the bottom edge for input, which rises.
        const auto offset = !live       ? (reduction ? 0.0f : strip.getHeight())
                            : reduction ? limiterReductionOffset (value, strip.getHeight())
                                        : limiterInputOffset (value, strip.getHeight());
        const juce::Point<float> point (strip.getX() + (float)k * strip.getWidth() / (float)(historyPoints - 1),
                                        strip.getY() + offset);
        if (k == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }
    return path;
}

// Strokes a trace, then fills it closed along the baseline with a fading gradient.
void paintHistoryTrace (juce::Graphics& g, juce::Path trace, juce::Colour colour, Rect strip, float baseline)
{
    // The stroke must come before the closing lines below, or the sides and baseline would be
    // outlined too. The path is taken by value, so closing it leaves the caller's trace open.
    g.setColour (colour);
    g.strokePath (trace, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
    trace.lineTo (strip.getRight(), baseline);
    trace.lineTo (strip.getX(), baseline);
    trace.closeSubPath();
    g.setGradientFill (juce::ColourGradient (withAlphaByte (colour, 0x52), 0.0f, strip.getY(),
                                             withAlphaByte (colour, 0x14), 0.0f, strip.getBottom(), false));
    g.fillPath (trace);
}

void paintLimiter (const FramedDisplay& d)
{
    auto& g = d.g();
    const bool live = showsLiveValues (d.paint);
    const auto& c = d.content;
    const auto x = c.getX(), y = c.getY(), w = c.getWidth(), h = c.getHeight();
    // The rows take their height from the top down, each from what is left, so a short display
    // loses its lower rows first. At a height of 120 they are 18, 60 and 22, and the reduction
    // strip gets 18 after a 2 pixel margin; at 90 the second header shrinks to 12 and the strip to
    // 0.
    const auto h1 = std::min (h, 18.0f);
    const auto hm = std::min (h - h1, 60.0f);
    const auto h2 = std::min (h - h1 - hm, 22.0f);
    const Rect header1 (x, y, w, h1), meter (x, y + h1, w, hm), header2 (x, y + h1 + hm, w, h2);
    const Rect reduction (x, y + h1 + hm + h2, w, std::max (h - h1 - hm - h2 - 2.0f, 0.0f));

    drawFaceText (g, "INPUT PEAK", inputTeal, juce::Justification::centredLeft, false, 14.0f, header1);
    if (meter.getHeight() > 0.0f)
    {
        for (int k = 0; k <= 8; ++k)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (k % 2 == 0 ? 0x17 : 0x0a)));
            g.drawVerticalLine ((int)std::round (meter.getX() + (float)k * meter.getWidth() / 8.0f), meter.getY(),
                                meter.getBottom());
        }
        if (meter.getWidth() > 0.0f)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x13));
            // On the meter's scale these lines stand at +12, 0, -12 and -24 dB.
            for (const auto f : {1.0f, 0.75f, 0.5f, 0.25f})
                g.drawHorizontalLine ((int)std::round (meter.getBottom() - f * meter.getHeight()), meter.getX(),
                                      meter.getRight());
        }
    }
    drawFaceText (g, "GAIN REDUCTION", limiterGold, juce::Justification::centredLeft, false, 14.0f, header2);
    // The record's value is read here as a reduction, so 0 stands for "nothing reduced" when there
    // is no live data.
    drawFaceText (g, limiterReductionText (live ? live::gainValue (d.record()) : 0.0f), limiterGold,
                  juce::Justification::centredRight, false, 16.8f, header2);

    const auto& inputs = live::flowHistory (d.record());
    paintHistoryTrace (g, historyPath (inputs, meter, live, false), inputTeal, meter, meter.getBottom());
    const auto ceiling = d.module().parameters[positions::limiter::parameter::ceiling];
    // The ceiling uses the same 48 dB range as the input trace, so the line crosses the trace
    // exactly where the input meets the ceiling. A ceiling of -6 dB in a 60 pixel meter lies 37.5
    // pixels above the bottom.
    const auto lineY = meter.getBottom() - limiterCeilingHeight (ceiling, meter.getHeight());
    {
        // The same trace is painted again in gold with the clip cut down to the part above the
        // ceiling line, which recolours only the overshoot. The saved state restores the clip at
        // the end of this block; without it the dashed line and the reduction strip would be
        // clipped away.
        const juce::Graphics::ScopedSaveState saved (g);
        const auto top = std::min (lineY, meter.getY());
        g.reduceClipRegion (Rect (meter.getX(), top, meter.getWidth(), std::max (lineY - meter.getY(), 0.0f))
                                .getSmallestIntegerContainer());
        if (!g.isClipEmpty())
            paintHistoryTrace (g, historyPath (inputs, meter, live, false), limiterGold, meter, meter.getBottom());
    }
    if (meter.getWidth() >= 0.1f)
    {
        const float dashes[] = {4.0f, 3.0f};
        g.setColour (juce::Colour (0xcce6b781));
        g.drawDashedLine ({meter.getX(), lineY, meter.getRight(), lineY}, dashes, 2, 1.0f);
    }

    g.setColour (juce::Colour (0x17e6b781));
    g.fillRect (reduction);
    const auto& reductions = live::stepHistory (d.record());
    const auto trace = historyPath (reductions, reduction, live, true);
    // The baseline is the strip's top, so the fill hangs from the edge that means no reduction.
    paintHistoryTrace (g, trace, limiterGold, reduction, reduction.getY());
    // The dot marks the trace's last point, and is left out below a reduction of about 0.009 dB.
    if (live && reductions[historyPoints - 1] > 0.001f)
    {
        g.setColour (limiterGold);
        g.fillEllipse (Rect (4.0f, 4.0f).withCentre (trace.getCurrentPosition()));
    }
}

// Bars grow both ways from the lane's middle line, which is drawn even without live values so that
// the lane stays visible.
void paintActivityLane (juce::Graphics& g, const juce::String& label, const live::History& values, juce::Colour colour,
                        bool live, Rect lane)
{
    const auto labelWidth = std::min (lane.getWidth(), 32.0f);
    drawFaceText (g, label, colour, juce::Justification::centredLeft, false, 12.6f,
                  {lane.getX(), lane.getY(), labelWidth, lane.getHeight()});
    const auto cx = lane.getX() + labelWidth, cw = lane.getWidth() - labelWidth;
    const auto mid = lane.getCentreY();
    g.setColour (withAlphaByte (colour, 0x2e));
    g.drawLine (cx, mid, cx + cw, mid, 0.7f);
    if (!live)
        return;
    const auto column = cw / (float)historyPoints;
    for (int i = 0; i < historyPoints; ++i)
    {
        const auto value = values[(size_t)i];
        // Written as a negated comparison so that NaN is skipped as well. The threshold has to
        // match the one in pitchRelayLiveAreas, or visible bars could change without a repaint.
        if (!(value >= 0.0001f))
            continue;
        // The square root lifts quiet values: 0.25 gives a bar of half the lane's height at an
        // opacity of 0.74.
        const auto s = std::sqrt (std::min (1.0f, value));
        const auto height = std::max (lane.getHeight() * s, 1.5f);
        g.setColour (colour.withAlpha (juce::jlimit (0.0f, 1.0f, 0.48f + 0.52f * s)));
        // Each bar fills 76% of its column, with 12% left free on either side.
        g.fillRoundedRectangle (cx + ((float)i + 0.12f) * column, mid - height / 2.0f, 0.76f * column, height, 1.4f);
    }
}

void paintPitchRelay (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto& a = d.paint.area;
    const Rect area (a.getX() + 2.0f, a.getY() + 2.0f, std::max (0.0f, a.getWidth() - 4.0f),
                     std::max (0.0f, a.getHeight() - 4.0f));
    const auto ix = area.getX() + 8.0f, iy = area.getY() + 4.0f;
    const auto iw = std::max (area.getWidth() - 16.0f, 0.0f), ih = std::max (area.getHeight() - 8.0f, 0.0f);
    // The 32 pixels equal the label width in paintActivityLane, so the grid starts where the bars
    // do. Its four divisions span 12 reports each.
    const auto gx = ix + 32.0f, gw = std::max (iw - 32.0f, 0.0f);
    g.setColour (relayGrid);
    for (int k = 0; k <= 4; ++k)
    {
        const auto x = gx + (float)k * gw / 4.0f;
        g.drawLine (x, iy + 2.0f, x, iy + ih - 2.0f, 0.65f);
    }
    const bool live = showsLiveValues (d.paint);
    paintActivityLane (g, "IN", live::flowHistory (d.record()), relayInput, live, {ix, iy, iw, ih / 2.0f});
    paintActivityLane (g, "ECHO", live::stepHistory (d.record()), echoLilac, live,
                       {ix, iy + ih / 2.0f, iw, ih - ih / 2.0f});
}
} // namespace

// Maps a linear level to a distance from the top, over -36 to +12 dB. Level 1 is 0 dB, 36/48 of
// the way up, so it lies 15 pixels down in a height of 60. Zero, negative or NaN levels count as
// -100 dB and land on the bottom.
float limiterInputOffset (float level, float height) noexcept
{
    const auto decibels = level > 0.0f ? std::max (20.0f * std::log10 (level), -100.0f) : -100.0f;
    return height - height * juce::jlimit (0.0f, 1.0f, (decibels + 36.0f) / 48.0f);
}

// The full height stands for 18 dB, so 9 dB reaches halfway down and anything beyond 18 dB stays
// at the bottom.
float limiterReductionOffset (float reduction, float height) noexcept
{
    return height * juce::jlimit (0.0f, 1.0f, reductionDecibels (reduction) / 18.0f);
}

juce::String limiterReductionText (float reduction)
{
    // A non-finite value reads as 0 here, whereas reductionDecibels would turn NaN into 96 dB. A
    // reduction of 0.3 is about 3.098 dB and is rounded to 3.1.
    const auto decibels = std::isfinite (reduction) ? reductionDecibels (reduction) : 0.0f;
    return formatCompactNumber (std::round (decibels * 10.0f) / 10.0f) + " dB";
}

float limiterCeilingHeight (float ceilingDb, float height) noexcept
{
    return height * juce::jlimit (0.0f, 1.0f, (ceilingDb + 36.0f) / 48.0f);
}

void paintLimiterKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintLimiter);
}

void paintPitchRelayKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintPitchRelay);
}
void pitchRelayLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The two histories repaint when a point the trace shows (quiet below 0.0001, full at 1) changes.
    const auto shown = [] (float v) { return v < 0.0001f ? 0.0f : std::min (v, 1.0f); };
    const auto anyLit = [&] (const LiveModuleData& r)
    {
        for (size_t i = 0; i < r.scopeHistory[0].size(); ++i)
            if (shown (r.scopeHistory[0][i]) != 0.0f || shown (r.scopeHistory[1][i]) != 0.0f)
                return true;
        return false;
    };
    const auto& cur = change.current;
    const auto& prev = change.previous;
    bool changed = false;
    // With live data on both sides the points are compared pairwise. When live data starts or
    // stops, a repaint is needed only if the record that has it holds a lit bar, since a quiet
    // lane looks the same as a lane without data.
    if (change.live && change.wasLive)
    {
        for (size_t i = 0; i < cur.scopeHistory[0].size() && !changed; ++i)
            changed = shown (cur.scopeHistory[0][i]) != shown (prev.scopeHistory[0][i]) ||
                      shown (cur.scopeHistory[1][i]) != shown (prev.scopeHistory[1][i]);
    }
    else if (change.live)
        changed = anyLit (cur);
    else if (change.wasLive)
        changed = anyLit (prev);
    if (changed)
        areas.add (change.area);
}

void limiterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    const auto& cur = change.current;
    const auto& prev = change.previous;
    // The raw values are compared, without the quiet threshold the relay uses. One change repaints
    // everything, as readout and traces share the area.
    if (replaced (change) || differs (cur.displayGain, prev.displayGain) ||
        anyDiffers (cur.scopeHistory[0], prev.scopeHistory[0]) ||
        anyDiffers (cur.scopeHistory[1], prev.scopeHistory[1]))
        areas.add (change.area);
}
} // namespace tessivane

// The VCA's current gain as text and as a pair of marks in a gauge at the left, and the recent history
// of its output around a centre line with a short trail of dots while it passes signal.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/facekit/CurveHelpers.h"
#include "ui/faces/utility/UtilityDisplays.h"

#include "canvasgeometry/ControlText.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
namespace parameter = positions::vca::parameter;
constexpr float silence = 0.0001f;

struct TrailStep
{
    float offset;
    int alpha;
    float size;
};
constexpr TrailStep trail[] = {{0.135f, 0x13, 2.0f}, {0.09f, 0x1c, 2.0f}, {0.045f, 0x38, 2.0f}, {0.0f, 0xff, 3.0f}};

void paintHistory (juce::Graphics& g, const live::History& values, juce::Colour colour, juce::Rectangle<float> plot,
                   float activity, float head, bool fresh)
{
    const auto centre = plot.getY() + plot.getHeight() / 2.0f;
    const auto xOf = [&plot] (float index) { return plot.getX() + index / 47.0f * plot.getWidth(); };
    // History values are shown at twice their size: 0.5 reaches full scale.
    const auto yOf = [&] (float value)
    { return centre - 0.43f * plot.getHeight() * juce::jlimit (-1.0f, 1.0f, 2.0f * value); };

    g.setColour (withAlphaByte (colour, 0x1f));
    g.fillRect (plot.getX(), centre, plot.getWidth(), 1.0f);
    juce::Path curve;
    curve.startNewSubPath (xOf (0.0f), yOf (values[0]));
    for (int i = 1; i < live::historyLength; ++i)
        curve.lineTo (xOf ((float)i), yOf (values[(size_t)i]));
    fillAreaUnderCurve (g, curve, colour, plot, centre, 1.5f);

    if (!(activity > silence) || !fresh)
        return;
    for (const auto& step : trail)
    {
        const auto position = head - step.offset;
        if (position < 0.0f)
            continue;
        const auto j = juce::jlimit (0.0f, 47.0f, 47.0f * position);
        const auto n = (int)std::floor (j);
        const auto next = std::min (n + 1, 47);
        const auto value = values[(size_t)n] + (j - (float)n) * (values[(size_t)next] - values[(size_t)n]);
        g.setColour (withAlphaByte (colour, step.alpha));
        g.fillEllipse (juce::Rectangle<float> (step.size, step.size).withCentre ({xOf (j), yOf (value)}));
    }
}

void paintVcaContent (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto c = d.content;
    const auto& record = d.record();
    const auto& p = d.module().parameters;
    const bool fresh = d.paint.fresh;
    const auto gain = showsLiveValues (d.paint) ? live::value (record, live_values::vca::gain) : p[parameter::gain];

    drawDisplayText (g, formatGainText (gain, p[parameter::gainUnit]), withAlphaByte (d.accent, 0xcc),
                     juce::Justification::centredLeft, false, 10.0f, c.withHeight (13.0f));

    const juce::Rectangle<float> plot (c.getX() + 38.0f, c.getY() + 14.0f, std::max (0.0f, c.getWidth() - 38.0f),
                                       std::max (0.0f, c.getHeight() - 14.0f));
    // Keeps the sign of the phase: a negative phase puts the head before the start (no trail).
    const auto head = std::fmod (live::phase (record) + 0.5f, 1.0f);
    const auto activity = live::outputPeak (record, 0);
    paintHistory (g, live::stepHistory (record), d.accent, plot, activity, head, fresh);

    const auto middle = plot.getCentreY();
    const auto gaugeHeight = plot.getHeight() - 4.0f;
    g.setColour (withAlphaByte (d.accent, 0x24));
    g.drawRoundedRectangle (c.getX() + 10.0f, middle - gaugeHeight / 2.0f, 18.0f, gaugeHeight, 3.0f, 1.0f);
    // The marks stop at the gauge's ends for gains above 1; the text shows the real value.
    const auto spread = (gaugeHeight / 2.0f - 3.0f) * std::min (gain, 1.0f);
    g.setColour (withAlphaByte (d.accent, fresh ? 0xcc : 0x40));
    g.fillRoundedRectangle (c.getX() + 13.0f, middle - spread - 1.0f, 12.0f, 2.0f, 1.0f);
    g.fillRoundedRectangle (c.getX() + 13.0f, middle + spread - 1.0f, 12.0f, 2.0f, 1.0f);
    if (gain > 0.01f && fresh && activity > silence)
    {
        g.setColour (withAlphaByte (d.accent, 0x66));
        g.fillEllipse (c.getX() + 18.0f, middle - 1.0f, 2.0f, 2.0f);
    }
}
} // namespace

void paintVcaDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintVcaContent);
}
void vcaLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    // What the painter reads: the gain, the output history, whether the output sounds (the trail and
    // the dot) and, while it does, the trail's head.
    const auto sounding = [] (const ModulePreviewRecord& record, bool live)
    { return live && live::outputPeak (record, 0) > silence; };
    const bool sounds = sounding (change.current, change.live);
    const bool still = !replaced (change) && !liveValueDiffers (change, live_values::vca::gain) &&
                       !anyDiffers (live::stepHistory (change.current), live::stepHistory (change.previous)) &&
                       sounds == sounding (change.previous, change.wasLive) && (!sounds || !phaseMoved (change));
    if (!still)
        areas.add (change.area);
}
} // namespace tessivane

// Four small effect displays: the diode clipper's 32-segment LED bar that glows red as it clips
// harder, the bucket-brigade echo's eight repeats decaying by the feedback, the chorus's modulation
// sweeps and the delays' output level bars.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/facekit/CurveHelpers.h"
#include "ui/faces/effects/EffectDisplays.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
// Paints four compact effect displays and names the areas to repaint when their live data changes.
// Each kind function passes its painter to paintFramedDisplay, and the two delays share one
// painter. The values shown come from small helpers that choose between the live record and a
// resting value, which for the echo is the feedback parameter. The live-area functions add the
// whole display, and the Feedback Delay's may add its time control as well.
constexpr int segmentCount = 32, repeatBars = 8;
const juce::Colour boxBackground{0xff10141b};
const juce::Colour unlitSegment{0xff2c303a};
const juce::Colour hotRed{0xffff3545};

void paintDiode (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto drive = diodeDrive (d.paint);
    // The square root makes the colour turn red early: a drive of 0.25 is already halfway there.
    // The border below uses the square instead and reacts late, so a drive of 0.5 only widens it
    // to 1.25 pixels.
    const auto hot = d.accent.interpolatedWith (hotRed, std::sqrt (drive));
    const auto& c = d.content;
    const juce::Rectangle<float> box (c.getX() + 5.0f, c.getY() + 3.0f, std::max (0.0f, c.getWidth() - 10.0f),
                                      std::max (0.0f, c.getHeight() - 6.0f));
    g.setColour (boxBackground);
    g.fillRoundedRectangle (box, 5.0f);
    g.setColour (colours::track.interpolatedWith (hotRed, 0.85f * drive * drive));
    g.drawRoundedRectangle (box, 5.0f, 1.0f + drive * drive);

    // The segments keep 6 pixels free at each end. The 2 added back is the gap the last segment
    // does not need: a box 330 wide gives a pitch of 10 and segments of 8, which end at 318,
    // exactly the room inside.
    const auto pitch = (box.getWidth() - 12.0f + 2.0f) / (float)segmentCount;
    const auto width = std::max (0.0f, pitch - 2.0f);
    const juce::Point<float> origin (box.getX() + 6.0f, box.getY() + (box.getHeight() - 20.0f) / 2.0f);
    const auto lit = diodeLitSegments (drive);
    // Segments are gathered into two paths so that one gradient can run across all the lit ones.
    juce::Path litPath, unlitPath;
    for (int i = 0; i < segmentCount; ++i)
        (i < lit ? litPath : unlitPath).addRoundedRectangle (origin.x + (float)i * pitch, origin.y, width, 20.0f, 1.7f);
    g.setColour (unlitSegment);
    g.fillPath (unlitPath);
    // With nothing lit there are no bounds from which to take the gradient's end.
    if (litPath.isEmpty())
        return;
    // The gradient ends at the last lit segment rather than at the end of the bar, so the hottest
    // colour shows at the tip however few are lit.
    juce::ColourGradient glow (d.accent.darker (0.12f), origin, hot, {litPath.getBounds().getRight(), origin.y}, false);
    glow.addColour (0.55, d.accent.interpolatedWith (hot, 0.28f));
    glow.addColour (0.85, d.accent.interpolatedWith (hot, 0.8f));
    g.setGradientFill (glow);
    g.fillPath (litPath);
}

void paintBbdEcho (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto feedback = bbdEchoShownFeedback (d.paint);
    const auto& c = d.content;
    const auto x0 = c.getX() + 10.0f, w = std::max (0.0f, c.getWidth() - 20.0f);
    const auto h = std::max (0.0f, c.getHeight() - 8.0f);
    const auto baseline = c.getY() + 4.0f + h;
    if (w > 0.0f)
    {
        g.setColour (colours::track);
        g.fillRect (x0, std::trunc (baseline), w, 1.0f);
    }
    for (int k = 0; k < repeatBars; ++k)
    {
        // Bar k has the feedback applied k times: with 0.5 and a height of 40 the bars are 40, 20,
        // 10 and 5 high, and so on. The first bar is the undelayed sound, so it ignores the
        // feedback and is drawn fainter.
        const auto height = k == 0 ? h : h * std::pow (feedback, (float)k);
        // Ends up skipping the later bars at zero feedback, and any height that is negative or
        // NaN.
        if (!(height > 0.0f))
            continue;
        g.setColour (withAlphaByte (d.accent, k == 0 ? 0x73 : 0xe6));
        g.fillRoundedRectangle (x0 + (float)k * w / (float)repeatBars, baseline - height, 3.0f, height, 1.0f);
    }
}

void paintChorus (const FramedDisplay& d)
{
    auto& g = d.g();
    // Without live values the phase stays at 0 and the curves stand still.
    const auto phase = showsLiveValues (d.paint) ? live::phase (d.record()) : 0.0f;
    const auto mode = (int)std::round (d.module().parameters[positions::chorus::parameter::mode]);
    const auto& c = d.content;
    const juce::Rectangle<float> wave (c.getX(), c.getY() + 2.0f, c.getWidth(), std::max (0.0f, c.getHeight() - 4.0f));
    if (c.getWidth() > 0.0f)
    {
        g.setColour (colours::track);
        g.fillRect (c.getX(), std::trunc (wave.getCentreY()), c.getWidth(), 1.0f);
    }
    const juce::PathStrokeType stroke (1.35f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const auto sweep = [&] (WaveShape shape, float shapePhase, juce::Colour colour)
    {
        juce::Path path;
        makeWaveShapePath (path, shape, 2.0f, wave, 0.5f, shapePhase, 1.0f, 0.42f, 0.0f, 1.0f);
        g.setColour (colour);
        g.strokePath (path, stroke);
    };
    // Mode 2 shows a single sine. The other modes show two triangles half a cycle apart, the
    // fainter one first so that the accent curve lies on top.
    if (mode == 2)
        return sweep (WaveShape::sine, phase - 0.25f, d.accent);
    sweep (WaveShape::triangle, phase + 0.5f, withAlphaByte (d.accent, 0x73));
    sweep (WaveShape::triangle, phase, d.accent);
}

void paintDelayLevels (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto levels = delayShownLevels (d.paint);
    const auto& c = d.content;
    // The two rows, 12 pixels high and 16 apart, take up 28, so starting 14 above the middle
    // centres them. In a height of 60 they begin 16 and 32 pixels down.
    const auto rowTop = c.getY() + (c.getHeight() > 0.0f ? c.getHeight() / 2.0f : 0.0f) - 14.0f;
    const auto barX = c.getX() + 23.0f;
    // Counted from `barX`, this ends the bars 12 pixels short of the content's right edge.
    const auto barWidth = std::max (0.0f, c.getWidth() - 8.0f) - 27.0f;
    for (int side = 0; side < 2; ++side)
    {
        const auto y = rowTop + 16.0f * (float)side;
        const auto level = levels[(size_t)side];
        drawDisplayText (g, side == 0 ? "L" : "R", colours::secondary, juce::Justification::centredLeft, false, 9.0f,
                         {c.getX() + 4.0f, y, 12.0f, 12.0f});
        g.setColour (colours::track);
        g.fillRoundedRectangle (barX, y + 3.0f, barWidth, 6.0f, 2.0f);
        const auto fraction = levelFraction (level);
        if (fraction > 0.0f)
        {
            g.setColour (d.accent);
            g.fillRoundedRectangle (barX, y + 3.0f, std::max (0.0f, fraction * barWidth), 6.0f, 2.0f);
        }
    }
}
} // namespace

float diodeDrive (const DisplayPaint& paint) noexcept
{
    // Here the record's value is a gain, with 1 meaning no clipping: 0.3 gives a drive of 0.7.
    // Without live values the bar rests at 0.
    return showsLiveValues (paint) ? juce::jlimit (0.0f, 1.0f, 1.0f - live::gainValue (paint.record)) : 0.0f;
}

int diodeLitSegments (float drive) noexcept
{
    // Rounds to the nearest whole segment, so a drive below 1/64 lights none; in the default
    // rounding mode exact halves go to the even count.
    return (int)std::nearbyint (juce::jlimit (0.0f, 1.0f, drive) * (float)segmentCount);
}

void paintDiodeDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintDiode);
}

void paintBbdEchoDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {false, true, FrameGrid::none}, &paintBbdEcho);
}

void paintChorusDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintChorus);
}

float bbdEchoShownFeedback (const DisplayPaint& paint) noexcept
{
    // Live data shows the feedback the engine reports; otherwise the bars follow the knob's own
    // setting.
    return showsLiveValues (paint) ? live::value (paint.record, live_values::bbd_echo::feedback)
                                   : paint.module.parameters[positions::bbd_echo::parameter::feedback];
}

std::array<float, 2> delayShownLevels (const DisplayPaint& paint) noexcept
{
    // The Feedback Delay shows its levels only while its loop has a delay.
    const bool shown =
        showsLiveValues (paint) && (paint.module.kind != kinds::feedbackDelay ||
                                    live::value (paint.record, live_values::feedback_delay::delaySamples) > 0.0f);
    if (!shown)
        return {};
    return {live::outputPeak (paint.record, 0), live::outputPeak (paint.record, 1)};
}

void paintFeedbackDelayDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintDelayLevels);
}

void paintDigitalDelayDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintDelayLevels);
}
void diodeLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    // The gain is the one live value this display depends on, so nothing else in the record
    // triggers a repaint.
    if (replaced (change) || differs (change.current.displayGain, change.previous.displayGain))
        areas.add (change.area);
}

void digitalDelayLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    const auto& cur = change.current;
    const auto& prev = change.previous;
    if (change.liveChanged() || differs (cur.heldPeaks[0], prev.heldPeaks[0]) ||
        differs (cur.heldPeaks[1], prev.heldPeaks[1]))
        areas.add (change.area);
}

void feedbackDelayLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // Has to run before the early return below, since the level bars change far more often than
    // the sample rate.
    digitalDelayLiveAreas (change, areas);
    // A time shown in samples changes with the engine's rate; that readout is the face's own.
    using namespace positions::feedback_delay::parameter;
    if (!change.sampleRateChanged)
        return;
    areas.controlInputs = false;
    // Only a time shown in samples is repainted; one in milliseconds reads the same at every rate.
    if (change.module.parameters[timeUnit] > 0.5f)
        areas.add (live_areas::controlOf (change.module, timeSamples));
}
} // namespace tessivane

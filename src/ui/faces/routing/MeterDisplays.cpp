/*
 * Draws level meters in three layouts (a strip of segments, a left and right bar with peak marks
 * and readouts, and a column per channel) and decides when the first two need repainting. The
 * paint functions pass a callback to paintFramedDisplay, which calls it with the content area, the
 * accent colour and the live record. Levels go through levelFraction to become a share of the
 * meter's length. The live-area functions use the same helpers as the painters, so a change to a
 * scale or a readout reaches both; no state is kept here between paints.
 */
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/faces/routing/RoutingDisplays.h"

#include "base/CompactNumber.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/KindPositions.h"
#include "catalogue/ModuleSize.h"
#include "model/ModuleGeometry.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
constexpr int segmentCount = 22;
constexpr int multiOutChannels = positions::audio_multi_out::input::level; // the nine pairs before LEVEL
constexpr float peakFloor = 0.001f;                                        // -60 dB: below it an output shows no peak

// The segments light from the main output's left peak.
void paintSegments (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto c = d.content;
    const int lit = meterSegments (live::outputPeak (d.record(), 0));
    const auto step = c.getWidth() / (float)segmentCount;
    for (int i = 0; i < segmentCount; ++i)
    {
        g.setColour (i < lit ? d.accent : withAlphaByte (d.accent, 0x1f));
        // The gap of 3 pixels comes out of the segment's own step, and the minimum of 2 keeps
        // segments visible on a narrow display.
        g.fillRect (c.getX() + (float)i * step, c.getY() + 8.0f, std::max (2.0f, step - 3.0f), c.getHeight() - 16.0f);
    }
}

void paintOutputRows (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto c = d.content;
    const auto a = d.accent;
    const auto& record = d.record();
    // Two rows of 14 pixels set 23 apart take 37 in height, so starting 18.5 above the middle
    // centres the pair.
    const auto y0 = c.getY() + c.getHeight() / 2.0f - 18.5f;
    const auto x0 = c.getX() + 14.0f;
    // The 68 pixels are 14 for the side's letter, 48 for the readout and 6 between the bar and the
    // readout.
    const auto barWidth = c.getWidth() - 68.0f;
    const auto readoutX = c.getRight() - 48.0f;
    for (int side = 0; side < 2; ++side)
    {
        const auto y = y0 + 23.0f * (float)side;
        drawDisplayText (g, side == 0 ? "L" : "R", colours::secondary, juce::Justification::centredLeft, false, 9.0f,
                         {c.getX(), y, 11.0f, 14.0f});

        const auto length = levelFraction (live::outputLevel (record, side)) * barWidth;
        if (length > 0.0f)
        {
            g.setColour (withAlphaByte (a, 0x1f));
            g.fillRect (x0, y, length, 14.0f);
            // The gradient spans the full bar, not the lit length, so a given place keeps its
            // colour while the level moves.
            g.setGradientFill (juce::ColourGradient (a.brighter (0.4f), x0, y, a, x0 + barWidth, y, false));
            g.fillRect (x0, y + 2.0f, length, 10.0f);
            g.setColour (a.darker (0.35f));
            g.fillRect (x0 + std::max (0.0f, length - 2.0f), y + 2.0f, 2.0f, 10.0f);
        }

        const auto peak = live::outputPeak (record, side);
        if (peak > peakFloor)
        {
            g.setColour (peak >= 1.0f ? colours::clip : withAlphaByte (colours::light, 0xd9));
            // Scaling by the width less the mark's own 2 pixels keeps the mark inside the bar at a
            // fraction of 1.
            g.fillRect (x0 + levelFraction (peak) * (barWidth - 2.0f), y, 2.0f, 14.0f);
        }
        drawDisplayText (g, outputPeakReadout (peak), a, juce::Justification::centredRight, false, 9.0f,
                         {readoutX, y, 48.0f, 14.0f});
    }
}

// The socket that carries a channel: an output, or an input on a kind without outputs (the Audio
// Multi Out takes its eighteen channels in).
juce::Rectangle<float> channelSocket (Kind kind, int channel)
{
    const bool output = !findModuleDefinition (kind, 0, false).outputs.empty();
    return socketPositionForKind (kind, channel, output, {});
}

juce::Rectangle<float> multiOutSocket (int channel)
{
    return channelSocket (kinds::audioMultiOut, channel);
}

void paintMultiOutMeters (const FramedDisplay& d)
{
    auto& g = d.g();
    const auto c = d.content;
    const auto a = d.accent;
    const auto top = c.getY() + 4.0f;
    const auto height = c.getHeight() - 8.0f;
    for (int pair = 0; pair < multiOutChannels / 2; ++pair)
    {
        // The two sockets' union gives the pair a common backing, inset by 4 pixels on either
        // side; the maximum stops a narrow union from producing a negative width.
        const auto sockets = multiOutSocket (2 * pair).getUnion (multiOutSocket (2 * pair + 1));
        g.setColour (withAlphaByte (a, 0x0d));
        g.fillRoundedRectangle (
            {sockets.getX() + 4.0f, c.getY(), std::max (0.0f, sockets.getWidth() - 8.0f), c.getHeight()}, 3.0f);
        for (int output = 2 * pair; output < 2 * pair + 2; ++output)
        {
            // Only the anchor's x is used here, as the centre of a 14 pixel column; the vertical
            // extent comes from the content area.
            const auto x = multiOutMeterAnchor (kinds::audioMultiOut, output).x - 7.0f;
            g.setColour (withAlphaByte (a, 0x1a));
            g.fillRoundedRectangle ({x, top, 14.0f, height}, 2.0f);
            const auto level = levelFraction (live::channelLevel (d.record(), output));
            if (level > 0.0f)
            {
                g.setColour (a);
                // The column fills from the bottom: a level of 0.25 in a height of 100 starts 75
                // below the top and is 25 tall.
                g.fillRect (x, top + (1.0f - level) * height, 14.0f, level * height);
            }
            const auto peak = live::channelPeak (d.record(), output);
            if (peak > peakFloor)
            {
                g.setColour (peak >= 1.0f ? colours::clip : colours::light);
                g.fillRect (x, top + (1.0f - levelFraction (peak)) * (height - 2.0f), 14.0f, 2.0f);
            }
        }
    }
}
} // namespace

int meterSegments (float level) noexcept
{
    const auto fraction = levelFraction (level);
    return fraction > 0.0f ? (int)std::ceil (fraction * (float)segmentCount) : 0;
}

// The peak in decibels, 0.5 giving about -6. The negated comparison also sends NaN to the dashes,
// and the logarithm never sees zero.
juce::String outputPeakReadout (float peak)
{
    if (!(peak > peakFloor))
        return "--";
    return formatCompactNumber (std::max (20.0 * std::log10 ((double)peak), -100.0));
}

// Where a channel's meter belongs in the module's own coordinates: x is the centre of its socket,
// y depends on the kind.
juce::Point<float> multiOutMeterAnchor (Kind kind, int output)
{
    const auto socket = channelSocket (kind, output);
    // MIDI In and the pads meter their outputs under the sockets; the other kinds along the bottom edge.
    const bool belowSocket = kind == kinds::midiIn || isPadKind (kind);
    const auto y = belowSocket ? socket.getY() + 31.0f : (float)moduleSize (kind).second - 43.0f;
    return {socket.getCentreX(), y};
}

void paintSegmentMeterDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintSegments);
}

void paintOutputMeterDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintOutputRows);
}

void paintMultiOutDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintMultiOutMeters);
}
// Both sides share one display, so the first side with a visible change adds the whole area and
// ends the check.
void outputMeterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The bars and peak marks move, above the floor they show, by their level's share of the bar
    // (shorter than the display); the peaks' readouts change with their text.
    const auto barLength = change.area.getWidth();
    // Taking the larger of the two values lets a fall from above the floor to below it still
    // count, so the old mark is cleared; changes wholly below the floor are ignored.
    const auto moved = [&change, barLength] (float a, float b)
    {
        return live_areas::differs (a, b) && std::max (a, b) > peakFloor &&
               change.moved ((levelFraction (a) - levelFraction (b)) * barLength);
    };
    const auto& cur = change.current;
    const auto& prev = change.previous;
    for (size_t side = 0; side < 2; ++side)
        if (moved (cur.heldPeaks[side], prev.heldPeaks[side]) || moved (cur.displayRms[side], prev.displayRms[side]) ||
            (live_areas::differs (cur.heldPeaks[side], prev.heldPeaks[side]) &&
             outputPeakReadout (cur.heldPeaks[side]) != outputPeakReadout (prev.heldPeaks[side])))
            return areas.add (change.area);
}

// The strip's picture depends on the level only through the number of lit segments, so a level
// that moves within one segment causes no repaint.
void inputMeterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    if (meterSegments (change.current.heldPeaks[0]) != meterSegments (change.previous.heldPeaks[0]))
        areas.add (change.area);
}
} // namespace tessivane

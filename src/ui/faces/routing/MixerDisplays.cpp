// The mixers' segment meters above their channels and outputs, the CV mixer's bipolar bars and the XY
// mixer's pad with its four source readouts.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/routing/RoutingDisplays.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/ControlLayout.h"
#include "catalogue/KindPositions.h"
#include "model/KindRoles.h"
#include "model/Module.h"
#include "model/ModuleGeometry.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
// Segments sit 5 units apart and are 3.5 high, so eight of them span 7 * 5 + 3.5 = 38.5, which is
// meterHeight; a new count or pitch in paintLevelMeter needs a new height too.
constexpr int meterSegmentCount = 8;
constexpr float meterHeight = 38.5f;
constexpr float meterTop = 50.0f;
constexpr float wideMeter = 20.0f;
constexpr float narrowMeter = 9.0f;
// Two meters 9 wide and 11 apart leave a gap of 2 and span 20, the width of one wide meter, so
// both layouts start from the same left edge.
constexpr float stereoPairOffset = 11.0f;

const std::array<juce::Colour, 4> sourceColours{juce::Colour (0xffe1bc87), juce::Colour (0xff91cdbb),
                                                juce::Colour (0xffa6b9e6), juce::Colour (0xffd8a5c6)};

// Segments count from 1 at the bottom. At 6 dB each, segment 7 lights above -12 dB and segment 8
// above -6 dB, so the two warmer colours mark the top 12 dB.
juce::Colour segmentColour (int segment) noexcept
{
    return segment <= 6   ? juce::Colour (0xff91cdbb)
           : segment == 7 ? juce::Colour (0xfff2ce7c)
                          : juce::Colour (0xffefb082);
}

// Channels of a mixer or inputs of the CV mixer: 2..8 (2..16 on the passive mixer), one meter pair of
// the live record's activity each.
int channelCount (const Module& module) noexcept
{
    return juce::jlimit (2, module.kind == kinds::passiveMixer ? 16 : 8, moduleInputCount (module));
}

// Centres a meter on each input socket and one on the output socket, all at one height measured
// from the display's bottom edge. With a null record every meter is drawn dark.
void paintPassiveMixerMeters (const Module& module, juce::Graphics& g, const LiveModuleData* live)
{
    const int inputs = channelCount (module);
    const auto display = displayBoundsForKind (kinds::passiveMixer, inputs, 4);
    const auto top = display.getBottom() - 44.0f;
    const auto meterOn = [&] (juce::Rectangle<float> socket, float level) {
        paintLevelMeter (g, {socket.getX() + socket.getWidth() / 2.0f - 10.0f, top}, wideMeter, level);
    };
    // Channel i reads activity slot i here, while the column mixers in paintMixerDisplay give each
    // channel the two slots 2 * i and 2 * i + 1.
    for (int i = 0; i < inputs; ++i)
        meterOn (socketPositionForKind (kinds::passiveMixer, i, false, {.inputCount = inputs}),
                 live != nullptr ? live::activity (*live, i) : 0.0f);
    meterOn (socketPositionForKind (kinds::passiveMixer, 0, true, {.inputCount = inputs}),
             live != nullptr ? live::outputPeak (*live, 0) : 0.0f);
}
} // namespace

int levelMeterSegments (float level) noexcept
{
    // NaN is the one value not equal to itself; it becomes 0 before the clamp, so the cast to int
    // below gets a finite number.
    const auto l = juce::jlimit (0.0f, 1.0f, level == level ? level : 0.0f);
    // Counts dB above -48; zero skips log10, which would give minus infinity. A level of 0.5 is
    // about -6.02 dB, hence 41.98, and 41.98 / 6 rounded up lights 7 segments. 1.0 lights 8, and
    // 0.001 is held at -48 and lights none.
    const auto decibels = l > 0.0f ? std::max (20.0f * std::log10 (l), -48.0f) + 48.0f : 0.0f;
    return (int)std::ceil (decibels / 6.0f);
}

void paintLevelMeter (juce::Graphics& g, juce::Point<float> position, float width, float level)
{
    const juce::Rectangle<float> box (position.x, position.y, width, meterHeight);
    // The box grows by 1 so that antialiased edges still count as inside the clip; a partial
    // repaint skips the meters it doesn't touch.
    if (!g.clipRegionIntersects (box.expanded (1.0f).getSmallestIntegerContainer()))
        return;
    const int lit = levelMeterSegments (level);
    for (int segment = 1; segment <= meterSegmentCount; ++segment)
    {
        g.setColour (withAlphaByte (segmentColour (segment), lit >= segment ? 0xff : 0x24));
        g.fillRoundedRectangle (position.x, position.y + 5.0f * (float)(meterSegmentCount - segment), width, 3.5f,
                                0.8f);
    }
}

void paintMixerDisplay (const Module& module, juce::Graphics& g, bool liveDataFresh, const LiveModuleData& live)
{
    // Only a fresh record that names this module counts; otherwise record is null and level turns
    // each reading into 0. The readings are still fetched from live first, and only their result
    // is replaced.
    const auto* record = liveDataFresh && live.moduleId == module.id ? &live : nullptr;
    const auto level = [record] (float value) { return record != nullptr ? value : 0.0f; };
    const auto kind = module.kind;
    if (kind == kinds::passiveMixer)
        return paintPassiveMixerMeters (module, g, record);

    const int channels = channelCount (module);
    const auto columnWidth = mixerChannelWidth (kind);
    for (int i = 0; i < channels; ++i)
    {
        const auto left = 16.0f + (float)i * columnWidth + columnWidth / 2.0f - 10.0f;
        if (isStereoMixerKind (kind))
        {
            // Each channel owns two activity slots, left at 2 * i and right at 2 * i + 1, so eight
            // channels use slots 0..15. A mono mixer reads the even slot alone.
            paintLevelMeter (g, {left, meterTop}, narrowMeter, level (live::activity (live, 2 * i)));
            paintLevelMeter (g, {left + stereoPairOffset, meterTop}, narrowMeter,
                             level (live::activity (live, 2 * i + 1)));
        }
        else
            paintLevelMeter (g, {left, meterTop}, wideMeter, level (live::activity (live, 2 * i)));
    }

    const auto outputs = socketRowAreas (kind, false, channels, module.submixes, 4, {}).outputs;
    const auto masterLeft = outputs.getX() + outputs.getWidth() / 2.0f - 10.0f;
    // The test is for kinds::mixer, not isStereoMixerKind: any other kind that gets this far has
    // two narrow master meters, for output peaks 0 and 1, whatever its channels look like.
    if (kind == kinds::mixer)
        return paintLevelMeter (g, {masterLeft, meterTop}, wideMeter, level (live::outputPeak (live, 0)));
    paintLevelMeter (g, {masterLeft, meterTop}, narrowMeter, level (live::outputPeak (live, 0)));
    paintLevelMeter (g, {masterLeft + stereoPairOffset, meterTop}, narrowMeter, level (live::outputPeak (live, 1)));
}

// Bilinear corner weights with y = 1 at the top: A top left, B top right, C bottom left, D bottom
// right. They add up to 1. A law above 0 moves each towards its square root, where the squares add
// up to 1 instead. At the centre each is 0.25 for law 0, 0.375 for 0.5 and 0.5 for 1.
std::array<float, 4> xyMixerWeights (float x, float y, float law) noexcept
{
    const auto cx = juce::jlimit (0.0f, 1.0f, x == x ? x : 0.0f);
    const auto cy = juce::jlimit (0.0f, 1.0f, y == y ? y : 0.0f);
    std::array<float, 4> weights{(1.0f - cx) * cy, cx * cy, (1.0f - cx) * (1.0f - cy), cx * (1.0f - cy)};
    if (law > 0.0f)
        for (auto& w : weights)
            w += (std::sqrt (w) - w) * law;
    return weights;
}

namespace
{
namespace xy = positions::xy_mixer::parameter;

void paintCvMixerBars (juce::Graphics& g, const Module& module, const LiveModuleData& live, bool isLive)
{
    const int inputs = channelCount (module);
    const auto display = displayBoundsForKind (kinds::cvMixer, inputs, 4);
    const auto row = display.getY() + display.getHeight() / 2.0f - 16.0f;
    const auto mask = isLive ? live::semitoneMask (live) : 0u;
    const auto valueOf = [&] (int i)
    {
        if (isLive)
            return live::value (live, live_values::cv_mixer::contribution[i]);
        // Input levels are not contiguous in the parameters: inputs 0 and 1 use positions 0 and 1,
        // but input 2 jumps to position 4 and input 3 to 5.
        const auto levelParameter = (size_t)(i < 2 ? i : i + 2);
        return module.parameters[levelParameter] * module.parameters[positions::cv_mixer::parameter::master];
    };

    // Semitone and plain inputs scale apart, and the inputs of a group share one scale so their
    // bars compare. A scale can only grow from its start: live plain values 0.5 and 2 raise
    // plainScale to 2, and the bars reach 16 and 64 units from the centre.
    float semitoneScale = 128.0f, plainScale = 1.0f;
    if (isLive)
        for (int i = 0; i < inputs; ++i)
        {
            auto& scale = ((mask >> i) & 1u) != 0 ? semitoneScale : plainScale;
            scale = std::max (scale, std::abs (valueOf (i)));
        }

    for (int i = 0; i < inputs; ++i)
    {
        const auto value = valueOf (i);
        const bool semitones = ((mask >> i) & 1u) != 0;
        const auto colour = sourceColours[(size_t)(i % 4)];
        const auto barLeft = 16.0f + 140.0f * (float)i + 6.0f;
        const juce::Rectangle<float> textBox (barLeft, row - 0.5f, 128.0f, 14.0f);
        drawFaceText (g, juce::String::charToString ((juce::juce_wchar) ('A' + i)), colour,
                      juce::Justification::centredLeft, true, 14.0f, textBox);
        drawFaceText (g, formatCompactNumber ((double)value) + (semitones ? " st" : ""), colour,
                      juce::Justification::centredRight, false, 14.0f, textBox);
        g.setColour (colours::track);
        g.fillRoundedRectangle (barLeft, row + 20.0f, 128.0f, 12.0f, 3.0f);
        // A signed length of at most 64, half the track: -0.5 on a plain scale of 1 gives -32. The
        // clamp matters without live data, when the scales stay at their starting values.
        const auto fill = juce::jlimit (-1.0f, 1.0f, value / (semitones ? semitoneScale : plainScale)) * 64.0f;
        const auto centre = barLeft + 64.0f;
        g.setColour (colour);
        g.fillRect (std::min (centre, centre + fill), row + 20.0f, std::abs (fill), 12.0f);
    }
}

void paintXyMixer (juce::Graphics& g, const Module& module, const LiveModuleData& live, bool isLive)
{
    const auto& p = module.parameters;
    const auto x = isLive ? live::value (live, live_values::xy_mixer::x) : p[xy::x];
    const auto y = isLive ? live::value (live, live_values::xy_mixer::y) : p[xy::y];
    const auto weights = xyMixerWeights (x, y, p[xy::law]);

    // The pad spans 124..388 by 72..264. XyPadGesture converts presses with the same edges and
    // sizes, so moving the pad here alone would part the puck from the pointer.
    const juce::Rectangle<float> pad (124.0f, 72.0f, 264.0f, 192.0f);
    g.setGradientFill (juce::ColourGradient (withAlphaByte (sourceColours[0], 0x1c), 124.0f, 72.0f,
                                             withAlphaByte (sourceColours[3], 0x1c), 388.0f, 264.0f, false));
    g.fillRoundedRectangle (pad, 5.0f);
    g.setColour (colours::track);
    g.drawRoundedRectangle (pad, 5.0f, 1.0f);
    g.setColour (withAlphaByte (colours::track, 0x59));
    for (const auto gx : {190.0f, 322.0f})
        g.fillRect (gx, 72.0f, 1.0f, 192.0f);
    for (const auto gy : {120.0f, 216.0f})
        g.fillRect (124.0f, gy, 264.0f, 1.0f);
    g.setColour (withAlphaByte (colours::track, 0xcc));
    g.fillRect (256.0f, 72.0f, 1.0f, 192.0f);
    g.fillRect (124.0f, 168.0f, 264.0f, 1.0f);

    const auto display = displayBoundsForKind (kinds::xyMixer, 2, 4);
    // The readout columns stop 16 units short of the pad, at 108 and 404, and 16 short of the
    // display's edges. A display too narrow for a column gives it width 0, not a negative one.
    const auto leftX = std::min (display.getX() + 16.0f, 108.0f);
    const auto leftWidth = std::max (108.0f - (display.getX() + 16.0f), 0.0f);
    const auto rightWidth =
        std::max (display.getX() + 16.0f + std::max (display.getWidth() - 32.0f, 0.0f) - 404.0f, 0.0f);
    for (int k = 0; k < 4; ++k)
    {
        const bool leftSide = k % 2 == 0;
        const auto boxX = leftSide ? leftX : 404.0f;
        const auto boxWidth = leftSide ? leftWidth : rightWidth;
        const auto textY = k < 2 ? 83.0f : 227.0f;
        const auto value = isLive ? live::value (live, live_values::xy_mixer::contribution[k])
                                  : weights[(size_t)k] * p[(size_t)(xy::trimA + k)] * p[xy::master];
        const auto colour = sourceColours[(size_t)k];
        const juce::Rectangle<float> textBox (boxX, textY, boxWidth, 16.0f);
        const auto letter = juce::String::charToString ((juce::juce_wchar) ('A' + k));
        drawFaceText (g, letter, colour,
                      leftSide ? juce::Justification::centredRight : juce::Justification::centredLeft, true, 15.4f,
                      textBox);
        drawFaceText (g, formatCompactNumber (100.0 * (double)value) + "%", colour,
                      leftSide ? juce::Justification::centredLeft : juce::Justification::centredRight, false, 15.4f,
                      textBox);
        g.setColour (colours::track);
        g.fillRoundedRectangle (boxX, textY + 21.0f, boxWidth, 5.0f, 2.0f);
        g.setColour (colour);
        // The bar stops at full width while the readout above it is not clamped: a value of 1.2
        // reads as about 120% over a full bar.
        g.fillRoundedRectangle (boxX, textY + 21.0f, std::max (juce::jlimit (0.0f, 1.0f, value) * boxWidth, 0.0f), 5.0f,
                                2.0f);
    }

    // knob marks the set parameters and puck the position in effect, with y running upwards, so y
    // = 1 is the top edge at 72. Without live data they coincide; a live x 0.1 away puts them 26.4
    // units apart, and the ring and line appear.
    const juce::Point<float> knob (124.0f + p[xy::x] * 264.0f, 264.0f - p[xy::y] * 192.0f);
    const juce::Point<float> puck (124.0f + x * 264.0f, 264.0f - y * 192.0f);
    if (puck.getDistanceFrom (knob) > 2.0f)
    {
        g.setColour (withAlphaByte (colours::secondary, 0x80));
        g.drawEllipse (juce::Rectangle<float> (8.0f, 8.0f).withCentre (knob), 1.0f);
        g.drawLine ({knob, puck}, 0.7f);
    }
    g.setColour (withAlphaByte (accentOf (kinds::xyMixer), 0x2e));
    g.fillEllipse (juce::Rectangle<float> (22.0f, 22.0f).withCentre (puck));
    g.setColour (colours::light);
    g.fillEllipse (juce::Rectangle<float> (7.0f, 7.0f).withCentre (puck));
}

void paintMixerContent (const FramedDisplay& d)
{
    paintMixerDisplay (d.module(), d.g(), d.paint.fresh, d.record());
}

void paintControlMixerContent (const FramedDisplay& d)
{
    paintCvMixerDisplay (d.g(), d.module(), d.record(), d.paint.fresh);
}
} // namespace

void paintCvMixerDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& live, bool liveDataFresh)
{
    // When this is false both kinds draw from the module's parameters instead of the record, so
    // the face still shows its settings.
    const bool isLive = liveDataFresh && live::isModules (live);
    if (module.kind == kinds::cvMixer)
        paintCvMixerBars (g, module, live, isLive);
    else if (module.kind == kinds::xyMixer)
        paintXyMixer (g, module, live, isLive);
}

void paintMixerKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintMixerContent);
}

void paintControlMixerDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintControlMixerContent);
}
namespace
{
// A meter's box, where `paintLevelMeter` draws it.
juce::Rectangle<float> meterBox (float left, float top, float width) noexcept
{
    return {left, top, width, meterHeight};
}

// Follows the ownership rule of paintMixerDisplay, so a record that goes stale or passes to
// another module counts as 0 lit and its meter is repainted dark. The channel is held to the
// activity slots 0..15.
int litSegments (const LiveModuleData& record, bool live, const Module& module, int channel) noexcept
{
    const bool ours = live && record.moduleId == module.id;
    return levelMeterSegments (ours ? record.activity[(size_t)std::clamp (channel, 0, 15)] : 0.0f);
}

int litPeakSegments (const LiveModuleData& record, bool live, const Module& module, int side) noexcept
{
    const bool ours = live && record.moduleId == module.id;
    return levelMeterSegments (ours ? record.heldPeaks[(size_t)side] : 0.0f);
}
} // namespace

void mixerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // Each meter repaints when its count of lit segments changes.
    const auto& m = change.module;
    const auto kind = m.kind;
    // Compares what would be drawn, not raw levels: 0.51 and 0.6 both light 8 segments and repaint
    // nothing, while a step from 0.5 to 0.51 goes from 7 to 8.
    const auto channelMoved = [&] (int channel)
    {
        return litSegments (change.previous, change.wasLive, m, channel) !=
               litSegments (change.current, change.live, m, channel);
    };
    const auto peakMoved = [&] (int side)
    {
        return litPeakSegments (change.previous, change.wasLive, m, side) !=
               litPeakSegments (change.current, change.live, m, side);
    };
    const int inputs = moduleInputCount (m);
    if (kind == kinds::passiveMixer)
    {
        const auto top = displayBoundsForKind (kind, inputs, 4).getBottom() - 44.0f;
        // The extra round at i == inputs stands for the master, which compares peak 0 and uses the
        // output socket.
        for (int i = 0; i <= inputs; ++i)
        {
            const bool master = i == inputs;
            if (master ? !peakMoved (0) : !channelMoved (i))
                continue;
            const auto socket = socketPositionForKind (
                kind, master ? 0 : i, master,
                {.inputCount = inputs, .submixes = m.submixes, .box = moduleBoxSize (m), .buttons = m.buttons});
            areas.add (meterBox (socket.getCentreX() - 10.0f, top, wideMeter));
        }
        return;
    }
    const bool stereo = isStereoMixerKind (kind);
    const float column = mixerChannelWidth (kind);
    const float width = stereo ? narrowMeter : wideMeter;
    for (int i = 0; i < inputs; ++i)
    {
        // The same sum as in paintMixerDisplay; the two must change together, or the repainted
        // area misses the meter.
        const float left = column * (float)i + 16.0f + column / 2.0f - 10.0f;
        if (channelMoved (2 * i))
            areas.add (meterBox (left, meterTop, width));
        if (stereo && channelMoved (2 * i + 1))
            areas.add (meterBox (left + stereoPairOffset, meterTop, width));
    }
    const auto outputs = socketRowAreas (kind, false, inputs, m.submixes, m.buttons, moduleBoxSize (m)).outputs;
    const float masterLeft = outputs.getCentreX() - 10.0f;
    const float masterWidth = kind == kinds::mixer ? wideMeter : narrowMeter;
    if (peakMoved (0))
        areas.add (meterBox (masterLeft, meterTop, masterWidth));
    if (kind != kinds::mixer && peakMoved (1))
        areas.add (meterBox (masterLeft + stereoPairOffset, meterTop, masterWidth));
}

// Marks the whole face on a change: one input's new maximum can rescale the other CV bars, and a
// move of the XY puck alters its line and the readouts as well.
void controlMixerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    const auto& cur = change.current;
    const auto& prev = change.previous;
    // The CV Mixer also marks the inputs it flags.
    if (replaced (change) || anyDiffers (cur.liveValues, prev.liveValues, 0, 8) ||
        (change.module.kind == kinds::cvMixer && cur.cvMixerFlaggedMask != prev.cvMixerFlaggedMask))
        areas.add (change.area);
}
} // namespace tessivane

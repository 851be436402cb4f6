// The Frequency and Pitch Shifters' display: the input and output spectra over a log axis from 20 Hz
// to 20 kHz, so the shift shows; a hertz scale under the frequency shifter's plot, a keyboard with its
// Cs labelled under the pitch shifter's.

#include "canvasgeometry/DisplayAreas.h"
#include "catalogue/KindPositions.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/faces/effects/ShifterDisplays.h"

#include "catalogue/DefinitionLookup.h"
#include "model/Module.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
// Draws the two spectra on a shared logarithmic axis and reports which parts of the face need
// repainting. The framed entry points differ only in the axis style they pass on to
// paintShifterDisplay, which lays out plot and strip, draws ticks, then the keys if wanted, and
// the spectra last. Ticks and keys share one mapping from note to position, which keeps labels
// under their keys. The pitch shifter's live areas extend the common ones with its latency
// readout.
const juce::Colour tickColour{0xff343f4b}, inputTrace{0xffa2adb9};

// Bundles what the ticks of one paint call share. It holds a reference to the graphics context, so
// it must not outlive that call.
struct Axis
{
    juce::Graphics& g;
    juce::Rectangle<float> plot, strip;
    // False when the clip region misses the strip; labels and keys are then skipped while the
    // plot's tick lines are still drawn.
    bool stripVisible = false;
    bool keyboard = false;
};

bool isBlackKey (int note) noexcept
{
    // Bits 1, 3, 6, 8 and 10 of the mask mark the black keys, counted from C. The double modulo
    // keeps negative notes in range: -1 becomes 11, a B, which is white.
    return ((0x54a >> (((note % 12) + 12) % 12)) & 1) != 0;
}

void paintTick (const Axis& axis, const juce::String& label, float x)
{
    axis.g.setColour (tickColour);
    axis.g.drawLine (x, axis.plot.getY(), x, axis.plot.getBottom(), 0.7f);
    if (!axis.stripVisible)
        return;
    const auto& s = axis.strip;
    const auto width = axis.keyboard ? 26.0f : 38.0f;
    // On the keyboard axis the label starts 11 pixels down, just below the keys.
    const auto top = axis.keyboard ? s.getY() + 11.0f : s.getY();
    const auto height = axis.keyboard ? std::max (s.getHeight() - 11.0f, 0.0f) : s.getHeight();
    auto left = x - width / 2.0f;
    // Labels near an edge are pushed back inside the strip, and the justification below then keeps
    // their text against the tick. The exact comparison works because the first hertz tick is
    // given the same value as the strip's left edge.
    left = left < s.getX() ? s.getX() : std::min (left, s.getRight() - width);
    const auto justification = x == s.getX()              ? juce::Justification::centredLeft
                               : x >= s.getRight() - 1.0f ? juce::Justification::centredRight
                                                          : juce::Justification::centred;
    drawDisplayText (axis.g, label, colours::secondary, justification, false, 8.0f, {left, top, width, height});
}

// The axis of notes: A4 (440 Hz) at `a4x`, one semitone `semitone` wide.
struct NoteScale
{
    float a4x, semitone;

    // Note 69 falls on `a4x`, and middle C, note 60, nine semitones to its left.
    float xOf (int note) const noexcept { return a4x + (float)(note - 69) * semitone; }
};

void paintKeyboard (juce::Graphics& g, juce::Rectangle<float> strip, int first, int last, const NoteScale& scale)
{
    const auto semitone = scale.semitone;
    const juce::Rectangle<float> band (strip.getX(), strip.getY() + 1.0f, strip.getWidth(), 10.0f);
    g.setColour (juce::Colour (0xff15191f));
    g.fillRoundedRectangle (band, 1.0f);
    if (first - 1 > last + 1)
        return;
    // Cuts a key to the strip and drops it when nothing remains, so the loops may run one note
    // past each end and still show the partly visible outer keys.
    const auto keyBetween = [&] (float left, float right, float height)
    {
        left = std::max (left, strip.getX());
        right = std::min (right, strip.getRight());
        if (right - left >= 0.0f)
            g.fillRoundedRectangle (left, strip.getY() + 1.0f, right - left, height, 0.7f);
    };
    for (int n = first - 1; n <= last + 1; ++n)
        if (!isBlackKey (n))
        {
            const auto centre = scale.xOf (n);
            // A white key reaches a full semitone towards a black neighbour, whose centre is its
            // edge, but only half a semitone towards a white one. D therefore spans 2 semitones
            // and C 1.5, and the seven white keys add up to 12.
            const auto leftShare = isBlackKey (n - 1) ? 1.0f : 0.5f, rightShare = isBlackKey (n + 1) ? 1.0f : 0.5f;
            g.setColour (juce::Colour (((n % 12) + 12) % 12 == 0 ? 0xffc2cce1 : 0xff98a6b6));
            keyBetween (centre - leftShare * semitone + 0.35f, centre + rightShare * semitone - 0.35f, 10.0f);
        }
    g.setColour (juce::Colour (0xff27313d));
    // The black keys need a second pass after all the white ones, because they overlap them.
    for (int n = first - 1; n <= last + 1; ++n)
        if (isBlackKey (n))
        {
            const auto centre = scale.xOf (n);
            keyBetween (centre - 0.44f * semitone, centre + 0.44f * semitone, 6.4f);
        }
}

} // namespace

juce::String shifterNoteLabel (int note)
{
    // Meant for multiples of 12; another note would still be labelled as a C, so 61 also gives
    // "C4".
    return "C" + juce::String (note / 12 - 1);
}

void paintShifterDisplay (juce::Graphics& g, ShifterAxis axisStyle, juce::Colour outputColour, QuadSpectrum* spectrum,
                          juce::Rectangle<float> area)
{
    const auto x = area.getX(), y = area.getY(), w = area.getWidth();
    const auto h = std::max (area.getHeight(), 0.0f);
    const bool keyboard = axisStyle == ShifterAxis::keyboard;
    const auto stripHeight = std::min (h, keyboard ? 22.0f : 16.0f);
    const auto left = x + 5.0f, width = std::max (w - 10.0f, 0.0f);
    const juce::Rectangle<float> strip (left, y + h - stripHeight, width, stripHeight);
    const juce::Rectangle<float> plot (left, y + 2.0f, width, std::max (h - stripHeight - 4.0f, 0.0f));
    const Axis axis{g, plot, strip, g.clipRegionIntersects (strip.getSmallestIntegerContainer()), keyboard};
    // The axis covers three decades, hence the division by 3: 1000 Hz lies at log10 (50) / 3,
    // about 57% of the width.
    const auto frequencyX = [&] (float f) { return left + width * std::log10 (f / 20.0f) / 3.0f; };

    if (!keyboard)
    {
        const std::pair<const char*, float> ticks[] = {{"20 Hz", left},
                                                       {"100", frequencyX (100.0f)},
                                                       {"1k", frequencyX (1000.0f)},
                                                       {"10k", frequencyX (10000.0f)},
                                                       {"20k", left + width}};
        for (const auto& [label, tickX] : ticks)
            paintTick (axis, label, tickX);
    }
    else
    {
        // The constants are log10 (440 / 20), the place of A4 on the axis in decades, and log10
        // (2), an octave, which is shared among 12 semitones over 3 decades.
        const NoteScale scale{left + width * 1.3424227f / 3.0f, width * 0.30103f / 36.0f};
        // A plot without width would lead to a division by zero below.
        if (scale.semitone > 0.0f)
        {
            // The first and last notes whose centres lie on the axis. Since both constants scale
            // with the width, these come out as 16 and 135, and the labelled Cs run from 24 (C1)
            // to 132 (C10).
            const auto first = (int)std::ceil ((left - scale.a4x) / scale.semitone + 69.0f);
            const auto last = (int)std::floor ((left + width - scale.a4x) / scale.semitone + 69.0f);
            for (int n = (int)std::ceil ((float)first / 12.0f) * 12; n <= last; n += 12)
                paintTick (axis, shifterNoteLabel (n), scale.xOf (n));
            if (axis.stripVisible)
                paintKeyboard (g, strip, first, last, scale);
        }
    }

    g.setColour (tickColour);
    g.fillRect (plot.getX(), plot.getBottom(), plot.getWidth(), 1.0f);
    if (spectrum != nullptr && spectrum->hasData())
    {
        // The output is painted second so that it lies over the input.
        paintSpectrumTrace (*spectrum, g, 0, inputTrace, plot, 0.52f);
        paintSpectrumTrace (*spectrum, g, 1, outputColour, plot, 0.0f);
    }
    else
        drawDisplayText (g, "No signal", colours::secondary, juce::Justification::centred, false, 10.0f, plot);
}

namespace
{
// The axis is a template parameter so that each style is a plain function that can be handed to
// paintFramedDisplay.
template <ShifterAxis axis>
void paintShifterContent (const FramedDisplay& d)
{
    paintShifterDisplay (d.g(), axis, juce::Colour (findModuleDefinition (d.module().kind, 0, false).colour),
                         d.paint.canvas.spectra, d.content);
}
} // namespace

void paintFrequencyShifterDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintShifterContent<ShifterAxis::hertz>);
}

void paintPitchShifterDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {}, &paintShifterContent<ShifterAxis::keyboard>);
}
void shifterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    if (!change.spectrumChanged)
        return;
    const auto history = liveHistoryDisplayArea (change.module.kind);
    areas.add (history.withSize (history.getWidth() + 2.0f, history.getHeight() + 2.0f));
}

void pitchShifterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    shifterLiveAreas (change, areas);
    // The latency readout below the mode selector, in the modes that have one.
    namespace parameter = positions::pitch_shifter::parameter;
    const auto& m = change.module;
    // Negated so that a NaN mode also leaves without a readout.
    if (!(m.parameters[parameter::mode] >= 0.5f))
        return;
    const auto shown = [&m] (const LiveModuleData& r, bool side)
    {
        // A reported time counts only from a live, filled record and only above zero. Otherwise
        // the mode's nominal figure stands in, so in the first of these modes a report of 48
        // arriving for the first time changes nothing and causes no repaint.
        if (side && r.moduleId != 0 && live::value (r, live_values::pitch_shifter::processingTimeMs) > 0.0f)
            return live::value (r, live_values::pitch_shifter::processingTimeMs);
        return m.parameters[parameter::mode] < 1.5f ? 48.0f : 24.0f;
    };
    if (live_areas::differs (shown (change.current, change.live), shown (change.previous, change.wasLive)))
    {
        const auto c = live_areas::controlOf (m, parameter::mode);
        // Controls between 100 and 108 pixels high have the readout at a fixed 88; for others it
        // is the bottom 20 pixels, so a height of 120 gives 100.
        const float offset = c.getHeight() < 100.0f || c.getHeight() > 108.0f ? c.getHeight() - 20.0f : 88.0f;
        areas.add ({c.getCentreX() - 38.0f, c.getY() + offset, 76.0f, 20.0f});
    }
}
} // namespace tessivane

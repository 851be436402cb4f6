// The parts of the pin sequencer's face that follow the engine: four red seven-segment cycle
// counters, the dark panel behind the 4 x 16 pins with its step numbers and group separators, the row
// letters and a green highlight on each row's current step. The instrument face draws the rest. The
// Geiger counter keeps the image its screen is drawn into.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/sequencing/SequencingDisplays.h"

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/KindPositions.h"
#include "faces/sequencing/SequencingControls.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;
using Rect = juce::Rectangle<float>;

namespace
{
// Pins are numbered row by row, so the pin at row r, step s (both from 0) is control
// firstPinControl + 16 * r + s; row 2, step 5 is 37 past the first.
constexpr int firstPinControl = positions::pin_sequencer::parameter::pinA1, pinsPerRow = 16, rows = 4;

const juce::Colour labelInk{0xff303632};
const juce::Colour counterWindow{0xff777569};
const juce::Colour counterRim{0xffe2decc};
const juce::Colour litSegment{0xffff2854};
const juce::Colour segmentGlow{0x24ff123e};
const juce::Colour unlitSegment{0xff49131d};
const juce::Colour panelRim{0xff898b77};
const juce::Colour stepNumberInk{0xffc1c3ad};
const juce::Colour separator{0x2171836c};
const juce::Colour stepHighlight{0x1f92dfa4};

Rect controlRect (int control) noexcept
{
    return controlBoundsForKind (kinds::vuraradiz, control, 32, 4, 0);
}

bool meets (juce::Graphics& g, Rect area)
{
    // Rounding outwards keeps a part that covers only a fraction of a pixel at the clip's edge
    // from being skipped.
    return g.clipRegionIntersects (area.getSmallestIntegerContainer());
}

// One segment's outline: a hexagon pointed along its long side.
juce::Path segmentOutline (Rect r)
{
    const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
    juce::Path path;
    // The longer side decides which ends are pointed. The corners sit 2 px in from each tip, so a
    // 12 x 3 segment has its tips at mid height, 1.5 px down, and a flat edge 8 px long between
    // the corners.
    if (w > h)
    {
        path.startNewSubPath (x, y + h / 2.0f);
        path.lineTo (x + 2.0f, y);
        path.lineTo (x + w - 2.0f, y);
        path.lineTo (x + w, y + h / 2.0f);
        path.lineTo (x + w - 2.0f, y + h);
        path.lineTo (x + 2.0f, y + h);
    }
    else
    {
        path.startNewSubPath (x + w / 2.0f, y);
        path.lineTo (x + w, y + 2.0f);
        path.lineTo (x + w, y + h - 2.0f);
        path.lineTo (x + w / 2.0f, y + h);
        path.lineTo (x, y + h - 2.0f);
        path.lineTo (x, y + 2.0f);
    }
    path.closeSubPath();
    return path;
}

// Bit s of `bits` lights segments[s], the order sevenSegmentBits must keep to. Zero still draws
// all seven segments, in the unlit colour.
void paintDigit (juce::Graphics& g, float x, std::uint8_t bits)
{
    // Segments a..g; the offsets slant the digit forward.
    const Rect segments[] = {{x + 3.0f, 120.0f, 12.0f, 3.0f},  {x + 16.0f, 122.0f, 3.0f, 12.0f},
                             {x + 15.0f, 137.0f, 3.0f, 12.0f}, {x + 1.0f, 149.0f, 12.0f, 3.0f},
                             {x - 2.0f, 137.0f, 3.0f, 12.0f},  {x - 1.0f, 122.0f, 3.0f, 12.0f},
                             {x + 2.0f, 134.0f, 12.0f, 3.0f}};
    for (int s = 0; s < 7; ++s)
    {
        const auto outline = segmentOutline (segments[s]);
        if (((bits >> s) & 1) != 0)
        {
            g.setColour (segmentGlow);
            // The stroke is centred on the outline and goes down before the fill, which covers its
            // inner half; about 2 px of glow stays visible around the segment.
            g.strokePath (outline,
                          juce::PathStrokeType (4.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
            g.setColour (litSegment);
        }
        else
            g.setColour (unlitSegment);
        g.fillPath (outline);
    }
}

void paintCounter (juce::Graphics& g, int index, int count, bool lit)
{
    // Counters stand 122 px apart and are 110 px wide, so the last one (index 3) runs from 657 to
    // 767.
    const auto X = 291.0f + 122.0f * (float)index;
    if (meets (g, {X - 5.0f, 92.0f, 120.0f, 16.0f}))
        drawFaceText (g, juce::String::charToString ((juce::juce_wchar) ('A' + index)) + "  CYCLE COUNTER", labelInk,
                      juce::Justification::centred, true, 12.6f, {X - 3.0f, 93.0f, 116.0f, 14.0f});
    // Caption and window are tested against the clip separately, so a repaint that reaches only
    // one of them doesn't draw the other.
    if (!meets (g, {X - 4.0f, 108.0f, 118.0f, 56.0f}))
        return;

    const auto window = pinSequencerCounterWindow (index);
    g.setColour (counterWindow);
    g.fillRoundedRectangle (window, 2.0f);
    g.setColour (counterRim);
    g.drawRoundedRectangle (window, 2.0f, 1.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff160b0d), X, 112.0f, juce::Colour (0xff340f16),
                                             X + 110.0f, 160.0f, false));
    g.fillRect (X, 112.0f, 110.0f, 48.0f);

    // Each digit reaches from x - 2 to x + 19, so with a pitch of 23 the four span X + 10 to X +
    // 100, which leaves 10 px free on both sides of the window. An unlit counter passes no bits at
    // all, so it shows dark segments and not zeros.
    const auto text = cycleCounterText (count);
    for (int d = 0; d < 4; ++d)
        paintDigit (g, X + 12.0f + 23.0f * (float)d, lit ? sevenSegmentBits (text[d]) : 0);

    // The faint sheen covers the top 42 percent of the window (20.16 of 48 px). It has to come
    // after the digits to lie over their upper part as well.
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x09));
    g.fillRect (X, 112.0f, 110.0f, 20.16f);
}

void paintPinPanel (juce::Graphics& g, const DisplayPaint& paint, bool running)
{
    // The background is filled first because everything else here is drawn on top of it; the
    // highlights come last and depend on `running`, while the numbers, separators and letters
    // don't.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff191e19), 288.0f, 166.0f, juce::Colour (0xff090d0b),
                                             776.0f, 374.0f, false));
    g.fillRect (288.0f, 166.0f, 488.0f, 208.0f);
    g.setColour (panelRim);
    g.drawRect (Rect (287.0f, 165.0f, 490.0f, 210.0f), 1.0f);

    for (int s = 0; s < pinsPerRow; ++s)
    {
        // The first row's pins give the centres for the whole panel, so the numbers follow the
        // control layout and not a pitch of their own.
        const auto middle = controlRect (firstPinControl + s).getCentreX();
        drawFaceText (g, juce::String (s + 1), stepNumberInk, juce::Justification::centred, false, 11.2f,
                      {std::floor (middle - 12.0f), 170.0f, 24.0f, 12.0f});
        // Separators stand to the left of steps 1, 5, 9 and 13, which splits the row into groups
        // of four.
        if (s % 4 == 0)
        {
            g.setColour (separator);
            g.fillRect (std::trunc (middle - 15.0f), 184.0f, 1.0f, 178.0f);
        }
    }
    // Only the height comes from controls 0 to 3, one for each row; the letters' horizontal place
    // is fixed at 36, well left of the panel's edge at 288.
    for (int r = 0; r < rows; ++r)
        drawFaceText (g, juce::String::charToString ((juce::juce_wchar) ('A' + r)), labelInk,
                      juce::Justification::centred, true, 19.6f, {36.0f, controlRect (r).getY() + 8.0f, 22.0f, 22.0f});

    if (!running)
        return;
    g.setColour (stepHighlight);
    for (int r = 0; r < rows; ++r)
    {
        // Each row reads its own step from the record, so the four highlights may stand in
        // different columns, and a row without a valid step is left out.
        const auto pin =
            pinSequencerHighlightedPin (live::value (paint.record, live_values::pin_sequencer::rowStep[r]));
        if (pin < 0)
            continue;
        const auto q = controlRect (firstPinControl + pinsPerRow * r + pin);
        g.fillRoundedRectangle (q.getX() - 2.0f, q.getY() - 5.0f, std::max (0.0f, q.getWidth() + 4.0f),
                                std::max (0.0f, q.getHeight() + 10.0f), 4.0f);
    }
}
} // namespace

juce::String cycleCounterText (int count)
{
    // Padding and cutting together make the text exactly four characters, which paintCounter's
    // loop relies on when it reads text[0] to text[3]. A count of 7 gives 0007 and a negative one
    // gives 0000.
    return juce::String (std::max (0, count)).paddedLeft ('0', 4).substring (0, 4);
}

std::uint8_t sevenSegmentBits (juce::juce_wchar character) noexcept
{
    static constexpr std::uint8_t digits[] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // A character that isn't a digit gives no bits and so a dark digit; the test also keeps the
    // index inside the table.
    return character >= '0' && character <= '9' ? digits[character - '0'] : 0;
}

int pinSequencerHighlightedPin (float step) noexcept
{
    // Written as a negated comparison so that NaN is refused along with negative steps. The test
    // comes before rounding: -0.4 gives -1 and not pin 0. Past the end the step is held at the
    // last pin, so 15.7 rounds to 16 and gives 15.
    if (!(step >= 0.0f))
        return -1;
    return juce::jlimit (0, pinsPerRow - 1, roundHalfEven (step));
}

void paintPinSequencerDisplay (const DisplayPaint& paint)
{
    auto& g = paint.g;
    // Without a fresh record the counters are still lit but read 0000, and no step is highlighted.
    // Bypass turns the digits dark instead.
    const bool live = paint.fresh && !paint.module.bypassed;
    const bool running = live && paint.module.parameters[positions::pin_sequencer::parameter::run] > 0.5f;
    for (int i = 0; i < 4; ++i)
        paintCounter (g, i,
                      live ? roundHalfEven (live::value (paint.record, live_values::pin_sequencer::cycles[i])) : 0,
                      !paint.module.bypassed);
    paintPinPanel (g, paint, running);
}
void pinSequencerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    // A difference in the compared live values adds the whole area, so counters and highlights are
    // repainted together; no narrower area is worked out for a single counter or row.
    if (replaced (change) || anyDiffers (change.current.liveValues, change.previous.liveValues, 0, 8))
        areas.add (change.area);
}
} // namespace tessivane

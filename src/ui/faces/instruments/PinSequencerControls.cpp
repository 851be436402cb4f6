/*
 * Paints a single control per call, choosing the drawing by ranges of the control number, which is
 * also the index of the value in the module's parameters. Both public painters first ask the
 * shared layout for the control's bounds and draw nothing when these are empty. Knob values become
 * angles on a symmetric sweep, and the tick marks use the same sweep, so pointer and ticks agree.
 * The small helpers above the painters draw text, pins, counter windows and knob bodies, and
 * nothing is remembered between calls.
 */
#include "catalogue/Kinds.h"
#include "ui/faces/instruments/InstrumentControlPainting.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlText.h"
#include "model/SocketLookup.h"
#include "ui/facekit/ControlWidgets.h"

#include <cmath>

// The pin sequencer's controls (pins, lane counters and division screens, pulse types, sync keys,
// levels and the decay knob) and the Geiger counter's knobs and switches.
namespace tessivane
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
const juce::Colour pinCaption{0xff303632};
const juce::Colour knobBody{0xff252e27};
const juce::Colour pointerInk{0xffeee8d4};
const juce::Colour digitInk{0xfff1ecdc};

// The index is not range-checked here, so callers must pass a control number that the module has a
// parameter for.
float valueOf (const Module& module, int control)
{
    return module.parameters[(size_t)control];
}

// A mapping that yields NaN or infinity becomes 0, which rests the pointer at its lowest stop
// instead of sending a non-finite angle into the path coordinates.
float proportionOf (const Parameter& parameter, float value)
{
    const auto p = parameter.valueToProportion (value);
    return std::isfinite (p) ? p : 0.0f;
}

// One line of text centred in a box grown to at least the font height.
void drawLine (juce::Graphics& g, const juce::String& text, juce::Colour colour, Rect box, float height,
               bool bold = false)
{
    g.setColour (colour);
    g.setFont (juce::Font (height, bold ? juce::Font::bold : juce::Font::plain));
    // A box lower than the font grows about its centre, so the text keeps its middle line; a
    // taller box stays as it is. The single line may be squeezed to 75 % of its width before it is
    // shortened.
    const auto grown = box.withSizeKeepingCentre (box.getWidth(), std::max (box.getHeight(), height));
    g.drawFittedText (text, grown.getSmallestIntegerContainer(), juce::Justification::centred, 1, 0.75f);
}

// Takes a fraction, not a percentage: 0.25 reads "25%".
void drawPercentReadout (juce::Graphics& g, bool hovered, Rect box, float value)
{
    paintInstrumentKeyCap (g, hovered, box);
    drawLine (g, formatCompactNumber ((double)value * 100.0) + "%", pinCaption, box, 14.0f);
}

void paintPin (juce::Graphics& g, Point c, bool set, bool hovered)
{
    g.setColour (juce::Colour (0xff8c9484));
    g.fillEllipse (Rect (12.0f, 12.0f).withCentre (c));
    g.setColour (juce::Colour (0xff090d0b));
    g.fillEllipse (Rect (9.0f, 9.0f).withCentre (c));
    // The 18-wide peg covers the 12-wide rim and the hole, so it must be drawn after them. The
    // hover ring is 23 wide and therefore stays visible around both an empty and a filled hole.
    if (set)
    {
        g.setColour (juce::Colour (0xff48ad80));
        g.fillEllipse (Rect (18.0f, 18.0f).withCentre (c));
    }
    if (hovered)
    {
        g.setColour (juce::Colour (0xffb5e8c2));
        g.drawEllipse (Rect (23.0f, 23.0f).withCentre (c), 1.0f);
    }
}

// Paints the background only; the caller puts digits or a screen on top afterwards.
void paintCounterWindow (juce::Graphics& g, Rect r, bool hovered)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffb6a474), r.getX(), r.getY(), juce::Colour (0xffd6c8a0),
                                             r.getRight(), r.getBottom(), false));
    g.fillRoundedRectangle (r, 3.0f);
    g.setColour (juce::Colour (hovered ? 0xff5d806c : 0xff8c805d));
    g.drawRoundedRectangle (r, 3.0f, 1.0f);
    g.setColour (juce::Colour (0xffe9ddbd));
    g.drawLine (r.getX() + 2.0f, r.getBottom() - 2.0f, r.getRight() - 2.0f, r.getBottom() - 2.0f, 1.0f);
}

void paintTimeCounter (juce::Graphics& g, Rect r, float value)
{
    const auto digits = pinSequencerTimeDigits (value);
    for (int i = 0; i < digits.length(); ++i)
    {
        // Cells are 21 wide on a pitch of 25, which leaves a gap of 4. The third digit (i = 2)
        // starts 60 from the window's left edge. The row grows to the right with the number of
        // digits, while "ms" is placed from the right edge.
        const auto left = r.getX() + 10.0f + 25.0f * (float)i;
        g.setColour (juce::Colour (0xff736544));
        // This strip is taller than the digit cell and is filled first, so it shows only above and
        // below the cell.
        g.fillRect (left + 7.0f, r.getY() + 4.0f, 7.0f, 30.0f);
        const Rect cell{left, r.getY() + 10.0f, 21.0f, 20.0f};
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff101312), left, r.getY() + 9.0f,
                                                 juce::Colour (0xff35372c), left, r.getY() + 29.0f, false));
        g.fillRect (cell);
        drawLine (g, digits.substring (i, i + 1), digitInk, cell, 19.6f);
    }
    drawLine (g, "ms", pinCaption, {r.getRight() - 26.0f, r.getY() + 12.0f, 22.0f, 16.0f}, 11.2f);
}

void paintSmallKnobBody (juce::Graphics& g, Rect q, bool hovered)
{
    g.setColour (knobBody);
    g.fillEllipse (q);
    g.setColour (juce::Colour (hovered ? 0xff719f80 : 0xff56604f));
    g.drawEllipse (q.reduced (0.5f), 1.0f);
}
} // namespace

// The branches cover disjoint control numbers, so their order does not matter; a number outside
// them all, such as 4, draws nothing. Only the sync keys (74 to 77) react to being pressed.
void paintPinSequencerControl (juce::Graphics& g, const Module& module, int control, bool hovered, bool pressed)
{
    const auto r = controlBoundsForKind (module.kind, control, 32, 4, 0);
    // This return has to stay ahead of beginTransparencyLayer, because a layer once begun must be
    // ended.
    if (r.isEmpty())
        return;
    const auto v = valueOf (module, control);
    const auto c = r.getCentre();
    // A bypassed module's control is painted in full colours into a layer that is then blended at
    // half strength. Overlapping shapes therefore do not show through each other, as they would if
    // each colour were faded separately.
    const auto bypassed = module.bypassed;
    if (bypassed)
        g.beginTransparencyLayer (0.5f);

    if (control >= 6 && control <= 69)
        paintPin (g, c, v > 0.5f, hovered);
    else if (control >= 74 && control <= 77)
    {
        const Rect key{c.x - 11.5f, c.y - 10.5f, 23.0f, 21.0f};
        g.setColour (juce::Colour (pressed ? 0xff101713 : 0xff28332b));
        g.fillRoundedRectangle (key, 3.0f);
        // Hover takes precedence over the on state in the outline, but the note icon still tells
        // on from off. The icon's insets of 4.5 and 3.5 centre a 14 by 14 box in the 23 by 21 key.
        g.setColour (juce::Colour (hovered ? 0xffddd6ba : v > 0.5f ? 0xff75b58b : 0xff858774));
        g.drawRoundedRectangle (key, 3.0f, 1.0f);
        paintNoteIcon (g, juce::Colour (v > 0.5f ? 0xff95e4b0 : 0xff9b9d8c),
                       {key.getX() + 4.5f, key.getY() + 3.5f, 14.0f, 14.0f});
    }
    else if ((control >= 0 && control <= 3) || (control >= 78 && control <= 81))
    {
        // Three control groups run in parallel by lane: lane 2 has the time in control 2, its sync
        // key in 76 and its division in 80.
        const auto lane = control <= 3 ? control : control - 78;
        const auto synced = valueOf (module, 74 + lane) > 0.5f;
        // Exactly one of a lane's two counters is drawn. With key 76 on, control 80 paints its
        // screen and control 2 paints nothing; with the key off it is the reverse.
        if (synced == (control >= 78))
        {
            paintCounterWindow (g, r, hovered);
            if (synced)
            {
                // The insets take 20 from the width and 16 from the height, so the sizes are held
                // at zero or more for very small bounds.
                const Rect screen{r.getX() + 10.0f, r.getY() + 8.0f, std::max (0.0f, r.getWidth() - 20.0f),
                                  std::max (0.0f, r.getHeight() - 16.0f)};
                g.setColour (juce::Colour (0xff171c17));
                g.fillRect (screen);
                drawLine (g, instrumentParameter (module, control).formatValue (v), digitInk, screen, 19.6f);
            }
            else
                paintTimeCounter (g, r, v);
        }
    }
    else if (control >= 82 && control <= 85)
    {
        const Rect q{r.getX() + 6.0f, r.getCentreY() - 16.0f, 32.0f, 32.0f};
        const auto centre = q.getCentre();
        g.setColour (pinCaption.withAlpha ((juce::uint8)0xa6));
        // These five angles are the pointer positions for 0, 25, 50, 75 and 100 %, so they must
        // change together with the 1.4 pi sweep below.
        for (const auto degrees : {-126.0f, -63.0f, 0.0f, 63.0f, 126.0f})
            strokeRadial (g, centre, degrees * pi / 180.0f, 21.0f, 24.0f, 0.8f);
        paintSmallKnobBody (g, q, hovered);
        g.setColour (pointerInk);
        // The level is used directly as a proportion, so it is expected in 0..1. A level of 0.75
        // gives 0.25 * 1.4 pi, or 63 degrees, which lands on the fourth tick, and the readout says
        // "75%".
        strokeRadial (g, centre, (v - 0.5f) * 1.4f * pi, 6.0f, 13.0f, 2.0f);
        drawPercentReadout (g, hovered, valueEditorBounds (control, r), v);
    }
    else if (control == 5)
    {
        const Rect q{r.getCentreX() - 24.0f, r.getY() + 24.0f, 48.0f, 48.0f};
        const auto centre = q.getCentre();
        drawLine (g, "DECAY", pinCaption, {r.getX(), r.getY(), r.getWidth(), 16.0f}, 14.0f, true);
        g.setColour (pinCaption.withAlpha ((juce::uint8)0xa6));
        // Nine ticks 31.5 degrees apart span the same -126 to 126 degrees as the pointer; the even
        // ones are longer.
        for (int i = 0; i <= 8; ++i)
            strokeRadial (g, centre, (-126.0f + 31.5f * (float)i) * pi / 180.0f, 29.0f, i % 2 == 0 ? 33.0f : 31.0f,
                          0.8f);
        juce::Path flutes;
        // The knob's outline is a circle whose radius swings between 24 and 27 ten times a turn.
        // With 120 points each flute gets 12, enough to look round, and closeSubPath joins the
        // last point to the first.
        for (int i = 0; i < 120; ++i)
        {
            const auto a = juce::MathConstants<float>::twoPi * (float)i / 120.0f;
            const auto point = pointAtAngle (centre, 25.5f + 1.5f * std::cos (10.0f * a), a);
            i == 0 ? flutes.startNewSubPath (point) : flutes.lineTo (point);
        }
        flutes.closeSubPath();
        g.setColour (juce::Colour (0xff252a25));
        g.fillPath (flutes);
        g.setColour (juce::Colour (hovered ? 0xff899780 : 0xff5d6559));
        g.strokePath (flutes, juce::PathStrokeType (1.0f));
        g.setColour (juce::Colour (0xffa73437));
        g.fillEllipse (q.reduced (5.0f));
        g.setColour (juce::Colour (0xffd17a70));
        g.drawEllipse (q.reduced (5.5f), 0.8f);
        g.setColour (juce::Colour (0xfff5e8ca));
        // The pointer goes through the parameter's own value mapping, whereas the readout below
        // shows the raw value times 100.
        strokeRadial (g, centre, (proportionOf (instrumentParameter (module, control), v) - 0.5f) * 1.4f * pi, 8.0f,
                      18.0f, 2.5f);
        drawPercentReadout (g, hovered, valueEditorBounds (control, r), v);
    }
    else if (control >= 70 && control <= 73)
    {
        const auto& parameter = instrumentParameter (module, control);
        const Rect q{r.getCentreX() - 22.0f, r.getY() + 26.0f, 44.0f, 44.0f};
        const auto centre = q.getCentre();
        drawLine (g, parameter.name.toUpperCase(), pinCaption, {r.getX(), r.getY(), r.getWidth(), 16.0f}, 14.0f, true);
        g.setColour (pinCaption.withAlpha ((juce::uint8)0xb2));
        // Each choice gets a tick at the angle the pointer takes for that choice's index, so the
        // pointer always meets a tick when the value is a whole index.
        for (int i = 0; i < parameter.choices.size(); ++i)
            strokeRadial (g, centre, (proportionOf (parameter, (float)i) - 0.5f) * 1.4f * pi, 28.0f, 31.0f, 1.0f);
        paintSmallKnobBody (g, q, hovered);
        g.setColour (pointerInk);
        strokeRadial (g, centre, (proportionOf (parameter, v) - 0.5f) * 1.4f * pi, 9.0f, 19.0f, 2.5f);
        // The readout is pinned to the bottom edge and shows the chosen name, so it does not use
        // the percentage readout of the other knobs.
        const Rect readout{r.getX() + 4.0f, r.getBottom() - 22.0f, std::max (0.0f, r.getWidth() - 8.0f), 22.0f};
        paintInstrumentKeyCap (g, hovered, readout);
        drawLine (g, parameter.formatValue (v).toUpperCase(), pinCaption, readout, 14.0f);
    }

    // Has to mirror the condition that began the layer. The branches above must not return early,
    // or the layer would stay open.
    if (bypassed)
        g.endTransparencyLayer();
}

// Controls 2, 8 and 11 are two-way switches and leave early; the rest are knobs. Here `liveValue`
// matters only for a knob that is modulated.
void paintGeigerCounterControl (juce::Graphics& g, const Module& module, int control, bool hovered, bool modulated,
                                float liveValue)
{
    const auto kind = module.kind;
    const auto r = controlBoundsForKind (kind, control, 32, 4, 0);
    if (r.isEmpty())
        return;
    const auto& parameter = instrumentParameter (module, control);
    const auto v = valueOf (module, control);
    // Bypass halves the opacity of this colour alone, so the name and a knob's readout fade while
    // the knob and switch bodies keep their full colours.
    const juce::Colour caption (module.bypassed ? 0x80302d20 : 0xff302d20);
    drawLine (g, parameter.name.toUpperCase(), caption, {r.getX(), r.getY() - 1.7f, r.getWidth(), 15.4f}, 15.4f, true);

    if (control == 2 || control == 8 || control == 11)
    {
        const auto d = controlDialGeometry (kind, control, 4, 0);
        const auto on = v > 0.5f;
        g.setColour (juce::Colour (0xff34362b));
        g.fillRoundedRectangle (d, control == 2 ? 6.0f : 4.0f);
        const juce::Colour litWord (0xff27291e), otherWord (0xffe4d8ac);
        if (control == 2)
        {
            g.setColour (juce::Colour (0xffd99077));
            g.fillRoundedRectangle (controlOptionBounds (kind, control, on ? 1 : 0, 0).reduced (3.0f), 4.0f);
            // The comparison picks the dark ink for the word on the bright thumb and the pale ink
            // for the other. When on, option 1 is dark and option 0 pale.
            for (int option = 0; option < 2; ++option)
                drawLine (g, parameter.choices[option].toUpperCase(), (option == 1) == on ? litWord : otherWord,
                          controlOptionBounds (kind, control, option, 0).reduced (8.0f, 0.0f), 14.7f, true);
        }
        else
        {
            // The thumb keeps a margin of 3 on every side. In a track 86 wide it is 40 wide and
            // starts at 3 or 43, ending at 83 in the second case.
            const auto half = (d.getWidth() - 6.0f) / 2.0f;
            g.setColour (juce::Colour (on ? 0xffedc748 : 0xffa99c6b));
            g.fillRoundedRectangle (d.getX() + 3.0f + (on ? half : 0.0f), d.getY() + 3.0f, half, d.getHeight() - 6.0f,
                                    2.0f);
            for (int option = 0; option < 2; ++option)
                drawLine (
                    g, parameter.choices[option].toUpperCase(), (option == 1) == on ? litWord : otherWord,
                    {d.getX() + (float)option * d.getWidth() / 2.0f, d.getY(), d.getWidth() / 2.0f, d.getHeight()},
                    14.0f, true);
        }
        return;
    }

    const auto f = knobFaceBounds (r);
    const auto c = f.getCentre();
    // Eleven ticks cover -0.76 pi to 0.76 pi, about 137 degrees to each side, with longer ones at
    // both ends and in the middle. The pointer's factor of 1.52 is the same sweep and must change
    // with it.
    for (int i = 0; i <= 10; ++i)
    {
        g.setColour (juce::Colour (0xa6302d20));
        strokeRadial (g, c, (0.152f * (float)i - 0.76f) * pi, 34.0f, i % 5 == 0 ? 39.0f : 37.0f, 0.8f);
    }
    g.setColour (juce::Colour (0xff6f5b23));
    g.fillEllipse (f.reduced (3.0f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff41443a), f.getX(), f.getY(), juce::Colour (0xff171b17),
                                             f.getRight(), f.getBottom(), false));
    g.fillEllipse (f.reduced (5.0f));
    g.setColour (juce::Colour (0x597b7a5e));
    for (int k = 0; k < 32; ++k)
        strokeRadial (g, c, (float)k * juce::MathConstants<float>::twoPi / 32.0f, 24.0f, 27.0f, 1.0f);
    g.setColour (juce::Colour (0xffede0af));
    strokeRadial (g, c, (proportionOf (parameter, v) * 1.52f - 0.76f) * pi, 10.0f, 24.0f, 2.5f);
    // The pointer keeps showing the set value while this dot shows the live one on the same scale.
    // Its radius of 40 puts it just past the longest ticks, which end at 39.
    if (modulated)
    {
        g.setColour (juce::Colour (0xff705582));
        g.fillEllipse (
            Rect (4.0f, 4.0f)
                .withCentre (pointAtAngle (c, 40.0f, (proportionOf (parameter, liveValue) * 1.52f - 0.76f) * pi)));
    }
    if (hovered)
    {
        g.setColour (juce::Colour (0x99302d20));
        g.drawEllipse (f.reduced (4.0f), 1.0f);
    }
    // For heights from 100 to 108 the readout sits at a fixed 88 below the top; otherwise it sits
    // against the bottom edge. Both rules agree at 108, and at 100 the box reaches 8 below the
    // bounds.
    const auto top = r.getHeight() >= 100.0f && r.getHeight() <= 108.0f ? r.getY() + 88.0f : r.getBottom() - 20.0f;
    const Rect box{r.getCentreX() - 44.0f, top, 88.0f, 20.0f};
    g.setColour (juce::Colour (0xfff2d570));
    g.fillRoundedRectangle (box, 4.0f);
    g.setColour (juce::Colour (0xffa78a30));
    g.drawRoundedRectangle (box, 4.0f, 0.8f);
    drawLine (g, parameter.formatValue (v), caption, box.reduced (3.0f, 0.0f), 15.4f);
}
} // namespace tessivane

/*
 * Draws the test-equipment controls afresh on each call from a parameter, a value and a rectangle,
 * keeping nothing between paints. `proportionOf` turns a value into a position along the travel,
 * which is scaled to an angle about twelve o'clock and handed to the radial strokes and turned
 * labels. Where the pointer moves, half the travel is subtracted; where the scale moves, the
 * current proportion is subtracted, which brings the current value to the top. Layers go down from
 * back to front, so later fills hide the inner ends of earlier marks. The option list and the
 * selector scale read the module directly and turn its value into a choice index.
 */
#include "catalogue/Kinds.h"
#include "ui/faces/instruments/InstrumentControlPainting.h"

#include "base/CompactNumber.h"
#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlText.h"
#include "model/SocketLookup.h"
#include "ui/facekit/ControlWidgets.h"
#include "ui/facekit/DisplayCase.h"

#include <cmath>

// The bodies of the test-equipment controls: pointer knobs over a fixed scale, dials whose scale
// turns under a fixed index, the bar-knob selector, option keys and the words around selectors.
namespace tessivane
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

// A proportion that is not finite becomes 0, so a bad value is drawn at the start of the scale
// instead of sending NaN into the path and angle arithmetic. Finite results are passed on without
// clamping.
float proportionOf (const Parameter& parameter, float value)
{
    const auto p = parameter.valueToProportion (value);
    return std::isfinite (p) ? p : 0.0f;
}

Rect circle (Point centre, float diameter)
{
    return Rect (diameter, diameter).withCentre (centre);
}

// Only sets the brush, running from the top left to the bottom right corner of `box`; the caller
// must fill a shape next, before another `setColour` replaces it.
void fillDiagonal (juce::Graphics& g, Rect box, juce::Colour from, juce::Colour to)
{
    g.setGradientFill (juce::ColourGradient (from, box.getX(), box.getY(), to, box.getRight(), box.getBottom(), false));
}

void fillVertical (juce::Graphics& g, Rect box, juce::Colour from, juce::Colour to)
{
    g.setGradientFill (
        juce::ColourGradient (from, box.getCentreX(), box.getY(), to, box.getCentreX(), box.getBottom(), false));
}

// Text drawn upright along an angle: the box is placed as if at twelve o'clock, then turned about C.
void drawTurnedText (juce::Graphics& g, const juce::String& text, Rect box, Point centre, float angle, float height)
{
    // The saved state undoes the rotation on return. Without it the turns would add up from one
    // label to the next and tilt everything drawn afterwards.
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::rotation (angle, centre.x, centre.y));
    g.setFont (juce::Font (height));
    // The box is widened outwards to whole pixels before the turn: a top of 15.6 and a bottom of
    // 32.4 become 15 and 33. Text that is too wide may be squeezed to three quarters of its width.
    g.drawFittedText (text, box.getSmallestIntegerContainer(), juce::Justification::centred, 1, 0.75f);
}

void drawTextAt (juce::Graphics& g, const juce::String& text, Rect box, float height, bool bold = false, int lines = 1,
                 float minimumScale = 0.75f)
{
    g.setFont (juce::Font (height, bold ? juce::Font::bold : juce::Font::plain));
    g.drawFittedText (text, box.getSmallestIntegerContainer(), juce::Justification::centred, lines, minimumScale);
}

// The radius swings between `radius` at the crests and `radius * (1 - 2 * depth)` in the valleys;
// a depth of 0.06 gives 1.0 to 0.88. `lobes` must be a whole number for the ends to meet. `turn`
// is added only when a point is placed, so it rotates the finished shape without altering it.
juce::Path fluted (Point centre, float radius, float depth, float lobes, int points, float turn)
{
    juce::Path path;
    for (int i = 0; i < points; ++i)
    {
        const auto a = twoPi * (float)i / (float)points;
        const auto r = radius * (1.0f - depth + depth * std::cos (lobes * a));
        const auto p = pointAtAngle (centre, r, a + turn);
        i == 0 ? path.startNewSubPath (p) : path.lineTo (p);
    }
    path.closeSubPath();
    return path;
}

// A dial's rim, its plate and two rings (inset, width) over it.
struct DialPlate
{
    juce::uint32 rim;
    float rimGrowth;
    juce::uint32 light, dark;
    juce::uint32 firstRing;
    float firstInset, firstWidth;
    juce::uint32 secondRing;
    float secondInset, secondWidth;
};

// The rim is a larger disc under the face, so just its outermost `rimGrowth` stays visible.
// Callers fill `DialPlate` by position, so reordering its fields would silently swap colours and
// sizes.
void paintDialPlate (juce::Graphics& g, Rect face, const DialPlate& plate)
{
    g.setColour (juce::Colour (plate.rim));
    g.fillEllipse (face.expanded (plate.rimGrowth));
    fillDiagonal (g, face, juce::Colour (plate.light), juce::Colour (plate.dark));
    g.fillEllipse (face);
    g.setColour (juce::Colour (plate.firstRing));
    g.drawEllipse (face.reduced (plate.firstInset), plate.firstWidth);
    g.setColour (juce::Colour (plate.secondRing));
    g.drawEllipse (face.reduced (plate.secondInset), plate.secondWidth);
}

juce::String shortestNumber (double value)
{
    return scaleNumberText (value);
}
} // namespace

// Draws one knob in two forms chosen by the width of the face: above 100 it has its own plate,
// printed numbers and a long pointer line. `sweep` is half the travel in units of pi. The order is
// plate, scale, body, pointer, then hover and marker.
void paintInstrumentKnob (juce::Graphics& g, const Parameter& parameter, InstrumentKnobLook look, Rect face,
                          float value, float markerValue, float sweep)
{
    // These names bind by position, so they depend on the order of the fields in
    // `InstrumentKnobLook`.
    const auto [hovered, showMarker, darkFace] = look;
    const auto c = face.getCentre();
    const auto h = face.getWidth() / 2.0f;
    const auto large = face.getWidth() > 100.0f;
    const juce::Colour ink (darkFace ? 0xffe6e0cd : 0xff303632);
    // With a sweep of 0.75, proportion 0 gives -0.75 pi (135 degrees to the left), 0.5 gives 0 and
    // 1 gives +0.75 pi.
    const auto angleOf = [&] (float proportion) { return (proportion * 2.0f * sweep - sweep) * pi; };

    if (large)
    {
        g.setColour (juce::Colour (0xff40443d));
        g.fillEllipse (face.expanded (3.0f));
        fillVertical (g, face, juce::Colour (0xfff2eedb), juce::Colour (0xffc9c6b4));
        g.fillEllipse (face.reduced (2.0f));
        g.setColour (ink.withAlpha ((juce::uint8)0x59));
        g.drawEllipse (face.reduced (19.0f), 1.0f);
    }

    const auto choices = parameter.choices.size();
    // A list of n choices has n - 1 gaps, so each choice gets a mark; other parameters get 50 or
    // 10 even steps. A single choice gives 0 ticks, and the `ticks > 0` test then skips the loop
    // and with it a division by zero.
    const auto ticks = choices > 0 ? choices - 1 : large ? 50 : 10;
    g.setColour (ink.withAlpha ((juce::uint8)0xcc));
    for (int i = 0; ticks > 0 && i <= ticks; ++i)
    {
        const auto major = i % 5 == 0;
        strokeRadial (g, c, angleOf ((float)i / (float)ticks), h - 5.0f, major ? h - 14.0f : h - 9.0f,
                      major ? 1.2f : 0.6f);
    }

    if (large)
    {
        g.setColour (ink);
        // The numbers go through `proportionOf`, as the pointer does, so they line up with it even
        // when the parameter's scale is not linear. The tick marks, in contrast, are evenly
        // spaced.
        for (const auto number : instrumentKnobScale (parameter))
        {
            const auto at = pointAtAngle (c, h - 24.0f, angleOf (proportionOf (parameter, (float)number)));
            // Below 1000 the cast to int prints no decimals; from 1000 upwards the shared scale
            // text is used.
            const auto text = number < 1000.0 ? juce::String ((int)number) : shortestNumber (number);
            drawTextAt (g, text, Rect (32.0f, 12.6f).withCentre (at).translated (0.0f, -0.3f), 12.6f);
        }
    }

    // A face 64 wide gets a body 43 across, radius 21.5. Its longer ticks reach in to radius 32 -
    // 14 = 18, so the body has to be painted after them to cover their inner ends.
    const auto d = face.getWidth() * (large ? 21.0f / 41.0f : 43.0f / 64.0f);
    const auto body = circle (c, d);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff505650), c.x - 0.3f * d, c.y - 0.4f * d,
                                             juce::Colour (0xff141916), c.x + 0.3f * d, c.y + 0.5f * d, false));
    g.fillEllipse (body);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x59));
    // The 36 grip lines sit ten degrees apart and do not turn with the value; the pointer alone
    // shows the movement.
    for (int k = 0; k < 36; ++k)
        strokeRadial (g, c, (float)k * twoPi / 36.0f, 0.44f * d, 0.49f * d, 1.0f);
    const auto cap = body.reduced (0.18f * d);
    fillDiagonal (g, cap, juce::Colour (0xffe1dfce), juce::Colour (0xff929889));
    g.fillEllipse (cap);
    g.setColour (juce::Colour (0xff4d554c));
    g.drawEllipse (cap, 1.0f);

    const auto angle = angleOf (proportionOf (parameter, value));
    g.setColour (juce::Colour (0xff202923));
    strokeRadial (g, c, angle, 0.12f * d, 0.38f * d, large ? 3.0f : 2.0f);
    // The extra line starts at 0.54 d, just outside the body's radius of 0.5 d, and runs across
    // the scale to 4 short of the edge, so a large knob can be read against its printed marks.
    if (large)
    {
        g.setColour (juce::Colour (0xff9c4936));
        strokeRadial (g, c, angle, 0.54f * d, h - 4.0f, 1.5f);
    }
    if (hovered)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x80));
        g.drawEllipse (body, 1.0f);
    }
    // The marker shows a second value on the same scale. Its centre lies 1 outside the face and it
    // is 6 across, so it reaches 4 beyond the rim; a repaint or clip limited to `face` would cut
    // it.
    if (showMarker)
    {
        g.setColour (juce::Colour (0xff907eb4));
        g.fillEllipse (circle (pointAtAngle (c, h + 1.0f, angleOf (proportionOf (parameter, markerValue))), 6.0f));
    }
}

// The control number selects the look: 0 is a dial whose numbers turn, 4 has a light skirt, 5 and
// 7 have a red cap with a dot, and the rest are dark with a wedge pointer. Renumbering these
// controls therefore changes their appearance. The travel is 1.55 pi throughout.
void paintLockInKnob (juce::Graphics& g, const Parameter& parameter, int control, bool hovered, Rect face, float value)
{
    const auto c = face.getCentre();
    const auto h = face.getWidth() / 2.0f;
    const auto p = proportionOf (parameter, value);
    const auto dial = control == 0;
    const auto light = control == 4;

    const auto skirt = face.reduced (dial ? 5.0f : 1.0f);
    fillDiagonal (g, skirt, juce::Colour (light ? 0xffe1e4e5 : 0xff3a3e48),
                  juce::Colour (light ? 0xff7e8993 : 0xff151922));
    g.fillEllipse (skirt);
    g.setColour (juce::Colour (0xff111720));
    g.drawEllipse (skirt, 1.0f);

    if (!dial)
    {
        // The fixed scale has 20 or 10 steps with a longer mark at each fifth, spread evenly from
        // -0.775 pi to +0.775 pi, the same limits the pointer has.
        const auto count = light ? 20 : 10;
        g.setColour (juce::Colour (light ? 0xff343c44 : 0xffd5d9da));
        for (int i = 0; i <= count; ++i)
            strokeRadial (g, c, ((float)i / (float)count - 0.5f) * 1.55f * pi, h - 3.0f,
                          i % 5 == 0 ? h - 8.0f : h - 6.0f, 0.7f);
    }
    else
    {
        for (int i = 0; i <= 50; ++i)
        {
            // Subtracting `p` turns the scale against the value, so the mark at 50 * p stands at
            // the top. At p = 0.4 that is mark 20, which carries the number 4.
            const auto angle = ((float)i / 50.0f - p) * 1.55f * pi;
            // Set again on each pass because a numbered mark changes the colour for its text.
            g.setColour (juce::Colour (0xffd9dce0));
            strokeRadial (g, c, angle, h - 9.0f, i % 5 == 0 ? h - 15.0f : h - 12.0f, 0.8f);
            if (i % 5 == 0)
            {
                g.setColour (juce::Colour (0xffeef0ec));
                drawTurnedText (g, juce::String (i / 5), {c.x - 11.0f, face.getY() + 15.6f, 22.0f, 16.8f}, c, angle,
                                16.8f);
            }
        }
        juce::Path index;
        // The index does not turn. It starts 1 above the face and points down to 7 inside it,
        // where the marks pass beneath.
        index.addTriangle (c.x - 5.0f, face.getY() - 1.0f, c.x + 5.0f, face.getY() - 1.0f, c.x, face.getY() + 7.0f);
        g.setColour (juce::Colour (0xff202934));
        g.fillPath (index);
    }

    // `k` is the knob's radius and the later insets are fractions of it. The turning dial has a
    // smaller knob, which leaves more of the face for its numbers.
    const auto k = (dial ? 0.59f : 0.68f) * h;
    const auto knob = circle (c, 2.0f * k);
    fillDiagonal (g, knob, juce::Colour (0xff363b43), juce::Colour (0xff10151c));
    g.fillEllipse (knob);
    // Zero at mid-travel and 0.775 pi either way at the ends. The ridges use it too, so the grip
    // is seen to turn along with the dot or wedge.
    const auto turn = (p - 0.5f) * 1.55f * pi;
    for (int j = 0; j < 48; ++j)
    {
        g.setColour (juce::Colour (j % 2 == 1 ? 0xff080e16 : 0xff545b65));
        strokeRadial (g, c, (float)j * twoPi / 48.0f + turn, 0.86f * k, 0.98f * k, dial ? 1.1f : 0.7f);
    }
    const auto red = control == 5 || control == 7;
    const auto cap = knob.reduced (0.18f * k);
    fillDiagonal (g, cap, juce::Colour (red ? 0xffd52f63 : 0xff2c323c), juce::Colour (red ? 0xff8c1240 : 0xff151b24));
    g.fillEllipse (cap);
    g.setColour (juce::Colour (red ? 0xffef5b83 : 0xff3e4650));
    g.drawEllipse (cap, 0.6f);

    g.setColour (juce::Colour (0xffeeeee5));
    // The dial gets neither mark, as its reading is the number under the index. The dot and the
    // wedge share the colour set just above.
    if (red)
        g.fillEllipse (circle (pointAtAngle (c, 0.54f * k, turn), 3.4f));
    else if (!dial)
    {
        juce::Path pointer;
        // The wedge has its tip near the centre and widens to 0.12 radians on either side of the
        // true angle at the knob's edge, so its broad end shows the value.
        pointer.addTriangle (pointAtAngle (c, 5.0f, turn), pointAtAngle (c, 0.92f * k, turn - 0.12f),
                             pointAtAngle (c, 0.92f * k, turn + 0.12f));
        g.fillPath (pointer);
    }
    if (hovered)
    {
        g.setColour (juce::Colour (0xff4e787d));
        g.drawEllipse (skirt, 1.5f);
    }
}

// Draws a knob with even marks around it, either round and light or fluted and dark. Marks and
// pointer both run from -0.76 pi to +0.76 pi. Five choices give four gaps, so the marks fall at
// -136.8, -68.4, 0, 68.4 and 136.8 degrees.
void paintAnalyzerKnob (juce::Graphics& g, const Parameter& parameter, bool hovered, bool lightForm, Rect face,
                        float value)
{
    const auto c = face.getCentre();
    const auto h = face.getWidth() / 2.0f;
    const auto choices = parameter.choices.size();
    const auto ticks = choices > 0 ? choices - 1 : 10;
    g.setColour (juce::Colour (0xff41473c));
    for (int i = 0; ticks > 0 && i <= ticks; ++i)
        strokeRadial (g, c, ((float)i / (float)ticks * 1.52f - 0.76f) * pi, h, h - 4.0f, 0.9f);

    const auto r = 0.73f * h;
    const auto bounds = circle (c, 2.0f * r);
    // The outline is kept for the hover stroke at the end, which so follows the flutes instead of
    // a plain circle.
    juce::Path outline;
    if (lightForm)
        outline.addEllipse (bounds);
    else
        outline = fluted (c, r, 0.06f, 8.0f, 192, 0.0f);
    // The gradient spans the surrounding circle in both forms, while the fill that follows is
    // limited to the outline. The flutes are built with no turn, so they stay still as the value
    // changes.
    fillDiagonal (g, bounds, juce::Colour (lightForm ? 0xffeeeedf : 0xff42463e),
                  juce::Colour (lightForm ? 0xff858d7e : 0xff111712));
    g.fillPath (outline);
    if (lightForm)
    {
        g.setColour (juce::Colour (0xff686e60));
        for (int i = 0; i < 40; ++i)
            strokeRadial (g, c, (float)i * twoPi / 40.0f, 0.82f * r, 0.97f * r, 0.7f);
    }
    const auto cap = circle (c, 1.4f * r);
    fillDiagonal (g, cap, juce::Colour (lightForm ? 0xffb6bcad : 0xff30372c),
                  juce::Colour (lightForm ? 0xff818b78 : 0xff10170f));
    g.fillEllipse (cap);
    g.setColour (juce::Colour (lightForm ? 0xffeeeedf : 0xff42463e));
    g.drawEllipse (cap, 0.8f);
    g.setColour (juce::Colour (0xffeae8d2));
    // The line starts inside the cap, whose radius is 0.7 r, and ends on the outer ring at 0.86 r,
    // so it must come after both.
    strokeRadial (g, c, (proportionOf (parameter, value) * 1.52f - 0.76f) * pi, 0.38f * r, 0.86f * r, 2.0f);
    if (hovered)
    {
        g.setColour (juce::Colour (0xff598780));
        g.strokePath (outline, juce::PathStrokeType (1.5f));
    }
}

// Unlike the other knobs this one takes no rectangle: the centre and the coordinates below are
// fixed positions on the module. Moving the control means changing the centre, the gradient's ends
// and the inner ring together.
void paintBarKnobSelector (juce::Graphics& g, const Parameter& parameter, bool hovered, float value)
{
    const Point c{108.0f, 452.0f};
    const auto choices = parameter.choices.size();
    g.setColour (juce::Colour (0xff303632));
    // The scale runs from right to left: proportion 0 is a quarter turn to the right of the top
    // and proportion 1 a quarter turn to the left. The marks begin at 34, beyond the disc.
    for (int i = 0; i < choices; ++i)
        strokeRadial (g, c, (1.0f - proportionOf (parameter, (float)i) - 0.5f) * pi, 34.0f, 38.0f, 1.0f);

    // A disc of radius 28 with a tapered bar through it, turned with the value.
    juce::Path outline;
    // The outline is built about the origin and moved into place at the end, so these points are
    // relative to the knob's centre.
    const auto onArc = [] (float angle) { return Point (28.0f * std::sin (angle), -28.0f * std::cos (angle)); };
    outline.startNewSubPath (-5.0f, -36.0f);
    outline.lineTo (5.0f, -36.0f);
    // The bar meets the disc here, since 8 squared plus 26.83 squared is about 28 squared. The
    // lower joins at (9, 26.51) fit the same radius, so changing the radius means working out
    // these points again.
    outline.lineTo (8.0f, -26.83f);
    const auto a0 = std::asin (8.0f / 28.0f), a1 = pi - std::asin (9.0f / 28.0f);
    // The arc advances in steps of 0.05 radians and stops short of its end angle; the `lineTo`
    // after the loop closes the remaining gap at the exact join.
    for (auto a = a0; a < a1; a += 0.05f)
        outline.lineTo (onArc (a));
    outline.lineTo (9.0f, 26.51f);
    outline.lineTo (6.0f, 36.0f);
    outline.lineTo (-6.0f, 36.0f);
    outline.lineTo (-9.0f, 26.51f);
    const auto a2 = pi + std::asin (9.0f / 28.0f), a3 = twoPi - std::asin (8.0f / 28.0f);
    for (auto a = a2; a < a3; a += 0.05f)
        outline.lineTo (onArc (a));
    outline.lineTo (-8.0f, -26.83f);
    outline.closeSubPath();
    // The rotation has to come before the translation. The other way round, the knob would swing
    // about the module's origin instead of turning on its own centre.
    outline.applyTransform (
        juce::AffineTransform::rotation ((0.5f - proportionOf (parameter, value)) * pi).translated (c));

    // The gradient is fixed in module coordinates, 40 either side of the centre, and is set after
    // the outline was turned, so the light keeps its direction while the knob moves.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff41453f), 68.0f, 412.0f, juce::Colour (0xff151a16),
                                             148.0f, 492.0f, false));
    g.fillPath (outline);
    g.setColour (juce::Colour (0xff121713));
    g.strokePath (outline, juce::PathStrokeType (1.0f));
    g.setColour (juce::Colour (0xff555a50));
    g.drawEllipse (84.0f, 428.0f, 48.0f, 48.0f, 0.7f);
    g.setColour (juce::Colour (0xffe4dfcc));
    // The same angle as the outline's rotation. The bar's upper end, 10 wide against 12 at the
    // lower, is the one that carries the line and points to the choice.
    const auto narrowEnd = (0.5f - proportionOf (parameter, value)) * pi;
    strokeRadial (g, c, narrowEnd, 27.0f, 34.0f, 1.8f);
    if (hovered)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x59));
        g.strokePath (outline, juce::PathStrokeType (1.0f));
    }
}

// Draws a dial whose scale turns by 1.56 pi over the full range behind a fixed window. Marks,
// numbers and grip are all offset by `-p * span` and so move as one piece.
void paintGeneratorFrequencyDial (juce::Graphics& g, const Parameter& parameter, bool hovered, Rect face, float value)
{
    const auto c = face.getCentre();
    const auto h = face.getWidth() / 2.0f;
    const auto span = 1.56f * pi;
    const auto p = proportionOf (parameter, value);

    paintDialPlate (g, face,
                    {0xff555c56, 1.0f, 0xffe6e8df, 0xffaeb5ac, 0xa6f2f2e9, 1.5f, 0.8f, 0x80737b71, 17.0f, 0.6f});

    // The 91 marks divide the travel evenly and do not stand for round frequencies. At p = 0.5
    // mark 45 is at the top. Tens are longest at 15 in from the edge, fives reach 11 and the
    // others 8.
    for (int i = 0; i <= 90; ++i)
    {
        const auto angle = ((float)i / 90.0f - p) * span;
        const auto tenth = i % 10 == 0;
        g.setColour (juce::Colour (tenth ? 0xf2343b35 : 0xb2343b35));
        strokeRadial (g, c, angle, h - 4.0f,
                      tenth        ? h - 15.0f
                      : i % 5 == 0 ? h - 11.0f
                                   : h - 8.0f,
                      tenth ? 1.0f : 0.65f);
    }
    g.setColour (juce::Colour (0xff343b35));
    for (const auto number : {0.1, 0.2, 0.5, 1.0, 2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0,
                              5000.0, 10000.0, 20000.0})
    {
        const auto angle = (proportionOf (parameter, (float)number) - p) * span;
        // The box is laid out at twelve o'clock, 18 below the top of the face, and turned to its
        // place, so each number reads upright as it passes the window.
        drawTurnedText (g, scaleNumberText (number), {c.x - 15.0f, face.getY() + 18.0f, 30.0f, 12.0f}, c, angle, 11.9f);
    }

    // The knob's sizes are fixed and do not scale with `face`: a body of radius 59, ridges from 55
    // to 58 and a cap of radius 54 just inside them. A much smaller face would put the knob over
    // the numbers.
    g.setColour (juce::Colour (0xff101511));
    g.fillEllipse (circle (c, 121.0f));
    const auto body = circle (c, 118.0f);
    fillDiagonal (g, body, juce::Colour (0xff3e443c), juce::Colour (0xff111612));
    g.fillEllipse (body);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x66));
    for (int j = 0; j < 64; ++j)
        strokeRadial (g, c, (float)j * twoPi / 64.0f - p * span, 55.0f, 58.0f, 0.8f);
    const auto cap = circle (c, 108.0f);
    fillDiagonal (g, cap, juce::Colour (0xff30362e), juce::Colour (0xff181e18));
    g.fillEllipse (cap);
    g.setColour (juce::Colour (0x66646c5e));
    g.drawEllipse (cap, 0.8f);
    if (hovered)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x66));
        g.drawEllipse (body, 1.0f);
    }
    // The window reaches from 7 above the face to 18 below its top edge and is painted last. Its
    // fill is translucent, so the scale shows through, and the red line marks the point of
    // reading.
    const Rect window{c.x - 8.0f, face.getY() - 7.0f, 16.0f, 25.0f};
    g.setColour (juce::Colour (0x3df5f4e8));
    g.fillRoundedRectangle (window, 2.0f);
    g.setColour (juce::Colour (0xccf0f0e5));
    g.drawRoundedRectangle (window, 2.0f, 0.8f);
    g.setColour (juce::Colour (0xffc9362e));
    g.drawLine (c.x, window.getY() + 3.0f, c.x, window.getBottom() - 3.0f, 1.0f);
}

// Draws a frequency scale in two rings, decades outside and octaves inside, which turns under a
// hairline at the top. Both rings place their marks through `angleOf`, so they agree with each
// other at any value.
void paintDecadeFrequencyDial (juce::Graphics& g, const Parameter& parameter, bool hovered, Rect face, float value)
{
    const auto c = face.getCentre();
    const auto h = face.getWidth() / 2.0f;
    const auto span = 1.65f * pi;
    const auto p = proportionOf (parameter, value);
    const juce::Colour scale (0xff4e5143);
    // Gives the angle of a frequency relative to the current one. The current value itself comes
    // out at 0, under the hairline, and higher ones lie clockwise of it where the proportion rises
    // with frequency.
    const auto angleOf = [&] (double v) { return (proportionOf (parameter, (float)v) - p) * span; };

    g.setColour (juce::Colour (0xff111612));
    g.fillEllipse (face.expanded (2.0f));
    fillDiagonal (g, face, juce::Colour (0xff41473d), juce::Colour (0xff101510));
    g.fillEllipse (face);
    g.setColour (juce::Colour (0x99747a68));
    g.drawEllipse (face.reduced (1.0f), 1.0f);
    const auto disc = face.reduced (6.0f);
    fillVertical (g, disc, juce::Colour (0xfffaf4db), juce::Colour (0xffd4ccb0));
    g.fillEllipse (disc);
    g.setColour (juce::Colour (0xff8c9077));
    g.drawEllipse (face.reduced (7.0f), 0.7f);

    g.setColour (scale.withAlpha ((juce::uint8)0x99));
    for (const auto radius : {h - 16.0f, h - 38.0f})
    {
        juce::Path arc;
        // The arcs cover just the part of the circle that the range occupies. At p = 0.25 they run
        // from -0.25 to +0.75 of the span, and the gap in the circle turns with the scale.
        arc.addCentredArc (c.x, c.y, radius, radius, 0.0f, -p * span, (1.0f - p) * span, true);
        g.strokePath (arc, juce::PathStrokeType (0.65f));
    }
    for (int k = 0; k <= 3; ++k)
        for (int i = 10; i <= 99; ++i)
        {
            // Two-digit numbers times a power of ten, so `k` = 1 and `i` = 25 give 250. Starting
            // at 10 and stopping at 99 keeps a value from being drawn twice where decades meet.
            // Values outside the parameter's range are skipped, as they have no place on the
            // scale.
            const auto v = (double)i * std::pow (10.0, k);
            if (v < parameter.minimum || v > parameter.maximum)
                continue;
            const auto decade = i % 10 == 0;
            g.setColour (scale.withAlpha ((juce::uint8) (decade ? 0xe6 : 0x8c)));
            strokeRadial (g, c, angleOf (v), h - 11.0f,
                          decade       ? h - 22.0f
                          : i % 5 == 0 ? h - 19.0f
                                       : h - 16.0f,
                          decade ? 0.9f : 0.55f);
        }
    g.setColour (scale);
    for (const auto number :
         {20.0, 30.0, 50.0, 100.0, 200.0, 300.0, 500.0, 1000.0, 2000.0, 3000.0, 5000.0, 10000.0, 20000.0})
        drawTurnedText (g, scaleNumberText (number), {c.x - 15.0f, c.y - (h - 29.0f) - 5.6f, 30.0f, 11.2f}, c,
                        angleOf (number), 11.2f);
    // Doubling from 31.25 reaches 16000 in nine steps, giving ten marks. These values are exact in
    // a double, so the `<=` test reliably includes the last one.
    for (auto octave = 31.25; octave <= 16000.0; octave *= 2.0)
    {
        g.setColour (scale.withAlpha ((juce::uint8)0xb2));
        strokeRadial (g, c, angleOf (octave), h - 36.0f, h - 43.0f, 0.7f);
        g.setColour (scale);
        drawTurnedText (g, scaleNumberText (octave), {c.x - 15.0f, c.y - (h - 49.0f) - 5.0f, 30.0f, 10.0f}, c,
                        angleOf (octave), 9.1f);
    }

    const auto hub = face.reduced (0.44f * h);
    fillDiagonal (g, hub, juce::Colour (0xffb9ceb9), juce::Colour (0xff8fa894));
    g.fillEllipse (hub);
    g.setColour (juce::Colour (0xff788b78));
    g.drawEllipse (hub, 1.2f);
    g.setColour (juce::Colour (0x80dfebd7));
    g.drawEllipse (hub.reduced (1.5f), 0.7f);
    const auto capRadius = 0.29f * h;
    // The cap is fluted at the scale's own angle, so it turns with the numbers. The ten strokes
    // drawn below start from the same angle and are a tenth of a turn apart, which places them on
    // the crests.
    const auto cap = fluted (c, capRadius, 0.03f, 10.0f, 160, -p * span);
    fillDiagonal (g, circle (c, 2.0f * capRadius), juce::Colour (0xff3d443a), juce::Colour (0xff080d09));
    g.fillPath (cap);
    g.setColour (juce::Colour (0xff0b100c));
    g.strokePath (cap, juce::PathStrokeType (1.4f));
    g.setColour (juce::Colour (0x59737c67));
    for (int j = 0; j < 10; ++j)
        strokeRadial (g, c, -p * span + (float)j * twoPi / 10.0f, 0.81f * capRadius, 0.95f * capRadius, 1.8f);
    const auto centre = circle (c, 1.6f * capRadius);
    fillDiagonal (g, centre, juce::Colour (0xff292f27), juce::Colour (0xff141a14));
    g.fillEllipse (centre);
    g.setColour (juce::Colour (0x80525a49));
    g.drawEllipse (centre, 0.7f);
    if (hovered)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x59));
        g.drawEllipse (hub, 1.0f);
    }
    g.setColour (juce::Colour (0x59f9f4da));
    // The translucent strip and its line stay still over the turning scale, crossing both rings
    // from 7 below the top edge. They come last so that the marks pass beneath them.
    g.fillRect (c.x - 2.0f, face.getY() + 7.0f, 4.0f, 0.46f * h);
    g.setColour (juce::Colour (0xcc7e7059));
    g.drawLine (c.x, face.getY() + 7.0f, c.x, c.y - 0.51f * h, 0.9f);
}

// The filter's dial turns by 1.62 pi over the full range under a small triangle. Its 101 marks
// divide the travel evenly, so mark 100 * p is at the top, while the numbers are placed by the
// parameter's own scale.
void paintFilterFrequencyDial (juce::Graphics& g, const Parameter& parameter, bool hovered, Rect face, float value)
{
    const auto c = face.getCentre();
    const auto h = face.getWidth() / 2.0f;
    const auto span = 1.62f * pi;
    const auto p = proportionOf (parameter, value);

    paintDialPlate (g, face,
                    {0xff72796c, 0.8f, 0xffeeeee5, 0xffb8bcb1, 0xfff7f6ed, 1.0f, 0.8f, 0xff919888, 2.0f, 0.6f});
    for (int i = 0; i <= 100; ++i)
    {
        const auto fifth = i % 5 == 0;
        g.setColour (juce::Colour (fifth ? 0xe6363b33 : 0xa6363b33));
        strokeRadial (g, c, ((float)i / 100.0f - p) * span, h - 4.0f, fifth ? h - 12.0f : h - 8.0f,
                      fifth ? 0.9f : 0.6f);
    }
    g.setColour (juce::Colour (0xff363b33));
    for (const auto number :
         {2.0, 5.0, 10.0, 20.0, 50.0, 100.0, 200.0, 500.0, 1000.0, 2000.0, 5000.0, 10000.0, 20000.0})
        drawTurnedText (g, scaleNumberText (number), {c.x - 14.0f, face.getY() + 14.9f, 28.0f, 11.2f}, c,
                        (proportionOf (parameter, (float)number) - p) * span, 11.2f);

    const auto k = 0.57f * h;
    const auto knob = circle (c, 2.0f * k);
    g.setColour (juce::Colour (0xff3f4537));
    g.fillEllipse (knob.expanded (1.0f));
    fillDiagonal (g, knob, juce::Colour (0xff85886b), juce::Colour (0xff454b3a));
    g.fillEllipse (knob);
    // Ridges every five degrees turn with the scale. Each is a dark line with a fainter light one
    // 0.025 radians further on, which makes the grip look raised.
    for (int j = 0; j < 72; ++j)
    {
        const auto angle = -p * span + (float)j * twoPi / 72.0f;
        g.setColour (juce::Colour (0xff343b2d));
        strokeRadial (g, c, angle, k - 7.0f, k - 1.0f, 1.3f);
        g.setColour (juce::Colour (0x8cb6b793));
        strokeRadial (g, c, angle + 0.025f, k - 6.0f, k - 1.5f, 0.7f);
    }
    // The hub's radius is k - 6 and the ridges start at k - 7, so painting it now trims their
    // inner ends to a clean circle.
    const auto hub = knob.reduced (6.0f);
    g.setColour (juce::Colour (0xffa7aa8b));
    g.fillEllipse (hub);
    g.setColour (juce::Colour (0xff424a37));
    g.drawEllipse (hub, 1.0f);
    const auto inner = hub.reduced (2.5f);
    fillDiagonal (g, inner, juce::Colour (0xff777c60), juce::Colour (0xff5b634c));
    g.fillEllipse (inner);
    g.setColour (juce::Colour (0xff3d4634));
    g.drawEllipse (inner, 0.8f);
    if (hovered)
    {
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x59));
        g.drawEllipse (face, 1.0f);
    }
    // Drawn after the marks because the triangle reaches from 1 to 10 below the top edge and so
    // lies across them.
    juce::Path index;
    index.addTriangle (c.x - 3.0f, face.getY() + 1.0f, c.x + 3.0f, face.getY() + 1.0f, c.x, face.getY() + 10.0f);
    g.setColour (juce::Colour (0xff363b33));
    g.fillPath (index);
}

// Draws the choices of one control as keys, with the chosen one highlighted. Two kinds get a
// column of captioned key caps and return early; the others get small buttons on a screen with a
// word or a waveform beside them.
void paintInstrumentOptionList (juce::Graphics& g, const Module& module, int control, bool hovered)
{
    const auto kind = module.kind;
    const auto d = controlDialGeometry (kind, control, 4, 0);
    const auto& choices = parameterDefinitionForKind (kind, control).choices;
    const auto value = module.parameters[(size_t)control];
    // The value is clamped before rounding so that a huge number cannot overflow the int: 2.6
    // becomes 3 and 1e20 becomes 1000. A value that is not finite gives -1, which matches no row,
    // so nothing is highlighted.
    const auto selected = std::isfinite (value) ? juce::roundToInt (juce::jlimit (-1000.0f, 1000.0f, value)) : -1;
    const auto caption = instrumentCaptionColour (kind, module.bypassed);
    // A bypassed module shows no hover on its keys, whatever the pointer does.
    const auto keyHover = hovered && !module.bypassed;

    // The analyser's and the lock-in's selectors are columns of key caps.
    if (kind == kinds::analyzer2107 || kind == kinds::lockIn124a)
    {
        // Rows are 28 high, so a pitch of 36 leaves gaps of 8 and a pitch of 32 gaps of 4.
        const auto pitch = kind == kinds::lockIn124a ? 36.0f : 32.0f;
        for (int i = 0; i < choices.size(); ++i)
        {
            const Rect row{d.getX(), d.getY() + (float)i * pitch, d.getWidth(), 28.0f};
            paintInstrumentKeyCap (g, keyHover, row);
            // The highlight is laid over the finished key cap and inset by 1, so the cap's edge
            // stays visible around it. The text must follow, or it would be covered.
            if (i == selected)
            {
                fillDiagonal (g, row, juce::Colour (0xff417d80), juce::Colour (0xff31585d));
                g.fillRoundedRectangle (row.reduced (1.0f), 4.0f);
            }
            g.setColour (i == selected ? juce::Colour (0xfff4f1df) : caption.withAlpha ((juce::uint8)0xff));
            const auto fontHeight = kind == kinds::analyzer2107 ? 14.7f : 16.8f;
            auto box =
                kind == kinds::analyzer2107 ? Rect (row.getX() + 4.0f, row.getY(), row.getWidth() - 8.0f, 28.0f) : row;
            box = box.withSizeKeepingCentre (box.getWidth(), std::max (box.getHeight(), fontHeight));
            drawTextAt (g, toDisplayCaseKeepingUnit (choices[i]), box, fontHeight);
        }
        return;
    }

    // The signal generator's buttons: a bracket, a screen behind them, then a button per choice.
    juce::Path bracket;
    bracket.startNewSubPath (d.getX() + 24.0f, d.getY() + 6.0f);
    bracket.lineTo (d.getX() + 24.0f, d.getY() - 4.0f);
    bracket.lineTo (d.getRight() + 4.0f, d.getY() - 4.0f);
    bracket.lineTo (d.getRight() + 4.0f, d.getBottom() + 4.0f);
    bracket.lineTo (d.getX() + 24.0f, d.getBottom() + 4.0f);
    bracket.lineTo (d.getX() + 24.0f, d.getBottom() - 6.0f);
    g.setColour (caption.withAlpha ((juce::uint8)0xb2));
    g.strokePath (bracket.createPathWithRoundedCorners (5.0f),
                  {0.9f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded});
    // Buttons are 24 square and 28 apart, measured from the right edge, so row 2 starts 58 below
    // the top of the control.
    const auto rowOf = [&d] (int i)
    { return Rect (d.getRight() - 28.0f, d.getY() + 2.0f + 28.0f * (float)i, 24.0f, 24.0f); };
    // With no choices, `choices.size() - 1` would ask for row -1 and stretch the screen above the
    // control, hence the test.
    if (choices.size() > 0)
        fillInstrumentScreen (g, rowOf (0).getUnion (rowOf (choices.size() - 1)).expanded (2.0f), 5.0f);
    for (int i = 0; i < choices.size(); ++i)
    {
        const auto row = rowOf (i);
        g.setColour (caption);
        // Control 1 prints its choices as words. Another control draws a waveform by position:
        // choice 0 is a sine and later ones are square, so the drawing depends on the order of the
        // choices and not on their names.
        if (control == 1)
            drawTextAt (g, choices[i], {d.getX() - 20.0f, row.getY(), 40.0f, row.getHeight()}, 14.0f);
        else
        {
            const Rect glyph{d.getX() - 11.0f, row.getY() + 10.0f, 22.0f, std::max (0.0f, row.getHeight() - 14.0f)};
            juce::Path wave;
            if (i == 0)
                for (int s = 0; s <= 24; ++s)
                {
                    // One full period in 24 steps across the 22 units. The sine is subtracted
                    // because y grows downwards, so the curve rises first.
                    const Point point{glyph.getX() + 22.0f * (float)s / 24.0f,
                                      glyph.getCentreY() -
                                          std::sin (twoPi * (float)s / 24.0f) * glyph.getHeight() / 2.0f};
                    s == 0 ? wave.startNewSubPath (point) : wave.lineTo (point);
                }
            else
            {
                // A square pulse over the same width: low for a quarter, high for the middle half
                // and low for the last quarter.
                wave.startNewSubPath (glyph.getX(), glyph.getBottom());
                wave.lineTo (glyph.getX() + 5.5f, glyph.getBottom());
                wave.lineTo (glyph.getX() + 5.5f, glyph.getY());
                wave.lineTo (glyph.getX() + 16.5f, glyph.getY());
                wave.lineTo (glyph.getX() + 16.5f, glyph.getBottom());
                wave.lineTo (glyph.getX() + 22.0f, glyph.getBottom());
            }
            g.strokePath (wave, juce::PathStrokeType (1.3f));
        }
        const auto isSelected = i == selected;
        g.setColour (juce::Colour (0xff202e2b));
        g.fillRoundedRectangle (row.expanded (0.5f), 4.0f);
        // The chosen button is 20 across instead of 22 and has darker colours and a weaker edge
        // light, so it looks pressed in.
        const auto key = row.reduced (isSelected ? 2.0f : 1.0f);
        fillDiagonal (g, key, juce::Colour (isSelected ? 0xff417d80 : 0xff83b8ba),
                      juce::Colour (isSelected ? 0xff31585d : 0xff4e8d92));
        g.fillRoundedRectangle (key, 3.5f);
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (isSelected ? 0x24 : 0x66)));
        g.drawRoundedRectangle (key.reduced (0.6f), 3.0f, 0.8f);
        if (keyHover)
        {
            g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x4c));
            g.drawRoundedRectangle (key, 3.5f, 1.0f);
        }
    }
}

// Prints the words around a selector and picks out the current one by its accent colour and bold
// type. The chosen index is found as in the option list, so a value that is not finite highlights
// no word.
void paintSelectorScale (juce::Graphics& g, const Module& module, int control)
{
    const auto kind = module.kind;
    const auto count = parameterDefinitionForKind (kind, control).choices.size();
    const auto value = module.parameters[(size_t)control];
    const auto selected = std::isfinite (value) ? juce::roundToInt (juce::jlimit (-1000.0f, 1000.0f, value)) : -1;
    const auto generator = kind == kinds::trioGenerator203;
    // The caption colour is requested as if the module were active, and bypass is shown by the
    // lower alpha of 0x80 instead of 0xcc.
    const auto word = instrumentCaptionColour (kind, false).withAlpha ((juce::uint8) (module.bypassed ? 0x80 : 0xcc));
    for (int k = 0; k < count; ++k)
    {
        const auto text = instrumentScaleLabel (kind, control, k);
        // A line break in the label allows two lines. The minimum scale passed below is 1, so
        // these words are not squeezed to fit, unlike the knob numbers.
        const auto twoLines = text.containsChar ('\n');
        const auto isSelected = k == selected;
        g.setColour (isSelected ? instrumentAccentColour (module.bypassed) : word);
        // Printed where a press on the label chooses its position.
        drawTextAt (g, text, selectorScaleLabelBounds (kind, control, k, count), generator ? 11.2f : 9.8f, isSelected,
                    twoLines ? 2 : 1, 1.0f);
    }
}
} // namespace tessivane

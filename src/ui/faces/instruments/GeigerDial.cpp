/*
 * Draws a round dial with a needle, lamp and multiplier label in a fixed space of 352 by 352
 * units. paintGeigerFace sets the transform onto the target, lays down the image from
 * geigerDialImage, reads the live values and draws the parts that change, with the needle last.
 * geigerAngle turns a position from 0 to 1 into an angle, and ticks, scale arcs and needle share
 * it and the pivot, which keeps them aligned. Each GeigerDisplayState holds a needle layer and the
 * position it was drawn for.
 */
#include "ui/faces/instruments/InstrumentFaces.h"

#include "ui/displays/FaceText.h"

#include <cmath>

// The Geiger Counter's survey-meter dial. The artwork never changes and is rendered once per process at
// three times its size; the needle is rendered into the module's own layer only when it moves; both are
// scaled onto the display.
namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

constexpr float faceSize = 352.0f;
// Lies below the dial's centre at 176, 176, so the scale is a flatter arc than the rim.
const Point pivot{176.0f, 253.0f};

Rect circle (float x, float y, float size)
{
    return {x, y, size, size};
}

void strokeCircle (juce::Graphics& g, Rect r, juce::uint32 colour, float thickness)
{
    g.setColour (juce::Colour (colour));
    g.drawEllipse (r, thickness);
}

void fillCircle (juce::Graphics& g, Rect r, juce::uint32 colour)
{
    g.setColour (juce::Colour (colour));
    g.fillEllipse (r);
}

// Text with a horizontal squeeze, centred in a float box.
void drawScaledText (juce::Graphics& g, const juce::String& text, float height, int style, float squeeze, Rect box)
{
    g.setFont (juce::Font (height, style).withHorizontalScale (squeeze));
    g.drawText (text, box, juce::Justification::centred, false);
}

void drawSmallScrew (juce::Graphics& g, Point c)
{
    g.setColour (juce::Colour (0xff8b8776));
    instrument::fillCircle (g, c, 9.0f);
    g.setColour (juce::Colour (0xffc9c5b0));
    g.drawEllipse (Rect (8.0f, 8.0f).withCentre (c), 0.7f);
    g.setColour (juce::Colour (0xff5a5b4e));
    instrument::stroke (g, c + Point (-2.2f, 1.8f), c + Point (2.2f, -1.8f), 0.7f);
}

void paintDetectorWindow (juce::Graphics& g)
{
    // The housing runs down to y = 318, where the round face has narrowed to a point, so its lower
    // corners would spill over the rim without this clip. The saved state removes the clip on
    // return.
    const juce::Graphics::ScopedSaveState saved (g);
    juce::Path dial;
    dial.addEllipse (circle (34.0f, 34.0f, 284.0f));
    g.reduceClipRegion (dial);

    juce::Path housing;
    housing.startNewSubPath (133.0f, 318.0f);
    housing.lineTo (157.0f, 235.0f);
    housing.quadraticTo (176.0f, 225.0f, 195.0f, 235.0f);
    housing.lineTo (219.0f, 318.0f);
    housing.closeSubPath();
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff6c6857), 176.0f, 233.0f, juce::Colour (0xff393d32),
                                             176.0f, 315.0f, false));
    g.fillPath (housing);
    g.setColour (juce::Colour (0xffb0a483));
    g.strokePath (housing, juce::PathStrokeType (0.7f));

    juce::Path plate;
    plate.addQuadrilateral (164.0f, 246.0f, 189.0f, 246.0f, 199.0f, 303.0f, 152.0f, 303.0f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff9d8a64), 156.0f, 253.0f, juce::Colour (0xff68634d),
                                             200.0f, 303.0f, false));
    g.fillPath (plate);
    g.setColour (juce::Colour (0xff4d4836));
    g.fillRoundedRectangle (164.0f, 266.0f, 24.0f, 28.0f, 4.0f);
    for (int k = 0; k < 12; ++k)
    {
        const auto y = 269.0f + 1.75f * (float)k;
        g.setColour (juce::Colour (k % 2 == 0 ? 0xffc39961 : 0xff9c7045));
        instrument::stroke (g, {167.0f, y}, {185.0f, y}, 0.7f);
    }
    juce::Path arc;
    // JUCE measures these angles in radians clockwise from twelve o'clock, so the arc is
    // symmetrical above the pivot. It is stroked twice, a wide dark band first and a thin light
    // line along its middle.
    arc.addCentredArc (pivot.x, pivot.y, 25.0f, 25.0f, 0.0f, -0.68f, 0.68f, true);
    g.setColour (juce::Colour (0xff30352e));
    g.strokePath (arc, juce::PathStrokeType (8.0f));
    g.setColour (juce::Colour (0xff7e8170));
    g.strokePath (arc, juce::PathStrokeType (0.6f));
}

// Paints from back to front, and later shapes cover earlier ones, so the order matters. The rings
// are ellipses around 176, 176: an inset of 34 goes with a size of 284 because 34 + 142 = 176.
void paintDial (juce::Graphics& g)
{
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xff484741), 0.0f, 0.0f, juce::Colour (0xff121511), faceSize,
                                             faceSize, false));
    g.fillEllipse (circle (0.0f, 0.0f, faceSize));
    strokeCircle (g, circle (2.0f, 2.0f, 348.0f), 0xff111410, 1.7f);
    strokeCircle (g, circle (5.0f, 5.0f, 342.0f), 0xff6a6a5d, 0.8f);
    fillCircle (g, circle (24.0f, 24.0f, 304.0f), 0xff20231f);
    strokeCircle (g, circle (26.0f, 26.0f, 300.0f), 0xff77796b, 0.8f);
    fillCircle (g, circle (29.0f, 29.0f, 294.0f), 0xff0f130f);
    strokeCircle (g, circle (31.0f, 31.0f, 290.0f), 0xffa5a392, 0.65f);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xfff1eee1), 144.0f, 122.0f, juce::Colour (0xffcfcdbe),
                                             288.0f, 312.0f, true));
    g.fillEllipse (circle (34.0f, 34.0f, 284.0f));
    strokeCircle (g, circle (34.0f, 34.0f, 284.0f), 0xff7f8072, 0.8f);

    // Gives 51 ticks with three outer radii: 171 at multiples of 10, 169 at the other multiples of
    // 5 and 166 elsewhere. Tick 25 sits at position 0.5, angle 0, and has the middle length.
    for (int k = 0; k <= 50; ++k)
    {
        const auto angle = geigerAngle ((float)k / 50.0f);
        const bool major = k % 10 == 0;
        g.setColour (juce::Colour (major ? 0xf234332e : 0xc434332e));
        instrument::stroke (g, instrument::alongAngle (pivot, angle, 157.0f),
                            instrument::alongAngle (pivot, angle,
                                                    major        ? 171.0f
                                                    : k % 5 == 0 ? 169.0f
                                                                 : 166.0f),
                            major ? 1.0f : 0.55f);
        if (major)
        {
            const auto at = instrument::alongAngle (pivot, angle, 183.0f);
            const juce::Graphics::ScopedSaveState saved (g);
            // Rotates about the origin before moving to the label's place, so the digit turns
            // about its own centre; the text box is centred on the origin for this reason. The
            // saved state keeps the rotation from adding up over the labels. Tick 30 prints 3.
            g.addTransform (juce::AffineTransform::rotation (angle).translated (at));
            g.setColour (juce::Colour (0xff34332e));
            drawScaledText (g, juce::String (k / 10), 15.0f, juce::Font::plain, 0.85f, {-12.0f, -10.0f, 24.0f, 20.0f});
        }
    }
    g.setColour (juce::Colour (0xc734332e));
    // One arc joins the inner ends of the ticks, the other passes through the outer ends of the
    // shortest ones.
    strokeGeigerScaleArc (g, 157.0f, 0.65f);
    strokeGeigerScaleArc (g, 166.0f, 0.5f);

    g.setColour (juce::Colour (0xff34332e));
    drawScaledText (g, "counts/s", 13.0f, juce::Font::italic, 1.0f, {130.0f, 163.0f, 92.0f, 20.0f});

    {
        const juce::Graphics::ScopedSaveState saved (g);
        // Tilts both words and their side lines together by 0.43 radians, about 25 degrees. The
        // two text boxes meet at the local y = 0, stacking the lines around the anchor point.
        g.addTransform (juce::AffineTransform::rotation (0.43f).translated (239.0f, 141.0f));
        g.setColour (juce::Colour (0xffa26359));
        drawScaledText (g, "CIRCUIT", 10.0f, juce::Font::plain, 0.9f, {-25.0f, -12.0f, 50.0f, 12.0f});
        drawScaledText (g, "CHECK", 10.0f, juce::Font::plain, 0.9f, {-25.0f, 0.0f, 50.0f, 12.0f});
        instrument::stroke (g, {-28.0f, -11.0f}, {-28.0f, 12.0f}, 0.8f);
        instrument::stroke (g, {28.0f, -11.0f}, {28.0f, 12.0f}, 0.8f);
    }

    paintDetectorWindow (g);
    drawSmallScrew (g, {139.0f, 256.0f});
    drawSmallScrew (g, {213.0f, 256.0f});
    // The three centres lie 161 units from the dial's centre, on the rim between the face and the
    // outer edge.
    for (const auto centre : {Point{176.0f, 15.0f}, Point{176.0f + 132.036728f, 176.0f + 92.1265488f},
                              Point{176.0f - 131.742599f, 176.0f + 92.546669f}})
    {
        const juce::Graphics::ScopedSaveState saved (g);
        // Scaling about the screw's own centre enlarges it without moving it.
        g.addTransform (juce::AffineTransform::scale (1.16f, 1.16f, centre.x, centre.y));
        drawGeigerScrew (g, centre);
    }
    juce::Path glass;
    // A faint highlight along the upper left edge, one unit inside the face's radius of 142. It
    // comes last so that it lies over the artwork.
    glass.addCentredArc (176.0f, 176.0f, 141.0f, 141.0f, 0.0f, -0.9f, -0.12f, true);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x42));
    g.strokePath (glass, juce::PathStrokeType (1.2f));
}

// Redraws the needle layer from nothing. The image must already be allocated, and position should
// be within 0 to 1, since geigerAngle does not clamp.
void renderNeedle (GeigerDisplayState& state, float position)
{
    // The layer is transparent around the needle, so without clearing, earlier needles would stay
    // visible.
    state.image.clear (state.image.getBounds());
    juce::Graphics g (state.image);
    // The layer starts at 56, 56 in dial units and has two pixels per unit, which puts the pivot
    // at pixel 240, 394. paintGeigerFace applies the exact inverse, so change both together.
    g.addTransform (juce::AffineTransform::translation (-56.0f, -56.0f).scaled (2.0f));
    const auto angle = geigerAngle (position);
    g.setColour (juce::Colour (0xff35352d));
    // The tip at 164 crosses the inner scale arc at 157 and stops just short of the one at 166.
    instrument::stroke (g, instrument::alongAngle (pivot, angle, -18.0f), instrument::alongAngle (pivot, angle, 164.0f),
                        0.85f);
    g.setColour (juce::Colour (0xff434739));
    instrument::fillCircle (g, pivot, 22.0f);
    g.setColour (juce::Colour (0xff956d46));
    instrument::fillCircle (g, pivot, 16.0f);
    g.setColour (juce::Colour (0xffbfaa7d));
    instrument::fillCircle (g, pivot, 8.8f);
    g.setColour (juce::Colour (0xff575945));
    instrument::stroke (g, pivot + Point (-1.5f, 2.5f), pivot + Point (1.5f, -2.5f), 0.8f);
}
} // namespace

float geigerAngle (float position) noexcept
{
    // Positions 0, 0.5 and 1 give -0.73, 0 and 0.73 radians, a swing of about 42 degrees to either
    // side of upright.
    return 1.46f * position - 0.73f;
}

int geigerMultiplier (float range) noexcept
{
    const auto n = display::roundHalfEven (range);
    // Results below 2 become 1, so the label does not show zero or a negative factor.
    return n < 2 ? 1 : n;
}

// Follows the scale with 80 short straight pieces of about 0.018 radians each, few enough to be
// cheap and short enough to look curved. Using geigerAngle makes it end at the first and last
// ticks, and butt caps keep it from running past them. The caller sets the colour.
void strokeGeigerScaleArc (juce::Graphics& g, float radius, float thickness)
{
    juce::Path arc;
    for (int i = 0; i <= 80; ++i)
    {
        const auto point = instrument::alongAngle (pivot, geigerAngle ((float)i / 80.0f), radius);
        if (i == 0)
            arc.startNewSubPath (point);
        else
            arc.lineTo (point);
    }
    g.strokePath (arc, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void drawGeigerScrew (juce::Graphics& g, Point c)
{
    g.setColour (juce::Colour (0xff3d3b2d));
    instrument::fillCircle (g, c, 15.0f);
    // The light corner of the gradient is at the upper left; the larger dark disc beneath remains
    // visible as a thin rim.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0xffe4dcac), c - Point (6.5f, 6.5f),
                                             juce::Colour (0xff8d896c), c + Point (6.5f, 6.5f), false));
    instrument::fillCircle (g, c, 13.0f);
    g.setColour (juce::Colour (0xff57543f));
    instrument::stroke (g, c + Point (-3.0f, 4.0f), c + Point (3.0f, -4.0f), 1.8f);
}

const juce::Image& geigerDialImage()
{
    // The first call pays for the rendering, later ones return the same image. 1056 is 3 * 352,
    // matching the scale set below, and the software image type keeps the pixels in ordinary
    // memory.
    static const juce::Image dial = []
    {
        juce::Image image (juce::Image::ARGB, 1056, 1056, true, juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (3.0f));
        paintDial (g);
        return image;
    }();
    return dial;
}

void paintGeigerFace (juce::Graphics& g, const LiveModuleData& record, bool live, GeigerDisplayState& state, Rect r)
{
    const juce::Graphics::ScopedSaveState saved (g);
    // The scale comes from the width alone, so r is expected to be square; its height is not
    // consulted.
    g.addTransform (juce::AffineTransform::scale (r.getWidth() / faceSize).translated (r.getX(), r.getY()));
    const auto& dial = geigerDialImage();
    g.setOpacity (1.0f);
    // Skips the large image when nothing inside the clip would show.
    if (!g.isClipEmpty())
        g.drawImageTransformed (
            dial, juce::AffineTransform::scale (faceSize / (float)dial.getWidth(), faceSize / (float)dial.getHeight()));

    // Turns NaN and infinities into 0. This also protects the needle cache, because NaN differs
    // from everything, itself included, and would force a redraw on each paint.
    const auto clamp01 = [] (float v) { return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f; };
    const auto lamp = live ? clamp01 (live::geigerLamp (record)) : 0.0f;
    // A face that is not live rests with the needle at the left end, the lamp at its dimmest and a
    // multiplier of 1.
    const auto position = live ? clamp01 (live::geigerNeedle (record)) : 0.0f;
    const auto multiplier = live ? geigerMultiplier (live::geigerRange (record)) : 1;

    // The escaped bytes are wrapped as UTF-8 because a plain char string would be taken as ASCII.
    instrument::label (g, juce::String (juce::CharPointer_UTF8 ("\xc3\x97")) + juce::String (multiplier),
                       juce::Colour (0xff4d4b40), 11.0f, {145.0f, 188.0f, 62.0f, 16.0f});
    const Point lampCentre{104.0f, 236.0f};
    g.setColour (juce::Colour (0xff857c57));
    instrument::fillCircle (g, lampCentre, 8.0f);
    g.setColour (juce::Colour (0xff292c22));
    instrument::fillCircle (g, lampCentre, 5.8f);
    g.setColour (geigerLampColour (lamp));
    instrument::fillCircle (g, lampCentre, 4.2f);

    // The layer is reused for as long as the position is exactly the same. Code that replaces or
    // clears state.image must also reset lastDrawn, or the needle stays missing until it moves.
    if (position != state.lastDrawn)
    {
        state.lastDrawn = position;
        renderNeedle (state, position);
    }
    // The lamp colour just set can have an alpha as low as 0.12, and JUCE would apply it to the
    // image, leaving the needle nearly invisible.
    g.setOpacity (1.0f);
    g.drawImageTransformed (state.image, juce::AffineTransform::scale (0.5f).translated (56.0f, 56.0f));
}

juce::Colour geigerLampColour (float level)
{
    // Level 0 still leaves a tint of 0.12, level 0.5 gives 0.56 and level 1 is opaque. The level
    // must be within 0 to 1 to keep the alpha in range.
    return juce::Colour (0x00e79b42u).withAlpha (0.12f + 0.88f * level);
}
} // namespace tessivane

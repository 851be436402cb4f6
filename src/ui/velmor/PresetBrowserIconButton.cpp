/*
 * Paints small glyph buttons from vector shapes that scale with the button, apart from plus and
 * minus, whose strokes are fixed. paintButton draws the hover body, sets one glyph colour and then
 * picks the shape by iconId; an unknown id shows no glyph. The tray, arrow, bin and folder
 * builders place their points as fractions of a GlyphBox, so the same numbers serve any size.
 * drawTrayArrowGlyph can also be called without a button.
 */
#include "ui/velmor/PresetBrowserIconButton.h"

namespace velmor
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// The glyph box: W x H with its origin at (1.5, 1.5).
struct GlyphBox
{
    float W, H;
    // Maps fractions to pixels: in a 21 x 21 box, (0.1, 0.68) becomes (3.6, 15.78).
    juce::Point<float> at (float a, float b) const { return {a * W + 1.5f, b * H + 1.5f}; }
    juce::Point<float> centre() const { return {W * 0.5f + 1.5f, H * 0.5f + 1.5f}; }
};

GlyphBox glyphBox (juce::Point<float> size)
{
    // Adds back 4 of the 5 that paintButton takes off. A 24 px button passes 17 and gets a box of
    // 21, whose centre, 21 / 2 + 1.5 = 12, is the button's own.
    return {size.x + 4.0f, size.y + 4.0f};
}

juce::Path trayPath (const GlyphBox& box)
{
    juce::Path tray;
    const auto origin = box.at (0.1f, 0.68f);
    tray.addRoundedRectangle (origin.x, origin.y, 0.8f * box.W, 0.2f * box.H, 0.12f * box.W);
    return tray;
}

// The shaft and head of an arrow pointing up.
juce::Path arrowPath (const GlyphBox& box)
{
    juce::Path arrow;
    const float shaftWidth = 0.16f * box.W;
    // The shaft starts at 0.2, inside the head that reaches down to 0.3, so no seam shows. It ends
    // at 0.62, just above the tray at 0.68.
    arrow.addRoundedRectangle ((box.W - shaftWidth) * 0.5f + 1.5f, 0.2f * box.H + 1.5f, shaftWidth, 0.42f * box.H,
                               0.45f * shaftWidth);
    arrow.addTriangle (box.at (0.5f, 0.08f), box.at (0.74f, 0.3f), box.at (0.26f, 0.3f));
    return arrow;
}

juce::AffineTransform turnAbout (const GlyphBox& box, float angle)
{
    const auto c = box.centre();
    // Positive angles turn clockwise on screen, so a quarter turn makes the upward arrow point
    // right.
    return juce::AffineTransform::rotation (angle, c.x, c.y);
}

juce::Path wasteBinPath (const GlyphBox& box)
{
    juce::Path bin;
    const auto body = box.at (0.18f, 0.28f), lid = box.at (0.12f, 0.16f), handle = box.at (0.38f, 0.06f);
    // The lid, from 0.16 to 0.3, overlaps the body's top at 0.28 and juts out 0.06 on either side;
    // the handle rests on the lid.
    bin.addRoundedRectangle (body.x, body.y, 0.64f * box.W, 0.62f * box.H, 0.12f * box.W);
    bin.addRoundedRectangle (lid.x, lid.y, 0.76f * box.W, 0.14f * box.H, 0.08f * box.W);
    bin.addRoundedRectangle (handle.x, handle.y, 0.24f * box.W, 0.1f * box.H, 0.08f * box.W);
    return bin;
}

juce::Path folderPath (const GlyphBox& box)
{
    const auto P = [&box] (float a, float b) { return box.at (a, b); };
    juce::Path p;
    p.startNewSubPath (P (0.1f, 0.4f));
    p.lineTo (P (0.1f, 0.29f));
    // Each rounded corner is a curve whose control point is the sharp corner itself.
    p.quadraticTo (P (0.1f, 0.2f), P (0.19f, 0.2f));
    p.lineTo (P (0.36f, 0.2f));
    p.quadraticTo (P (0.42f, 0.2f), P (0.45f, 0.25f));
    p.lineTo (P (0.51f, 0.34f));
    p.lineTo (P (0.81f, 0.34f));
    p.quadraticTo (P (0.9f, 0.34f), P (0.9f, 0.43f));
    p.lineTo (P (0.9f, 0.77f));
    p.quadraticTo (P (0.9f, 0.86f), P (0.81f, 0.86f));
    p.lineTo (P (0.19f, 0.86f));
    p.quadraticTo (P (0.1f, 0.86f), P (0.1f, 0.77f));
    p.closeSubPath();
    return p;
}

void drawPicture (juce::Graphics& g, juce::Point<float> s)
{
    // Sh is held at zero or more, so a low button can't give the frame a negative height.
    const float Sw = s.x, Sh = juce::jmax (0.0f, s.y - 2.0f);
    g.drawRoundedRectangle (3.5f, 4.5f, Sw, Sh, 2.0f, 1.4f);
    g.fillEllipse (0.64f * Sw + 3.5f, 0.18f * Sh + 4.5f, 2.5f, 2.5f);
    juce::Path mountains;
    mountains.startNewSubPath (5.5f, Sh + 1.5f);
    mountains.lineTo (0.36f * Sw + 3.5f, 0.5f * Sh + 4.5f);
    mountains.lineTo (0.58f * Sw + 3.5f, Sh + 1.5f);
    mountains.lineTo (Sw + 1.5f, 0.5f * Sh + 5.5f);
    g.strokePath (mountains, juce::PathStrokeType (1.3f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

// The crescent's outline in its 90 x 90 design box.
juce::Path moonOutline()
{
    // Each row holds two control points and an end point. The last end point equals the starting
    // point, so the outline meets itself before it is closed.
    static const float segments[13][6] = {
        {87.36f, 60.277f, 86.681f, 60.194f, 86.128f, 60.486f}, {70.294f, 68.884f, 50.862f, 63.298f, 41.896f, 47.768f},
        {32.93f, 32.238f, 37.806f, 12.619f, 52.997f, 3.103f},  {53.528f, 2.771f, 53.793f, 2.14f, 53.658f, 1.529f},
        {53.524f, 0.917f, 53.02f, 0.455f, 52.399f, 0.376f},    {42.556f, -0.889f, 32.809f, 1.068f, 24.206f, 6.036f},
        {13.8f, 12.041f, 6.356f, 21.743f, 3.246f, 33.35f},     {0.136f, 44.957f, 1.732f, 57.08f, 7.741f, 67.487f},
        {13.749f, 77.894f, 23.45f, 85.338f, 35.057f, 88.448f}, {38.933f, 89.486f, 42.866f, 90.0f, 46.774f, 90.0f},
        {54.569f, 90.0f, 62.263f, 87.956f, 69.194f, 83.954f},  {77.795f, 78.988f, 84.365f, 71.524f, 88.191f, 62.368f},
        {88.433f, 61.79f, 88.285f, 61.123f, 87.823f, 60.7f},
    };
    juce::Path moon;
    moon.startNewSubPath (87.823f, 60.7f);
    for (const auto& s : segments)
        moon.cubicTo (s[0], s[1], s[2], s[3], s[4], s[5]);
    moon.closeSubPath();
    return moon;
}

void drawDarkModeToggle (juce::Graphics& g, juce::Point<float> s, bool sun)
{
    const juce::Point<float> T (juce::jmax (0.0f, s.x - 2.0f), juce::jmax (0.0f, s.y - 2.0f));
    const juce::Point<float> c (T.x * 0.5f + 4.5f, T.y * 0.5f + 4.5f);
    if (sun)
    {
        const float R = juce::jmin (T.x, T.y) * 0.42f;
        // The disc's radius is 0.58 R and the rays run from 0.9 R to 1.22 R, which keeps a clear
        // ring between them.
        const float d = 1.16f * R;
        g.fillEllipse (c.x - d * 0.5f, c.y - d * 0.5f, d, d);
        for (int ray = 0; ray < 8; ++ray)
        {
            const float angle = (float)ray * pi * 0.25f;
            const juce::Point<float> dir (std::cos (angle), std::sin (angle));
            g.drawLine ({c + dir * (0.9f * R), c + dir * (1.22f * R)}, 1.3f);
        }
        return;
    }
    const juce::Point<float> V (juce::jmax (0.0f, T.x - 2.0f), juce::jmax (0.0f, T.y - 2.0f));
    const float k = juce::jmin (V.x, V.y) / 90.0f;
    // The design box's centre (45, 45) scales to 45 k; subtracting that puts the moon's centre on
    // the button's centre. For a size of 17, V is 13 and the centre 12.
    g.fillPath (moonOutline(), juce::AffineTransform::scale (k).translated (V.x * 0.5f + 5.5f - 45.0f * k,
                                                                            V.y * 0.5f + 5.5f - 45.0f * k));
}
} // namespace

void drawTrayArrowGlyph (juce::Graphics& g, juce::Point<float> size, float angle)
{
    // This test also covers the button's assignTray and exportTray cases, which call without
    // checking first.
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    const auto box = glyphBox (size);
    auto glyph = trayPath (box);
    glyph.addPath (arrowPath (box));
    // Tray and arrow are joined before the turn, so they rotate as one picture.
    if (angle != 0.0f)
        glyph.applyTransform (turnAbout (box, angle));
    g.fillPath (glyph);
}

PresetBrowserIconButton::PresetBrowserIconButton (const juce::String& name, int icon)
    : juce::Button (name)
    , iconId (icon)
{
}

juce::Colour PresetBrowserIconButton::glyphColourFor (bool down) const
{
    const juce::Colour colour (down ? glyphDownColour : glyphColour);
    return isEnabled() ? colour : colour.withMultipliedAlpha (0.35f);
}

void PresetBrowserIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float rw = (float)juce::jmax (0, getWidth() - 2), rh = (float)juce::jmax (0, getHeight() - 2);
    if (highlighted || down)
    {
        // The colour's own alpha is replaced, so only its red, green and blue count.
        g.setColour (juce::Colour (backgroundColour).withAlpha ((juce::uint8) (down ? 0xf2 : 0xb8)));
        g.fillRoundedRectangle (1.0f, 1.0f, rw, rh, 4.0f);
    }

    const float cx = rw * 0.5f + 1.0f, cy = rh * 0.5f + 1.0f;
    // Five pixels come off for the glyph's margin; a side of 7 px or less leaves nothing, and
    // empty then holds back the shapes that need room.
    const juce::Point<float> s (juce::jmax (0.0f, rw - 5.0f), juce::jmax (0.0f, rh - 5.0f));
    const bool empty = s.x <= 0.0f || s.y <= 0.0f;
    g.setColour (glyphColourFor (down));

    switch (iconId)
    {
        case plus:
        {
            // Both bars go into one path and are filled once, so a translucent disabled colour
            // doesn't darken where they cross.
            juce::Path cross;
            cross.addLineSegment ({cx - 5.0f, cy, cx + 5.0f, cy}, 1.8f);
            cross.addLineSegment ({cx, cy - 5.0f, cx, cy + 5.0f}, 1.8f);
            g.fillPath (cross);
            break;
        }
        case minus:
            g.drawLine (cx - 5.0f, cy, cx + 5.0f, cy, 1.8f);
            break;
        case assignTray:
            drawTrayArrowGlyph (g, s, pi * 0.5f);
            break;
        case exportTray:
            drawTrayArrowGlyph (g, s, 0.0f);
            break;
        case importTray:
            if (!empty)
            {
                const auto box = glyphBox (s);
                g.fillPath (trayPath (box));
                // Only the arrow turns here; the tray stays below. Half a turn moves the arrow
                // from the band 0.08 to 0.62 down to 0.38 to 0.92, and the shift of -0.3 H,
                // applied after the turn, brings it back above the tray.
                g.fillPath (arrowPath (box), turnAbout (box, pi).translated (0.0f, -0.3f * box.H));
            }
            break;
        case wasteBin:
            if (!empty)
                g.fillPath (wasteBinPath (glyphBox (s)));
            break;
        case folder:
            if (!empty)
                g.fillPath (folderPath (glyphBox (s)));
            break;
        case picture:
            drawPicture (g, s);
            break;
        case darkModeToggle:
            // The toggle state picks the picture: on draws the sun, off the moon.
            if (!empty)
                drawDarkModeToggle (g, s, getToggleState());
            break;
        default:
            break;
    }
}
} // namespace velmor

// The cassette's face: a compact cassette whose look follows the tape type (a dark chrome face, a
// ferric paper label, a worn and stained one), with tape packs that grow and shrink with the engine's
// tape position and two hubs that turn as the tape moves. The static face is cached per pixel size,
// tape type and position step in four images the canvas's cassettes share; the hubs are drawn at
// every paint.

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/displays/FaceText.h"
#include "ui/faces/effects/EffectDisplays.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
// The painters below work in this design space, and paintCassetteDisplay scales it to the panel.
// The literals 120 and 75.5 used there and in paintTapeLead are half of these sizes, so they must
// change with them.
constexpr float designWidth = 240.0f, designHeight = 151.0f;
// Shown when there is no module record to read, and the position at which paintHub counts zero
// turns. Its restingRadii are packRadius at this value, so the two must change together.
constexpr float restingPosition = 0.29f;
constexpr int positionSteps = 512;
constexpr float pi = juce::MathConstants<float>::pi;
// The third type, 2, has no name here: it is whatever is neither chrome nor ferric, and takes the
// default branches.
constexpr int chrome = 0, ferric = 1;

const Rect window{89.0f, 56.0f, 62.0f, 26.0f};
const Rect labelArea{8.0f, 20.0f, 224.0f, 95.0f};
// Index 0 is the left hub and 1 the right, the same order as the pack radii. They mirror each
// other about x = 120.
const Point hubCentres[] = {{72.0f, 69.0f}, {168.0f, 69.0f}};
const juce::Colour hubBedDark{0xff171c24};
const juce::Colour chromeInk{0xff8da8d1};
const juce::Colour chromeText{0xffc7c8cd};

struct Look
{
    // The ink and band are left transparent for chrome, which is sound only because paintLabel
    // returns before it reads them for that type.
    juce::Colour shell, label, ink, band, hub;
};

Look lookOf (int tapeType)
{
    const juce::Colour hubMetal{0xffc4c0ae};
    switch (tapeType)
    {
        case chrome:
            return {juce::Colour (0xff27292e), juce::Colour (0xffa4a8ae), {}, {}, juce::Colour (0xffc6cad1)};
        case ferric:
            return {juce::Colour (0xff3d3936), juce::Colour (0xffe2d7bd), juce::Colour (0xff433d32),
                    juce::Colour (0xffcc995d), hubMetal.interpolatedWith (juce::Colour (0xffe6aa73), 0.2f)};
        default:
            return {juce::Colour (0xff454644), juce::Colour (0xffc2b9a2), juce::Colour (0xff58594f),
                    juce::Colour (0xff8f927e), hubMetal.interpolatedWith (juce::Colour (0xffc6bda8), 0.2f)};
    }
}

// Clamps before the cast, since converting a float outside the range of a byte is undefined. The
// fraction is cut off, not rounded.
juce::uint8 channel (float value) noexcept
{
    return (juce::uint8)juce::jlimit (0.0f, 255.0f, value);
}

// Scales each channel towards black, so a smaller factor is darker: 39 at 0.69 becomes 26. The
// result is opaque whatever the alpha of the input.
juce::Colour darker (juce::Colour c, float f)
{
    return juce::Colour (channel ((float)c.getRed() * f), channel ((float)c.getGreen() * f),
                         channel ((float)c.getBlue() * f));
}

// Scales each channel's distance from white, so here a smaller factor is lighter and 1 changes
// nothing: 39 at 0.74 lies 216 below white, which shrinks to about 160 and gives 95. The alpha is
// dropped as in darker.
juce::Colour lighter (juce::Colour c, float f)
{
    const auto up = [f] (juce::uint8 v) { return channel (255.0f - (255.0f - (float)v) * f); };
    return juce::Colour (up (c.getRed()), up (c.getGreen()), up (c.getBlue()));
}

void fillDisc (juce::Graphics& g, Point centre, float diameter, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (Rect (diameter, diameter).withCentre (centre));
}

juce::Path makeHubPath()
{
    juce::Path hub;
    hub.addEllipse (-12.4f, -12.4f, 24.8f, 24.8f);
    const auto at = [] (float radius, float degrees)
    {
        const auto a = juce::degreesToRadians (degrees);
        return Point (radius * std::cos (a), radius * std::sin (a));
    };
    // Traces the toothed hole as one contour. Around each multiple of 60 degrees it dips to radius
    // 8 for 12.6 degrees either way, then returns to radius 11 until the next tooth, which makes
    // six teeth pointing inwards.
    for (int k = 0; k < 6; ++k)
    {
        const auto d = 60.0f * (float)k;
        if (k == 0)
            hub.startNewSubPath (at (11.0f, d - 19.2f));
        else
            hub.lineTo (at (11.0f, d - 19.2f));
        hub.lineTo (at (8.0f, d - 12.6f));
        hub.lineTo (at (8.0f, d + 12.6f));
        hub.lineTo (at (11.0f, d + 19.2f));
    }
    hub.closeSubPath();
    // With the even-odd rule the contour inside the disc is cut out of it; the non-zero rule could
    // fill it in, depending on the direction of the contours.
    hub.setUsingNonZeroWinding (false);
    return hub;
}

juce::Path makeChromeRingPath()
{
    juce::Path ring;
    ring.addEllipse (-21.0f, -21.0f, 42.0f, 42.0f);
    ring.addEllipse (-15.3f, -15.3f, 30.6f, 30.6f);
    // Each dot reaches from radius 16.8 to 19.6 and so lies wholly within the ring of 15.3 to 21.
    // Under the even-odd rule it becomes a hole.
    for (int k = 0; k < 14; ++k)
    {
        const auto a = 2.0f * pi * (float)k / 14.0f;
        ring.addEllipse (Rect (2.8f, 2.8f).withCentre ({18.2f * std::cos (a), 18.2f * std::sin (a)}));
    }
    ring.setUsingNonZeroWinding (false);
    return ring;
}

// Built on the first call and kept, because the hubs are drawn at every paint. The path is centred
// on the origin so that paintHub can rotate it first and then move it to its hub.
const juce::Path& hubPath()
{
    static const juce::Path path = makeHubPath();
    return path;
}

const juce::Path& chromeRingPath()
{
    static const juce::Path path = makeChromeRingPath();
    return path;
}

void paintShell (juce::Graphics& g, const Look& look)
{
    // The shadow is the shell's own rectangle moved three units down, so it has to be painted
    // first.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x66));
    g.fillRoundedRectangle (4.0f, 6.0f, 232.0f, 144.0f, 9.0f);
    g.setColour (look.shell);
    g.fillRoundedRectangle (4.0f, 3.0f, 232.0f, 144.0f, 8.0f);
    g.setColour (lighter (look.shell, 0.7407407f));
    g.drawRoundedRectangle (4.8f, 3.8f, 230.4f, 142.4f, 7.0f, 1.4f);
    g.setColour (darker (look.shell, 0.6896551f));
    g.drawRoundedRectangle (6.6f, 5.6f, 226.8f, 138.8f, 6.0f, 0.9f);
}

void paintWornStains (juce::Graphics& g)
{
    const juce::Colour stain{0xff795538};
    juce::Path mark;
    mark.startNewSubPath (20.0f, 33.0f);
    mark.cubicTo (30.0f, 30.0f, 32.0f, 38.0f, 42.0f, 38.0f);
    mark.cubicTo (50.0f, 37.0f, 59.0f, 43.0f, 48.0f, 47.0f);
    mark.cubicTo (41.0f, 52.0f, 33.0f, 47.0f, 28.0f, 51.0f);
    mark.lineTo (18.0f, 54.0f);
    mark.closeSubPath();
    g.setGradientFill (juce::ColourGradient (stain.withAlpha ((juce::uint8)0x42), 24.0f, 44.0f,
                                             stain.withAlpha ((juce::uint8)0x09), 57.0f, 39.0f, false));
    g.fillPath (mark);
    g.setColour (stain.withAlpha ((juce::uint8)0x14));
    g.strokePath (mark, juce::PathStrokeType (0.65f));

    struct Spot
    {
        Point centre, edge;
        Rect ellipse;
    };
    const Spot spots[] = {{{192.0f, 28.0f}, {204.0f, 28.0f}, {180.0f, 22.0f, 24.0f, 12.0f}},
                          {{196.5f, 27.0f}, {202.0f, 27.0f}, {191.0f, 23.0f, 11.0f, 8.0f}},
                          {{204.0f, 31.5f}, {206.0f, 31.5f}, {202.0f, 30.0f, 4.0f, 3.0f}},
                          {{179.5f, 32.0f}, {181.0f, 32.0f}, {178.0f, 31.0f, 3.0f, 2.0f}},
                          {{70.0f, 97.5f}, {79.0f, 97.5f}, {61.0f, 93.0f, 18.0f, 9.0f}},
                          {{70.0f, 96.5f}, {74.0f, 96.5f}, {66.0f, 94.0f, 8.0f, 5.0f}},
                          {{59.5f, 98.0f}, {61.0f, 98.0f}, {58.0f, 97.0f, 3.0f, 2.0f}}};
    // Each gradient ends at the ellipse's left and right ends, where it has faded to nothing. The
    // ellipses are flatter than they are wide, so the colour is still visible where it stops at
    // the top and bottom.
    for (const auto& spot : spots)
    {
        g.setGradientFill (juce::ColourGradient (stain.withAlpha ((juce::uint8)0x3d), spot.centre,
                                                 stain.withAlpha ((juce::uint8)0x00), spot.edge, true));
        g.fillEllipse (spot.ellipse);
    }
}

// The label and its window; returns the region the tape shows through.
juce::Path paintLabel (juce::Graphics& g, int tapeType, const Look& look)
{
    // For the paper labels only the window shows tape. Chrome adds the whole inner label; the
    // window lies inside it, and under the path's default non-zero rule the overlap stays filled
    // instead of becoming a hole.
    juce::Path viewing;
    viewing.addRoundedRectangle (window.getX(), window.getY(), window.getWidth(), window.getHeight(), 1.6f);
    if (tapeType == chrome)
    {
        g.setColour (juce::Colour (0xff101216));
        g.fillRoundedRectangle (labelArea, 2.0f);
        const auto inner = labelArea.reduced (1.4f);
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff343842), 0.0f, 24.0f, juce::Colour (0xff37363d),
                                                 0.0f, 114.0f, false));
        g.fillRoundedRectangle (inner, 1.4f);
        viewing.addRoundedRectangle (inner, 1.4f);
        return viewing;
    }

    const Rect paper (20.0f, 17.0f, 200.0f, 92.0f);
    g.setColour (look.label);
    g.fillRoundedRectangle (paper, 3.0f);
    g.setColour (look.band);
    g.fillRect (20.0f, 45.0f, 200.0f, 48.0f);
    if (tapeType != ferric)
    {
        // Keeps the stains on the paper. The clip must end with this block, or it would also cut
        // what is painted later. The stains go over the paper and its band but under the
        // lettering.
        const juce::Graphics::ScopedSaveState saved (g);
        juce::Path outline;
        outline.addRoundedRectangle (paper, 3.0f);
        g.reduceClipRegion (outline);
        paintWornStains (g);
    }
    g.setColour (look.ink.withAlpha ((juce::uint8)0x3d));
    g.fillRect (27.0f, 31.0f, 186.0f, 1.0f);
    g.fillRect (27.0f, 40.0f, 186.0f, 1.0f);
    drawFaceText (g, "INDEX", look.ink, juce::Justification::centredLeft, false, 7.5f, {27.0f, 18.0f, 48.0f, 12.0f});
    drawFaceText (g, "A", look.ink, juce::Justification::centred, true, 18.0f, {22.0f, 53.0f, 23.0f, 31.0f});
    drawFaceText (g, "60", look.ink, juce::Justification::centred, true, 16.0f, {195.0f, 53.0f, 24.0f, 31.0f});
    drawFaceText (g, tapeType == ferric ? "FERRIC" : "NORMAL BIAS", look.ink, juce::Justification::centredLeft, true,
                  10.0f, {28.0f, 93.0f, 120.0f, 15.0f});
    drawFaceText (g, "TYPE I", look.ink, juce::Justification::centredRight, false, 8.0f, {154.0f, 93.0f, 58.0f, 15.0f});

    const Rect surround (46.0f, 49.0f, 148.0f, 40.0f);
    g.setColour (darker (look.shell, 0.6060606f));
    g.fillRoundedRectangle (surround, 2.2f);
    g.setColour (lighter (look.shell, 0.892857f));
    g.drawRoundedRectangle (surround, 2.2f, 0.8f);
    g.setColour (darker (look.shell, 0.8333333f));
    g.fillRoundedRectangle (window.expanded (1.7f), 2.0f);
    g.setColour (look.label.withAlpha ((juce::uint8)0x33));
    g.drawLine (89.0f, 82.7f, 151.0f, 82.7f, 0.8f);
    g.setColour (juce::Colour (0xff4c5352));
    // The ground of the window, which the packs are painted over next; it stays visible wherever
    // they do not reach.
    g.fillRoundedRectangle (window, 1.6f);
    return viewing;
}

// Draws the chrome tape as one line: around the pack, straight to the guide roller in the lower
// corner, and around the roller to its lowest point. The pack's side of x = 120 picks the roller
// and mirrors the geometry.
void paintTapeLead (juce::Graphics& g, Point pack, float radius)
{
    const bool left = pack.x < 120.0f;
    const Point guide (left ? 29.0f : 211.0f, 109.0f);
    constexpr float guideRadius = 6.2f;
    fillDisc (g, guide, 12.4f, juce::Colour (0xff29282c));
    g.setColour (juce::Colour (0xff555155));
    g.drawEllipse (Rect (11.2f, 11.2f).withCentre (guide), 0.7f);
    fillDisc (g, guide, 3.4f, juce::Colour (0xff19191e));

    const auto tapeRadius = radius - 0.6f;
    const auto delta = guide - pack;
    const auto distance = delta.getDistanceFromOrigin();
    const auto u = delta / distance;
    // The straight stretch touches both circles, so both contact points share one normal n. Its
    // component along u is the difference of the radii over the distance, and c is the component
    // across. At a pack of radius 36.5 that is 29.7 / 58.7, about 0.51.
    const auto k = (tapeRadius - guideRadius) / distance;
    const auto c = std::sqrt (std::max (0.0f, 1.0f - k * k));
    // Of the two possible tangents this picks the one on the outer side, towards the nearer end of
    // the shell.
    const auto v = left ? Point (-u.y, u.x) : Point (u.y, -u.x);
    const auto n = u * k + v * c;
    // JUCE measures arc angles clockwise from twelve o'clock, hence the swapped arguments and the
    // negated y.
    const auto a = std::atan2 (n.x, -n.y);
    juce::Path lead;
    // Goes almost once around the pack, 0.035 radians short of a full circle, and ends at the
    // contact point. The second arc does not start a new subpath, so JUCE joins the two with a
    // line, and that line is the tangent stretch.
    lead.addCentredArc (pack.x, pack.y, tapeRadius, tapeRadius, 0.0f, left ? a + 6.2481856f : a - 6.2481856f, a, true);
    lead.addCentredArc (guide.x, guide.y, guideRadius, guideRadius, 0.0f, a, left ? -pi : pi, false);
    g.setColour (juce::Colour (0xff1d1b20));
    g.strokePath (lead, juce::PathStrokeType (2.1f));
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x33998987), pack + n * tapeRadius,
                                             juce::Colour (0x6b998987), guide + n * guideRadius, false));
    g.strokePath (lead, juce::PathStrokeType (0.75f));
}

void paintTapePacks (juce::Graphics& g, int tapeType, const Look& look, const juce::Path& viewing,
                     const std::array<float, 2>& radii)
{
    const juce::Graphics::ScopedSaveState saved (g);
    // The packs may be larger than the opening they are seen through; this clip keeps them and the
    // glare within it.
    g.reduceClipRegion (viewing);
    const bool isChrome = tapeType == chrome;
    const auto ringColour = (isChrome ? juce::Colour (0xff998987) : look.label).withAlpha ((juce::uint8)0x1a);
    for (int side = 0; side < 2; ++side)
    {
        const auto centre = hubCentres[side];
        const auto r = radii[(size_t)side];
        // Chrome shows more of the tape, so the part of the radius above 13 is drawn half as large
        // again: a full pack of 33 becomes 43, while an empty one stays at 13.
        const auto drawn = isChrome ? 13.0f + 1.5f * (r - 13.0f) : r;
        fillDisc (g, centre, 2.0f * drawn, isChrome ? juce::Colour (0xff1d1b20) : juce::Colour (0xff393430));
        if (isChrome)
            paintTapeLead (g, centre, drawn);
        else
        {
            g.setColour (look.label.withAlpha ((juce::uint8)0x33));
            g.drawEllipse (Rect (2.0f * drawn - 0.9f, 2.0f * drawn - 0.9f).withCentre (centre), 0.7f);
        }
        g.setColour (ringColour);
        // Winding rings are set in from the rim every three units and stop before the hub. A full
        // chrome pack of 43 leaves 22 units, enough for seven rings; an empty pack gives a
        // negative limit and gets none.
        const auto innermost = drawn - (isChrome ? 21.0f : 13.0f);
        for (auto k = 2.5f; k < innermost; k += 3.0f)
            g.drawEllipse (Rect (2.0f * drawn - 2.0f * k, 2.0f * drawn - 2.0f * k).withCentre (centre), 0.55f);
    }
    juce::Path glare;
    glare.startNewSubPath (5.0f, 15.0f);
    glare.lineTo (235.0f, 15.0f);
    glare.lineTo (235.0f, 49.0f);
    glare.quadraticTo (125.0f, 80.0f, 5.0f, 65.0f);
    glare.closeSubPath();
    if (isChrome)
        g.setGradientFill (juce::ColourGradient (juce::Colour (0x008da8d1), 86.0f, 23.0f, juce::Colour (0x248da8d1),
                                                 176.0f, 53.0f, false));
    else
        g.setColour (juce::Colours::white.withAlpha ((juce::uint8)0x1b));
    g.fillPath (glare);
}

// Comes after the packs, because the beds cover their middles. Each disc is smaller than the one
// before, so the order makes the rings; the turning hubs are laid on top later.
void paintHubBeds (juce::Graphics& g, int tapeType, const Look& look)
{
    for (const auto& centre : hubCentres)
    {
        fillDisc (g, centre, 32.4f, darker (look.shell, 0.5555556f));
        fillDisc (g, centre, 30.0f, look.label);
        fillDisc (g, centre, 26.4f, hubBedDark);
        fillDisc (g, centre, 13.0f, lighter (look.shell, 0.847458f));
        fillDisc (g, centre, 6.2f, darker (look.shell, 0.6896551f));
        fillDisc (g, centre, 4.1f, look.shell);
    }
    // Chrome's lettering is printed here and not in paintLabel, since its packs spread across the
    // label and would cover it. On the paper labels the packs are clipped to the window, so the
    // text can go first.
    if (tapeType == chrome)
    {
        drawFaceText (g, "CHROME", chromeInk, juce::Justification::centred, true, 18.0f, {38.0f, 25.0f, 164.0f, 20.0f});
        drawFaceText (g, "A", chromeInk, juce::Justification::centred, true, 18.0f, {15.0f, 54.0f, 23.0f, 30.0f});
        drawFaceText (g, "60", chromeText, juce::Justification::centredRight, false, 23.0f,
                      {192.0f, 52.0f, 33.0f, 34.0f});
        drawFaceText (g, "TYPE II   /   HIGH BIAS", chromeText, juce::Justification::centred, false, 9.0f,
                      {35.0f, 96.0f, 170.0f, 15.0f});
        g.setColour (juce::Colour (0xb8c7c8cd));
        for (int k = 0; k < 7; ++k)
        {
            // Tall and short marks share a bottom edge at 73, as 68 + 5 and 70 + 3 show; every
            // third one is tall.
            const bool tall = k % 3 == 0;
            g.fillRect (105.0f + 5.0f * (float)k, tall ? 68.0f : 70.0f, 1.0f, tall ? 5.0f : 3.0f);
        }
        return;
    }
    g.setColour (look.label.withAlpha ((juce::uint8)0xa8));
    for (int k = 0; k < 5; ++k)
    {
        const bool tall = k % 2 == 0;
        g.fillRect (108.0f + 6.0f * (float)k, tall ? 76.0f : 78.0f, 1.0f, tall ? 4.0f : 2.0f);
    }
}

void paintLowerShell (juce::Graphics& g, const Look& look)
{
    g.setColour (darker (look.shell, 0.8333333f));
    for (int row = 0; row < 8; ++row)
    {
        const auto y = 116.0f + 3.0f * (float)row;
        g.fillRect (20.0f, y, 22.0f, 1.0f);
        g.fillRect (198.0f, y, 22.0f, 1.0f);
    }

    juce::Path corners;
    corners.startNewSubPath (51.0f, 112.0f);
    corners.lineTo (189.0f, 112.0f);
    corners.lineTo (196.0f, 144.0f);
    corners.lineTo (44.0f, 144.0f);
    corners.closeSubPath();
    // The rounded trapezoid serves as fill, outline and clip, so the three cannot drift apart.
    const auto guard = corners.createPathWithRoundedCorners (1.6f);
    g.setColour (darker (look.shell, 0.75188f));
    g.fillPath (guard);
    g.setColour (lighter (look.shell, 0.8333333f));
    g.strokePath (guard, juce::PathStrokeType (0.85f));
    {
        // The stripes are 150 wide, but the trapezoid is only 138 wide at its top, so they are
        // clipped to it. The block ends the clip before the holes and screws are drawn.
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (guard);
        g.setColour (look.label.withAlpha ((juce::uint8)0x17));
        for (int row = 0; row < 10; ++row)
            g.fillRect (45.0f, 116.0f + 3.0f * (float)row, 150.0f, 1.0f);
    }

    // Each inner disc sits 0.35 higher than the centre of its outer one, which leaves a thicker
    // light rim at the bottom.
    const std::pair<Rect, Rect> holes[] = {{{60.95f, 134.3f, 8.1f, 8.1f}, {61.75f, 134.75f, 6.5f, 6.5f}},
                                           {{82.7f, 129.05f, 10.6f, 10.6f}, {83.5f, 129.5f, 9.0f, 9.0f}},
                                           {{146.7f, 129.05f, 10.6f, 10.6f}, {147.5f, 129.5f, 9.0f, 9.0f}},
                                           {{170.95f, 134.3f, 8.1f, 8.1f}, {171.75f, 134.75f, 6.5f, 6.5f}}};
    for (const auto& [outer, inner] : holes)
    {
        g.setColour (lighter (look.shell, 0.8333333f));
        g.fillEllipse (outer);
        g.setColour (hubBedDark);
        g.fillEllipse (inner);
    }

    // The middle screw lies on the trapezoid, so the screws must be drawn after it.
    const Point screws[] = {{13.0f, 12.0f}, {227.0f, 12.0f}, {120.0f, 122.0f}, {13.0f, 137.0f}, {227.0f, 137.0f}};
    for (const auto& c : screws)
    {
        fillDisc (g, c, 7.0f, darker (look.shell, 0.588235f));
        fillDisc (g, c + Point (0.1f, 0.1f), 4.8f, lighter (look.shell, 0.8333333f));
        g.setColour (hubBedDark);
        g.drawLine (c.x - 1.4f, c.y + 1.3f, c.x + 1.4f, c.y - 1.3f, 0.8f);
        g.drawLine (c.x - 1.3f, c.y - 1.4f, c.x + 1.3f, c.y + 1.4f, 0.8f);
    }
}

// The static face in the design space.
void paintCassetteFace (juce::Graphics& g, int tapeType, const std::array<float, 2>& radii)
{
    // The order matters: the label yields the region that the packs are clipped to, the packs
    // cover the window's ground, and the beds cover the packs.
    const auto look = lookOf (tapeType);
    paintShell (g, look);
    const auto viewing = paintLabel (g, tapeType, look);
    paintTapePacks (g, tapeType, look, viewing, radii);
    paintHubBeds (g, tapeType, look);
    paintLowerShell (g, look);
}

// The square of the radius, and with it the area of tape, changes evenly with the position, so
// what one side loses the other gains. An empty pack has radius 13 (169) and a full one 33 (1089).
// Side 0 is full at position 0; at 0.5 both are about 25.1. The position must already lie within 0
// to 1.
float packRadius (int side, float position) noexcept
{
    return std::sqrt (169.0f + 920.0f * (side == 0 ? 1.0f - position : position));
}

void paintHub (juce::Graphics& g, int tapeType, int side, float position)
{
    static const float restingRadii[] = {28.674030062061384f, 20.875823337056673f};
    const auto centre = hubCentres[side];
    // Tape of a given length wound between two radii makes length / (pi * (sum of the radii))
    // turns. From 0.29 to 0.30 the length is 1980, which gives about 11 turns on the left and 15
    // on the right: the smaller pack turns faster.
    const auto turns =
        (position - restingPosition) * 198000.0f / (pi * (packRadius (side, position) + restingRadii[side]));
    // Whole turns are dropped, which keeps the angle within half a turn either way. The right hub
    // is 0.065 of a turn ahead, so the two do not look aligned at rest. The minus sign makes both
    // turn anticlockwise as the position grows.
    const auto angle = -2.0f * pi * std::remainder (turns + (side == 0 ? 0.0f : 0.065f), 1.0f);
    // A square that encloses the hub at any angle: 46 for the chrome ring of diameter 42, 28 for
    // the bare hub of 24.8. It must grow with those paths, or a partial repaint could skip a hub
    // that needs drawing.
    const auto square = tapeType == chrome ? 46.0f : 28.0f;
    if (!g.clipRegionIntersects (Rect (square, square).withCentre (centre).getSmallestIntegerContainer()))
        return;
    const auto transform = juce::AffineTransform::rotation (angle).translated (centre);
    if (tapeType == chrome)
    {
        g.setColour (juce::Colour (0xffa0a4ad));
        g.fillPath (chromeRingPath(), transform);
    }
    g.setColour (lookOf (tapeType).hub);
    g.fillPath (hubPath(), transform);
}

// Returns the face for this size, type and step, painting it only when no slot holds it. The
// reference points into the cache, and a later miss may paint over that slot, so draw the image
// before asking for another.
const juce::Image& cachedFace (CassetteDisplayImages& cache, int width, int height, int tapeType, int step)
{
    ++cache.uses;
    for (auto& slot : cache.slots)
        if (slot.width == width && slot.height == height && slot.tapeType == tapeType && slot.positionStep == step)
        {
            // A hit renews the stamp too, so the stamps give the order of last use and not that of
            // painting.
            slot.stamp = cache.uses;
            return slot.image;
        }
    auto& slot = reuseOldestFaceSlot (cache.slots, width, height);
    slot.tapeType = tapeType;
    slot.positionStep = step;
    slot.stamp = cache.uses;
    juce::Graphics face (slot.image);
    // The two axes are scaled separately because the pixel sizes were rounded up one by one and
    // need not keep the exact 240 to 151 proportion.
    face.addTransform (juce::AffineTransform::scale ((float)width / designWidth, (float)height / designHeight));
    // Painted from the step and not from the caller's exact position, so the image is the same for
    // every position that shares the step: 148 stands for 0.2890625.
    paintCassetteFace (face, tapeType, cassettePackRadii ((float)step / (float)positionSteps));
    ++cache.renders;
    return slot.image;
}
} // namespace

std::array<float, 2> cassettePackRadii (float position) noexcept
{
    // The finite test comes first because clamping does not reliably remove a NaN, which would
    // then spread into both radii. Anything not finite counts as position 0.
    const auto p = std::isfinite (position) ? juce::jlimit (0.0f, 1.0f, position) : 0.0f;
    return {packRadius (0, p), packRadius (1, p)};
}

float cassetteTapePosition (const DisplayPaint& paint) noexcept
{
    return live::isModules (paint.record) ? live::phase (paint.record) : restingPosition;
}

int cassetteTapeType (float tape) noexcept
{
    // Clamped after rounding, so out-of-range values still select an existing look: 7 becomes 2.
    return juce::jlimit (0, 2, roundHalfEven (tape));
}

int cassettePositionStep (float position) noexcept
{
    const auto p = std::isfinite (position) ? juce::jlimit (0.0f, 1.0f, position) : 0.0f;
    // Gives 0 to 512 inclusive, thus 513 possible steps. The resting position 0.29 gives 148.48
    // and so step 148.
    return (int)std::round (p * (float)positionSteps);
}

void paintCassetteDisplay (juce::Graphics& g, int tapeType, CassetteDisplayImages* cache, juce::Point<float> position,
                           juce::Point<float> size, float tapePosition)
{
    // Written as a negated test so that a NaN size is refused along with zero and negative ones.
    if (!(size.x > 0.0f && size.y > 0.0f))
        return;
    // The smaller ratio keeps the proportions, and the origin centres the result. In an area of
    // 480 by 400 the scale is 2, the cassette is 480 by 302, and 49 units stay free above and
    // below.
    const auto scale = std::min (size.x / designWidth, size.y / designHeight);
    const Point origin (position.x + size.x / 2.0f - 120.0f * scale, position.y + size.y / 2.0f - 75.5f * scale);
    if (!g.clipRegionIntersects (
            Rect (origin.x, origin.y, designWidth * scale, designHeight * scale).getSmallestIntegerContainer()))
        return;
    const auto type = juce::jlimit (0, 2, tapeType);
    const auto p = std::isfinite (tapePosition) ? juce::jlimit (0.0f, 1.0f, tapePosition) : 0.0f;
    // Limits the size of the cached images: at most 960 by 604 pixels, at least 60 by 38. Beyond
    // these bounds the image is stretched when drawn.
    const auto pixels = juce::jlimit (0.25f, 4.0f, scale * physicalPixelScale (g));
    const juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::scale (scale).translated (origin));
    if (cache == nullptr)
        paintCassetteFace (g, type, cassettePackRadii (p));
    else
    {
        drawFaceImage (g,
                       cachedFace (*cache, (int)std::ceil (designWidth * pixels),
                                   (int)std::ceil (designHeight * pixels), type, cassettePositionStep (p)),
                       {designWidth, designHeight});
    }
    // The hubs take the exact position, not the step. One step is about 387 units of tape, more
    // than two turns of the left hub near rest, so stepped hubs would jump instead of turning.
    paintHub (g, type, 0, p);
    paintHub (g, type, 1, p);
}

std::unique_ptr<DisplayState> makeCassetteDisplayState()
{
    auto state = std::make_unique<CassetteDisplayState>();
    state->images = sharedFaceImages<CassetteDisplayImages>();
    return state;
}

void paintCassetteKindDisplay (const DisplayPaint& paint)
{
    paintFramedDisplay (paint, {},
                        [] (const FramedDisplay& d)
                        {
                            const auto& a = d.paint.area;
                            auto* state = d.paint.stateAs<CassetteDisplayState>();
                            // Leaves a margin of 12 at the sides and 7 above and below. An area
                            // smaller than its margins gives a size of zero, for which nothing is
                            // painted. Without a state the face is drawn directly, uncached.
                            paintCassetteDisplay (
                                d.g(), cassetteTapeType (d.module().parameters[positions::cassette::parameter::tape]),
                                state != nullptr ? state->images.get() : nullptr, {a.getX() + 12.0f, a.getY() + 7.0f},
                                {std::max (0.0f, a.getWidth() - 24.0f), std::max (0.0f, a.getHeight() - 14.0f)},
                                cassetteTapePosition (d.paint));
                        });
}
void cassetteLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    using namespace live_areas;
    // The packs and both hubs follow the position, so a change repaints the whole area and not a
    // part of it.
    if (replaced (change) || phaseMoved (change) ||
        differs (change.current.kindValues[0], change.previous.kindValues[0]))
        areas.add (change.area);
}
} // namespace tessivane

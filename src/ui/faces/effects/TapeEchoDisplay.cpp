// The tape echo's deck: two spools with their tape packs, three heads under a cover, guide rollers,
// a pinch roller on a tension arm and the tape running around all of them. The static face is drawn
// once per pixel size and colour into one of two cached images the canvas's tape echoes share; only
// the spools, which turn with the engine's tape position, are drawn at every paint (the face is the
// display's fixed layer, the spools its moving layer).

#include "ui/displays/DisplayFrame.h"
#include "ui/displays/DisplayLayers.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/faces/effects/EffectDisplays.h"

#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
// The deck's coordinates are laid out in this space; painting scales them to the area or to the
// cached image.
constexpr float designWidth = 312.0f, designHeight = 186.0f;
constexpr float twoPi = juce::MathConstants<float>::twoPi;

const juce::Colour frame{0xff22282a};
const juce::Colour tape{0xff49382f};
const juce::Colour winding{0x24b79372};
const juce::Colour arm{0xff747570};
const juce::Colour lightMetal{0xffb4b6af};
const juce::Colour rollerBase{0xff858681};
const juce::Colour coverEdge{0xffeee8da};

struct Circle
{
    float x, y, r;
};

struct Spool
{
    Point centre;
    float packRadius;
    float phaseOffset; // turns
};

// The centres and pack radii are repeated in the first and last entries of pulleys and in the pack
// diameters 120 and 90 of paintEchoFace. Change them together, or the tape no longer meets the
// packs.
constexpr Spool spools[] = {{{78.0f, 76.0f}, 60.0f, 0.0f}, {{234.0f, 76.0f}, 45.0f, 0.14f}};

// The tape's way round the deck, spool to spool.
constexpr Circle pulleys[] = {{78.0f, 76.0f, 60.0f},  {35.0f, 148.0f, 9.0f},   {96.0f, 157.0f, 7.0f},
                              {120.0f, 158.3f, 8.0f}, {146.0f, 157.0f, 11.0f}, {172.0f, 157.8f, 11.0f},
                              {193.0f, 165.5f, 3.0f}, {215.0f, 160.0f, 7.0f},  {277.0f, 149.0f, 9.0f},
                              {234.0f, 76.0f, 45.0f}};
// Indices into pulleys. Entries 3 to 5 follow the rounded lower ends of the heads in paintHeads:
// the first head is 16 wide and ends at y 166.3, which gives the centre (120, 158.3) and the
// radius 8.
constexpr int thirdHead = 5, pin = 6, pinRoller = 7;

// Angles run clockwise from the top, as in addCentredArc, so 0 is the point above the centre and a
// quarter turn the one to its right.
Point onCircle (const Circle& c, float angle) noexcept
{
    return {c.x + c.r * std::sin (angle), c.y - c.r * std::cos (angle)};
}

// The angle at which a tangent leaves circle a and touches circle b, both wrapped on the same side.
float tangentAngle (const Circle& a, const Circle& b) noexcept
{
    const auto dx = b.x - a.x, dy = b.y - a.y;
    const auto d = std::hypot (dx, dy);
    const auto ux = dx / d, uy = dy / d;
    // k and c are the cosine and sine of the angle between the line of centres and the tangent's
    // normal, and that normal is the same on both circles. Two equal circles side by side give k =
    // 0, c = 1 and a result of pi, so a tape going from left to right runs along their undersides.
    // The centres must be at least as far apart as the radii differ, or the root's argument is
    // negative and the result NaN.
    const auto k = (a.r - b.r) / d;
    const auto c = std::sqrt (1.0f - k * k);
    return std::atan2 (ux * k - c * uy, -(ux * c + uy * k));
}

juce::Path makeFlangePath()
{
    juce::Path window;
    window.startNewSubPath (-7.5f, -16.3f);
    window.quadraticTo (-9.1f, -15.6f, -10.0f, -17.2f);
    window.lineTo (-16.4f, -28.1f);
    window.quadraticTo (-17.3f, -29.8f, -15.3f, -30.8f);
    window.cubicTo (-6.0f, -35.6f, 6.0f, -35.6f, 15.3f, -30.8f);
    window.quadraticTo (17.3f, -29.8f, 16.4f, -28.1f);
    window.lineTo (10.0f, -17.2f);
    window.quadraticTo (9.1f, -15.6f, 7.5f, -16.3f);
    window.quadraticTo (0.0f, -19.3f, -7.5f, -16.3f);
    window.closeSubPath();
    window.addEllipse (-0.9f, 14.1f, 1.8f, 1.8f);

    juce::Path flange;
    flange.addEllipse (-39.0f, -39.0f, 78.0f, 78.0f);
    for (int k = 0; k < 3; ++k)
        flange.addPath (window, juce::AffineTransform::rotation (juce::degreesToRadians (120.0f * (float)k)));
    // With even-odd filling the windows and small holes inside the disc become openings whichever
    // way their outlines run, so the tape pack shows through them.
    flange.setUsingNonZeroWinding (false);
    return flange;
}

juce::Path makeHubPath()
{
    juce::Path tooth;
    tooth.addRoundedRectangle (-2.0f, -8.0f, 4.0f, 6.0f, 1.3f);
    juce::Path hub;
    hub.addEllipse (-5.0f, -5.0f, 10.0f, 10.0f);
    // The teeth reach from radius 2 to 8 and overlap the disc of radius 5. The path keeps JUCE's
    // default non-zero winding, because even-odd filling would punch out the overlaps.
    for (int k = 0; k < 3; ++k)
        hub.addPath (tooth, juce::AffineTransform::rotation (juce::degreesToRadians (120.0f * (float)k)));
    return hub;
}

// Walks the pulleys in order. theta is the angle at which the tape touches the current circle, and
// it equals the angle at which it left the one before. Each step adds a straight run to the circle
// and an arc round it to the next tangent.
juce::Path makeTapePath()
{
    constexpr int last = (int)std::size (pulleys) - 1;
    auto theta = tangentAngle (pulleys[0], pulleys[1]);
    juce::Path path;
    // Runs anticlockwise round the first pack and ends where the tape leaves it. The arc is 0.025
    // radians short of a full turn, as is the one on the last pack, whose 6.2581854 is two pi less
    // 0.025.
    path.addCentredArc (pulleys[0].x, pulleys[0].y, pulleys[0].r, pulleys[0].r, 0.0f, theta + twoPi - 0.025f, theta,
                        true);
    for (int j = 1; j < last; ++j)
    {
        const auto& c = pulleys[j];
        const auto next = tangentAngle (c, pulleys[j + 1]);
        path.lineTo (onCircle (c, theta));
        // The remainder picks the shorter way round, in either direction. From 3.0 to -3.0 the raw
        // difference of -6.0 becomes about 0.283, so the arc ends at 3.283 instead of going back
        // nearly a whole turn.
        const auto end = theta + std::remainder (next - theta, twoPi);
        path.addCentredArc (c.x, c.y, c.r, c.r, 0.0f, theta, end, false);
        theta = std::remainder (end, twoPi);
    }
    const auto& pack = pulleys[last];
    path.lineTo (onCircle (pack, theta));
    path.addCentredArc (pack.x, pack.y, pack.r, pack.r, 0.0f, theta, theta - 6.2581854f, false);
    return path;
}

// The roller's centre lies on the line that halves the tape's wrap round the pin, 9.6 from the
// pin's centre. That is the pin's radius 3 plus the roller's 6.6, so the two touch at that point.
// It comes to about (193.4, 175.1), just below the pin.
Point pinchRollerPoint()
{
    const auto in = tangentAngle (pulleys[thirdHead], pulleys[pin]);
    const auto out = tangentAngle (pulleys[pin], pulleys[pinRoller]);
    const auto a = in + std::remainder (out - in, twoPi) / 2.0f;
    return {193.0f + 9.6f * std::sin (a), 165.5f - 9.6f * std::cos (a)};
}

struct Shapes
{
    juce::Path flange = makeFlangePath();
    juce::Path hub = makeHubPath();
    juce::Path tape = makeTapePath();
    Point pinchRoller = pinchRollerPoint();
};

// Built on the first call and shared by later paints. The language runs this initialisation once
// even if several threads arrive together, and callers get const access only.
const Shapes& shapes()
{
    static const Shapes made;
    return made;
}

void fillDisc (juce::Graphics& g, Point centre, float diameter, juce::Colour colour)
{
    g.setColour (colour);
    g.fillEllipse (Rect (diameter, diameter).withCentre (centre));
}

void ringDisc (juce::Graphics& g, Point centre, float diameter, float line, juce::Colour colour)
{
    g.setColour (colour);
    g.drawEllipse (Rect (diameter, diameter).withCentre (centre), line);
}

// Rounds the area outwards to whole units, so a partly covered edge still counts as visible. A
// painter that skips work on this test has to pass an area that encloses all it draws.
bool meets (juce::Graphics& g, Rect area)
{
    return g.clipRegionIntersects (area.getSmallestIntegerContainer());
}

// Fractions are cut off, so 200 times 0.606 becomes 121. The factor has to stay between 0 and 1,
// as a larger product may not fit the byte it is cast to.
juce::Colour darkened (juce::Colour colour, float factor)
{
    return juce::Colour ((juce::uint8) ((float)colour.getRed() * factor),
                         (juce::uint8) ((float)colour.getGreen() * factor),
                         (juce::uint8) ((float)colour.getBlue() * factor), colour.getAlpha());
}

void paintHeads (juce::Graphics& g, juce::Colour colour)
{
    if (!meets (g, {102.0f, 132.0f, 87.0f, 40.0f}))
        return;
    g.setColour (frame);
    g.fillRoundedRectangle (103.0f, 134.0f, 84.0f, 31.0f, 3.0f);
    struct Head
    {
        Rect body;
        float corner;
        Rect gap, mark;
    };
    const Head heads[] = {
        {{112.0f, 142.3f, 16.0f, 24.0f}, 8.0f, {113.0f, 146.3f, 14.0f, 3.0f}, {119.4f, 160.3f, 1.2f, 6.0f}},
        {{135.0f, 141.0f, 22.0f, 27.0f}, 11.0f, {136.0f, 145.0f, 20.0f, 3.0f}, {145.4f, 159.0f, 1.2f, 9.0f}},
        {{161.0f, 141.8f, 22.0f, 27.0f}, 11.0f, {162.0f, 145.8f, 20.0f, 3.0f}, {171.4f, 159.8f, 1.2f, 9.0f}}};
    // The marks are the one part of the deck that takes the display's colour, and the reason the
    // cached images are told apart by colour.
    const auto mark = darkened (colour, 0.6060606f);
    for (const auto& head : heads)
    {
        juce::ColourGradient metal (juce::Colour (0xff7c7d78), head.body.getX(), 0.0f, juce::Colour (0xff90918c),
                                    head.body.getRight(), 0.0f, false);
        metal.addColour (0.45, juce::Colour (0xffbfc1bb));
        g.setGradientFill (metal);
        g.fillRoundedRectangle (head.body, head.corner);
        g.setColour (frame);
        g.fillRoundedRectangle (head.gap, 1.0f);
        g.setColour (mark);
        g.fillRect (head.mark);
    }
    // The cover goes on after the heads and reaches down to y 158, so only their lower ends show,
    // with the marks that start at y 159 or below.
    juce::ColourGradient cover (juce::Colour (0xffd5d0c4), 0.0f, 134.0f, juce::Colour (0xff918e85), 0.0f, 157.0f,
                                false);
    cover.addColour (0.18, juce::Colour (0xffc2bfb4));
    g.setGradientFill (cover);
    g.fillRoundedRectangle (108.0f, 132.0f, 74.0f, 26.0f, 3.0f);
    g.setColour (coverEdge);
    g.drawRoundedRectangle (109.0f, 133.0f, 72.0f, 24.0f, 2.0f, 0.65f);
}

void paintSpoolWell (juce::Graphics& g, Point centre, float packDiameter, Rect clipArea)
{
    if (!meets (g, clipArea))
        return;
    // The well is slightly wider than the flange that paintSpool lays over it, 140.13 against 78
    // times 1.73 = 134.94, which leaves a dark rim of about 2.6.
    fillDisc (g, centre, 140.13f, frame);
    fillDisc (g, centre, packDiameter, tape);
    // The pack of 120 gets 16 rings from 115 down to 25, the pack of 90 gets 11 from 85 down to
    // 25. The 0.01 keeps the ring at 25 should the repeated subtraction round down.
    for (auto diameter = packDiameter - 5.0f; diameter >= 25.0f - 0.01f; diameter -= 6.0f)
        ringDisc (g, centre, diameter, 0.55f, winding);
}

// The order builds up the layers: arm, pinch roller and pin at the back, then the roller discs,
// the tape, and last the shaded roller tops, which lie over the tape.
void paintRollers (juce::Graphics& g)
{
    const auto& p = shapes().pinchRoller;
    g.setColour (arm);
    g.drawLine ({{212.0f, 178.0f}, p}, 4.0f);
    fillDisc (g, {212.0f, 178.0f}, 4.4f, frame);
    fillDisc (g, p, 13.2f, frame);
    fillDisc (g, p, 4.8f, lightMetal);
    fillDisc (g, {193.0f, 165.5f}, 6.0f, lightMetal);

    const Circle rollers[] = {
        {35.0f, 148.0f, 9.0f}, {96.0f, 157.0f, 7.0f}, {215.0f, 160.0f, 7.0f}, {277.0f, 149.0f, 9.0f}};
    for (const auto& r : rollers)
    {
        const bool large = r.r > 8.0f;
        fillDisc (g, {r.x, r.y}, large ? 21.6f : 17.6f, frame);
        fillDisc (g, {r.x, r.y}, large ? 18.0f : 14.0f, rollerBase);
    }

    g.setColour (tape);
    g.strokePath (shapes().tape,
                  juce::PathStrokeType (2.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    g.setGradientFill (
        juce::ColourGradient (juce::Colour (0x1faa896c), 0.0f, 90.0f, juce::Colour (0x6eaa896c), 0.0f, 170.0f, false));
    g.strokePath (shapes().tape, juce::PathStrokeType (0.7f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt),
                  juce::AffineTransform::translation (0.0f, 0.65f));

    // Covers most of the tape where it wraps a roller: at radius 9 the stroke spans 7.7 to 10.3
    // and the dark disc reaches 10, so a thin edge of tape stays visible.
    for (const auto& r : rollers)
    {
        const Point centre{r.x, r.y};
        fillDisc (g, centre, 2.0f * (r.r + 1.0f), frame);
        juce::ColourGradient shine (juce::Colour (0xffe5e0d4), r.x - 5.0f, r.y - 4.0f, juce::Colour (0xff97958e),
                                    r.x + 6.0f, r.y + 5.0f, false);
        shine.addColour (0.55, juce::Colour (0xffb8b5ae));
        g.setGradientFill (shine);
        const auto inner = 2.0f * (r.r - 0.7f);
        g.fillEllipse (Rect (inner, inner).withCentre (centre));
        fillDisc (g, centre, 0.58f * r.r, frame);
    }
    g.setColour (lightMetal);
    g.drawLine (213.6f, 160.8f, 216.4f, 159.2f, 0.7f);
    // The roller at x 215 has the slanted slot drawn just above in place of a centre dot. The
    // exact comparison works because both sides come from the same literal.
    for (const auto& r : rollers)
        if (r.x != 215.0f)
            fillDisc (g, {r.x, r.y}, 2.0f, lightMetal);
}

// The static face, in the design space.
void paintEchoFace (juce::Graphics& g, juce::Colour colour)
{
    // The heads come first because the left spool well overlaps the upper left corner of their
    // frame and lies on top of it.
    paintHeads (g, colour);
    paintSpoolWell (g, spools[0].centre, 120.0f, {5.0f, 3.0f, 146.0f, 146.0f});
    paintSpoolWell (g, spools[1].centre, 90.0f, {161.0f, 3.0f, 146.0f, 146.0f});
    paintRollers (g);
}

void paintSpool (juce::Graphics& g, int index, float turns)
{
    const auto& spool = spools[index];
    const auto c = spool.centre;
    if (!meets (g, Rect (145.32f, 145.32f).withCentre (c)))
        return;
    // The shapes are centred on the origin, so they are scaled and turned there and then moved;
    // turning after the move would swing them round the deck's corner. The gradient below is set
    // in deck coordinates, so the light stays in place while the flange turns.
    const auto transform =
        juce::AffineTransform::scale (1.73f).rotated (echoSpoolAngle (index, turns)).translated (c.x, c.y);
    juce::ColourGradient metal (juce::Colour (0xffb8b4ac), c.x - 45.0f, c.y - 54.0f, juce::Colour (0xffa19d95),
                                c.x + 45.0f, c.y + 54.0f, false);
    metal.addColour (0.27, juce::Colour (0xffdfdcd4));
    metal.addColour (0.48, juce::Colour (0xffb9b6ae));
    metal.addColour (0.76, juce::Colour (0xffd6d3ca));
    g.setGradientFill (metal);
    g.fillPath (shapes().flange, transform);

    ringDisc (g, c, 133.21f, 0.65f, juce::Colour (0x8aebe7df));
    ringDisc (g, c, 129.75f, 0.4f, juce::Colour (0x2122282a));
    fillDisc (g, c, 45.672f, frame);
    ringDisc (g, c, 43.25f, 0.7f, juce::Colour (0xff797a76));
    fillDisc (g, c, 31.832f, juce::Colour (0xff454644));
    g.setColour (juce::Colour (0xff171b1c));
    g.fillPath (shapes().hub, transform);
    fillDisc (g, c, 5.6f, juce::Colour (0xff92938e));
}

// The slot of the cache that holds the face for a size and colour, rendered when it had to be
// replaced.
const juce::Image& cachedFace (EchoDisplayImages& cache, int width, int height, juce::Colour colour)
{
    // Goes up on each lookup and stamps the slot that lookup ends in, so a higher stamp means a
    // more recent use. The returned reference points into the cache and keeps its picture only
    // until the slot is reused, so draw it before the next lookup.
    ++cache.uses;
    const auto argb = colour.getARGB();
    for (auto& slot : cache.slots)
        if (slot.width == width && slot.height == height && slot.colour == argb)
        {
            slot.stamp = cache.uses;
            return slot.image;
        }
    auto& slot = reuseOldestFaceSlot (cache.slots, width, height);
    slot.colour = argb;
    slot.stamp = cache.uses;
    juce::Graphics face (slot.image);
    // Width and height were rounded up separately, so the two scales can differ a little: 344 by
    // 205 pixels give about 1.1026 and 1.1022. drawFaceImage applies the inverse factors, so the
    // proportions come out right again.
    face.addTransform (juce::AffineTransform::scale ((float)width / designWidth, (float)height / designHeight));
    paintEchoFace (face, colour);
    ++cache.renders;
    return slot.image;
}
} // namespace

void drawFaceImage (juce::Graphics& g, const juce::Image& face, juce::Point<float> designSize)
{
    // Also keeps the divisions below away from an invalid image, whose width and height are 0.
    if (!face.isValid() || g.isClipEmpty())
        return;
    g.setOpacity (1.0f); // an image is drawn at the opacity of the colour set last
    g.drawImageTransformed (face, juce::AffineTransform::scale (designSize.x / (float)face.getWidth(),
                                                                designSize.y / (float)face.getHeight()));
}

float echoSpoolAngle (int spool, float turns) noexcept
{
    const auto& s = spools[spool & 1];
    // Both packs pass the same length of tape, so the smaller one turns faster: 60 / 45 gives 4/3
    // turns for each turn of the larger. The minus sign makes them turn anticlockwise. At turns =
    // 0.25 the second spool stands at -0.333 + 0.14 = -0.193 turns, about -70 degrees. When turns
    // falls back by 1 that spool jumps by 4/3 turns, which looks the same because windows and
    // teeth repeat every third of a turn; another pack radius could make the jump visible.
    return twoPi * ((60.0f / s.packRadius) * -turns + s.phaseOffset);
}

void paintEchoDisplay (juce::Graphics& g, std::uint32_t colour, EchoDisplayImages* cache, juce::Point<float> position,
                       juce::Point<float> size, float turns)
{
    const Rect area (position.x, position.y, size.x, size.y);
    // Written as a negated test so that NaN sizes are turned away along with zero and negative
    // ones.
    if (!(size.x > 0.0f && size.y > 0.0f) || !meets (g, area))
        return;
    const auto scale = std::min (size.x / designWidth, size.y / designHeight);
    // Measured before the transform below is added, since scale is already multiplied in here. The
    // limits keep the cached image between 78 by 47 and 1248 by 744 pixels.
    const auto pixels = juce::jlimit (0.25f, 4.0f, scale * physicalPixelScale (g));
    const juce::Graphics::ScopedSaveState saved (g);
    // Moves the deck's centre to the origin, scales it and puts it at the area's centre. An area
    // of 624 by 186 gives a scale of 1 and leaves 156 free on either side.
    g.addTransform (juce::AffineTransform::translation (-designWidth / 2.0f, -designHeight / 2.0f)
                        .scaled (scale)
                        .translated (area.getCentreX(), area.getCentreY()));
    const juce::Colour faceColour (colour);
    const auto layer = paintedDisplayLayer();
    if (drawsFixedLayer (layer) && cache == nullptr)
        paintEchoFace (g, faceColour);
    else if (drawsFixedLayer (layer))
        drawFaceImage (g,
                       cachedFace (*cache, (int)std::ceil (designWidth * pixels),
                                   (int)std::ceil (designHeight * pixels), faceColour),
                       {designWidth, designHeight});
    if (!drawsMovingLayer (layer))
        return;
    // A position that is not finite would spoil the spools' transforms, so they are shown at their
    // starting angles instead.
    const auto shown = std::isfinite (turns) ? turns : 0.0f;
    paintSpool (g, 0, shown);
    paintSpool (g, 1, shown);
}

void tapeEchoLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The deck follows the phase of the wow; the smaller pack's spool turns the fastest, and its
    // flange's rim (radius 39 drawn 1.73 times) travels the farthest.
    const auto& area = change.area;
    const auto scale = std::min (area.getWidth() / designWidth, area.getHeight() / designHeight);
    // About 565 units per turn at scale 1, so a phase step of 0.01 moves the rim by about 5.7. The
    // 39 and 1.73 repeat values from makeFlangePath and paintSpool and have to change with them.
    const auto rimPerTurn = twoPi * 39.0f * 1.73f * (60.0f / spools[1].packRadius) * scale;
    // Without a positive scale there is no rim travel to judge by, so the plain phase test
    // decides.
    if (scale > 0.0f ? live_areas::phaseMovedBy (change, rimPerTurn) : live_areas::phaseMoved (change))
        areas.add (area);
}

std::unique_ptr<DisplayState> makeEchoDisplayState()
{
    auto state = std::make_unique<EchoDisplayState>();
    state->images = sharedFaceImages<EchoDisplayImages>();
    return state;
}

void paintTapeEchoDisplay (const DisplayPaint& paint)
{
    // The accent becomes the face colour and so part of the cache lookup, and the recorded phase
    // is the spools' position in turns. Without a state the face is painted directly, with no
    // cache.
    paintFramedDisplay (paint, {},
                        [] (const FramedDisplay& d)
                        {
                            const auto& area = d.paint.area;
                            auto* state = d.paint.stateAs<EchoDisplayState>();
                            paintEchoDisplay (d.g(), d.accent.getARGB(),
                                              state != nullptr ? state->images.get() : nullptr, area.getPosition(),
                                              {area.getWidth(), area.getHeight()}, live::phase (d.record()));
                        });
}
} // namespace tessivane

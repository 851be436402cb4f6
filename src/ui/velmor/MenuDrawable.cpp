/*
 * Turns an icon id into a path in a 16 x 16 box and wraps it in a drawable that shows the path's
 * stroke, not its filled shape. createMenuDrawable sets path and stroke type, the base class
 * derives the outline in strokePath from them, and paint fills that outline. The glyphs are
 * therefore drawn as centre lines, and open sub-paths are as valid as closed ones.
 */
#include "ui/velmor/MenuDrawable.h"

#include "ui/velmor/Palette.h"

#include <cmath>

namespace tessivane::ui
{
namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

// A little path language over the 16 x 16 box.
struct IconPath
{
    juce::Path p;

    // The comma runs the void Path call, then yields the object, so a glyph reads as one chain.
    // After an R or E, which add closed shapes of their own, M must place the pen before lines go
    // on.
    IconPath& M (float x, float y) { return p.startNewSubPath (x, y), *this; }
    IconPath& L (float x, float y) { return p.lineTo (x, y), *this; }
    IconPath& Q (float cx, float cy, float x, float y) { return p.quadraticTo (cx, cy, x, y), *this; }
    IconPath& C (float c1x, float c1y, float c2x, float c2y, float x, float y)
    {
        return p.cubicTo (c1x, c1y, c2x, c2y, x, y), *this;
    }
    IconPath& Z() { return p.closeSubPath(), *this; }
    IconPath& R (float x, float y, float w, float h, float r) { return p.addRoundedRectangle (x, y, w, h, r), *this; }
    IconPath& E (float x, float y, float w, float h) { return p.addEllipse (x, y, w, h), *this; }

    // An arc of radius 6 with angles clockwise from straight up, continuing the current sub-path.
    static juce::Point<float> onArc (float cx, float cy, float angle)
    {
        return {cx + 6.0f * std::sin (angle), cy - 6.0f * std::cos (angle)};
    }
    IconPath& A (float cx, float cy, float from, float to)
    {
        // The pen must already stand at the angle "from", because the loop starts one step of 0.05
        // radians past it. The last line lands exactly on "to", whatever the step leaves over.
        for (float angle = from + 0.05f; angle < to; angle += 0.05f)
            p.lineTo (onArc (cx, cy, angle));
        p.lineTo (onArc (cx, cy, to));
        return *this;
    }
};

void padlock (IconPath& i, bool closed)
{
    // The shackle rises from (5, 7) on the body's top edge and ends at (11, 4). Closed, it comes
    // down to the body at y 7; open, it hangs 3 units above it.
    i.R (3, 7, 10, 8, 1.5f).M (5, 7).L (5, 4).C (5, 0, 11, 0, 11, 4);
    if (closed)
        i.L (11, 7);
    i.M (8, 10).L (8, 12);
}

void twoSquares (IconPath& i)
{
    i.R (1, 1, 9, 9, 1).R (6, 6, 9, 9, 1);
}

void logicGate (IconPath& i, unsigned id)
{
    // Ids 37 to 40 carry the output bubble, so their body ends at x 11 instead of 13 to make room.
    // Ids 35 and 39 match none of the flags below and take the curved shape of the last branch.
    const bool inverted = id >= 37;
    const float t = inverted ? 11.0f : 13.0f;
    const bool isAnd = id == 34 || id == 38, isNot = id == 37, isXor = id == 36 || id == 40;

    i.M (4.5f, 3);
    if (isNot)
        i.L (11, 8).L (4.5f, 13);
    else if (isAnd)
        i.L (t - 4.5f, 3).C (t - 1.6f, 3, t, 5.1f, t, 8).C (t, 10.9f, t - 1.6f, 13, t - 4.5f, 13).L (4.5f, 13);
    else
        i.Q (t - 3.5f, 3, t, 8).Q (t - 3.5f, 13, 4.5f, 13).Q (7.5f, 8, 4.5f, 3);
    i.Z();

    if (isXor)
        i.M (2, 3).Q (5, 8, 2, 13);

    if (isNot)
        i.M (1, 8).L (4.5f, 8);
    else
    {
        // Input leads stop on the shape's back edge. At y 6 the curve from (4.5, 13) through
        // control (7.5, 8) has x of about 5.76, hence 5.75; the extra curve of isXor gives about
        // 3.26, hence 3.25.
        const float e = isAnd ? 4.5f : (isXor ? 3.25f : 5.75f);
        i.M (1, 6).L (e, 6).M (1, 10).L (e, 10);
    }

    if (inverted)
        i.E (11, 6.6f, 2.8f, 2.8f);
    // The bubble spans x 11 to 13.8, so the output lead starts at its right edge, 11 + 2.8.
    i.M (inverted ? t + 2.8f : t, 8).L (15, 8);
}

juce::Path iconPath (unsigned id)
{
    IconPath i;
    switch (id)
    {
        case 0:
            // The last stroke is only 0.2 long; its round ends swell it into a dot.
            i.E (1, 1, 14, 14)
                .M (5.8f, 6)
                .C (6, 3.4f, 10.4f, 3.4f, 10.4f, 6)
                .C (10.4f, 7.8f, 8, 7.8f, 8, 9.5f)
                .M (8, 11.7f)
                .L (8, 11.9f);
            break;
        case 1:
            i.R (1, 2, 14, 12, 2).M (5, 10).L (11, 10);
            break;
        case 2:
            // The rear square is left open 2 units short of the front one, at y 3 and x 13, so it
            // seems to pass behind.
            i.R (1, 5, 10, 10, 1.5f).M (5, 3).L (5, 1).L (15, 1).L (15, 11).L (13, 11);
            break;
        case 3:
        {
            // The arc runs from 0.65 to 5.633, about 2 pi - 0.65, which leaves an even gap at the
            // top for the vertical stroke.
            const auto start = IconPath::onArc (8, 9, 0.65f);
            i.M (start.x, start.y).A (8, 9, 0.65f, 5.633f).M (8, 1).L (8, 8);
            break;
        }
        case 4:
            i.E (1, 10, 5, 5).E (10, 10, 5, 5).M (5, 11).L (13, 1).M (11, 11).L (3, 1);
            break;
        case 5:
        case 10:
            i.R (1, 1, 10, 10, 1.5f).R (5, 5, 10, 10, 1.5f);
            break;
        case 6:
            i.R (2, 3, 12, 12, 1.5f).R (5, 1, 6, 4, 1).M (5, 8).L (11, 8).M (5, 11).L (11, 11);
            break;
        case 7:
            i.M (1, 4).L (7, 4).Q (10, 4, 11, 8).L (14, 14);
            break;
        case 8:
            // (14, 8) is the point at angle pi / 2 on the circle about (8, 8), where the arc has
            // to begin.
            i.M (14, 8).A (8, 8, pi / 2, 2 * pi).L (8, 2).L (12, 2).M (9, 0).L (12, 2).L (9, 5);
            break;
        case 9:
            i.E (5, 5, 6, 6).M (0, 8).L (3, 8).M (13, 8).L (16, 8);
            break;
        case 11:
            i.M (3, 6)
                .L (3.8f, 14)
                .Q (3.9f, 15, 5, 15)
                .L (11, 15)
                .Q (12.1f, 15, 12.2f, 14)
                .L (13, 6)
                .M (2, 4)
                .L (14, 4)
                .M (6, 4)
                .L (6, 1)
                .L (10, 1)
                .L (10, 4);
            break;
        case 12:
            twoSquares (i);
            i.M (3, 4).L (3, 8).M (5, 3).L (8, 3);
            break;
        case 13:
            twoSquares (i);
            i.M (8, 12).L (12, 12).L (12, 8);
            break;
        case 14:
            i.E (11, 0.5f, 3, 3)
                .M (4, 8)
                .L (7, 2)
                .L (9, 2)
                .E (11, 6.5f, 3, 3)
                .M (4, 8)
                .L (7, 8)
                .L (9, 8)
                .E (11, 12.5f, 3, 3)
                .M (4, 8)
                .L (7, 14)
                .L (9, 14)
                .E (0, 6, 4, 4);
            break;
        case 15:
            i.R (3, 5, 4, 6, 0.8f).R (9, 5, 4, 6, 0.8f).R (0, 1, 16, 14, 2);
            break;
        case 16:
            i.R (3, 5, 4, 6, 0.8f).R (9, 5, 4, 6, 0.8f).M (3, 1).L (0, 1).L (0, 4).M (13, 15).L (16, 15).L (16, 12);
            break;
        case 17:
            i.M (2, 11).L (11, 2).L (14, 5).L (5, 14).L (1, 15).Z().M (9, 4).L (12, 7);
            break;
        case 18:
            padlock (i, true);
            break;
        case 19:
            padlock (i, false);
            break;
        case 20:
            i.E (1, 1, 14, 14);
            for (const auto& [x, y] :
                 {std::pair{3.35f, 7.35f}, {4.35f, 4.35f}, {7.35f, 3.35f}, {10.35f, 4.35f}, {11.35f, 7.35f}})
                i.E (x, y, 1.3f, 1.3f);
            i.M (6, 14).L (6, 12).L (10, 12).L (10, 14);
            break;
        case 21:
            // Each line breaks at its knob so that it doesn't cross the hollow square: at x 8 it
            // runs from 1 to 8, then from 12 to 15.
            for (const auto& [x, knob] : {std::pair{3.0f, 3.0f}, {8.0f, 8.0f}, {13.0f, 3.0f}})
                i.M (x, 1).L (x, knob).R (x - 2, knob, 4, 4, 0.7f).M (x, knob + 4).L (x, 15);
            break;
        case 28:
            i.M (4, 4).L (12, 12).M (12, 4).L (4, 12);
            break;
        case 29:
            i.M (3, 8).L (13, 8).M (8, 3).L (8, 13);
            break;
        case 30:
            i.M (3, 8).L (13, 8);
            break;
        case 31:
            i.M (3, 8).L (13, 8).E (7.5f, 3.5f, 1, 1).E (7.5f, 11.5f, 1, 1);
            break;
        case 32:
            i.M (12, 4).L (4, 8).L (12, 12);
            break;
        case 33:
            i.M (4, 4).L (12, 8).L (4, 12);
            break;
        case 34:
        case 35:
        case 36:
        case 37:
        case 38:
        case 39:
        case 40:
            logicGate (i, id);
            break;
        case 41:
            i.R (1, 1, 6, 6, 1).R (10, 1, 5, 6, 1).R (1, 10, 14, 5, 1);
            break;
        case 42:
            i.M (3, 1)
                .L (11, 1)
                .L (15, 5)
                .L (15, 13)
                .Q (15, 15, 13, 15)
                .L (3, 15)
                .Q (1, 15, 1, 13)
                .L (1, 3)
                .Q (1, 1, 3, 1)
                .Z()
                .M (4, 1)
                .L (4, 6)
                .L (10, 6)
                .L (10, 1)
                .M (4, 15)
                .L (4, 10)
                .L (12, 10)
                .L (12, 15);
            break;
        // The path stays empty, and paint then draws nothing.
        default:
            break;
    }
    return i.p;
}
} // namespace

MenuDrawable::MenuDrawable (const MenuDrawable& other)
    : juce::DrawablePath (other)
{
}

void MenuDrawable::paint (juce::Graphics& g)
{
    // A drawable's bounds needn't start at its drawing's origin, so the context is shifted first.
    // No colour is set here, which leaves the caller's in force.
    transformContextToCorrectOrigin (g);
    if (!g.isClipEmpty() && !strokePath.isEmpty())
        g.fillPath (strokePath);
}

std::unique_ptr<juce::Drawable> MenuDrawable::createCopy() const
{
    // The inherited copy would be a plain DrawablePath, which paints with its own fill instead of
    // the context's colour.
    return std::make_unique<MenuDrawable> (*this);
}

std::unique_ptr<MenuDrawable> createMenuDrawable (unsigned iconId)
{
    auto icon = std::make_unique<MenuDrawable>();
    icon->setPath (iconPath (iconId));
    icon->setFill (colours::textSecondary);
    // Half the width lies on each side of the path: a line at x 1 covers 0.3 to 1.7.
    icon->setStrokeType (juce::PathStrokeType (1.4f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return icon;
}
} // namespace tessivane::ui

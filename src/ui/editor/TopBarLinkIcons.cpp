/*
 * Builds small filled vector drawables from hand-written coordinates. An index picks either the
 * woven mark or an entry in a table of glyph functions; those return bare paths, which are
 * switched to even-odd filling and then wrapped with their colour. Nothing is cached or shared, so
 * a successful call makes a new drawable that the caller owns.
 */
#include "ui/editor/TopBarLinkIcons.h"

namespace tessivane::editor
{
namespace
{
std::unique_ptr<juce::Drawable> filled (juce::Path path, juce::Colour colour)
{
    auto drawable = std::make_unique<juce::DrawablePath>();
    drawable->setPath (path);
    drawable->setFill (colour);
    return drawable;
}

// Glyphs in a 24 x 24 box; even-odd filling cuts the holes.
juce::Path chatBubble()
{
    juce::Path p;
    p.addRoundedRectangle (2.0f, 4.0f, 20.0f, 13.0f, 4.0f);
    p.startNewSubPath (7.0f, 16.0f);
    p.lineTo (6.0f, 21.0f);
    p.lineTo (11.0f, 16.0f);
    p.closeSubPath();
    p.addEllipse (6.5f, 9.0f, 3.0f, 3.0f);
    p.addEllipse (14.5f, 9.0f, 3.0f, 3.0f);
    return p;
}

// Nesting makes the picture: the squares leave a frame (20 - 16) / 2 = 2 units thick and the
// circles a ring (10 - 6) / 2 = 2 thick. The small dot is the third shape over its spot, an odd
// count, so it fills.
juce::Path camera()
{
    juce::Path p;
    p.addRoundedRectangle (2.0f, 2.0f, 20.0f, 20.0f, 6.0f);
    p.addRoundedRectangle (4.0f, 4.0f, 16.0f, 16.0f, 4.5f);
    p.addEllipse (7.0f, 7.0f, 10.0f, 10.0f);
    p.addEllipse (9.0f, 9.0f, 6.0f, 6.0f);
    p.addEllipse (16.0f, 5.5f, 2.5f, 2.5f);
    return p;
}

// One closed outline, symmetrical about x = 12: a point at x on the left half has its partner at
// 24 - x on the right, so an edit on one side needs its mirror on the other.
juce::Path wings()
{
    juce::Path p;
    p.startNewSubPath (12.0f, 11.0f);
    p.cubicTo (9.0f, 5.0f, 3.0f, 1.0f, 2.5f, 5.0f);
    p.cubicTo (2.0f, 9.0f, 4.0f, 12.5f, 8.0f, 13.0f);
    p.cubicTo (4.0f, 14.0f, 4.5f, 19.0f, 8.0f, 19.5f);
    p.cubicTo (10.5f, 20.0f, 11.5f, 16.0f, 12.0f, 14.0f);
    p.cubicTo (12.5f, 16.0f, 13.5f, 20.0f, 16.0f, 19.5f);
    p.cubicTo (19.5f, 19.0f, 20.0f, 14.0f, 16.0f, 13.0f);
    p.cubicTo (20.0f, 12.5f, 22.0f, 9.0f, 21.5f, 5.0f);
    p.cubicTo (21.0f, 1.0f, 15.0f, 5.0f, 12.0f, 11.0f);
    p.closeSubPath();
    return p;
}

juce::Path letterPage()
{
    juce::Path p;
    p.addRoundedRectangle (2.0f, 2.0f, 20.0f, 20.0f, 4.0f);
    p.addRoundedRectangle (4.0f, 4.0f, 16.0f, 16.0f, 2.5f);
    // A lower-case f standing on the frame's inner edge.
    p.startNewSubPath (11.0f, 20.0f);
    p.lineTo (11.0f, 13.5f);
    p.lineTo (9.0f, 13.5f);
    p.lineTo (9.0f, 11.5f);
    p.lineTo (11.0f, 11.5f);
    p.lineTo (11.0f, 9.5f);
    p.cubicTo (11.0f, 7.0f, 12.5f, 6.0f, 15.5f, 6.0f);
    p.lineTo (15.5f, 8.0f);
    p.cubicTo (14.0f, 8.0f, 13.2f, 8.3f, 13.2f, 9.5f);
    p.lineTo (13.2f, 11.5f);
    p.lineTo (15.5f, 11.5f);
    p.lineTo (15.0f, 13.5f);
    p.lineTo (13.2f, 13.5f);
    p.lineTo (13.2f, 20.0f);
    p.closeSubPath();
    return p;
}

juce::Path playScreen()
{
    juce::Path p;
    p.addRoundedRectangle (1.0f, 5.0f, 22.0f, 15.0f, 4.5f);
    p.addTriangle (10.0f, 9.0f, 10.0f, 16.0f, 16.0f, 12.5f);
    return p;
}
} // namespace

std::unique_ptr<juce::Drawable> makeProductMark (juce::Colour colour)
{
    juce::Path mark;
    for (int i = 0; i < 3; ++i)
    {
        const float offset = 2.0f + (float)i * 10.0f;
        mark.addRoundedRectangle (offset, 2.0f, 6.0f, 30.0f, 3.0f);
        mark.addRoundedRectangle (2.0f, offset, 30.0f, 6.0f, 3.0f);
    }
    // A crossing of two bars is covered twice, so even-odd filling leaves it open; non-zero
    // winding would fill it.
    mark.setUsingNonZeroWinding (false);
    return filled (mark, colour);
}

std::unique_ptr<juce::Drawable> makeLinkIcon (int index)
{
    const juce::Colour colour (linkIconColour);
    if (index == 0)
        return makeProductMark (colour);
    juce::Path (*const glyphs[])() = {chatBubble, camera, wings, letterPage, playScreen};
    // The table starts at index 1, since 0 has returned above: index 3 reads glyphs[2], the wings.
    if (index < 1 || index > (int)std::size (glyphs))
        return nullptr;
    auto path = glyphs[index - 1]();
    path.setUsingNonZeroWinding (false);
    return filled (path, colour);
}
} // namespace tessivane::editor

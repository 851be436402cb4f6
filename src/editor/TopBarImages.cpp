/*
 * Draws the button images in code, each a rounded panel with a line glyph on it. makeTopBarImages
 * passes draw a size and a glyph function; draw works out a centred square, lets the function add
 * its lines to an empty path, then strokes that path. Glyph functions therefore set geometry only,
 * while colours and line width come from draw, and a button's normal and down images share one
 * shape.
 */
#include "editor/TopBarImages.h"

#include "velmor/Palette.h"

#include <cmath>

namespace tessivane::editor
{
namespace
{
using Glyph = void (*) (juce::Path&, juce::Rectangle<float>);

// The tip lies halfway down the side it points to and both open ends lie on the opposite side, so
// `left` only swaps the two x values.
void chevron (juce::Path& path, juce::Rectangle<float> r, bool left)
{
    const float x0 = left ? r.getRight() : r.getX();
    const float x1 = left ? r.getX() : r.getRight();
    path.startNewSubPath (x0, r.getY());
    path.lineTo (x1, r.getCentreY());
    path.lineTo (x0, r.getBottom());
}

void curvedArrow (juce::Path& path, juce::Rectangle<float> r, bool backwards)
{
    // The sign mirrors the arrow, since angles count clockwise from the top: the arc starts at the
    // left end for 1 and at the right end for -1.
    const float s = backwards ? 1.0f : -1.0f;
    const auto c = r.getCentre();
    const float radius = r.getWidth() * 0.42f;
    path.addCentredArc (c.x, c.y + radius * 0.3f, radius, radius, 0.0f, -s * 1.2f, s * 1.2f, true);
    // The arc's start point, worked out again from its centre and angle so that the head sits on
    // the line's end. The 1.2 and 0.3 here must match those in the arc.
    const auto tip =
        juce::Point<float> (c.x - s * radius * std::sin (1.2f), c.y + radius * 0.3f - radius * std::cos (1.2f));
    path.startNewSubPath (tip.translated (s * radius * 0.45f, -radius * 0.25f));
    path.lineTo (tip);
    path.lineTo (tip.translated (s * radius * 0.1f, radius * 0.5f));
}

void power (juce::Path& path, juce::Rectangle<float> r)
{
    const auto c = r.getCentre();
    const float radius = r.getWidth() * 0.45f;
    // The arc leaves out 0.6 radians on each side of the top, and the stem passes through that
    // gap. With r 18 wide, the radius is 8.1 and the stem starts 10.2 above the centre.
    path.addCentredArc (c.x, c.y, radius, radius, 0.0f, 0.6f, juce::MathConstants<float>::twoPi - 0.6f, true);
    path.startNewSubPath (c.x, r.getY() - radius * 0.15f);
    path.lineTo (c.x, c.y);
}

juce::Image draw (int width, int height, bool down,
                  const std::function<void (juce::Path&, juce::Rectangle<float>)>& glyph)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    const auto bounds = image.getBounds().toFloat().reduced (2.0f);
    g.setColour (down ? juce::Colour (0xff343f4b) : juce::Colour (0xff2a2d33));
    g.fillRoundedRectangle (bounds, 6.0f);
    juce::Path path;
    // Half the panel's shorter side: a 62 x 50 image has a 58 x 46 panel and a 23-pixel square.
    const float side = std::min (bounds.getWidth(), bounds.getHeight()) * 0.5f;
    glyph (path, bounds.withSizeKeepingCentre (side, side));
    g.setColour (down ? tessivane::ui::colours::accent : tessivane::ui::colours::topBarText);
    g.strokePath (path, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    return image;
}
} // namespace

std::array<juce::Image, 20> makeTopBarImages()
{
    std::array<juce::Image, 20> images;
    // Writes slots `index` and `index + 1` unchecked, so the indices must lie two apart and end at
    // 18.
    auto pair =
        [&images] (int index, int width, int height, std::function<void (juce::Path&, juce::Rectangle<float>)> glyph)
    {
        images[(size_t)index] = draw (width, height, false, glyph);
        images[(size_t)index + 1] = draw (width, height, true, glyph);
    };
    pair (previousPresetImage, 42, 24, [] (juce::Path& p, juce::Rectangle<float> r) { chevron (p, r, true); });
    pair (nextPresetImage, 42, 24, [] (juce::Path& p, juce::Rectangle<float> r) { chevron (p, r, false); });
    pair (saveImage, 62, 50,
          [] (juce::Path& p, juce::Rectangle<float> r)
          {
              p.startNewSubPath (r.getCentreX(), r.getY());
              p.lineTo (r.getCentreX(), r.getBottom());
              p.startNewSubPath (r.getX(), r.getCentreY());
              p.lineTo (r.getCentreX(), r.getBottom());
              p.lineTo (r.getRight(), r.getCentreY());
          });
    pair (deleteImage, 62, 50,
          [] (juce::Path& p, juce::Rectangle<float> r)
          {
              p.startNewSubPath (r.getTopLeft());
              p.lineTo (r.getBottomRight());
              p.startNewSubPath (r.getTopRight());
              p.lineTo (r.getBottomLeft());
          });
    pair (randomiseImage, 62, 50, [] (juce::Path& p, juce::Rectangle<float> r) { p.addRoundedRectangle (r, 3.0f); });
    pair (undoImage, 50, 50, [] (juce::Path& p, juce::Rectangle<float> r) { curvedArrow (p, r, true); });
    pair (redoImage, 50, 50, [] (juce::Path& p, juce::Rectangle<float> r) { curvedArrow (p, r, false); });
    pair (settingsImage, 40, 40,
          [] (juce::Path& p, juce::Rectangle<float> r)
          {
              for (int row = 0; row < 3; ++row)
              {
                  // Rows 0, 1 and 2 land on the top edge, the middle and the bottom edge.
                  const float y = r.getY() + r.getHeight() * (float)row / 2.0f;
                  p.startNewSubPath (r.getX(), y);
                  p.lineTo (r.getRight(), y);
              }
          });
    pair (bypassImage, 40, 40, [] (juce::Path& p, juce::Rectangle<float> r) { power (p, r); });
    pair (newsImage, 40, 40, [] (juce::Path& p, juce::Rectangle<float> r) { p.addEllipse (r); });
    return images;
}
} // namespace tessivane::editor

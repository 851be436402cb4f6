/*
 * Draws the canvas fill, the dot grid and the group frames, choosing on each call between drawing
 * directly and copying a cached image. paintBackgroundLayer returns at once when panels hide the
 * clip; otherwise it compares the view, size, scale, groups and selection with the key in
 * BackgroundCache. A changed key is stored and the picture drawn directly, the next call with the
 * same key renders paintBackground into the image, and later calls copy it. Dots are placed in
 * component coordinates, frames in canvas coordinates under the view transform.
 */
#include "ui/canvasrender/BackgroundLayer.h"

#include "canvasgeometry/RenderGeometry.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/velmor/GroupColours.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Palette.h"

#include <cmath>

namespace tessivane
{
namespace
{
const juce::Colour& canvasFill = ui::colours::background;
const juce::Colour dotColour{0xff2c3440};
const juce::Colour& accent = ui::colours::accent;
const juce::Colour untintedOutline = ui::colours::outline.brighter (0.25f);
// Equal to 2048 x 2048. A 1920 x 1080 canvas fits at scale 1 but at scale 2 needs 8294400 pixels
// and is drawn directly.
constexpr std::int64_t largestCachedPixels = 4194304;

// Compares what the frame's picture depends on. Members count because they decide whether the
// frame gets the selected outline.
bool sameGroup (const ModuleGroup& a, const ModuleGroup& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height && a.colour == b.colour &&
           a.title == b.title && a.members == b.members;
}

void paintDots (juce::Graphics& g, const CanvasPaintState& state)
{
    const auto spacing = backgroundDotSpacing (state.view.zoom);
    const auto clip = g.getClipBounds();
    const auto pixelScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // One device pixel in the context's units, rounded up, plus one. At a pixel scale of 2 this is
    // 2, so a row's strip is 5 units high with the dot in the middle.
    const auto margin = (int)std::ceil (1.0f / pixelScale) + 1;
    const auto bottom = (float)std::min (clip.getBottom(), state.height);
    const auto right = (float)std::min (clip.getRight(), state.width);

    g.setColour (dotColour);
    // fmod keeps the sign of the offset, so the first row lies less than one spacing from the top
    // edge on either side and no visible row is missed. An offset of 50 with spacing 24 starts at
    // 2, an offset of -50 at -2.
    for (auto y = std::fmod (state.view.offset.y, spacing); y < bottom; y += spacing)
    {
        if ((float)clip.getY() > y + 1.0f)
            continue;
        // Restores the clip after each row; otherwise the strips would intersect one another and
        // leave nothing for later rows.
        const juce::Graphics::ScopedSaveState row (g);
        const auto top = (int)std::floor (y);
        // One narrow strip per row, so only the rows inside the clip are touched.
        g.reduceClipRegion (clip.getX() - margin, top - margin, clip.getWidth() + 2 * margin, 2 * margin + 1);
        if (g.isClipEmpty())
            continue;
        for (auto x = std::fmod (state.view.offset.x, spacing); x < right; x += spacing)
            if ((float)clip.getX() <= x + 1.0f)
                g.fillRect ((int)std::floor (x), top, 1, 1);
    }
}
} // namespace

// A scale of 0 makes the key unmatchable: a context with that scale has a cached width of 0 and
// never reaches the comparison.
void BackgroundCache::reset()
{
    image = {};
    viewOffset = {};
    zoom = 0.0f;
    area = {};
    scale = 0.0f;
    groups.clear();
    selection.clear();
}

bool sameGroups (const std::vector<ModuleGroup>& a, const std::vector<ModuleGroup>& b)
{
    return a.size() == b.size() && std::equal (a.begin(), a.end(), b.begin(), sameGroup);
}

juce::Colour groupFrameBodyColour (int colourIndex)
{
    return groupCardFill (colourIndex);
}

juce::Colour groupFrameOutlineColour (int colourIndex, bool selected)
{
    if (selected)
        return accent.withAlpha ((juce::uint8)0xa6);
    // The selected outline takes precedence over the group's own colour. Index 0 stands for no
    // tint and gets the plain outline, the others their colour at the same alpha as the selected
    // one.
    const auto index = groupColourIndex (colourIndex);
    return index != 0 ? groupColourAt (index).colour.withAlpha ((juce::uint8)0xa6) : untintedOutline;
}

void paintGroupFrame (juce::Graphics& g, const ModuleGroup& group, bool selected, juce::LookAndFeel& lookAndFeel)
{
    const auto x = group.x;
    const auto y = group.y;
    const auto w = group.width;
    const auto h = group.height;
    const auto right = x + w;
    const auto bottom = y + h;

    // The shadow reaches 3 right of and 5 below the frame. paintBackground culls with a border of
    // 6, so a larger shadow needs a larger border there.
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x33));
    g.fillRoundedRectangle (x + 3.0f, y + 5.0f, w, h, 14.0f);
    g.setColour (groupFrameBodyColour (group.colour));
    g.fillRoundedRectangle (x, y, w, h, 14.0f);

    const auto outline = groupFrameOutlineColour (group.colour, selected);
    g.setColour (outline);
    // Inset by half the 1.5 stroke so the line stays inside the frame; the clamps keep tiny groups
    // from giving negative sizes.
    g.drawRoundedRectangle (x + 0.75f, y + 0.75f, std::max (w - 1.5f, 0.0f), std::max (h - 1.5f, 0.0f), 14.0f, 1.5f);
    g.drawLine (right - 8.0f, bottom - 5.0f, right - 5.0f, bottom - 8.0f, 1.5f);
    g.drawLine (right - 13.0f, bottom - 5.0f, right - 5.0f, bottom - 13.0f, 1.5f);

    if (group.title.isNotEmpty())
    {
        g.setColour (juce::Colour (0xffece8df));
        g.setFont (ui::makeFont (lookAndFeel, juce::Font::bold, 20.0f));
        g.drawText (group.title, juce::Rectangle<float> (x + 24.0f, y + 8.0f, std::max (w - 48.0f, 0.0f), 32.0f),
                    juce::Justification::centred, true);
    }
}

void paintBackground (juce::Graphics& g, const CanvasPaintState& state)
{
    g.fillAll (canvasFill);
    paintDots (g, state);

    if (state.patch == nullptr || state.patch->groups.empty())
        return;
    const juce::Graphics::ScopedSaveState saved (g);
    // Maps canvas to component coordinates. With zoom 2 and offset (100, 40) a group at (10, 20)
    // lands at (120, 80). The dots are painted before this because they already include the
    // offset.
    g.addTransform (
        juce::AffineTransform (state.view.zoom, 0.0f, state.view.offset.x, 0.0f, state.view.zoom, state.view.offset.y));
    // Read after the transform, so the clip is in canvas units like the group bounds.
    const auto clip = g.getClipBounds().toFloat();
    auto& lookAndFeel = panelLookAndFeel (state.lookAndFeel);
    for (const auto& group : state.patch->groups)
    {
        const juce::Rectangle<float> reach{group.x - 6.0f, group.y - 6.0f, group.width + 12.0f, group.height + 12.0f};
        const auto overlaps = reach.getRight() > clip.getX() && clip.getRight() > reach.getX() &&
                              reach.getBottom() > clip.getY() && clip.getBottom() > reach.getY() &&
                              clip.getWidth() > 0.0f && clip.getHeight() > 0.0f && reach.getWidth() > 0.0f &&
                              reach.getHeight() > 0.0f;
        if (!overlaps)
            continue;
        const auto selected = std::any_of (group.members.begin(), group.members.end(),
                                           [&state] (int id) { return state.isSelected (id); });
        paintGroupFrame (g, group, selected, lookAndFeel);
    }
}

void paintBackgroundLayer (juce::Graphics& g, BackgroundCache& cache, const CanvasPaintState& state)
{
    // A frame's area inside a panel (a display, a knob) gets the panel's opaque body over it at once.
    if (state.patch != nullptr && state.view.zoom > 0.0f)
    {
        // The inverse of the view transform, hence the zoom check above. Returning here leaves the
        // cache key as it was.
        const auto clip = g.getClipBounds().toFloat();
        const auto onCanvas = (clip - state.view.offset) / state.view.zoom;
        if (isHiddenUnderPanels (onCanvas, state.patch->modules, state.view.zoom, state.plugins))
            return;
    }
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    // Device pixels in 64 bits, so the product checked against the limit does not overflow for
    // large sizes.
    const auto width = (std::int64_t)std::ceil ((float)state.width * scale);
    const auto height = (std::int64_t)std::ceil ((float)state.height * scale);
    const auto hasGroups = state.patch != nullptr && !state.patch->groups.empty();
    if (!hasGroups || width < 1 || height < 1 || width * height > largestCachedPixels)
    {
        cache.reset();
        return paintBackground (g, state);
    }

    // Lets a null selection compare equal to an empty one.
    static const std::set<int> noSelection;
    const auto& selection = state.selection != nullptr ? *state.selection : noSelection;
    const juce::Rectangle<int> area (0, 0, state.width, state.height);
    // Whatever else paintBackground comes to depend on has to join this key, or an outdated image
    // would be shown.
    const auto valid = cache.scale == scale && cache.area == area && cache.zoom == state.view.zoom &&
                       cache.viewOffset == state.view.offset && cache.selection == selection &&
                       sameGroups (cache.groups, state.patch->groups);
    if (!valid)
    {
        cache.image = {};
        cache.scale = scale;
        cache.area = area;
        cache.viewOffset = state.view.offset;
        cache.zoom = state.view.zoom;
        cache.groups = state.patch->groups;
        cache.selection = selection;
        return paintBackground (g, state);
    }

    if (!cache.image.isValid())
    {
        // Needs no clearing because fillAll covers it. The whole canvas is rendered even if the
        // present clip is small, since later calls may ask for other parts.
        cache.image = juce::Image (juce::Image::RGB, (int)width, (int)height, false);
        juce::Graphics image (cache.image);
        image.addTransform (juce::AffineTransform::scale (scale));
        paintBackground (image, state);
    }
    if (!g.isClipEmpty())
    {
        g.setOpacity (1.0f);
        // The image is in device pixels, so undoing the scale puts its pixels one to one on the
        // screen.
        g.drawImageTransformed (cache.image, juce::AffineTransform::scale (1.0f / scale));
    }
}
} // namespace tessivane

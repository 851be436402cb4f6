/*
 * Draws the pieces of a module panel (body, buttons, power symbol, corner grip) and narrows the
 * clip to what neighbouring panels leave visible. Panel boxes and outlines are in canvas
 * coordinates, with the face scale applied to the size, while the body and the grip are drawn in
 * the module's own unscaled coordinates from its display size. The clip helpers build on one
 * another: clipToVisibleModuleArea calls excludeCoveringPanel once per cover and stops when
 * nothing is left. They only ever shrink the clip, so a caller that needs the old clip back has to
 * save the graphics state first.
 */
#include "ui/canvasrender/PanelBody.h"
#include "catalogue/Kinds.h"

#include "canvasgeometry/Expansion.h"
#include "model/ModuleGeometry.h"
#include "ui/facekit/DisplayCase.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
const juce::Colour& darkInk = panelDarkInk;
const juce::Colour& lightText = ui::colours::text;
const juce::Colour& mutedText = ui::colours::textSecondary;
const juce::Colour& gripColour = ui::colours::highlightOrange;
const juce::Colour instrumentHeader{0xff465048};

// The face scale applies to the size only: module.x and module.y are already canvas positions. A
// 200 by 100 display size at scale 0.5 gives a 100 by 50 box at the same corner.
Rect panelBox (const Module& module, const HostPluginFacts* plugins)
{
    const auto size = moduleDisplaySize (module, plugins);
    const auto scale = faceScale (module.kind);
    return {module.x, module.y, size.width * scale, size.height * scale};
}

juce::PathStrokeType roundStroke (float width)
{
    return {width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded};
}
} // namespace

juce::LookAndFeel& panelLookAndFeel (juce::LookAndFeel* lookAndFeel)
{
    return lookAndFeel != nullptr ? *lookAndFeel : juce::LookAndFeel::getDefaultLookAndFeel();
}

float scaledPanelCornerRadius (Kind kind) noexcept
{
    return panelCornerRadius * faceScale (kind);
}

juce::Path modulePanelOutline (const Module& module, const HostPluginFacts* plugins)
{
    juce::Path outline;
    outline.addRoundedRectangle (panelBox (module, plugins), scaledPanelCornerRadius (module.kind));
    return outline;
}

bool excludeCoveringPanel (juce::Graphics& g, const Module& cover, const juce::Path* outline, Rect area,
                           const HostPluginFacts* plugins)
{
    // An outline without segments counts as no outline, and the module's rounded box stands in for
    // it.
    const auto usesOutline = outline != nullptr && hasDrawingContent (*outline);
    const auto box = usesOutline ? outline->getBounds() : panelBox (cover, plugins);
    // The comparisons are strict, so a panel that only touches the area's edge does not overlap
    // it, and neither does a box or an area without width or height.
    const auto overlaps = box.getRight() > area.getX() && box.getBottom() > area.getY() &&
                          area.getRight() > box.getX() && area.getBottom() > box.getY() && box.getWidth() > 0.0f &&
                          area.getHeight() > 0.0f && area.getWidth() > 0.0f && box.getHeight() > 0.0f;
    // True here means that nothing had to be removed. The clip is left as it came and is not
    // tested for being empty.
    if (!overlaps)
        return true;

    // Everything around both, minus the panel: the even-odd rule leaves the panel out.
    const auto left = std::min (box.getX(), area.getX()) - 1.0f;
    const auto top = std::min (box.getY(), area.getY()) - 1.0f;
    const auto right = std::max (box.getRight(), area.getRight()) + 1.0f;
    const auto bottom = std::max (box.getBottom(), area.getBottom()) + 1.0f;
    juce::Path visible;
    visible.setUsingNonZeroWinding (false);
    visible.addRectangle (left, top, std::max (0.0f, right - left), std::max (0.0f, bottom - top));
    if (usesOutline)
        visible.addPath (*outline);
    else
        visible.addRoundedRectangle (box, scaledPanelCornerRadius (cover.kind));
    g.reduceClipRegion (visible);
    return !g.isClipEmpty();
}

bool clipToVisibleModuleArea (juce::Graphics& g, std::span<const Module> modules, std::span<const CableOccluder> covers,
                              std::optional<std::size_t> coveringModule, Rect area, const HostPluginFacts* plugins)
{
    // The area grows to whole units here, so a fraction of a unit at its edge stays paintable.
    g.reduceClipRegion (area.getSmallestIntegerContainer());
    if (g.isClipEmpty())
        return false;

    // What ends under a panel is shown only within that panel's outline, so the clip is cut to it
    // before the covers are taken out. An index past the end of the list is ignored and the clip
    // stays as wide as the area.
    if (coveringModule.has_value() && *coveringModule < modules.size())
    {
        g.reduceClipRegion (modulePanelOutline (modules[*coveringModule], plugins));
        if (g.isClipEmpty())
            return false;
    }

    // Cover indices past the end are skipped. On a false result the clip stays reduced by the
    // covers handled so far.
    for (const auto& cover : covers)
        if (cover.moduleIndex < modules.size() &&
            !excludeCoveringPanel (g, modules[cover.moduleIndex], &cover.shape, area, plugins))
            return false;
    return true;
}

// Everything is laid out in module coordinates with the header in the top 37 units. The order
// matters: shadow, gradient, header, rules, then the outline, each painting over the one before.
void paintModuleBody (juce::Graphics& g, const Module& module, juce::Colour colour, bool selected, bool hovered,
                      const juce::RectangleList<int>* clipRegion, const HostPluginFacts* plugins,
                      const PanelFaceHooks* hooks)
{
    const auto size = moduleDisplaySize (module, plugins);
    const auto w = size.width;
    const auto h = size.height;
    const auto instrument = isTestEquipmentKind (module.kind);

    const auto base = darkInk.interpolatedWith (colour, 0.1f);
    const auto header = instrument ? instrumentHeader : colour.interpolatedWith (base, 0.06f);
    const auto top = lightenedChannels (base, 0.9661836f);
    // The gradient runs from y = 37 down to the bottom edge; above 37 it holds the flat top
    // colour, which the header then covers.
    const juce::ColourGradient gradient (top, 0.0f, 37.0f, base, 0.0f, h, false);

    // The inner body spans x from 8 to w - 8 and y from 39 to h - 8, clear of the header, the
    // rules and both outlines. With h = 200 the height is 184 - 31 = 153, so it ends at 192.
    const Rect inner{8.0f, 39.0f, std::max (0.0f, w - 16.0f), std::max (0.0f, std::max (0.0f, h - 16.0f) - 31.0f)};
    // fillAll below paints the context's whole clip, so a given region has to describe that same
    // clip; a wider clip would get the gradient over the header and outline too.
    const auto painted = clipRegion != nullptr && !clipRegion->isEmpty() ? clipRegion->getBounds() : g.getClipBounds();
    if (inner.contains (painted.toFloat()))
    {
        // A repaint inside the body (a live display) only needs the gradient behind it.
        g.setGradientFill (gradient);
        g.fillAll();
    }
    else
    {
        if (!instrument)
        {
            g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x40));
            g.fillRoundedRectangle (2.0f, 4.0f, w, h, 8.0f);
        }
        g.setGradientFill (gradient);
        g.fillRoundedRectangle (0.0f, 0.0f, w, h, 8.0f);
        g.setColour (header);
        g.fillRoundedRectangle (0.0f, 0.0f, w, 37.0f, 8.0f);
        // Squares off the header's lower corners: the rounded band is 37 high with a radius of 8,
        // and this fills its full width from y 8 to 37, so only the top corners stay round.
        g.fillRect (0.0f, 8.0f, w, 29.0f);
        // The rule is inset by one unit on each side, so it needs a panel wider than two units.
        if (w - 1.0f > 1.0f)
        {
            g.setColour (colour.withAlpha ((juce::uint8)0x38));
            g.fillRect (1.0f, 37.0f, w - 2.0f, 1.0f);
        }

        if (instrument)
        {
            // Test-equipment faces have no outline; selection and hover show only in the strength
            // of this rule, which lies over the one just drawn at the same height.
            g.setColour (colour.withAlpha (selected ? 1.0f : hovered ? 0.85f : 0.22f));
            if (w > 0.0f)
                g.fillRect (0.0f, 37.0f, w, 1.0f);
        }
        else
        {
            g.setColour (selected ? colour : colour.withAlpha ((juce::uint8) (hovered ? 0xd9 : 0x99)));
            // The path is inset by one unit, so the selected stroke, 2 wide, covers 0 to 2 and
            // stays within the panel. The radius shrinks from 8 to 7 along with it.
            g.drawRoundedRectangle (1.0f, 1.0f, std::max (0.0f, w - 2.0f), std::max (0.0f, h - 2.0f), 7.0f,
                                    selected ? 2.0f : 1.25f);
            g.setColour (colour.withAlpha ((juce::uint8)0x14));
            g.drawRoundedRectangle (3.0f, 3.0f, std::max (0.0f, w - 6.0f), std::max (0.0f, h - 6.0f), 5.0f, 1.0f);
        }
    }

    // This stands outside the branches because a repaint that filled only the gradient has also
    // painted over whatever part of the nameplate lay there.
    if (instrument && !module.minimized && hooks != nullptr)
        hooks->paintInstrumentNameplate (g, module);
}

void paintPowerIcon (juce::Graphics& g, juce::Point<float> anchor, float scale)
{
    juce::Path arc;
    // Angles run clockwise from the top in radians. 5.6331854 is a full turn less 0.65, so the gap
    // is centred on the top and the stem passes through it.
    arc.addCentredArc (anchor.x, anchor.y + 0.5f * scale, 5.0f * scale, 5.0f * scale, 0.0f, 0.65f, 5.6331854f, true);
    g.strokePath (arc, roundStroke (1.5f * scale));
    g.drawLine (anchor.x, anchor.y - 6.0f * scale, anchor.x, anchor.y, 1.5f * scale);
}

void paintCornerGrip (juce::Graphics& g, const Module& module, const HostPluginFacts* plugins)
{
    const auto size = moduleDisplaySize (module, plugins);
    const auto expandable = expansionCount (module) > 0;
    // The leg length of the shorter stroke; the longer one is twice that. On an expandable panel
    // they cut 6 and 12 units off a corner that lies 6 units in from the panel's edges.
    const auto a = expandable ? 6.0f : 4.0f;
    const auto thickness = expandable ? 1.6f : 1.0f;
    const auto right = size.width - 6.0f;
    const auto bottom = size.height - 6.0f;
    g.setColour (gripColour);
    g.drawLine (right - a, bottom, right, bottom - a, thickness);
    g.drawLine (right - 2.0f * a, bottom, right, bottom - 2.0f * a, thickness);
}

void paintPanelButton (const Module& module, juce::Graphics& g, juce::LookAndFeel& lookAndFeel,
                       const juce::String& label, juce::Colour colour, juce::Point<float> position,
                       juce::Point<float> size, PanelButtonLook look)
{
    // The names bind by position, so they have to keep the order of the members of
    // PanelButtonLook.
    const auto [horizontal, roundStart, roundEnd, highlight, hovered, pressed, enabled] = look;
    // Half a unit comes off both long sides of a horizontal button, or off the left and right of a
    // vertical one: a horizontal 100 by 30 button is drawn 100 by 29.
    const auto inset = horizontal ? juce::Point<float> (0.0f, 0.5f) : juce::Point<float> (0.5f, 0.0f);
    const juce::Point<float> inner{std::max (0.0f, size.x - 2.0f * inset.x), std::max (0.0f, size.y - 2.0f * inset.y)};
    const auto at = position + inset;

    juce::Path outline;
    // The flags go top left, top right, bottom left, bottom right. The start is the left edge of a
    // horizontal button and the top edge of a vertical one, so buttons joined in a row or column
    // can be round at the outer ends only.
    outline.addRoundedRectangle (at.x, at.y, inner.x, inner.y, 6.0f, 6.0f, roundStart,
                                 horizontal ? roundEnd : roundStart, horizontal ? roundStart : roundEnd, roundEnd);

    const auto active = enabled && !module.bypassed;
    // One clamped highlight value blends fill, border and text together from the neutral look to
    // the button's colour, so a highlight between 0 and 1 gives an intermediate state.
    const auto t = juce::jlimit (0.0f, 1.0f, highlight);
    g.setColour (lightText.withAlpha ((juce::uint8) (hovered ? 0x14 : 0x06))
                     .interpolatedWith (colour.withAlpha ((juce::uint8) (active ? 0x4c : 0x14)), t));
    if (!g.isClipEmpty())
        g.fillPath (outline);
    g.setColour (mutedText.withAlpha ((juce::uint8) (active ? 0x66 : 0x33))
                     .interpolatedWith (colour.withAlpha ((juce::uint8) (active ? 0xf2 : 0x33)), t));
    g.strokePath (outline, juce::PathStrokeType (1.2f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    // The press shade goes over fill and border but before the label, which therefore keeps its
    // full brightness.
    if (pressed)
    {
        g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x1f));
        g.fillPath (outline);
    }

    g.setFont (ui::makeFont (lookAndFeel, juce::Font::plain, 19.6f));
    g.setColour (
        lightText.interpolatedWith (lightenedChannels (colour, 0.8695652f), t).withAlpha (active ? 1.0f : 0.3f));
    // Four units are kept free at each end. A button narrower than 8 units gets a text width of
    // zero rather than a negative one.
    const juce::Rectangle<int> textArea{juce::roundToInt (at.x) + 4, juce::roundToInt (at.y),
                                        std::max (0, juce::roundToInt (inner.x) - 8),
                                        std::max (0, juce::roundToInt (inner.y))};
    g.drawFittedText (toDisplayCaseKeepingUnit (label), textArea, juce::Justification::centred, 1, 0.75f);
}

bool areaNeedsPainting (const juce::Rectangle<int>* dirtyArea, juce::Graphics& g, juce::Rectangle<int> area)
{
    if (dirtyArea != nullptr)
    {
        const auto& d = *dirtyArea;
        // Strict again: rectangles that share only an edge do not meet, and an empty one meets
        // nothing. Passing this test is not enough, since the clip has to reach the area as well.
        const auto meets = d.getX() + d.getWidth() > area.getX() && d.getWidth() > 0 &&
                           d.getY() + d.getHeight() > area.getY() && d.getX() < area.getRight() &&
                           d.getY() < area.getBottom() && d.getHeight() > 0 && area.getWidth() > 0 &&
                           area.getHeight() > 0;
        if (!meets)
            return false;
    }
    return g.clipRegionIntersects (area);
}
} // namespace tessivane

/*
 * Holds the stateless painters and arithmetic of the cable layer. CableEmphasisFacts become
 * colour, alpha and width in makeCableEmphasis, and the stroke and dot functions take such values.
 * For flow dots, flowDotWidth feeds FlowDotCache::sizeKey, which picks a ready-made image that
 * paintFlowDots places along a route, either through the graphics context or straight into a
 * stamp's pixels. FlowDotCache::unitsPerPixel has to be set beforehand, as both the image size and
 * its placement rest on it. The last functions decide the scale, size and reuse of the cable
 * image.
 */
#include "ui/canvasrender/CablePainting.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

// The order of the tests is the precedence. A top cable is opaque even if it would be replaced,
// and a cable that is both picked and touched fades to 0.15 unless it is also top. Selection
// matters only when none of these hold.
float cableEmphasisAlpha (const CableEmphasisFacts& facts) noexcept
{
    if (facts.replaced || facts.top)
        return facts.top ? 1.0f : 0.12f;
    if (facts.picked || facts.touched || facts.flagged)
        return facts.touched || facts.flagged ? 0.15f : 1.0f;
    if (facts.selectedEnd)
        return 0.95f;
    return facts.anySelected ? 0.24f : 0.66f;
}

CableEmphasis makeCableEmphasis (juce::Colour recordColour, int voices, float thickness,
                                 const CableEmphasisFacts& facts)
{
    CableEmphasis emphasis;
    emphasis.colour = facts.picked ? recordColour.interpolatedWith (cableLightColour, 0.45f) : recordColour;
    // The factors multiply: thickness 1 with 4 voices on a picked cable gives 1.65 x 1.4 = 2.31.
    emphasis.widthFactor = thickness * (voices >= 2 ? 1.65f : 1.0f) * (facts.picked ? 1.4f : 1.0f);
    emphasis.alpha = cableEmphasisAlpha (facts);
    return emphasis;
}

float cableAlpha (float opacity, float factor) noexcept
{
    return std::min (opacity * factor, 1.0f);
}

// Strokes are laid from bottom to top. The core covers the middle of the wider rim, leaving (4.8 -
// 3.4) / 2 = 0.7 units of rim on each side at width 1. The shadow and highlight offsets do not
// grow with width.
void drawCableBody (juce::Graphics& g, const juce::Path& path, juce::Colour colour, bool flat, float alpha, float width)
{
    const auto stroke = [&g, &path] (juce::Colour c, float strokeWidth, float dy)
    {
        g.setColour (c);
        g.strokePath (path,
                      juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                      juce::AffineTransform::translation (0.0f, dy));
    };
    if (!flat)
        stroke (juce::Colours::black.withAlpha (0.24f * alpha), 6.0f * width, 1.5f);
    stroke (colour.darker (0.45f).withAlpha (alpha), 4.8f * width, 0.0f);
    stroke (colour.withAlpha (alpha), 3.4f * width, 0.0f);
    if (!flat)
        stroke (colour.brighter (0.35f).withAlpha (0.45f * alpha), 1.0f * width, -0.65f);
}

// Alphas grow linearly with the level: 16 gives 0.33, 0.17 and 0.0175.
std::array<float, 3> socketGlowAlphas (int level) noexcept
{
    const auto e = (float)level / 32.0f;
    return {0.66f * e, 0.34f * e, 0.035f * e};
}

void paintSocketGlow (juce::Graphics& g, juce::Colour colour, int level, juce::Point<float> centre)
{
    if (level == 0)
        return;
    const auto alphas = socketGlowAlphas (level);
    const auto c = colour.interpolatedWith (juce::Colours::white, 0.16f);
    // The radial gradient ends 6.7 units from the centre, which is also the ellipse's radius, so
    // changing one means changing the other.
    juce::ColourGradient glow (c.withAlpha (alphas[0]), centre, c.withAlpha (alphas[2]), centre.translated (6.7f, 0.0f),
                               true);
    glow.addColour (0.6, c.withAlpha (alphas[1]));
    g.setGradientFill (glow);
    g.fillEllipse (centre.x - 6.7f, centre.y - 6.7f, 13.4f, 13.4f);
}

//==============================================================================
int FlowDotCache::sizeKey (float width) const noexcept
{
    const auto quarters = std::nearbyint (width * 4.0f / unitsPerPixel); // half to even
    // Zero, NaN and infinite sizes fall back to 1, and the cap keeps the cast in range. A width of
    // 5.8 at 0.5 units per pixel is 46.4 quarters, so key 46.
    return quarters >= 1.0f && std::isfinite (quarters) ? (int)std::min (quarters, 65536.0f) : 1;
}

// The reference stays valid while other images are added, because std::map does not move its
// elements; paintFlowDots holds it through a whole route.
const juce::Image& FlowDotCache::imageFor (juce::Colour colour, int key)
{
    const auto found = images.find ({colour.getARGB(), key});
    if (found != images.end())
        return found->second;
    // Rounded up to whole pixels with the dot centred inside: key 46 is an 11.5 px dot in a 12 px
    // image.
    const auto side = (int)std::ceil ((float)key * 0.25f);
    juce::Image image (juce::Image::ARGB, side, side, true);
    {
        juce::Graphics dot (image);
        const auto d = (float)key * 0.25f;
        dot.setColour (colour);
        dot.fillEllipse ((float)side / 2.0f - d / 2.0f, (float)side / 2.0f - d / 2.0f, d, d);
    }
    return images.emplace (std::make_pair (colour.getARGB(), key), std::move (image)).first->second;
}

juce::Colour flowDotColour (juce::Colour cableColour) noexcept
{
    return cableColour.interpolatedWith (juce::Colour (0xffffffffu), 0.92f);
}

float flowDotWidth (float zoom, float widthFactor) noexcept
{
    // The dot is as wide as the cable's 4.8 rim plus one pixel at the current zoom. Zoom 2 and
    // factor 1 give 0.5 + 4.8 = 5.3.
    return 1.0f / zoom + 4.8f * widthFactor;
}

float flowDotAlpha (float emphasis, float opacity) noexcept
{
    // 0.66 is the alpha cableEmphasisAlpha gives a cable when nothing is selected, so ordinary
    // cables get full-strength dots and dimmed ones keep their dimming. The two values have to
    // change together.
    return std::min ((emphasis >= 0.66f ? 1.0f : emphasis) * opacity, 1.0f);
}

namespace
{
// Blends `source` into `target` with its top-left at `at` (target pixels) as the software renderer's
// image fill does for a context alpha: each row's first pixel takes the extra alpha (alpha + 1), the
// rest of the row the run's level 255 times it, and a level of 254 or more blends plainly.
void blendImageAt (juce::Image::BitmapData& target, const juce::Image::BitmapData& source, juce::Point<int> at,
                   int alpha)
{
    // Cuts the dot to the target so that no row pointer leaves either image. With at.x = -3 the
    // first three source columns are skipped. Stepping by PixelARGB needs both images to be ARGB,
    // which the caller checks.
    const auto area = juce::Rectangle<int> (at.x, at.y, source.width, source.height)
                          .getIntersection ({0, 0, target.width, target.height});
    if (area.isEmpty())
        return;
    const auto firstAlpha = (juce::uint32)alpha + 1;
    // An alpha of 128 gives 129 for the first pixel and 128 for the rest; 254 and 255 take the
    // plain blend.
    const auto runAlpha = (255u * firstAlpha) >> 8;
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        auto* to = reinterpret_cast<juce::PixelARGB*> (target.getPixelPointer (area.getX(), y));
        const auto* from =
            reinterpret_cast<const juce::PixelARGB*> (source.getPixelPointer (area.getX() - at.x, y - at.y));
        to[0].blend (from[0], firstAlpha);
        for (int x = 1; x < area.getWidth(); ++x)
        {
            if (runAlpha < 0xfe)
                to[x].blend (from[x], runAlpha);
            else
                to[x].blend (from[x]);
        }
    }
}
} // namespace

void paintFlowDots (const CableRoute& route, juce::Graphics& g, FlowDotCache& cache, juce::Colour colour, Rect clip,
                    float width, float alpha, float phase, const FlowDotStamp* stamp)
{
    const auto s = cache.unitsPerPixel;
    const auto& image = cache.imageFor (colour, cache.sizeKey (width));
    g.setOpacity (alpha);
    // The negated comparisons also reject NaN. A spacing of zero or less would keep the dot loop
    // from advancing.
    if (route.runs.empty() || !(clip.getWidth() > 0.0f) || !(clip.getHeight() > 0.0f) || !(route.spacing > 0.0f))
        return;

    // Grown so that a dot whose centre lies outside the clip still shows the part that reaches in.
    const auto window = clip.expanded (route.dotSize + s);
    const auto side = (float)image.getWidth();
    const auto half = side * s / 2.0f;
    // Phase 1 shifts the dots by exactly one spacing and gives the same pattern as phase 0, so the
    // flow repeats without a jump.
    const auto first = route.inset + phase * route.spacing;
    const auto contextAlpha = (int)juce::Colours::black.withAlpha (alpha).getAlpha();
    const juce::Image::BitmapData dotPixels (image, juce::Image::BitmapData::readOnly);
    const auto draw = [&g, &image, &dotPixels, s, stamp, contextAlpha] (juce::Point<float> topLeft, bool clipped)
    {
        const auto placement = juce::AffineTransform::scale (s).translated (topLeft);
        // Marked before either drawing path is chosen, with a pixel of slack on each side for
        // rounding.
        if (stamp != nullptr && stamp->tiles != nullptr)
            stamp->tiles->mark (image.getBounds()
                                    .toFloat()
                                    .transformedBy (placement.followedBy (stamp->transform))
                                    .getSmallestIntegerContainer()
                                    .expanded (1));
        // Writing pixels bypasses the context's clip, so a dot clipped by panels has to go through
        // g. A stamp must carry non-null pixels; its tiles may be null.
        if (stamp != nullptr && !clipped && image.getFormat() == juce::Image::ARGB &&
            stamp->pixels->pixelFormat == juce::Image::ARGB)
        {
            // Where the renderer would put the image: its translation rounded to whole pixels.
            const auto t = placement.followedBy (stamp->transform);
            const auto unscaled = std::abs (t.mat00 - 1.0f) < 0.002f && std::abs (t.mat11 - 1.0f) < 0.002f &&
                                  std::abs (t.mat01) < 0.002f && std::abs (t.mat10) < 0.002f;
            if (unscaled)
            {
                // Rounds to the nearest pixel in 1/256 steps: 10.4 becomes 10 and 10.6 becomes 11.
                const auto x = ((int)(t.getTranslationX() * 256.0f) + 128) >> 8;
                const auto y = ((int)(t.getTranslationY() * 256.0f) + 128) >> 8;
                blendImageAt (*stamp->pixels, dotPixels, {x, y}, contextAlpha);
                return;
            }
        }
        if (!g.isClipEmpty())
            g.drawImageTransformed (image, placement);
    };

    for (const auto& run : route.runs)
    {
        if (!run.bounds.intersects (clip) || run.line >= route.lines.size() || run.from == run.to)
            continue;
        const auto& line = route.lines[run.line];
        auto a = run.from, b = run.to;
        if (!clipRouteRange (line, window, a, b))
            continue;
        // Turns route distances into distances along this line. With spacing 20, first 5 and
        // line.start 50, o is -45; from a = 10 the first dot is at 15, which is 65 along the
        // route, or 5 + 3 x 20. The end b is exclusive, so two runs meeting there do not both draw
        // the dot.
        const auto o = first - line.start;
        for (auto p = std::ceil ((a - o) / route.spacing) * route.spacing + o; p < b; p += route.spacing)
        {
            const auto centre = juce::Point<float> (line.x + p * line.dx, line.y + p * line.dy);
            const auto topLeft = centre - juce::Point<float> (half, half);
            if (!run.clip)
            {
                draw (topLeft, false);
                continue;
            }
            const Rect dotBox (topLeft.x - s, topLeft.y - s, 2.0f * s + side * s, 2.0f * s + side * s);
            const auto touches = [&dotBox] (const FlowOccluder& o) { return o.box.intersects (dotBox); };
            // Dots clear of the panels avoid the clip work and can still be stamped.
            if (!route.coveringOccluder.has_value() &&
                std::none_of (route.occluders.begin(), route.occluders.end(), touches))
            {
                draw (topLeft, false);
                continue;
            }
            const juce::Graphics::ScopedSaveState saved (g);
            // Cutting to the dot first keeps the region small before the outlines are intersected
            // with it. The saved state undoes all of this before the next dot.
            g.reduceClipRegion (dotBox.getSmallestIntegerContainer());
            if (route.coveringOccluder.has_value())
                g.reduceClipRegion (route.coveringOccluder->clipOutline);
            for (const auto& occluder : route.occluders)
            {
                if (g.isClipEmpty())
                    break;
                if (touches (occluder))
                    g.reduceClipRegion (occluder.clipOutline);
            }
            draw (topLeft, true);
        }
    }
}

//==============================================================================
float cableCacheScale (int renderQuality, float zoom, float pixelScale) noexcept
{
    // Quality 0 ignores the display's extra density: at zoom 1.5 and a pixelScale of 3 it renders
    // at 1.5, other qualities at 3.
    if (renderQuality == 0)
        return juce::jlimit (0.1f, 4.0f, std::min (zoom, pixelScale));
    return std::min (pixelScale, 4.0f);
}

std::int64_t cableCachePixelLimit (int renderQuality) noexcept
{
    return renderQuality == 0 ? 4194304 : 16777216;
}

std::int64_t cacheImagePixels (Rect area, float scale) noexcept
{
    const auto w = std::ceil ((double)area.getWidth() * scale);
    const auto h = std::ceil ((double)area.getHeight() * scale);
    // Also gives 0 for NaN and for counts near the 64-bit limit, so 0 means no usable size and not
    // just an empty area.
    if (!(w > 0.0) || !(h > 0.0) || w * h > 9.0e18)
        return 0;
    return (std::int64_t)w * (std::int64_t)h;
}

bool cableCacheCovers (Rect area, Rect visible, float scale, int renderQuality) noexcept
{
    if (area == visible)
        return true;
    const auto whole = [] (float v) { return std::abs (v - std::round (v)) <= 0.001f; };
    // The offset must be whole image pixels, or the image would be resampled when drawn. At scale
    // 2 an offset of 10.5 units is 21 pixels and passes, 10.25 is 20.5 and fails. Quality 0
    // accepts any offset.
    const auto aligned =
        whole ((visible.getX() - area.getX()) * scale) && whole ((visible.getY() - area.getY()) * scale);
    const auto inside = visible.getX() >= area.getX() && visible.getY() >= area.getY() &&
                        visible.getRight() <= area.getRight() && visible.getBottom() <= area.getBottom();
    return (renderQuality == 0 || aligned) && inside;
}

bool sameTargetArea (const std::optional<Rect>& a, const std::optional<Rect>& b) noexcept
{
    if (a.has_value() != b.has_value())
        return false;
    // Both are present or both absent by now, so testing a is enough before reading the two.
    return !a.has_value() || *a == *b;
}
} // namespace tessivane

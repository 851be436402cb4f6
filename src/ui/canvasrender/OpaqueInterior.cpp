/*
 * Finds a fully opaque rectangle in an ARGB image and keeps an RGB copy of it, so that drawing can
 * take the inside from the copy and blend only the frame around it. The copy uses the same pixel
 * coordinates as the image, which lets one area, corner and scale serve both. After the image
 * changes, refreshOpaqueInterior brings the copy up to date or drops it. When the copy is the
 * newer of the two, settleAndClear writes it back before letting it go.
 */
#include "ui/canvasrender/OpaqueInterior.h"

#include <cstring>

namespace tessivane
{
namespace
{
using BitmapData = juce::Image::BitmapData;

const juce::PixelARGB* argbPixel (const BitmapData& data, int x, int y) noexcept
{
    return reinterpret_cast<const juce::PixelARGB*> (data.getPixelPointer (x, y));
}

bool rowIsOpaque (const BitmapData& data, int y, int left, int right) noexcept
{
    for (int x = left; x < right; ++x)
        if (argbPixel (data, x, y)->getAlpha() != 255)
            return false;
    return true;
}

// Copies `area` of the ARGB image into the same place of the RGB one; false when a pixel there is not
// opaque.
bool copyOpaquePixels (const juce::Image& image, juce::Image& target, juce::Rectangle<int> area)
{
    // Both views start at the corner of `area`, so the loops below count from 0 in each.
    const BitmapData from (image, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    BitmapData to (target, area.getX(), area.getY(), area.getWidth(), area.getHeight(), BitmapData::writeOnly);
    for (int y = 0; y < area.getHeight(); ++y)
    {
        const auto* source = reinterpret_cast<const juce::PixelARGB*> (from.getLinePointer (y));
        // Rows above a failing one are already written by then, so after a false result the target
        // is a mix of old and new; both callers discard it.
        if (!rowIsOpaque (from, y, 0, area.getWidth()))
            return false;
        auto* row = to.getLinePointer (y);
        // At alpha 255 a premultiplied colour equals the plain one, so dropping the alpha loses
        // nothing.
        for (int x = 0; x < area.getWidth(); ++x, row += to.pixelStride)
            reinterpret_cast<juce::PixelRGB*> (row)->set (source[x]);
    }
    return true;
}

// Maps image pixels to the context's units, with `scale` pixels to a unit: at scale 2 and corner
// (10, 20), image pixel (6, 4) lands on (13, 22).
juce::AffineTransform placing (juce::Point<int> imagePixel, juce::Point<float> corner, float scale)
{
    return {1.0f / scale, 0.0f,         corner.x + (float)imagePixel.x / scale,
            0.0f,         1.0f / scale, corner.y + (float)imagePixel.y / scale};
}

void drawPart (juce::Graphics& g, const juce::Image& source, juce::Rectangle<int> part, juce::Point<float> corner,
               float scale)
{
    if (part.isEmpty())
        return;
    const auto whole = part == source.getBounds();
    // A clipped image starts at its own 0, 0, so the part's position has to go into the transform.
    g.drawImageTransformed (whole ? source : source.getClippedImage (part),
                            placing (part.getPosition(), corner, scale));
}
} // namespace

std::int64_t OpaqueInterior::bytes() const noexcept
{
    // Counts three bytes a pixel whatever the real stride or row padding, so 200 by 100 gives
    // 60000. The cast comes before the products to keep them in 64 bits.
    const auto rgbBytes = [] (const juce::Image& image)
    { return image.isValid() ? 3 * (std::int64_t)image.getWidth() * image.getHeight() : 0; };
    return rgbBytes (pixels) + rgbBytes (bodyPixels);
}

// Grows outwards from the centre pixel: first along the centre row, then up and down while whole
// rows of that width stay opaque. The result is not necessarily the largest opaque rectangle. A 10
// by 10 image with a one-pixel transparent border gives {1, 1, 8, 8}.
juce::Rectangle<int> findOpaqueArea (const juce::Image& image)
{
    if (!image.isValid() || image.getFormat() != juce::Image::ARGB)
        return {};
    const BitmapData data (image, BitmapData::readOnly);
    const auto centreX = image.getWidth() / 2, centreY = image.getHeight() / 2;
    if (argbPixel (data, centreX, centreY)->getAlpha() != 255)
        return {};

    // `right` and `bottom` are exclusive, so the span starts out as the centre pixel alone.
    auto left = centreX, right = centreX + 1;
    while (left > 0 && argbPixel (data, left - 1, centreY)->getAlpha() == 255)
        --left;
    while (right < image.getWidth() && argbPixel (data, right, centreY)->getAlpha() == 255)
        ++right;
    auto top = centreY, bottom = centreY + 1;
    while (top > 0 && rowIsOpaque (data, top - 1, left, right))
        --top;
    while (bottom < image.getHeight() && rowIsOpaque (data, bottom, left, right))
        ++bottom;
    return {left, top, right - left, bottom - top};
}

juce::Image copyOpaqueArea (const juce::Image& image, juce::Rectangle<int> area)
{
    area = area.getIntersection (image.getBounds());
    if (area.isEmpty() || image.getFormat() != juce::Image::ARGB)
        return {};
    // Full image size keeps the coordinates equal to the source's. The memory is not cleared, so
    // only pixels inside `area` may be read.
    juce::Image pixels (juce::Image::RGB, image.getWidth(), image.getHeight(), false, juce::SoftwareImageType());
    return copyOpaquePixels (image, pixels, area) ? pixels : juce::Image();
}

void refreshOpaqueInterior (OpaqueInterior& interior, const juce::Image& image, juce::Rectangle<int> changed)
{
    if (!interior.pixels.isValid())
        return;
    const auto area = changed.getIntersection (interior.area);
    // One pixel that is no longer opaque drops the whole interior, and drawing falls back to the
    // blended image.
    if (!area.isEmpty() && !copyOpaquePixels (image, interior.pixels, area))
        interior = {};
}

// Puts the body's pixels back into the RGB copy, wiping what was drawn over them there. The ARGB
// image and imageBehind are left as they were.
void restoreBodyInside (OpaqueInterior& interior, juce::Rectangle<int> area)
{
    area = area.getIntersection (interior.area);
    if (area.isEmpty() || !interior.refreshesInside())
        return;
    const BitmapData from (interior.bodyPixels, area.getX(), area.getY(), area.getWidth(), area.getHeight());
    BitmapData to (interior.pixels, area.getX(), area.getY(), area.getWidth(), area.getHeight(), BitmapData::writeOnly);
    // Rows are copied as raw bytes, which relies on both images having the same pixel stride.
    for (int y = 0; y < area.getHeight(); ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y),
                     (size_t)area.getWidth() * (size_t)from.pixelStride);
}

void settleAndClear (OpaqueInterior& interior, juce::Image& image)
{
    // With imageBehind set, the RGB copy holds the current inside, and clearing it first would
    // lose those pixels. Setting an ARGB pixel from an RGB one also makes it opaque.
    if (interior.imageBehind && interior.pixels.isValid())
    {
        const auto area = interior.area;
        const BitmapData from (interior.pixels, area.getX(), area.getY(), area.getWidth(), area.getHeight());
        BitmapData to (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), BitmapData::writeOnly);
        for (int y = 0; y < area.getHeight(); ++y)
        {
            const auto* source = from.getLinePointer (y);
            auto* target = reinterpret_cast<juce::PixelARGB*> (to.getLinePointer (y));
            for (int x = 0; x < area.getWidth(); ++x, source += from.pixelStride)
                target[x].set (*reinterpret_cast<const juce::PixelRGB*> (source));
        }
    }
    // Runs in either case, so the interior is empty afterwards even when nothing was written back.
    interior = {};
}

void drawImageWithOpaqueInterior (juce::Graphics& g, const juce::Image& image, const OpaqueInterior& interior,
                                  juce::Rectangle<int> shown, juce::Point<float> corner, float scale)
{
    // With 100 by 80 shown and an inside of {10, 10, 80, 60}, the strips above and below are 100
    // by 10 and those beside it 10 by 60.
    shown = shown.getIntersection (image.getBounds());
    const auto inside = interior.pixels.isValid() ? shown.getIntersection (interior.area) : juce::Rectangle<int>();
    if (inside.isEmpty())
        return drawPart (g, image, shown, corner, scale);

    // The blended frame around the inside: the rows above and below it, then the columns beside it.
    const juce::Rectangle<int> above (shown.getX(), shown.getY(), shown.getWidth(), inside.getY() - shown.getY());
    const juce::Rectangle<int> below (shown.getX(), inside.getBottom(), shown.getWidth(),
                                      shown.getBottom() - inside.getBottom());
    const juce::Rectangle<int> leftOf (shown.getX(), inside.getY(), inside.getX() - shown.getX(), inside.getHeight());
    const juce::Rectangle<int> rightOf (inside.getRight(), inside.getY(), shown.getRight() - inside.getRight(),
                                        inside.getHeight());
    // The strips don't overlap each other or the inside, as a translucent pixel drawn twice would
    // come out too strong. Empty strips are skipped by drawPart.
    for (const auto& part : {above, below, leftOf, rightOf})
        drawPart (g, image, part, corner, scale);
    drawPart (g, interior.pixels, inside, corner, scale);
}
} // namespace tessivane

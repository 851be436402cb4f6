#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace tessivane
{
// The opaque inside of a cached panel image, kept as an RGB copy. The framework blends every pixel of
// an image with an alpha channel into the window, and copies the rows of an RGB image; an opaque pixel
// blended over anything gives its own colour, so the copy puts the very pixels the blend would.
struct OpaqueInterior
{
    juce::Image pixels;         // RGB, the size of `area`; null when the image has no opaque inside
    juce::Rectangle<int> area;  // pixels of the panel image, every one of them opaque there

    std::int64_t bytes() const noexcept;
    void clear() noexcept;
};

// The largest rectangle around the image's centre whose pixels are all opaque: the centre row's opaque
// run, then as many rows above and below as are opaque across that run. Empty when the centre is not
// opaque.
juce::Rectangle<int> findOpaqueArea (const juce::Image& image);

// Copies the opaque area of an ARGB image into an RGB image of its own.
OpaqueInterior makeOpaqueInterior (const juce::Image& image, juce::Rectangle<int> area);

// Brings the copy up to date after the image's pixels in `changed` were painted again; drops it when
// any of them is no longer opaque.
void refreshOpaqueInterior (OpaqueInterior& interior, const juce::Image& image, juce::Rectangle<int> changed);

// Draws `shown` (pixels of the image) with the image's top-left at `corner`, one image pixel being
// 1 / `scale` units, which the caller's context maps onto one device pixel: the parts outside the
// opaque inside are blended from the image, the inside is copied from its RGB copy.
void drawImageWithOpaqueInterior (juce::Graphics& g, const juce::Image& image, const OpaqueInterior& interior,
                                  juce::Rectangle<int> shown, juce::Point<float> corner, float scale);
} // namespace tessivane

#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace tessivane
{
// The opaque inside of a cached panel image, kept in an RGB image of the panel image's size. The
// framework blends every pixel of an image with an alpha channel into the window, and copies the rows
// of an RGB image; an opaque pixel blended over anything gives its own colour, so the copy puts the
// very pixels the blend would. A panel refreshed inside its image also keeps its body's inside in RGB:
// a refresh of the inside then starts from that and paints into the RGB image alone (painting over
// opaque pixels gives the same colours in either format), and the panel image's inside is left
// behind until the RGB image goes.
struct OpaqueInterior
{
    juce::Image pixels;        // RGB, the panel image's size; null when the image has no opaque inside
    juce::Image bodyPixels;    // RGB, the body copy's inside, or null
    juce::Rectangle<int> area; // pixels of the panel image, every one of them opaque there
    bool imageBehind = false;  // the panel image's pixels in `area` are older than `pixels`

    std::int64_t bytes() const noexcept;
    // Whether a refresh of the inside paints into `pixels` (a copy of the body's inside is kept).
    bool refreshesInside() const noexcept { return pixels.isValid() && bodyPixels.isValid(); }
};

// The largest rectangle around the image's centre whose pixels are all opaque: the centre row's opaque
// run, then as many rows above and below as are opaque across that run. Empty when the centre is not
// opaque.
juce::Rectangle<int> findOpaqueArea (const juce::Image& image);

// An RGB image of the ARGB image's size holding its pixels in `area`; null when any of them is not
// opaque.
juce::Image copyOpaqueArea (const juce::Image& image, juce::Rectangle<int> area);

// Brings `pixels` up to date after the image's pixels in `changed` were painted again; drops the
// interior when any of them is no longer opaque.
void refreshOpaqueInterior (OpaqueInterior& interior, const juce::Image& image, juce::Rectangle<int> changed);

// Starts a refresh of the inside's part `area` from the body's inside.
void restoreBodyInside (OpaqueInterior& interior, juce::Rectangle<int> area);

// Gives the panel image its inside back from `pixels` where it was left behind, then forgets the
// interior.
void settleAndClear (OpaqueInterior& interior, juce::Image& image);

// Draws `shown` (pixels of the image) with the image's top-left at `corner`, one image pixel being
// 1 / `scale` units, which the caller's context maps onto one device pixel: the parts outside the
// opaque inside are blended from the image, the inside is copied from its RGB image.
void drawImageWithOpaqueInterior (juce::Graphics& g, const juce::Image& image, const OpaqueInterior& interior,
                                  juce::Rectangle<int> shown, juce::Point<float> corner, float scale);
} // namespace tessivane

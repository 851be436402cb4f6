#pragma once

#include "canvasgeometry/CableRoutes.h"
#include "ui/canvasrender/OccupiedTiles.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>

// The free painters of the cable layer and the arithmetic they share: how strongly a cable shows, the
// stroked cable body, the activity glow of a socket, the signal-flow dots and the sizes and coverage
// rules of the cable layer's image cache.
namespace tessivane
{
// How a cable shows: its colour, its alpha before the opacity setting, its stroke scale.
struct CableEmphasis
{
    juce::Colour colour;
    float alpha = 0.0f;
    float widthFactor = 1.0f;
};

// What decides a cable's emphasis.
struct CableEmphasisFacts
{
    bool picked = false;      // the radial picker hovers its entry
    bool top = false;         // drawn over all others: the picked entry's cable or the selected wire
    bool replaced = false;    // a module drop would remove it
    bool touched = false;     // it crosses the element under the pointer where nothing hides it
    bool flagged = false;     // it crosses an embedded plug-in editor
    bool selectedEnd = false; // one of its modules is selected
    bool anySelected = false; // some module is selected
};

// The light colour the picked cable leans towards and the flash halo takes.
inline const juce::Colour cableLightColour{0xffece8df};

CableEmphasis makeCableEmphasis (juce::Colour recordColour, int voices, float thickness,
                                 const CableEmphasisFacts& facts);
float cableEmphasisAlpha (const CableEmphasisFacts& facts) noexcept;

// A per-use alpha times the opacity setting, capped at 1.
float cableAlpha (float opacity, float factor) noexcept;

// One cable body: shadow, darker rim, core and highlight (rim and core only when `flat`); width scales
// every stroke.
void drawCableBody (juce::Graphics& g, const juce::Path& path, juce::Colour colour, bool flat, float alpha,
                    float width);

// The activity glow round a socket centre; nothing at level 0, strongest at 32.
void paintSocketGlow (juce::Graphics& g, juce::Colour colour, int level, juce::Point<float> centre);

// The colour stops of the glow for a level: alphas at 0, 0.6 and 1 of the radius (before conversion).
std::array<float, 3> socketGlowAlphas (int level) noexcept;

//==============================================================================
// Signal-flow dots

// Dot images by colour and size in quarter device pixels, made once and kept for the canvas's life.
struct FlowDotCache
{
    float unitsPerPixel = 1.0f; // canvas units per device pixel, set before the dots are painted
    std::map<std::pair<std::uint32_t, int>, juce::Image> images;

    // The size key of a dot `width` canvas units wide: quarter device pixels, at least 1.
    int sizeKey (float width) const noexcept;
    // The image for a colour and key, made on first use.
    const juce::Image& imageFor (juce::Colour colour, int key);
};

// Dot colour, width and alpha of one cable from its emphasis.
juce::Colour flowDotColour (juce::Colour cableColour) noexcept;
float flowDotWidth (float zoom, float widthFactor) noexcept;
float flowDotAlpha (float emphasis, float opacity) noexcept;

// An image the dots may be written into straight, bypassing the graphics context that draws into it
// (`transform` maps canvas units to its pixels, as that context's transform does). The dot images sit on
// device pixels, so a dot is a whole-pixel copy of its image blended exactly as the software renderer
// blends an untransformed image: the same pixels, without a clip region built per dot.
// Every dot drawn into that image, stamped or not, marks its tiles in `tiles` when one is given.
struct FlowDotStamp
{
    juce::Image::BitmapData* pixels = nullptr;
    juce::AffineTransform transform;
    OccupiedTiles* tiles = nullptr;
};

// Paints one route's dots at distances inset + (phase + n) x spacing, inside `clip` grown by the dot
// size, clipped against the panels above the cable where the run asks for it. Sets the opacity to
// `alpha` first. With a stamp, dots that need no clipping by panels are written into its pixels.
void paintFlowDots (const CableRoute& route, juce::Graphics& g, FlowDotCache& cache, juce::Colour colour,
                    juce::Rectangle<float> clip, float width, float alpha, float phase,
                    const FlowDotStamp* stamp = nullptr);

//==============================================================================
// The cable layer's image cache

// What the cached cable image was rendered for.
struct CableLayerKey
{
    juce::Rectangle<float> area; // canvas area the image covers
    float scale = 0.0f;          // image pixels per canvas unit
    int topCable = -1;
    std::set<int> selection;
    std::optional<juce::Rectangle<float>> targetArea;
};

// Image pixels per canvas unit for a context of `pixelScale` device pixels per canvas unit.
float cableCacheScale (int renderQuality, float zoom, float pixelScale) noexcept;
// The largest image the cache makes.
std::int64_t cableCachePixelLimit (int renderQuality) noexcept;
// Whether an image of `area` at `scale` can be drawn for the visible area `visible` as it stands.
bool cableCacheCovers (juce::Rectangle<float> area, juce::Rectangle<float> visible, float scale,
                       int renderQuality) noexcept;
// The pixel count of an area at a scale (ceil of each side); 0 when either side is not positive.
std::int64_t cacheImagePixels (juce::Rectangle<float> area, float scale) noexcept;
// Equal when both are absent or both hold equal rectangles.
bool sameTargetArea (const std::optional<juce::Rectangle<float>>& a,
                     const std::optional<juce::Rectangle<float>>& b) noexcept;
} // namespace tessivane

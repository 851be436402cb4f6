#pragma once

#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/HostPanels.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// What the signal-flow display and the cable layer's incremental repaint compute from the cable
// records, apart from any drawing: the flattened route of a cable and the runs on which its dots are
// seen, the shape of a panel that hides dots, whether a cable meets a rectangle, and a banded repaint
// region that keeps the areas to repaint few and small.
namespace tessivane
{
struct CableGeometry;

// One straight piece of a flattened cable path.
struct RouteLine
{
    float x = 0.0f, y = 0.0f;         // start point
    float dx = 0.0f, dy = 0.0f;       // unit direction
    float invDx = 0.0f, invDy = 0.0f; // 1 / dx and 1 / dy; 0 where the component is 0
    float start = 0.0f;               // distance along the path at the start point
    float length = 0.0f;
};

// A stretch of one line on which dots can be seen in the current view.
struct RouteSegment
{
    std::size_t line = 0;
    float from = 0.0f, to = 0.0f; // distances along the line, from < to
    juce::Rectangle<float> bounds;
    bool clip = false; // dots here are clipped against the covering panels
};

// A panel that hides part of a cable, as the dots see it.
struct FlowOccluder
{
    juce::Rectangle<float> box;
    float cornerRadius = 0.0f;
    // With clipping: the area around the panel (even-odd), which keeps what lies outside it; without:
    // the panel outline itself.
    juce::Path clipOutline;
};

// A cable's signal-flow route: built once per layout, its runs redone for every new view.
struct CableRoute
{
    std::vector<RouteLine> lines;
    std::vector<FlowOccluder> occluders; // one per cover of the record, in order
    std::optional<FlowOccluder> coveringOccluder;
    float totalLength = 0.0f;
    float dotSize = 0.0f;
    float inset = 0.0f;            // no dot nearer than this to either end
    float spacing = 0.0f;          // between neighbouring dots
    juce::Rectangle<float> bounds; // union of the runs' bounds
    std::vector<RouteSegment> runs;
};

// A repaint region kept as 16 horizontal bands plus up to 16 exact rectangles; `reduce` hands out
// whichever of the two costs less to repaint. Lives for one computation; allocates nothing.
class RepaintBands
{
public:
    static constexpr int bandCount = 16;
    static constexpr int maximumExact = 16;

    RepaintBands (juce::Rectangle<int> bounds, int bandHeight) noexcept;
    // The band height for a region `height` pixels high: max(48, ceil(height / 16)).
    static int bandHeightFor (int height) noexcept;

    // Adds the rows a line of half width `halfWidth` crosses, band by band.
    void addThickLine (juce::Point<float> a, juce::Point<float> b, float halfWidth) noexcept;
    // Adds a stroked path (flattened through `transform`) to the bands and its grown bounds as an
    // exact rectangle.
    void addStrokedPath (const juce::Path& path, float halfWidth, const juce::AffineTransform& transform);
    // Counts one more exact rectangle; past 16 only the count rises (to 17), and the bands alone serve.
    void addExactRectangle (juce::Rectangle<int> rectangle) noexcept;
    // At most 16 rectangles: the merged bands, or the exact rectangles when they cost less (area plus
    // 1024 per rectangle). Empty when no band holds anything.
    void reduce (juce::RectangleList<int>& out) const;

    juce::Rectangle<int> bounds() const noexcept { return area; }
    int bandHeight() const noexcept { return rowsPerBand; }
    int exactCount() const noexcept { return exactRectangles; }
    const std::array<juce::Rectangle<int>, bandCount>& bands() const noexcept { return band; }

private:
    juce::Rectangle<int> area;
    int rowsPerBand = 48;
    int exactRectangles = 0;
    std::array<juce::Rectangle<int>, bandCount> band{};
    std::array<juce::Rectangle<int>, maximumExact> exact{};
};

// Whether a cable's path meets `area` grown by 3 x margin on every side. Rejects by bounds before it
// flattens anything.
bool cablePathMeetsRect (const CableGeometry& record, juce::Rectangle<float> area, float margin);

// The occluder of module `moduleIndex`: its panel box (a Host module sized round its plug-in's editor),
// or the bounds of `outline` when that has drawing content. With `clip` the outline surrounds the panel
// with the union of the box and `query`, so that filling it keeps what lies outside the panel.
FlowOccluder makeCableOccluder (std::span<const Module> modules, juce::Rectangle<float> query, std::size_t moduleIndex,
                                bool clip, const juce::Path& outline, const HostPluginFacts* plugins = nullptr);

// Whether a path holds a line or curve, not only moves and closes.
bool hasDrawingContent (const juce::Path& path);

// The view-independent part of a route: occluders and flattened lines.
CableRoute buildCableRoute (const CableGeometry& record, std::span<const Module> modules, float thickness,
                            const HostPluginFacts* plugins = nullptr);

// The view-dependent part: dot size, inset, spacing and the runs inside `viewArea` (canvas
// coordinates, already grown by the margin). Adds the runs to `bands` (component coordinates) and
// returns the number of dots the runs hold.
float layOutRouteForView (CableRoute& route, juce::Rectangle<float> viewArea, CanvasView view, float thickness,
                          RepaintBands& bands);

// Clips the range [a, b] of distances along a line to a box (edges included), axis by axis. False
// when nothing or a single point is left.
bool clipRouteRange (const RouteLine& line, juce::Rectangle<float> box, float& a, float& b) noexcept;

// A rectangle grown on every side, its sizes not below 0.
juce::Rectangle<float> grownNotNegative (juce::Rectangle<float> r, float by) noexcept;
// The smallest rectangle of whole units that holds `r` (floor of the low edges, ceiling of the high ones).
juce::Rectangle<int> enclosingWholeUnits (juce::Rectangle<float> r) noexcept;

// The margin around the dots of a view: 2 screen pixels plus the dot size.
float flowDotMargin (float zoom, float thickness) noexcept;
} // namespace tessivane

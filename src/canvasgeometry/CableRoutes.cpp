/*
 * Prepares the moving dots of a cable's signal flow and the screen region to repaint for them. A
 * path is flattened once into lines measured by distance along the cable; each new view then cuts
 * those lines down to the runs where dots may show and feeds the runs to the repaint bands. Panels
 * above the cable act twice: their sure interior removes stretches here, while their outlines are
 * kept for clipping the dots near their edges. Route geometry is in canvas coordinates, and the
 * bands are in component coordinates.
 */
#include "canvasgeometry/CableRoutes.h"

#include "canvasgeometry/CablePath.h"
#include "canvasgeometry/RenderGeometry.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

namespace
{
bool hasArea (Rect r) noexcept
{
    return r.getWidth() > 0.0f && r.getHeight() > 0.0f;
}

// floor / ceil into the integer range, with values out of range taken as the limit given.
int lowEdge (double value, int limit) noexcept
{
    // Returns the larger of value and limit: -12 with limit 0 gives 0, and 37 gives 37. The
    // negated test also sends NaN to the limit, and the bound on the next return keeps the cast in
    // range, since converting an out-of-range double to int is undefined.
    if (!(value > -2147483648.0) || value < (double)limit)
        return limit;
    return value >= 2147483647.0 ? 2147483647 : (int)value;
}

int highEdge (double value, int limit) noexcept
{
    // Mirror of lowEdge: the smaller of value and limit, with NaN again giving the limit.
    if (!(value < 2147483648.0) || value > (double)limit)
        return limit;
    return value <= -2147483648.0 ? -2147483647 - 1 : (int)value;
}

// Clips [a, b] to the box axis by axis (the slab rule). A hidden interval may shrink to a single point
// (it only splits a run); a visible range may not.
bool clipRange (const RouteLine& line, Rect box, float& a, float& b, bool keepPoint) noexcept
{
    // Changes a and b in place even when it returns false, so a caller that still needs the old
    // range must pass copies.
    const auto kept = [&a, &b, keepPoint] { return keepPoint ? a <= b : a < b; };
    const auto axis = [&a, &b, &kept] (float start, float direction, float inverse, float low, float high)
    {
        // A line parallel to this axis has an inverse of 0, so the division rule does not apply:
        // it lies between the two edges for its whole length or not at all.
        if (direction == 0.0f)
            return start >= low && start <= high;
        auto t0 = (low - start) * inverse;
        auto t1 = (high - start) * inverse;
        // A line running towards lower coordinates meets the high edge first.
        if (t0 > t1)
            std::swap (t0, t1);
        // Since the direction has unit length, these are distances: a line from x = 0 to the
        // right, with range 0 to 100 and a box from 10 to 30, is left with 10 to 30.
        a = std::max (a, t0);
        b = std::min (b, t1);
        return kept();
    };
    return axis (line.x, line.dx, line.invDx, box.getX(), box.getRight()) &&
           axis (line.y, line.dy, line.invDy, box.getY(), box.getBottom()) && kept();
}

Rect spanned (Point p, Point q) noexcept
{
    return Rect::leftTopRightBottom (std::min (p.x, q.x), std::min (p.y, q.y), std::max (p.x, q.x),
                                     std::max (p.y, q.y));
}

std::int64_t listCost (const juce::Rectangle<int>* rectangles, std::size_t count) noexcept
{
    // The fixed charge makes joining worthwhile: two 32 x 32 squares side by side cost 2 x (1024 +
    // 1024) = 4096, their 64 x 32 union 3072. Overlaps are counted twice, and the sum is 64-bit
    // because areas can exceed the int range.
    std::int64_t cost = 0;
    for (std::size_t i = 0; i < count; ++i)
        cost += (std::int64_t)rectangles[i].getWidth() * rectangles[i].getHeight() + 1024;
    return cost;
}
} // namespace

bool clipRouteRange (const RouteLine& line, Rect box, float& a, float& b) noexcept
{
    return clipRange (line, box, a, b, false);
}

Rect grownNotNegative (Rect r, float by) noexcept
{
    // A negative `by` shrinks the rectangle: width 10 with -8 moves the left edge by 8 and stops
    // at width 0 instead of -6.
    return {r.getX() - by, r.getY() - by, std::max (r.getWidth() + 2.0f * by, 0.0f),
            std::max (r.getHeight() + 2.0f * by, 0.0f)};
}

juce::Rectangle<int> enclosingWholeUnits (Rect r) noexcept
{
    return juce::Rectangle<int>::leftTopRightBottom ((int)std::floor (r.getX()), (int)std::floor (r.getY()),
                                                     (int)std::ceil (r.getRight()), (int)std::ceil (r.getBottom()));
}

//==============================================================================
RepaintBands::RepaintBands (juce::Rectangle<int> bounds, int bandHeight) noexcept
    : area (bounds)
    , rowsPerBand (std::max (bandHeight, 1))
{
}

int RepaintBands::bandHeightFor (int height) noexcept
{
    // Rounds up so that 16 bands reach the full height: 1000 gives 63, and 16 x 63 = 1008. A
    // height of 600 would give 38 and is raised to 48.
    return std::max (48, (std::max (height, 0) + 15) / 16);
}

void RepaintBands::addThickLine (Point a, Point b, float halfWidth) noexcept
{
    // Ordering the ends by y keeps dy at 0 or above, which the per-band interpolation below relies
    // on.
    const auto top = b.y < a.y ? b : a;
    const auto bottom = b.y < a.y ? a : b;
    const auto left = (double)std::min (top.x, bottom.x) - halfWidth;
    const auto x0 = lowEdge (std::floor (left), area.getX());
    const auto x1 =
        highEdge (std::ceil (left + std::abs ((double)bottom.x - top.x) + 2.0 * halfWidth), area.getRight());
    const auto upper = (double)top.y - halfWidth;
    const auto y0 = lowEdge (std::floor (upper), area.getY());
    const auto y1 = highEdge (std::ceil (upper + ((double)bottom.y - top.y) + 2.0 * halfWidth), area.getBottom());
    if (x1 <= x0 || y1 <= y0)
        return;

    // Bands are counted from y = 0, not from the area's top, so band n starts at row n x
    // rowsPerBand and the area should end within 16 x rowsPerBand.
    const auto first = y0 / rowsPerBand;
    const auto last = std::min ((y1 - 1) / rowsPerBand, bandCount - 1);
    const auto dy = bottom.y - top.y;
    for (auto n = std::max (first, 0); n <= last; ++n)
    {
        const auto r0 = std::max (y0, n * rowsPerBand);
        const auto r1 = std::min (y1, (n + 1) * rowsPerBand);
        auto xa = top.x, xb = bottom.x;
        // Narrows each band to the columns the slanted line crosses there, with its thickness
        // added to the rows. For (0, 0) to (160, 160), half width 4 and 48 rows per band, band 1
        // runs from t = 0.275 to 0.625 and gets columns 40 to 104. A level line has no slope to
        // divide by and keeps its full width.
        if (dy > 0.0f)
        {
            const auto t0 = juce::jlimit (0.0f, 1.0f, ((float)r0 - halfWidth - top.y) / dy);
            const auto t1 = juce::jlimit (0.0f, 1.0f, ((float)r1 + halfWidth - top.y) / dy);
            xa = top.x + t0 * (bottom.x - top.x);
            xb = top.x + t1 * (bottom.x - top.x);
        }
        const auto xlo = std::max (x0, lowEdge (std::floor ((double)std::min (xa, xb) - halfWidth), x0));
        const auto xhi = std::min (x1, highEdge (std::ceil ((double)std::max (xa, xb) + halfWidth), x1));
        if (xhi - xlo <= 0 || r1 - r0 <= 0)
            continue;
        const juce::Rectangle<int> piece (xlo, r0, xhi - xlo, r1 - r0);
        auto& target = band[(std::size_t)n];
        // A band holds a single rectangle, so two lines far apart in it also mark the gap between
        // them.
        target = target.getWidth() > 0 && target.getHeight() > 0 ? target.getUnion (piece) : piece;
    }
}

void RepaintBands::addStrokedPath (const juce::Path& path, float halfWidth, const juce::AffineTransform& transform)
{
    for (juce::PathFlatteningIterator line (path, transform, 0.6f); line.next();)
        addThickLine ({line.x1, line.y1}, {line.x2, line.y2}, halfWidth);

    // All four corners are transformed because a rotation can make a different one the outermost.
    const auto bounds = path.getBounds();
    auto corners =
        Rect::findAreaContainingPoints (std::array<Point, 4>{bounds.getTopLeft().transformedBy (transform),
                                                             bounds.getTopRight().transformedBy (transform),
                                                             bounds.getBottomLeft().transformedBy (transform),
                                                             bounds.getBottomRight().transformedBy (transform)}
                                            .data(),
                                        4);
    corners = corners.expanded (halfWidth);
    const auto x0 = lowEdge (std::floor ((double)corners.getX()), area.getX());
    const auto y0 = lowEdge (std::floor ((double)corners.getY()), area.getY());
    const auto x1 = highEdge (std::ceil ((double)corners.getRight()), area.getRight());
    const auto y1 = highEdge (std::ceil ((double)corners.getBottom()), area.getBottom());
    if (x1 - x0 <= 0 || y1 - y0 <= 0)
        return;
    addExactRectangle ({x0, y0, x1 - x0, y1 - y0});
}

void RepaintBands::addExactRectangle (juce::Rectangle<int> rectangle) noexcept
{
    if (exactRectangles < maximumExact)
        exact[(std::size_t)exactRectangles] = rectangle;
    // The count passes the maximum by one to record that a rectangle was dropped; stopping at 16
    // would make an incomplete list look complete to `reduce`.
    if (exactRectangles <= maximumExact)
        ++exactRectangles;
}

void RepaintBands::reduce (juce::RectangleList<int>& out) const
{
    out.clear();
    juce::Rectangle<int> current;
    std::array<juce::Rectangle<int>, bandCount> merged{};
    std::size_t mergedCount = 0;
    const auto present = [] (juce::Rectangle<int> r) { return r.getWidth() > 0 && r.getHeight() > 0; };
    for (const auto& next : band)
    {
        if (!present (next))
            continue;
        // Joins only where the union adds no area: same columns and touching rows, or same rows
        // and touching columns. Rectangles (40, 0, 60, 48) and (40, 48, 60, 48) become (40, 0, 60,
        // 96). The empty starting value matches neither case, since `next` has a positive size.
        if (current.getX() == next.getX() && current.getWidth() == next.getWidth() &&
            next.getBottom() >= current.getY() && current.getBottom() >= next.getY())
            current = current.getUnion (next);
        else if (current.getY() == next.getY() && current.getHeight() == next.getHeight() &&
                 next.getRight() >= current.getX() && current.getRight() >= next.getX())
            current = current.getUnion (next);
        else
        {
            if (!current.isEmpty())
                merged[mergedCount++] = current;
            current = next;
        }
    }
    if (!current.isEmpty())
        merged[mergedCount++] = current;
    if (mergedCount == 0)
        return;

    const auto exactShown = exactRectangles >= 1 && exactRectangles <= maximumExact;
    // Two 20 x 20 rectangles at the far ends of one band 1000 wide cost 2 x 1424 = 2848, against
    // 21024 for the band's 1000 x 20 piece. A tie goes to the bands.
    if (exactShown && listCost (exact.data(), (std::size_t)exactRectangles) < listCost (merged.data(), mergedCount))
    {
        for (int i = 0; i < exactRectangles; ++i)
            if (present (exact[(std::size_t)i]))
                out.addWithoutMerging (exact[(std::size_t)i]);
        return;
    }
    for (std::size_t i = 0; i < mergedCount; ++i)
        out.addWithoutMerging (merged[i]);
}

//==============================================================================
bool cablePathMeetsRect (const CableGeometry& record, Rect area, float margin)
{
    const auto grown = Rect (area.getX() - 3.0f * margin, area.getY() - 3.0f * margin, area.getWidth() + 6.0f * margin,
                             area.getHeight() + 6.0f * margin);
    const auto bounds = record.path.getBounds();
    // A level or upright straight cable has bounds without area, which would intersect nothing;
    // one unit on each side prevents that.
    const auto quick =
        Rect (bounds.getX() - 1.0f, bounds.getY() - 1.0f, bounds.getWidth() + 2.0f, bounds.getHeight() + 2.0f);
    if (!quick.intersects (grown))
        return false;
    return pathReachesArea (record.path, grown);
}

bool hasDrawingContent (const juce::Path& path)
{
    for (juce::Path::Iterator element (path); element.next();)
        if (element.elementType == juce::Path::Iterator::lineTo ||
            element.elementType == juce::Path::Iterator::quadraticTo ||
            element.elementType == juce::Path::Iterator::cubicTo)
            return true;
    return false;
}

FlowOccluder makeCableOccluder (std::span<const Module> modules, Rect query, std::size_t moduleIndex, bool clip,
                                const juce::Path& outline, const HostPluginFacts* plugins)
{
    FlowOccluder occluder;
    // An index out of range leaves the box empty and the radius 0; an outline can still supply the
    // box below.
    if (moduleIndex < modules.size())
    {
        const auto& module = modules[moduleIndex];
        const auto size = moduleDisplaySize (module, plugins);
        const auto scale = faceScale (module.kind);
        occluder.box = {module.x, module.y, size.width * scale, size.height * scale};
        occluder.cornerRadius = panelCornerRadius * scale;
    }
    occluder.clipOutline.setUsingNonZeroWinding (true);
    const auto drawn = hasDrawingContent (outline);
    if (drawn)
        occluder.box = outline.getBounds();

    if (clip)
    {
        // With the even-odd rule a point inside both the surrounding rectangle and the panel is
        // crossed twice and drops out, leaving the ring around the panel.
        occluder.clipOutline.setUsingNonZeroWinding (false);
        auto around = occluder.box;
        if (hasArea (occluder.box) && hasArea (query))
            around = occluder.box.getUnion (query);
        else if (!hasArea (occluder.box))
            around = query;
        // The extra unit keeps the outer edge off the panel's edge: a box from 100 to 200 and a
        // query from 0 to 150 give -1 to 201.
        around = grownNotNegative (around, 1.0f);
        occluder.clipOutline.startNewSubPath (around.getBottomLeft());
        occluder.clipOutline.lineTo (around.getTopLeft());
        occluder.clipOutline.lineTo (around.getTopRight());
        occluder.clipOutline.lineTo (around.getBottomRight());
        occluder.clipOutline.closeSubPath();
    }
    if (drawn)
        occluder.clipOutline.addPath (outline);
    else
        occluder.clipOutline.addRoundedRectangle (occluder.box, occluder.cornerRadius);
    return occluder;
}

CableRoute buildCableRoute (const CableGeometry& record, std::span<const Module> modules, float thickness,
                            const HostPluginFacts* plugins)
{
    CableRoute route;
    // Equals flowDotMargin at zoom 0.1 (81 for thickness 1), so the clip area built from `query`
    // holds the dots of any view at that zoom or above. Such a fixed reach lets the outlines
    // outlive a zoom change.
    const auto reach = (6.1f * thickness + 2.0f) / 0.1f;
    const auto query = record.path.getBounds().expanded (reach);
    route.occluders.reserve (record.occluders.size());
    for (const auto& cover : record.occluders)
        route.occluders.push_back (makeCableOccluder (modules, query, cover.moduleIndex, true, cover.shape, plugins));
    // Built without the surrounding area: dots on a stub are kept inside this panel, not outside
    // it.
    if (record.endUnderModule)
        route.coveringOccluder = makeCableOccluder (modules, query, record.coveringModule, false, {}, plugins);

    for (juce::PathFlatteningIterator line (record.path); line.next();)
    {
        const auto dx = line.x2 - line.x1;
        const auto dy = line.y2 - line.y1;
        const auto length = std::hypot (dx, dy);
        // A zero-length piece has no direction and would divide by zero below.
        if (!(length > 0.0f))
            continue;
        RouteLine piece;
        piece.x = line.x1;
        piece.y = line.y1;
        piece.dx = dx / length;
        piece.dy = dy / length;
        piece.invDx = piece.dx != 0.0f ? 1.0f / piece.dx : 0.0f;
        piece.invDy = piece.dy != 0.0f ? 1.0f / piece.dy : 0.0f;
        // Each line starts where the previous one ended, so `start` plus a distance on the line is
        // a distance along the whole cable.
        piece.start = route.totalLength;
        piece.length = length;
        route.lines.push_back (piece);
        route.totalLength += length;
    }
    return route;
}

float flowDotMargin (float zoom, float thickness) noexcept
{
    // Below zoom 1 the dot grows in canvas units to hold its screen size: at zoom 0.5 and
    // thickness 1 the margin is 4 + 12.2 = 16.2. The zoom must be above 0.
    const auto k = 1.0f / std::min (zoom, 1.0f);
    return 2.0f / zoom + 6.1f * thickness * k;
}

float layOutRouteForView (CableRoute& route, Rect viewArea, CanvasView view, float thickness, RepaintBands& bands)
{
    // Cleared before the early returns, so a cable out of view keeps no runs from the former view.
    route.runs.clear();
    route.bounds = {};
    if (route.lines.empty())
        return 0.0f;

    const auto zoom = view.zoom;
    const auto k = 1.0f / std::min (zoom, 1.0f);
    route.dotSize = 6.1f * thickness * k;
    const auto m = 2.0f / zoom + route.dotSize;
    // At zoom 1 a cable 30 long gets inset 10 and spacing 10, leaving its middle third for dots;
    // one 300 long gets inset 3 and spacing 21.
    route.inset = route.totalLength < 42.0f * k ? route.totalLength / 3.0f : 3.0f * k;
    route.spacing = std::min (route.totalLength - 2.0f * route.inset, 21.0f * k);

    auto window = viewArea;
    // A stub shows dots only around the panel it is drawn on.
    if (route.coveringOccluder.has_value())
        window = viewArea.getIntersection (route.coveringOccluder->box.expanded (m));
    if (!hasArea (window))
        return 0.0f;

    // The parts of the panels above the cable that hide dots for sure: the panel shrunk by the
    // margin, without its rounded corners.
    std::array<std::pair<float, float>, 64> hiddenStore{};
    for (std::size_t index = 0; index < route.lines.size(); ++index)
    {
        const auto& line = route.lines[index];
        // Converts the cable's insets to this line's own distances. With total 100 and inset 3, a
        // first line of 40 keeps 3 to 40 and a second of 60 keeps 0 to 57. A line wholly within an
        // inset ends up with a equal to b and is skipped.
        auto a = std::max (route.inset - line.start, 0.0f);
        auto b = std::min (route.totalLength - route.inset - line.start, line.length);
        if (b < a)
            b = a;
        if (a == b || !clipRouteRange (line, window, a, b))
            continue;

        std::size_t hiddenCount = 0;
        for (const auto& occluder : route.occluders)
        {
            const auto x = occluder.box.getX(), y = occluder.box.getY();
            const auto w = occluder.box.getWidth(), h = occluder.box.getHeight();
            const auto r = occluder.cornerRadius;
            // Two overlapping boxes form a cross that leaves out the rounded corners. Shrinking by
            // m means a dot centred in it lies wholly under the panel.
            const std::array<Rect, 2> inner{Rect::leftTopRightBottom (x + r + m, y + m, x + w - r - m, y + h - m),
                                            Rect::leftTopRightBottom (x + m, y + r + m, x + w - m, y + h - r - m)};
            for (const auto& box : inner)
            {
                // When the store is full, further stretches stay in the runs, which are still
                // marked for clipping where they meet a panel.
                if (!hasArea (box) || hiddenCount == hiddenStore.size())
                    continue;
                auto h0 = a, h1 = b;
                if (clipRange (line, box, h0, h1, true))
                    hiddenStore[hiddenCount++] = {h0, h1};
            }
        }
        // The sweep below needs the intervals in order of their start.
        std::sort (hiddenStore.begin(), hiddenStore.begin() + (std::ptrdiff_t)hiddenCount,
                   [] (const auto& p, const auto& q) { return p.first < q.first; });

        const auto emit = [&] (float s, float e)
        {
            const Point origin (line.x, line.y), direction (line.dx, line.dy);
            const auto p = origin + direction * s;
            const auto q = origin + direction * e;
            RouteSegment run;
            run.line = index;
            run.from = s;
            run.to = e;
            run.bounds = spanned (p, q).expanded (m);
            // Stub runs are clipped to the covering panel without a test; others only if their
            // bounds, grown by the margin, touch a panel's box.
            if (route.coveringOccluder.has_value())
                run.clip = true;
            else if (hasArea (run.bounds))
                run.clip = std::any_of (route.occluders.begin(), route.occluders.end(),
                                        [&run] (const FlowOccluder& o) { return run.bounds.intersects (o.box); });
            route.runs.push_back (run);
            route.bounds = route.bounds.isEmpty() ? run.bounds : route.bounds.getUnion (run.bounds);
            // Scaling m by the zoom turns the margin into screen pixels.
            bands.addThickLine (p * zoom + view.offset, q * zoom + view.offset, m * zoom);
        };
        // Emits the gaps between hidden intervals: for 0 to 100 with 20 to 50 and 40 to 70 hidden,
        // the runs are 0 to 20 and 70 to 100. Taking the maximum end keeps an interval nested in a
        // longer one from moving `cur` back.
        auto cur = a;
        for (std::size_t h = 0; h < hiddenCount; ++h)
        {
            if (hiddenStore[h].first > cur)
                emit (cur, hiddenStore[h].first);
            cur = std::max (cur, hiddenStore[h].second);
        }
        if (b > cur)
            emit (cur, b);
    }

    // Offers the route's whole box as the exact alternative to the bands just filled, cut to their
    // area first.
    if (hasArea (route.bounds))
    {
        const auto clipped = enclosingWholeUnits (route.bounds * zoom + view.offset).getIntersection (bands.bounds());
        if (!clipped.isEmpty())
            bands.addExactRectangle (clipped);
    }

    if (!(route.spacing > 0.0f))
        return 0.0f;
    // The count is a fraction, not rounded: 70 units of runs at spacing 21 give about 3.3.
    auto covered = 0.0f;
    for (const auto& run : route.runs)
        covered += run.to - run.from;
    return covered / route.spacing;
}
} // namespace tessivane

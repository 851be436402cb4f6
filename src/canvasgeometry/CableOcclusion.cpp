/*
 * Finds the part of a panel that hides the covered end of a cable, for cables that come out from
 * under the panel and meet it, or the other end's module, again. hiddenPartOfPanel flattens the
 * cable into points starting at the covered end, cutCoordinate walks them to find where to cut,
 * and clippedPanel trims the panel's rounded outline there. The cut is a straight line across one
 * axis, and the result is empty when the walk finds none.
 */
#include "canvasgeometry/CableOcclusion.h"
#include "canvasgeometry/HitTesting.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace tessivane
{
namespace
{
using Point = juce::Point<float>;

constexpr float cableFlatness = 0.6f;
constexpr float outlineFlatness = 0.1f;
constexpr float entryPrecision = 0.5f;

std::vector<Point> flattened (const juce::Path& path, float tolerance)
{
    std::vector<Point> points;
    juce::PathFlatteningIterator segment (path, juce::AffineTransform(), tolerance);
    auto first = true;
    while (segment.next())
    {
        if (first)
            points.emplace_back (segment.x1, segment.y1);
        first = false;
        points.emplace_back (segment.x2, segment.y2);
    }
    return points;
}

// Narrows the step from `outside` to `inside` (on `module`) down to half a pixel.
Point entryPoint (Point outside, Point inside, const Module& module, const HostPluginFacts* plugins)
{
    // Each turn halves the gap, keeping one point off the module and one on it: a gap of 8 takes
    // four turns to reach 0.5, and the midpoint is then within 0.25 of the edge.
    while (outside.getDistanceFrom (inside) > entryPrecision)
    {
        const auto middle = (outside + inside) / 2.0f;
        if (moduleContains (module, middle, plugins))
            inside = middle;
        else
            outside = middle;
    }
    return (outside + inside) / 2.0f;
}

// Walks the cable from the covered end and finds where the panel stops hiding it.
std::optional<float> cutCoordinate (const std::vector<Point>& points, bool alongX, const Module& cover,
                                    const Module* otherEnd, const HostPluginFacts* plugins)
{
    const auto axis = [alongX] (Point p) { return alongX ? p.x : p.y; };
    std::optional<size_t> leftAt;
    for (size_t i = 1; i < points.size(); ++i)
    {
        const auto onCover = moduleContains (cover, points[i], plugins);
        if (!leftAt.has_value())
        {
            // Reaching the other end's module counts only before the cable has come out from under
            // the cover.
            if (otherEnd != nullptr && moduleContains (*otherEnd, points[i], plugins))
                return axis (entryPoint (points[i - 1], points[i], *otherEnd, plugins));
            // The first free point. If the cable goes back under the cover later, the cut falls
            // midway between this and the last free point: 120 and 180 give 150.
            if (!onCover)
                leftAt = i;
        }
        else if (onCover)
            return (axis (points[*leftAt]) + axis (points[i - 1])) / 2.0f;
    }
    return std::nullopt;
}

juce::Path clippedPanel (const Module& cover, bool alongX, float cut, bool keepBelowCut, const HostPluginFacts* plugins)
{
    const auto box = moduleDisplaySize (cover, plugins);
    const auto scale = faceScale (cover.kind);
    juce::Path panel;
    panel.addRoundedRectangle (cover.x, cover.y, box.width * scale, box.height * scale, panelCornerRadius * scale);

    const auto axis = [alongX] (Point p) { return alongX ? p.x : p.y; };
    const auto inside = [&] (Point p) { return keepBelowCut ? axis (p) <= cut : axis (p) >= cut; };

    juce::Path shape;
    auto started = false;
    const auto add = [&] (Point p)
    {
        if (started)
            shape.lineTo (p);
        else
            shape.startNewSubPath (p);
        started = true;
    };

    juce::PathFlatteningIterator edge (panel, juce::AffineTransform(), outlineFlatness);
    while (edge.next())
    {
        const Point from (edge.x1, edge.y1);
        const Point to (edge.x2, edge.y2);
        // Only an edge's start is added, as its end is the next edge's start.
        if (inside (from))
            add (from);
        const auto a1 = axis (from) - cut;
        const auto a2 = axis (to) - cut;
        // Strict signs on both sides keep the divisor from being zero and a corner lying on the
        // cut from being added twice. From 40 to 60 with the cut at 45, the new point is a quarter
        // of the way along.
        if ((a1 < 0.0f && a2 > 0.0f) || (a1 > 0.0f && a2 < 0.0f))
            add (from + (to - from) * (cut - axis (from)) / (axis (to) - axis (from)));
    }
    if (started)
        shape.closeSubPath();
    return shape;
}
} // namespace

juce::Path hiddenPartOfPanel (const juce::Path& cable, bool endIsCovered, const Module& cover, const Module* otherEnd,
                              const HostPluginFacts* plugins)
{
    auto points = flattened (cable, cableFlatness);
    if (points.size() < 2)
        return {};
    if (endIsCovered)
        std::reverse (points.begin(), points.end());

    // A perfectly vertical cable has no width, so x could not tell its points apart and y is used.
    const auto alongX = cable.getBounds().getWidth() > 0.0f;
    const auto cut = cutCoordinate (points, alongX, cover, otherEnd, plugins);
    if (!cut.has_value())
        return {};
    const auto start = alongX ? points.front().x : points.front().y;
    // Keeps the side the covered end is on: a start at 100 with a cut at 150 keeps everything up
    // to 150.
    return clippedPanel (cover, alongX, *cut, start < *cut, plugins);
}
} // namespace tessivane

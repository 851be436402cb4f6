/*
 * Builds the drawable record of one cable from its two socket positions and the patch's module
 * order, in which a later module counts as drawn above an earlier one. The choice between stub and
 * sagging curve comes first, because the search for covering modules takes its starting index, its
 * end tests and its cut shapes from the finished path.
 */
#include "canvasgeometry/CablePath.h"
#include "canvasgeometry/CableOcclusion.h"
#include "canvasgeometry/HitTesting.h"

#include <limits>

namespace tessivane
{
namespace
{
using Point = juce::Point<float>;

size_t indexOfModule (const Patch& patch, std::int32_t id)
{
    for (size_t i = 0; i < patch.modules.size(); ++i)
        if (patch.modules[i].id == id)
            return i;
    return patch.modules.size();
}

// Where a straight stub from the upper module's socket towards the hidden socket leaves the upper
// panel, plus the margin.
Point stubExit (const Module& upper, Point upperEnd, Point hiddenEnd, float margin, const HostPluginFacts* plugins)
{
    auto direction = hiddenEnd - upperEnd;
    const auto length = direction.getDistanceFromOrigin();
    // Ends that nearly coincide give no usable direction, so the stub then runs straight down.
    direction = length > 0.001f ? direction / length : Point (0.0f, 1.0f);

    const auto box = moduleDisplaySize (upper, plugins);
    const auto scale = faceScale (upper.kind);
    const auto local = upperEnd - Point (upper.x, upper.y);
    // Takes the nearer of the panel sides ahead. In a 100 x 200 panel at scale 1, from local (30,
    // 40) along (0.6, 0.8), the sides are 116.7 and 200 away, so the stub leaves on the right.
    auto travel = std::numeric_limits<float>::max();
    if (direction.x != 0.0f)
        travel = std::min (travel, ((direction.x > 0.0f ? box.width * scale : 0.0f) - local.x) / direction.x);
    if (direction.y != 0.0f)
        travel = std::min (travel, ((direction.y > 0.0f ? box.height * scale : 0.0f) - local.y) / direction.y);
    return upperEnd + direction * (travel + margin);
}

} // namespace

juce::Path makeSaggingCablePath (Point start, Point end, float slack, float extraSag)
{
    const auto delta = end - start;
    const auto length = delta.getDistanceFromOrigin();
    // Longer and more horizontal cables hang lower, up to a limit.
    const auto sag = extraSag * std::min (slack, 1.0f) +
                     std::abs (delta.x) * std::min (0.2f * length * slack, 64.0f * slack) / std::max (length, 1.0f);
    // A level cable 300 long at slack 1 gets a sag of 60. Both control points hang by that much,
    // so the curve itself dips 0.75 x 60 = 45.
    juce::Path path;
    path.startNewSubPath (start);
    path.cubicTo (start + delta / 3.0f + Point (0.0f, sag), end - delta / 3.0f + Point (0.0f, sag), end);
    return path;
}

CableGeometry makeCablePath (const Patch& patch, std::int32_t sourceId, std::int32_t destinationId, Point start,
                             Point end, const CablePathOptions& options)
{
    const auto& modules = patch.modules;
    const auto count = modules.size();
    const auto h = indexOfModule (patch, sourceId);
    const auto g = indexOfModule (patch, destinationId);
    const auto* plugins = options.plugins;

    CableGeometry geometry;
    // An id that is not in the patch has index `count`, which rules out a stub here and makes the
    // tests below pass over that end.
    if (h < count && g < count && h != g)
    {
        const auto upper = std::max (h, g);
        const auto upperEnd = upper == h ? start : end;
        const auto lowerEnd = upper == h ? end : start;
        if (moduleContains (modules[upper], lowerEnd, plugins))
        {
            const auto exit = stubExit (modules[upper], upperEnd, lowerEnd, options.margin, plugins);
            // Either way the path runs from source to destination.
            geometry.path.startNewSubPath (upper == g ? exit : start);
            geometry.path.lineTo (upper == g ? end : exit);
            geometry.coveringModule = upper;
            geometry.endUnderModule = true;
        }
    }
    if (!geometry.endUnderModule)
        geometry.path = makeSaggingCablePath (start, end, options.slack, options.extraSag);

    const auto stub = geometry.endUnderModule;
    const auto cover = geometry.coveringModule;
    const auto horizontalExtent = geometry.path.getBounds().getWidth();
    for (auto k = (stub ? cover : std::min (h, g)) + 1; k < count; ++k)
    {
        if (k == h || k == g)
            continue;
        // For a stub only the end on the covering module is tested; the other end is already
        // hidden.
        const auto coversStart = k > h && !(stub && cover != h) && moduleContains (modules[k], start, plugins);
        const auto coversEnd = k > g && (!stub || cover == g) && moduleContains (modules[k], end, plugins);
        if (!coversStart && !coversEnd)
            continue;

        CableOccluder occluder{k, {}};
        const auto other = coversStart ? g : h;
        // The shape stays empty, so the whole panel hides the cable, for a stub or when both ends
        // are covered.
        if (coversStart != coversEnd && !stub && (horizontalExtent > 0.0f || k < other))
        {
            const auto* otherAbove = k < other && other < count ? &modules[other] : nullptr;
            occluder.shape = hiddenPartOfPanel (geometry.path, coversEnd, modules[k], otherAbove, plugins);
        }
        geometry.occluders.push_back (std::move (occluder));
    }
    return geometry;
}
} // namespace tessivane

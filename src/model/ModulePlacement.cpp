/*
 * Snaps coordinates to a 16-unit grid, picks unused module ids and finds a spot for a new module.
 * The search snaps the wanted point and returns it if nothing overlaps there; otherwise it tries
 * four spots around each module and group and keeps the free one nearest to the snapped point. It
 * measures existing modules with the footprint that takes no editor report, so a reported editor
 * size plays no part in it. Nothing here changes the patch.
 */
#include "model/ModulePlacement.h"

#include "catalogue/ModuleSize.h"
#include "model/GroupGeometry.h"
#include "model/ModuleGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessivane
{
namespace
{
constexpr float gridStep = 16.0f;
constexpr float clearance = 16.0f;

// Obstacles may come from hand-edited group bounds; a negative side is read as the other direction.
juce::Rectangle<float> upright (float x, float y, float width, float height) noexcept
{
    // A box at x = 100 with width -40 becomes x = 60 with width 40, which is the same span.
    if (width < 0.0f)
    {
        x += width;
        width = -width;
    }
    if (height < 0.0f)
    {
        y += height;
        height = -height;
    }
    return {x, y, width, height};
}

bool overlaps (juce::Rectangle<float> box, juce::Rectangle<float> obstacle) noexcept
{
    // The strict comparisons let boxes share an edge, and an obstacle without area blocks nothing.
    return obstacle.getWidth() > 0.0f && obstacle.getHeight() > 0.0f && box.getX() < obstacle.getRight() &&
           box.getY() < obstacle.getBottom() && box.getRight() > obstacle.getX() && box.getBottom() > obstacle.getY();
}
} // namespace

float snapToModuleGrid (float coordinate) noexcept
{
    // Clamping follows rounding, so rounding cannot carry the result past the limit. For example,
    // 24 / 16 = 1.5 rounds to 2 and gives 32.
    const auto snapped = std::round (coordinate / gridStep) * gridStep;
    return juce::jlimit (-modulePositionLimit, modulePositionLimit, snapped);
}

juce::Point<float> snapToModuleGrid (juce::Point<float> position) noexcept
{
    return {snapToModuleGrid (position.x), snapToModuleGrid (position.y)};
}

std::int32_t firstFreeModuleId (const Patch& patch) noexcept
{
    std::int32_t candidate = 1;
    // Gaps are filled first: ids 1, 2 and 4 in use give 3.
    for (bool taken = true; taken;)
    {
        taken = std::any_of (patch.modules.begin(), patch.modules.end(),
                             [candidate] (const Module& module) { return module.id == candidate; });
        if (taken)
            ++candidate;
    }
    return candidate;
}

juce::Rectangle<float> moduleFootprint (const Module& module)
{
    return moduleBox (module);
}

juce::Rectangle<float> moduleFootprint (const Module& module, const HostEditorReport& editor)
{
    // Only a host module's footprint follows the plug-in editor it shows.
    if (module.kind != kinds::host || editor.width <= 0 || editor.height <= 0)
        return moduleFootprint (module);

    if (editor.scale <= 0.0f)
    {
        const auto fitted = fitHostDisplaySize (module, editor.width, editor.height);
        return {module.x, module.y, fitted.width, fitted.height};
    }

    const auto box = moduleBoxSize (module);
    // An 800 by 600 editor at scale 2 gives max (704, 432) = 704 wide and, unless minimised, max
    // (250, 497) = 497 high.
    const auto width = std::max (704.0f, (float)editor.width / editor.scale + 32.0f);
    const auto height = module.minimized ? box.height : std::max (250.0f, (float)editor.height / editor.scale + 197.0f);
    return {module.x, module.y, width, height};
}

std::optional<juce::Point<float>> findFreeModulePosition (const Patch& patch, Kind kind, juce::Point<float> wanted)
{
    const auto [panelWidth, panelHeight] = moduleSize (kind);
    const auto width = (float)panelWidth * faceScale (kind);
    const auto height = (float)panelHeight * faceScale (kind);
    const auto start = snapToModuleGrid (wanted);

    std::vector<juce::Rectangle<float>> obstacles;
    obstacles.reserve (patch.modules.size() + patch.groups.size());
    for (const auto& module : patch.modules)
    {
        const auto box = moduleFootprint (module);
        obstacles.push_back (upright (box.getX(), box.getY(), box.getWidth(), box.getHeight()));
    }
    for (const auto& group : patch.groups)
        obstacles.push_back (upright (group.x, group.y, group.width, group.height));

    const auto isFree = [&] (juce::Point<float> position)
    {
        // A panel without area counts as free everywhere, and the negated test also catches NaN.
        if (!(width > 0.0f && height > 0.0f))
            return true;
        const juce::Rectangle<float> box{position.x, position.y, width, height};
        return std::none_of (obstacles.begin(), obstacles.end(),
                             [box] (const juce::Rectangle<float>& obstacle) { return overlaps (box, obstacle); });
    };

    if (isFree (start))
        return start;

    std::optional<juce::Point<float>> best;
    auto bestDistance = 0.0f;
    for (const auto& obstacle : obstacles)
    {
        const juce::Point<float> candidates[] = {
            {start.x, obstacle.getBottom() + clearance},
            {start.x, obstacle.getY() - height - clearance},
            {obstacle.getRight() + clearance, start.y},
            {obstacle.getX() - width - clearance, start.y},
        };
        for (const auto wantedCandidate : candidates)
        {
            // Snapping shifts a spot by at most 8 units, half the clearance, so it still clears
            // its own obstacle. The position limit or another obstacle can still spoil it, hence
            // the test that follows.
            const auto candidate = snapToModuleGrid (wantedCandidate);
            if (!isFree (candidate))
                continue;
            const auto distance = candidate.getDistanceSquaredFrom (start);
            // On equal distance the earlier candidate stays: modules before groups, then below,
            // above, right, left.
            if (!best.has_value() || distance < bestDistance)
            {
                best = candidate;
                bestDistance = distance;
            }
        }
    }
    return best;
}
} // namespace tessivane

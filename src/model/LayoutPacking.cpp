/*
 * Packs a cluster of blocks tightly on a grid, then finds a free spot for the whole cluster among
 * fixed obstacles. packLayoutBlocks shifts the blocks to cluster coordinates, compacts them along
 * x, wraps them into rows if they run too wide, then compacts y and x in turn until a pass changes
 * nothing. findFreePlacement expects blocks already relative to the cluster and moves only their
 * shared origin. The block list is edited and reordered in place, so match blocks by id, not by
 * index.
 */
#include "model/LayoutPacking.h"

#include "model/GroupGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

// Both the grid step and the least clearance: a block 40 wide at 0 lets the next start at 64,
// since 40 + 16 = 56 rounds up.
constexpr float layoutGap = 16.0f;
constexpr float rowWidthLimit = 100000.0f;
// Alternating passes only ever move blocks towards the origin on the grid, so they settle; the cap
// only guards against coordinates no patch can hold.
constexpr int compactionPassLimit = 10000;

// The routines are written once for x; `alongX` false swaps the axes.
float start (const Rect& r, bool alongX) noexcept
{
    return alongX ? r.getX() : r.getY();
}

float length (const Rect& r, bool alongX) noexcept
{
    return alongX ? r.getWidth() : r.getHeight();
}

float coordinate (Point p, bool alongX) noexcept
{
    return alongX ? p.x : p.y;
}

void setStart (Rect& r, bool alongX, float value) noexcept
{
    if (alongX)
        r.setX (value);
    else
        r.setY (value);
}

bool isEmptyRect (const Rect& r) noexcept
{
    return r.getWidth() <= 0.0f || r.getHeight() <= 0.0f;
}

// Two spans on one axis closer than the gap.
bool comeWithinGap (float a, float lengthA, float b, float lengthB) noexcept
{
    // Strict comparison, so spans exactly 16 apart do not clash: 0 to 48 against a start of 64
    // asks 64 > 64, which is false.
    return a + lengthA + layoutGap > b && b + lengthB + layoutGap > a;
}

Rect unionOfNonEmpty (const std::vector<LayoutBlock>& blocks)
{
    Rect result;
    for (const auto& block : blocks)
        if (!isEmptyRect (block.bounds))
            result = unionOfBoxes (result, block.bounds);
    return result;
}

void sortAlong (std::vector<LayoutBlock>& blocks, bool alongX)
{
    // Stability matters: blocks with equal starts keep the order of the previous sort, so level
    // blocks enter a row in their old left-to-right order.
    std::stable_sort (blocks.begin(), blocks.end(),
                      [alongX] (const LayoutBlock& a, const LayoutBlock& b)
                      { return start (a.bounds, alongX) < start (b.bounds, alongX); });
}

// Lays the blocks out left to right, starting a new row wherever the next block would pass `rowWidth`.
void wrapIntoRows (std::vector<LayoutBlock>& blocks, float rowWidth)
{
    sortAlong (blocks, false);

    float x = 0.0f, y = 0.0f, rowBottom = 0.0f;
    for (auto& block : blocks)
    {
        // The x > 0 test lets a block wider than the row stay at the start of its row; without it
        // such a block would open a needless new one.
        if (x > 0.0f && x + block.bounds.getWidth() > rowWidth)
        {
            y = roundUpToLayoutGrid (rowBottom + layoutGap);
            x = 0.0f;
        }
        block.bounds.setPosition (x, y);
        rowBottom = std::max (rowBottom, y + block.bounds.getHeight());
        x = roundUpToLayoutGrid (x + block.bounds.getWidth() + layoutGap);
    }
}

// The nearest origin along one axis from `origin` at which no block comes within the gap of an
// obstacle that it meets on the other axis: one candidate pushed forwards past the obstacles, one
// pushed backwards.
std::pair<float, float> freeCandidatesAlong (const std::vector<LayoutBlock>& blocks, const std::vector<Rect>& obstacles,
                                             Point origin, bool alongX)
{
    std::vector<std::pair<float, float>> blocked; // open intervals of origins
    const auto across = !alongX;
    for (const auto& block : blocks)
    {
        const auto blockAcross = coordinate (origin, across) + start (block.bounds, across);
        for (const auto& obstacle : obstacles)
        {
            if (!comeWithinGap (blockAcross, length (block.bounds, across), start (obstacle, across),
                                length (obstacle, across)))
                continue;
            // Origins that bring this block too close: for an obstacle from 100 to 150 and a block
            // from 0 to 48, those between 100 - 16 - 48 = 36 and 150 + 16 - 0 = 166. The ends
            // themselves leave exactly the gap and are allowed.
            blocked.emplace_back (
                start (obstacle, alongX) - layoutGap - (start (block.bounds, alongX) + length (block.bounds, alongX)),
                start (obstacle, alongX) + length (obstacle, alongX) + layoutGap - start (block.bounds, alongX));
        }
    }
    // Ascending order lets one sweep suffice: once an interval starts at or beyond `forward`, so
    // do all later ones.
    std::sort (blocked.begin(), blocked.end());

    const auto wanted = coordinate (origin, alongX);
    auto forward = wanted;
    for (const auto& [from, to] : blocked)
        if (from < forward && forward < to)
            forward = to;

    auto backward = wanted;
    // Going down, `backward` only lands on a lower end no greater than those already passed, so it
    // cannot fall back into an earlier interval.
    for (auto it = blocked.rbegin(); it != blocked.rend(); ++it)
        if (it->first < backward && backward < it->second)
            backward = it->first;

    return {forward, backward};
}
} // namespace

float roundUpToLayoutGrid (float value) noexcept
{
    return std::ceil (value / layoutGap) * layoutGap;
}

bool compactLayoutBlocks (std::vector<LayoutBlock>& blocks, bool alongX)
{
    sortAlong (blocks, alongX);

    const auto across = !alongX;
    bool changed = false;
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        auto& bounds = blocks[i].bounds;
        std::optional<float> position;
        // Blocks before i already have their new places in this pass. A block that overlapped an
        // earlier one can be pushed away from 0 here.
        for (size_t j = 0; j < i; ++j)
        {
            const auto& earlier = blocks[j].bounds;
            if (comeWithinGap (start (earlier, across), length (earlier, across), start (bounds, across),
                               length (bounds, across)))
            {
                const auto after = roundUpToLayoutGrid (start (earlier, alongX) + length (earlier, alongX) + layoutGap);
                position = std::max (position.value_or (after), after);
            }
        }

        const auto newStart = position.value_or (0.0f);
        if (newStart != start (bounds, alongX))
        {
            setStart (bounds, alongX, newStart);
            changed = true;
        }
    }
    return changed;
}

PackedLayout packLayoutBlocks (std::vector<LayoutBlock>& blocks)
{
    const auto before = unionOfNonEmpty (blocks);
    double area = 0.0;
    for (auto& block : blocks)
    {
        // Each block counts with its gap: nine blocks of 112 by 80 give 9 * 128 * 96 = 110592,
        // whose root of about 332.6 rounds up to a row width of 336.
        area += ((double)block.bounds.getWidth() + layoutGap) * ((double)block.bounds.getHeight() + layoutGap);
        block.bounds.translate (-before.getX(), -before.getY());
    }

    compactLayoutBlocks (blocks, true);

    // Roughly square clusters, unless the cluster was wider than that to begin with.
    const auto rowWidth =
        roundUpToLayoutGrid (std::min (std::max ((float)std::sqrt (area), before.getWidth()), rowWidthLimit));
    if (std::any_of (blocks.begin(), blocks.end(),
                     [rowWidth] (const LayoutBlock& block) { return block.bounds.getRight() > rowWidth; }))
        wrapIntoRows (blocks, rowWidth);

    // The first pass without a change ends the loop, as the other axis was laid out just before
    // from the same positions.
    for (int pass = 0; pass < compactionPassLimit; ++pass)
        if (!compactLayoutBlocks (blocks, false) || !compactLayoutBlocks (blocks, true))
            break;

    const auto after = unionOfNonEmpty (blocks);
    return {before.getPosition(), {after.getWidth(), after.getHeight()}};
}

std::optional<juce::Point<float>> findFreePlacement (const std::vector<LayoutBlock>& blocks,
                                                     const std::vector<juce::Rectangle<float>>& obstacles,
                                                     juce::Point<float> desired, juce::Point<float> lowest,
                                                     juce::Point<float> highest)
{
    if (lowest.x > highest.x || lowest.y > highest.y)
        return std::nullopt;

    const auto clamp = [] (float value, float low, float high) { return value < low ? low : std::min (value, high); };
    const Point origin{clamp (desired.x, lowest.x, highest.x), clamp (desired.y, lowest.y, highest.y)};
    if (obstacles.empty())
        return origin;

    std::optional<Point> best;
    float bestDistance = 0.0f;
    for (const auto alongX : {true, false})
    {
        const auto [forward, backward] = freeCandidatesAlong (blocks, obstacles, origin, alongX);
        for (const auto candidate : {forward, backward})
        {
            // A candidate outside the limits is dropped, not clamped: the clamped point could lie
            // inside a blocked interval.
            if (candidate < coordinate (lowest, alongX) || candidate > coordinate (highest, alongX))
                continue;

            const auto point = alongX ? Point{candidate, origin.y} : Point{origin.x, candidate};
            // An unmoved candidate means that no interval contains the origin, and no other point
            // can be nearer.
            if (point == origin)
                return origin;

            const auto distance = point.getDistanceSquaredFrom (origin);
            // On a tie the earlier candidate stays, so x wins over y and forwards over backwards.
            if (!best.has_value() || distance < bestDistance)
            {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best;
}
} // namespace tessivane

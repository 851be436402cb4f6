#include "model/LayoutPacking.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::layout_packing_test
{
inline void PrintTo (const LayoutBlock& block, std::ostream* os)
{
    *os << "{" << block.id << (block.isGroup ? " group" : "") << " " << block.bounds.toString() << "}";
}

namespace
{
using Rect = juce::Rectangle<float>;
using Point = juce::Point<float>;

LayoutBlock block (int id, float x, float y, float width, float height)
{
    return {id, {x, y, width, height}, false};
}

const LayoutBlock& withId (const std::vector<LayoutBlock>& blocks, int id)
{
    const auto found = std::find_if (blocks.begin(), blocks.end(), [id] (const LayoutBlock& b) { return b.id == id; });
    EXPECT_NE (found, blocks.end()) << id;
    return *found;
}

bool isOnGrid (float value)
{
    return std::fmod (value, 16.0f) == 0.0f;
}

// Every laid-out block lies on the grid from the cluster origin, and no two come within 16.
void expectGridWithGaps (const std::vector<LayoutBlock>& blocks)
{
    for (size_t i = 0; i < blocks.size(); ++i)
    {
        const auto& a = blocks[i].bounds;
        EXPECT_TRUE (isOnGrid (a.getX()) && isOnGrid (a.getY())) << a.toString();
        for (size_t j = i + 1; j < blocks.size(); ++j)
        {
            const auto& b = blocks[j].bounds;
            EXPECT_FALSE (a.expanded (8.0f).intersects (b.expanded (8.0f)))
                << a.toString() << " and " << b.toString() << " are closer than 16";
        }
    }
}

TEST (LayoutPacking, RoundsUpToTheGrid)
{
    EXPECT_EQ (roundUpToLayoutGrid (116.0f), 128.0f);
    EXPECT_EQ (roundUpToLayoutGrid (128.0f), 128.0f);
    EXPECT_EQ (roundUpToLayoutGrid (0.5f), 16.0f);
    EXPECT_EQ (roundUpToLayoutGrid (-20.0f), -16.0f);
}

TEST (LayoutPacking, CompactionSlidesBlocksTogetherOnlyWhereTheyMeetAcross)
{
    // 1 and 2 share a row; 3 lies 30 below both, beyond the 16 that would make it meet them.
    std::vector<LayoutBlock> blocks{block (2, 500, 0, 100, 50), block (1, 40, 10, 100, 50), block (3, 700, 90, 50, 50)};

    EXPECT_TRUE (compactLayoutBlocks (blocks, true));

    EXPECT_EQ (blocks[0].id, 1); // sorted along x
    EXPECT_EQ (withId (blocks, 1).bounds, (Rect{0, 10, 100, 50}));
    EXPECT_EQ (withId (blocks, 2).bounds, (Rect{128, 0, 100, 50}));
    EXPECT_EQ (withId (blocks, 3).bounds, (Rect{0, 90, 50, 50}));

    EXPECT_FALSE (compactLayoutBlocks (blocks, true)) << "a second pass finds nothing to move";
}

TEST (LayoutPacking, CompactionAlongYKeepsEqualPositionsInListOrder)
{
    std::vector<LayoutBlock> blocks{block (7, 0, 300, 100, 40), block (5, 50, 300, 100, 40), block (6, 0, 0, 10, 10)};

    compactLayoutBlocks (blocks, false);

    EXPECT_EQ ((std::vector<int>{blocks[0].id, blocks[1].id, blocks[2].id}), (std::vector<int>{6, 7, 5}));
    EXPECT_EQ (withId (blocks, 7).bounds.getY(), 32.0f); // up16 (10 + 16)
    EXPECT_EQ (withId (blocks, 5).bounds.getY(), 96.0f); // up16 (32 + 40 + 16)
}

TEST (LayoutPacking, TwoModulesFarApartEndUpOneGridStepPastEachOther)
{
    // 100 x 50 each, 900 units of space between them.
    std::vector<LayoutBlock> blocks{block (1, 40, 200, 100, 50), block (2, 1040, 200, 100, 50)};

    const auto packed = packLayoutBlocks (blocks);

    EXPECT_EQ (packed.origin, (Point{40, 200}));
    EXPECT_EQ (withId (blocks, 1).bounds, (Rect{0, 0, 100, 50}));
    EXPECT_EQ (withId (blocks, 2).bounds, (Rect{128, 0, 100, 50})); // up16 (100 + 16)
    EXPECT_EQ (packed.size, (Point{228, 50}));
}

TEST (LayoutPacking, TooWideARowWrapsInReadingOrder)
{
    // Ten 100 x 100 blocks piled almost on top of each other, listed out of order: one row of ten would
    // be far wider than the square root of their padded area (368 after rounding up).
    std::vector<LayoutBlock> blocks;
    for (const auto id : {4, 9, 1, 7, 3, 10, 2, 8, 6, 5})
        blocks.push_back (block (id, (float)(id % 3), (float)id * 4.0f, 100, 100));

    const auto packed = packLayoutBlocks (blocks);

    // Reading order follows the former y order: three to a row.
    for (int id = 1; id <= 10; ++id)
    {
        const auto place = id - 1;
        EXPECT_EQ (withId (blocks, id).bounds.getPosition(),
                   (Point{(float)(place % 3) * 128.0f, (float)(place / 3) * 128.0f}))
            << "block " << id;
    }
    EXPECT_EQ (packed.size, (Point{356, 484}));
    expectGridWithGaps (blocks);
}

TEST (LayoutPacking, AFormerlyWideClusterKeepsItsWidth)
{
    // Four blocks in a row 2000 wide: the row may stay as wide as the cluster was.
    std::vector<LayoutBlock> blocks{block (1, 0, 0, 300, 60), block (2, 600, 30, 300, 60), block (3, 1200, 0, 300, 60),
                                    block (4, 1700, 30, 300, 60)};

    packLayoutBlocks (blocks);

    EXPECT_EQ (withId (blocks, 4).bounds.getPosition(), (Point{960, 0}));
    expectGridWithGaps (blocks);
}

TEST (LayoutPacking, MixedSizesSettleOnTheGridWithGaps)
{
    std::vector<LayoutBlock> blocks{block (1, 13, 7, 272, 394), block (2, 300, 420, 144, 122),
                                    block (3, 5, 600, 432, 211), block (4, 800, 9, 97, 33),
                                    block (5, 820, 30, 250, 250)};

    packLayoutBlocks (blocks);

    expectGridWithGaps (blocks);
    EXPECT_EQ (withId (blocks, 1).bounds.getPosition(), (Point{0, 0})) << "the top-left block stays at the origin";
}

TEST (LayoutPacking, EmptyListPacksToNothing)
{
    std::vector<LayoutBlock> blocks;
    const auto packed = packLayoutBlocks (blocks);
    EXPECT_EQ (packed.origin, Point{});
    EXPECT_EQ (packed.size, Point{});
}

struct FreeSpotCase
{
    const char* name;
    std::vector<Rect> obstacles;
    Point desired;
    Point lowest;
    Point highest;
    std::optional<Point> expected;
};

void PrintTo (const FreeSpotCase& c, std::ostream* os)
{
    *os << c.name;
}

class FreePlacement : public ::testing::TestWithParam<FreeSpotCase>
{
};

// The cluster: a 100 x 50 block at (0, 0) and a 60 x 60 block at (128, 0).
TEST_P (FreePlacement, FindsTheNearestOriginClearOfObstacles)
{
    const auto& c = GetParam();
    const std::vector<LayoutBlock> cluster{block (1, 0, 0, 100, 50), block (2, 128, 0, 60, 60)};

    EXPECT_EQ (findFreePlacement (cluster, c.obstacles, c.desired, c.lowest, c.highest), c.expected);
}

const Point farLow{-1.0e5f, -1.0e5f}, farHigh{1.0e5f, 1.0e5f};

INSTANTIATE_TEST_SUITE_P (
    Cases, FreePlacement,
    ::testing::Values (
        FreeSpotCase{"no obstacle: the desired origin", {}, {500, 300}, farLow, farHigh, Point{500, 300}},
        FreeSpotCase{"no obstacle: clamped into the limits", {}, {500, -300}, {0, 0}, {400, 400}, Point{400, 0}},
        FreeSpotCase{"free desired origin", {{0, 200, 50, 50}}, {0, 0}, farLow, farHigh, Point{0, 0}},
        // 10 below the cluster's 60-high block: the shortest way out is 6 upwards.
        FreeSpotCase{"touching from below", {{-500, 70, 1000, 40}}, {0, 0}, farLow, farHigh, Point{0, -6}},
        // An obstacle 10 right of the second block: pushing left clears it sooner than pushing right.
        FreeSpotCase{"touching on the right", {{198, -100, 40, 300}}, {0, 0}, farLow, farHigh, Point{-6, 0}},
        FreeSpotCase{"only the far side lies within the limits",
                     {{198, -100, 40, 300}},
                     {0, 0},
                     {0, -5},
                     {1.0e5f, 100},
                     Point{254, 0}},
        FreeSpotCase{"no candidate within the limits", {{198, -100, 40, 300}}, {0, 0}, {0, 0}, {10, 10}, std::nullopt},
        FreeSpotCase{"limits that cross", {}, {0, 0}, {10, 0}, {0, 10}, std::nullopt}));
} // namespace
} // namespace tessivane::layout_packing_test

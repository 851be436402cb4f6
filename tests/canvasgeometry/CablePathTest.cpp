#include "canvasgeometry/CablePath.h"
#include "canvasgeometry/HitTesting.h"
#include "catalogue/Kinds.h"

#include "PlacedModule.h"
#include "model/ModuleGeometry.h"

#include <gtest/gtest.h>

namespace tessivane::cable_path_test
{
namespace
{
using Point = juce::Point<float>;

using test::placed;

// The points a path is made of, control points included, in order.
std::vector<Point> pathPoints (const juce::Path& path)
{
    std::vector<Point> points;
    juce::Path::Iterator element (path);
    while (element.next())
    {
        using Type = juce::Path::Iterator::PathElementType;
        switch (element.elementType)
        {
            case Type::startNewSubPath:
            case Type::lineTo:
                points.emplace_back (element.x1, element.y1);
                break;
            case Type::cubicTo:
                points.emplace_back (element.x1, element.y1);
                points.emplace_back (element.x2, element.y2);
                points.emplace_back (element.x3, element.y3);
                break;
            case Type::quadraticTo:
                points.emplace_back (element.x1, element.y1);
                points.emplace_back (element.x2, element.y2);
                break;
            case Type::closePath:
                break;
        }
    }
    return points;
}

void expectPoint (Point actual, Point expected, float tolerance = 1.0e-3f)
{
    EXPECT_NEAR (actual.x, expected.x, tolerance) << actual.toString();
    EXPECT_NEAR (actual.y, expected.y, tolerance) << actual.toString();
}

class CablePathTest : public ::testing::Test
{
protected:
    Patch patch;
    CablePathOptions options;

    CableGeometry cable (std::int32_t from, std::int32_t to, Point start, Point end)
    {
        return makeCablePath (patch, from, to, start, end, options);
    }
};

TEST_F (CablePathTest, CablesSagWithLengthUpToALimit)
{
    patch.modules = {placed (1, kinds::vca, 0, 0), placed (2, kinds::vca, 2000, 0)};
    for (const auto& [length, slack] : {std::pair{200.0f, 1.0f}, {200.0f, 0.5f}, {1000.0f, 1.0f}, {1000.0f, 2.0f}})
    {
        options.slack = slack;
        const Point start (100, 500);
        const auto geometry = cable (1, 2, start, start + Point (length, 0));
        const auto points = pathPoints (geometry.path);
        ASSERT_EQ (points.size(), 4u);
        const auto sag = std::min (0.2f * length, 64.0f) * slack;
        expectPoint (points[1], start + Point (length / 3.0f, sag));
        expectPoint (points[2], start + Point (2.0f * length / 3.0f, sag));
        EXPECT_FALSE (geometry.endUnderModule);
        EXPECT_EQ (geometry.colour, 0u);
        EXPECT_EQ (geometry.voices, 1);
    }

    // A vertical cable hangs straight.
    const auto vertical = pathPoints (cable (1, 2, {100, 500}, {100, 900}).path);
    EXPECT_NEAR (vertical[1].x, 100.0f, 1.0e-3f);
}

TEST_F (CablePathTest, NoSlackGivesAStraightCableWhateverTheExtraSag)
{
    patch.modules = {placed (1, kinds::vca, 0, 0), placed (2, kinds::vca, 2000, 0)};
    options.slack = 0.0f;
    options.extraSag = 40.0f;
    const Point start (100, 500);
    const Point end (700, 800);
    const auto points = pathPoints (cable (1, 2, start, end).path);
    ASSERT_EQ (points.size(), 4u);
    expectPoint (points[1], start + (end - start) / 3.0f);
    expectPoint (points[2], end - (end - start) / 3.0f);
}

TEST_F (CablePathTest, CablesWithinOneModuleOrFromAMissingModuleAreCurves)
{
    patch.modules = {placed (1, kinds::vca, 0, 0)};
    const auto within = cable (1, 1, {50, 320}, {200, 320});
    EXPECT_FALSE (within.endUnderModule);
    EXPECT_EQ (pathPoints (within.path).size(), 4u);

    const auto missing = cable (7, 1, {500, 320}, {50, 320});
    EXPECT_FALSE (missing.endUnderModule);
    expectPoint (pathPoints (missing.path).front(), {500, 320});
}

TEST_F (CablePathTest, AHiddenSocketGetsAStubPastTheUpperPanel)
{
    // Module 2 is drawn above module 1 and covers the destination socket on module 1.
    patch.modules = {placed (1, kinds::vca, 0, 0), placed (2, kinds::vca, 100, 200)};
    const Point hidden (150, 320);      // on module 1, under module 2
    const Point upperSocket (150, 500); // on module 2, straight below the hidden one
    const auto geometry = cable (2, 1, upperSocket, hidden);
    EXPECT_TRUE (geometry.endUnderModule);
    EXPECT_EQ (geometry.coveringModule, 1u);
    const auto points = pathPoints (geometry.path);
    ASSERT_EQ (points.size(), 2u);
    expectPoint (points[0], upperSocket);
    // Towards the hidden socket (upwards), 9 beyond the upper panel's top edge.
    expectPoint (points[1], {150, 200 - 9});
    EXPECT_TRUE (geometry.occluders.empty());

    // Coincident ends: the stub points straight down.
    const auto coincident = cable (1, 2, hidden, hidden);
    ASSERT_TRUE (coincident.endUnderModule);
    const auto stub = pathPoints (coincident.path);
    ASSERT_EQ (stub.size(), 2u);
    expectPoint (stub[0], {150, 200 + moduleBoxSize (patch.modules[1]).height + 9});
    expectPoint (stub[1], hidden);
}

TEST_F (CablePathTest, AModuleOverTheSourceHidesTheCableUntilItLeaves)
{
    // Module 3 covers the source socket; the cable runs right, away from it, and never comes back.
    patch.modules = {placed (1, kinds::vca, 0, 0), placed (2, kinds::vca, 1200, 0), placed (3, kinds::vca, 0, 250)};
    const auto geometry = cable (1, 2, {150, 325}, {1300, 325});
    EXPECT_FALSE (geometry.endUnderModule);
    ASSERT_EQ (geometry.occluders.size(), 1u);
    EXPECT_EQ (geometry.occluders[0].moduleIndex, 2u);
    EXPECT_TRUE (geometry.occluders[0].shape.isEmpty());
}

TEST_F (CablePathTest, ACableDippingBackOverItsCoverIsCutMidwayOutside)
{
    // A wide, shallow panel over the source socket: the cable's sag carries it out through the panel's
    // bottom edge and back in before it leaves through the right side.
    auto cover = placed (3, kinds::text, 0, 0);
    cover.textWidth = 1000;
    cover.textHeight = 330;
    patch.modules = {placed (1, kinds::vca, 0, 0), placed (2, kinds::vca, 1050, 0), cover};
    const auto geometry = cable (1, 2, {100, 300}, {1100, 300});
    ASSERT_FALSE (geometry.endUnderModule);
    ASSERT_EQ (geometry.occluders.size(), 1u);
    EXPECT_EQ (geometry.occluders[0].moduleIndex, 2u);

    // The sag (64 at most, 48 deep at the middle) is below y 330 for t in (0.194, 0.806): x from
    // about 294 to 906, so the cut lies near x 600 and the socket's side (left) is kept.
    const auto& shape = geometry.occluders[0].shape;
    ASSERT_FALSE (shape.isEmpty());
    const auto bounds = shape.getBounds();
    EXPECT_NEAR (bounds.getX(), 0.0f, 0.5f);
    EXPECT_NEAR (bounds.getRight(), 600.0f, 6.0f);
    EXPECT_NEAR (bounds.getBottom(), 330.0f, 0.5f);
    EXPECT_TRUE (shape.contains (50.0f, 100.0f));
    EXPECT_FALSE (shape.contains (800.0f, 100.0f));
}

TEST_F (CablePathTest, ACoverEndsWhereTheCableEntersTheOtherEndsHigherPanel)
{
    // The cover hides the source socket; the destination's panel lies above the cover and overlaps
    // it, so the cover hides the cable only up to where the cable enters the destination's panel.
    auto cover = placed (3, kinds::text, 0, 0);
    cover.textWidth = 600;
    cover.textHeight = 400;
    patch.modules = {placed (1, kinds::vca, 0, 0), cover, placed (2, kinds::vca, 400, 100)};
    const auto geometry = cable (1, 2, {100, 300}, {500, 300});
    ASSERT_FALSE (geometry.endUnderModule);
    ASSERT_EQ (geometry.occluders.size(), 1u);
    EXPECT_EQ (geometry.occluders[0].moduleIndex, 1u);
    const auto bounds = geometry.occluders[0].shape.getBounds();
    EXPECT_NEAR (bounds.getX(), 0.0f, 0.5f);
    EXPECT_NEAR (bounds.getRight(), 400.0f, 1.0f);
}

} // namespace
} // namespace tessivane::cable_path_test

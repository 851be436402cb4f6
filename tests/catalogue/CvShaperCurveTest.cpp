/*
 * Checks how a module's flat array of parameter values becomes a CV shaper curve. Small helpers
 * fill that array for a preset or for custom points, and the tests pass it to curveFromParameters
 * and compare the resulting points within a small tolerance. The rows cover the fixed presets, the
 * unipolar and bipolar switch, and the repairs made to custom points that are out of order, out of
 * range or not a number.
 */
#include "catalogue/CvShaperCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tessivane::cv_shaper_curve_test
{
namespace
{
using Values = std::array<float, maxParametersPerModule>;
using cvShaper::curveFromParameters;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

// Everything but the preset stays zero, so the range switch is off unless a test sets it.
Values withPreset (float preset)
{
    Values values{};
    values[cvShaper::presetParameter] = preset;
    return values;
}

// Custom points given as (x, y) parameter pairs, point 0 first.
Values custom (float pointCount, std::vector<std::pair<float, float>> points)
{
    auto values = withPreset ((float)cvShaper::customPreset);
    values[cvShaper::pointCountParameter] = pointCount;
    for (size_t i = 0; i < points.size(); ++i)
    {
        // Point i keeps its x at 3 + 2i and its y at 4 + 2i, so point 2 uses slots 7 and 8.
        values[3 + 2 * i] = points[i].first;
        values[4 + 2 * i] = points[i].second;
    }
    return values;
}

void expectPoints (const cvShaper::Curve& curve, const std::vector<juce::Point<float>>& expected)
{
    // The assertion leaves only this helper, but it does so before the loop can index past the
    // expected points.
    ASSERT_EQ (curve.count, (int)expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_NEAR (curve.points[i].x, expected[i].x, 1e-6f) << "point " << i;
        EXPECT_NEAR (curve.points[i].y, expected[i].y, 1e-6f) << "point " << i;
    }
}

struct PresetCase
{
    float preset;
    std::vector<juce::Point<float>> points;
    bool passThrough;
};

TEST (CvShaperCurve, PresetsGiveTheirFixedPoints)
{
    // Ease In squares the input, so 0.75 gives 0.5625. Ease Out mirrors it: 1 - 0.75 * 0.75 =
    // 0.4375 at 0.25. The S-curve is 3x² - 2x³, which gives 0.15625 at 0.25.
    const std::vector<PresetCase> cases{
        {0.0f, {{0, 0}, {1, 1}}, true},
        {1.0f, {{0, 0}, {0.25f, 0.0625f}, {0.5f, 0.25f}, {0.75f, 0.5625f}, {1, 1}}, false},
        {2.0f, {{0, 0}, {0.25f, 0.4375f}, {0.5f, 0.75f}, {0.75f, 0.9375f}, {1, 1}}, false},
        {3.0f, {{0, 0}, {0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}, {1, 1}}, false},
        {4.0f, {{0, 1}, {1, 0}}, false},
        // Rounded ties to even, held to the list; not a number is Linear.
        {2.5f, {{0, 0}, {0.25f, 0.4375f}, {0.5f, 0.75f}, {0.75f, 0.9375f}, {1, 1}}, false},
        {-3.0f, {{0, 0}, {1, 1}}, true},
        {nan, {{0, 0}, {1, 1}}, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.preset);
        const auto curve = curveFromParameters (withPreset (c.preset));
        expectPoints (curve, c.points);
        EXPECT_EQ (curve.passThrough, c.passThrough);
    }
}

TEST (CvShaperCurve, RangeSwitchMakesTheCurveBipolar)
{
    // The switch turns at 0.5: 0.49 still reads as unipolar and 0.5 itself as bipolar.
    for (const auto& [range, bipolar] :
         std::vector<std::pair<float, bool>>{{0.0f, false}, {0.49f, false}, {0.5f, true}, {1.0f, true}})
    {
        auto values = withPreset (3.0f);
        values[cvShaper::rangeParameter] = range;
        EXPECT_EQ (curveFromParameters (values).bipolar, bipolar) << range;
    }
}

struct CustomCase
{
    const char* name;
    Values values;
    std::vector<juce::Point<float>> points;
};

TEST (CvShaperCurve, CustomPointsAreHeldInRisingOrderInsideTheSquare)
{
    // Neighbouring inputs stay at least 0.005 apart. A point at 0.2 behind one at 0.6 moves to
    // 0.605, and two inner points at 1 are pushed down to 0.99 and 0.995 to leave room for the
    // last.
    const std::vector<CustomCase> cases{
        {"ends pinned to 0 and 1",
         custom (3, {{0.4f, 0.2f}, {0.3f, 0.9f}, {0.2f, 0.6f}}),
         {{0, 0.2f}, {0.3f, 0.9f}, {1, 0.6f}}},
        {"outputs held to 0..1", custom (2, {{0, -2}, {1, 7}}), {{0, 0}, {1, 1}}},
        {"a point behind its neighbour moves just past it",
         custom (4, {{0, 0}, {0.6f, 0.1f}, {0.2f, 0.3f}, {1, 1}}),
         {{0, 0}, {0.6f, 0.1f}, {0.605f, 0.3f}, {1, 1}}},
        {"points leave room for those after them",
         custom (4, {{0, 0}, {1, 0.5f}, {1, 0.5f}, {1, 1}}),
         {{0, 0}, {0.99f, 0.5f}, {0.995f, 0.5f}, {1, 1}}},
        {"count held to 2", custom (0.4f, {{0, 0.3f}, {0.5f, 0.7f}}), {{0, 0.3f}, {1, 0.7f}}},
        {"count not a number gives 2", custom (nan, {{0, 0.3f}, {0.5f, 0.7f}}), {{0, 0.3f}, {1, 0.7f}}},
        {"numbers that are not numbers",
         custom (3, {{nan, nan}, {nan, 0.4f}, {0.5f, nan}}),
         {{0, 0}, {0.005f, 0.4f}, {1, 0}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto curve = curveFromParameters (c.values);
        expectPoints (curve, c.points);
        // Custom curves are not pass-through even when they are the identity, as the row with
        // outputs held to 0..1 is.
        EXPECT_FALSE (curve.passThrough);
    }
}

TEST (CvShaperCurve, NinePointsAtMost)
{
    // A count of 12 is held to 9. The nine inputs are then spread evenly in steps of 1/8, so no
    // point needs moving and point 4 lands on 0.5.
    auto values = custom (12, {});
    for (int i = 0; i < 9; ++i)
        values[(size_t)(3 + 2 * i)] = (float)i / 8.0f;
    const auto curve = curveFromParameters (values);
    ASSERT_EQ (curve.count, 9);
    EXPECT_FLOAT_EQ (curve.points[4].x, 0.5f);
    EXPECT_FLOAT_EQ (curve.points[8].x, 1.0f);
}
} // namespace
} // namespace tessivane::cv_shaper_curve_test

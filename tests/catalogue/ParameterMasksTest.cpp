// The masks the sequencing and note kinds derive from their parameters.

#include "catalogue/ParameterMasks.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tessivane::parameter_masks_test
{
namespace
{
TEST (ParameterMasks, EuclideanEdges)
{
    EXPECT_EQ (euclideanStepMask (8, 0, 0), 0u);
    EXPECT_EQ (euclideanStepMask (8, -2, 0), 0u);
    EXPECT_EQ (euclideanStepMask (4, 9, 0), 0xffffffffu); // hits held to the step count
    EXPECT_EQ (euclideanStepMask (8, 3, 1) & 0xffu, 0b10010010u);
    EXPECT_EQ (euclideanStepMask (0, 1, 0), 0xffffffffu); // one step
}

struct ScaleCase
{
    float scale;
    std::uint16_t mask;
};

void PrintTo (const ScaleCase& c, std::ostream* out)
{
    *out << "scale " << c.scale;
}

class QuantizerScale : public testing::TestWithParam<ScaleCase>
{
};

TEST_P (QuantizerScale, GivesItsPitchClasses)
{
    ParameterValues parameters{};
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        parameters[(size_t)(6 + pitchClass)] = (pitchClass == 0 || pitchClass == 7) ? 1.0f : 0.0f;
    parameters[1] = GetParam().scale;
    EXPECT_EQ (quantizerMask (parameters), GetParam().mask);
}

INSTANTIATE_TEST_SUITE_P (Scales, QuantizerScale,
                          testing::Values (ScaleCase{0.0f, 0xfff}, ScaleCase{1.0f, 0xab5}, ScaleCase{3.0f, 0x6ad},
                                           ScaleCase{7.0f, 0x4a9}, ScaleCase{8.0f, 0x081}, // custom: C and G
                                           ScaleCase{9.0f, 0x4a9}, ScaleCase{-3.0f, 0xfff}, ScaleCase{8.4f, 0x081},
                                           ScaleCase{7.5f, 0x081}));

TEST (ParameterMasks, KeySwitchMasksInvertOnlyWhatIsSelected)
{
    ParameterValues parameters{};
    EXPECT_EQ (keySwitchMask (parameters, 0), 0);
    parameters[18] = 1.0f; // reject, but nothing selected
    EXPECT_EQ (keySwitchMask (parameters, 0), 0);
    parameters[6] = 1.0f;
    EXPECT_EQ (keySwitchMask (parameters, 0), 0xffe);
    // Random Notes' switches sit one place later: index 18 is its B, and 19 its "Reject".
    EXPECT_EQ (keySwitchMask (parameters, 1), 0x800);
}
} // namespace
} // namespace tessivane::parameter_masks_test

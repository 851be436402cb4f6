/*
 * Pins the panel sizes that moduleSize and modulePanelDimensions answer for a kind number and an
 * edition. A table of cases covers kinds that measure the same in both editions, together with
 * numbers outside the catalogue. Separate tests cover kind 9, whose width depends on the edition,
 * and the split of a height into a body and a title allowance. The last loop ties the two
 * functions together, so a change to one that misses the other fails here.
 */
#include "catalogue/ModuleSize.h"

#include <gtest/gtest.h>

#include <limits>

namespace tessivane::module_size_test
{
namespace
{
struct SizeCase
{
    Kind kind;
    std::int32_t width;
    std::int32_t height;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SizeCase; without it a failing case would be printed as raw bytes.
void PrintTo (const SizeCase& c, std::ostream* os)
{
    *os << "kind " << c.kind;
}

class ModuleSize : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P (ModuleSize, IsTheSameInBothEditions)
{
    const auto& c = GetParam();
    const auto expected = std::pair{c.width, c.height};
    EXPECT_EQ (moduleSize (c.kind, Edition::effect), expected);
    EXPECT_EQ (moduleSize (c.kind, Edition::standalone), expected);
}

INSTANTIATE_TEST_SUITE_P (Catalogue, ModuleSize,
                          ::testing::Values (SizeCase{kinds::midiIn, 272, 458}, SizeCase{kinds::visualizer, 640, 742},
                                             SizeCase{kinds::fourBandParametricEq, 1104, 632},
                                             SizeCase{kinds::external, 272, 192}, SizeCase{kinds::cassette, 520, 552},
                                             SizeCase{kinds::midiTranspose, 272, 348},
                                             SizeCase{kinds::audioInput, 272, 339}, SizeCase{kinds::mixer, 348, 332},
                                             SizeCase{kinds::bassMono, 272, 272},
                                             // Numbers outside 0..105, negative ones included, get the fallback panel.
                                             SizeCase{-1, 272, 330}, SizeCase{kinds::count, 272, 330},
                                             SizeCase{1000, 272, 330},
                                             SizeCase{std::numeric_limits<Kind>::min(), 272, 330}));

TEST (ModuleSizeEditions, AudioOutputIsWiderInTheEffect)
{
    EXPECT_EQ (moduleSize (9, Edition::effect), std::pair (384, 339));
    EXPECT_EQ (moduleSize (9, Edition::standalone), std::pair (272, 339));
}

TEST (ModuleSizeEditions, OnlyTheAudioOutputDiffers)
{
    // Both ends of the loop lie just outside the catalogue, so the fallback panel is compared
    // between the editions as well.
    for (Kind kind = -1; kind <= kinds::count; ++kind)
    {
        if (kind != kinds::audioOutput)
        {
            EXPECT_EQ (moduleSize (kind, Edition::effect), moduleSize (kind, Edition::standalone)) << kind;
        }
    }
}

TEST (ModuleSizeEditions, ATestProgramRunsAsTheEffect)
{
    EXPECT_EQ (runningEdition(), Edition::effect);
    // Without an edition argument the size follows runningEdition(): 384 is the effect's width,
    // where the standalone would give 272.
    EXPECT_EQ (moduleSize (9), std::pair (384, 339));
}

TEST (ModulePanelDimensions, KeepTheTitleAllowanceApart)
{
    // The patch reader's group fitting reads the allowance beyond the usual 26 on its own.
    EXPECT_EQ (modulePanelDimensions (40, Edition::standalone), (ModulePanelDimensions{640, 744, -2}));
    EXPECT_EQ (modulePanelDimensions (18, Edition::standalone), (ModulePanelDimensions{512, 368, 44}));
    EXPECT_EQ (modulePanelDimensions (3, Edition::standalone), (ModulePanelDimensions{272, 368, 26}));
    // The fallback panel in parts: 304 plus the allowance of 26 makes the height of 330 expected
    // in the table above.
    EXPECT_EQ (modulePanelDimensions (-5, Edition::effect), (ModulePanelDimensions{272, 304, 26}));

    for (Kind kind = 0; kind < kinds::count; ++kind)
    {
        const auto panel = modulePanelDimensions (kind, Edition::effect);
        EXPECT_EQ (moduleSize (kind, Edition::effect), std::pair (panel.width, panel.height())) << kind;
        // The limits are the two extremes pinned above, -2 for kind 40 and 44 for kind 18.
        EXPECT_GE (panel.allowance, -2) << kind;
        EXPECT_LE (panel.allowance, 44) << kind;
    }
}
} // namespace
} // namespace tessivane::module_size_test

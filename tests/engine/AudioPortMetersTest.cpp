// The meters of the modules that connect the patch to the host, as the engine publishes them for the
// editor: the Audio Output meters what it adds to the main bus, the Audio Input and Sidechain Input
// what they take in.

#include "BlockTestSupport.h"
#include "catalogue/Kinds.h"
#include "engine/PreviewState.h"

#include <gtest/gtest.h>

#include <memory>

namespace tessivane::test
{
namespace
{
const ModulePreviewRecord* recordOf (const PreviewState& preview, std::int32_t id)
{
    for (const auto& record : preview.records)
        if (record.moduleId == id)
            return &record;
    return nullptr;
}
} // namespace

TEST (AudioPortMeters, EachPortMetersTheSignalItPlaysOrTakesIn)
{
    Patch patch;
    addModule (patch, 1, kinds::audioInput);
    moduleWithId (patch, 1).parameters[0] = -6.0f;
    addModule (patch, 2, kinds::sidechainInput);
    moduleWithId (patch, 2).parameters[0] = 0.0f;
    addModule (patch, 3, kinds::audioOutput);
    moduleWithId (patch, 3).parameters[0] = 0.0f;
    connect (patch, 1, 0, 3, 0);
    connect (patch, 2, 1, 3, 1);
    for (const auto edition : {Edition::effect, Edition::standalone})
    {
        SCOPED_TRACE ((int)edition);
        BlockHarness host (patch, 48000.0, edition);
        auto preview = std::make_unique<PreviewState>();
        preview->displayWanted.store (1);
        host.preview = preview.get();
        host.setMainInput (0.8f, 0.0f);
        host.setSidechainInput (0.0f, -0.3f);
        host.render (512);

        const auto* output = recordOf (*preview, 3);
        ASSERT_NE (output, nullptr);
        EXPECT_EQ (output->hasBusMeters, 1);
        // What reaches the bus: its peaks, and its smoothed levels rising towards them.
        EXPECT_NEAR (output->busMeters[0], std::abs (host.left (511)), 1.0e-3f);
        EXPECT_NEAR (output->busMeters[1], std::abs (host.right (511)), 1.0e-3f);
        EXPECT_GT (output->busMeters[0], 0.3f);
        EXPECT_GT (output->busMeters[2], 0.5f * output->busMeters[0]);
        EXPECT_LE (output->busMeters[2], output->busMeters[0] + 1.0e-4f);
        EXPECT_GT (output->busMeters[3], 0.5f * output->busMeters[1]);

        const auto* input = recordOf (*preview, 1);
        ASSERT_NE (input, nullptr);
        EXPECT_NEAR (input->heldPeaks[0], 0.8f * std::pow (10.0f, -6.0f / 20.0f), 1.0e-3f);
        const auto* sidechain = recordOf (*preview, 2);
        ASSERT_NE (sidechain, nullptr);
        EXPECT_NEAR (sidechain->busMeters[1], 0.3f, 1.0e-3f);
    }
}
} // namespace tessivane::test

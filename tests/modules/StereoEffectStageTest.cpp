// The stage the stereo effects share, inside the engine: a Phaser whose effect passes its input
// through, so that what comes out is the input times the stage's output level.

#include "modules/effects/StereoEffectStage.h"
#include "catalogue/Kinds.h"
#include "engine/GraphEngine.h"
#include "engine/PreviewState.h"
#include "engine/interface/LevelGain.h"
#include "model/DefaultPatches.h"
#include "modules/ProcessorTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tessivane::stereo_effect_stage_test
{
namespace
{
constexpr double rate = 48000.0;
constexpr std::int32_t phaserId = 2;
constexpr int levelParameter = 5;

bool passThrough (BlockContext&, ModuleNode&, int) noexcept
{
    return true;
}

const ProcessorTable& passThroughTable()
{
    static const ProcessorTable table = []
    {
        auto rows = moduleProcessors().allRows();
        // The stage under test, with the kind's own traits (its output level parameter among them).
        const auto level = rows[(size_t)kinds::phaser].outputLevelParameter;
        rows[(size_t)kinds::phaser] = stereoStageRow<&passThrough>();
        rows[(size_t)kinds::phaser].outputLevelParameter = level;
        return ProcessorTable (rows);
    }();
    return table;
}

// Audio Input -> Phaser at `levelDb` -> Audio Output, everything else at 0 dB.
Patch phaserAt (float levelDb)
{
    Patch patch;
    for (const auto& [id, kind] : {std::pair{1, kinds::audioInput}, {phaserId, kinds::phaser}, {3, kinds::audioOutput}})
    {
        auto module = makeCatalogueModule (id, kind, 0.0f, 0.0f);
        module.instanceToken = (std::uint64_t)id;
        patch.modules.push_back (std::move (module));
    }
    patch.modules[0].parameters[0] = 0.0f;
    patch.modules[2].parameters[0] = 0.0f;
    patch.modules[1].parameters[levelParameter] = levelDb;
    patch.cables.push_back ({{1, 0, true}, {phaserId, 0, false}, false});
    patch.cables.push_back ({{phaserId, 0, true}, {3, 0, false}, false});
    return patch;
}

struct StageHarness
{
    explicit StageHarness (const Patch& patch) { engine.prepare (released, patch, true, rate); }

    std::vector<float> render (int samples, int blockSize)
    {
        std::vector<float> out;
        std::vector<float> input ((size_t)blockSize, 0.5f);
        BlockInputs inputs;
        inputs.mainLeft = inputs.mainRight = inputs.sidechainLeft = inputs.sidechainRight = input.data();
        for (int done = 0; done < samples; done += blockSize)
        {
            juce::AudioBuffer<float> output (2, blockSize);
            engine.process (output, {}, -1, preview.get(), transport, inputs, extra, nullptr, false, recall);
            out.insert (out.end(), output.getReadPointer (0), output.getReadPointer (0) + blockSize);
        }
        return out;
    }

    GraphEngine engine{passThroughTable(), Edition::standalone};
    GraphEngine::ReleasedRuntimes released;
    HostTransport transport;
    ExtraOutputChannels extra{};
    SnapshotRecallExchange recall;
    std::unique_ptr<PreviewState> preview; // the editor's record, when a test shows the panels
};

float gainOf (float levelDb)
{
    return decibelsToGain (levelDb);
}

TEST (StereoEffectStage, TheFirstLevelIsTakenAtOnceAndLaterOnesRamp)
{
    StageHarness harness (phaserAt (-6.0f));
    EXPECT_FLOAT_EQ (harness.render (100, 100)[0], 0.5f * gainOf (-6.0f));

    harness.engine.build (harness.released, phaserAt (0.0f), false, std::nullopt);
    const auto out = harness.render (1200, 100);
    EXPECT_GT (out[0], 0.5f * gainOf (-6.0f));
    // 20 ms = 960 samples at 48 kHz, in equal steps: halfway there at the 480th.
    EXPECT_NEAR (out[479], 0.5f * (gainOf (-6.0f) + 1.0f) / 2.0f, 1e-5f);
    EXPECT_LT (out[958], 0.5f);
    EXPECT_FLOAT_EQ (out[959], 0.5f);
    EXPECT_FLOAT_EQ (out[1199], 0.5f);
}

TEST (StereoEffectStage, AGlidingLevelIsFollowedExactlyNotThroughItsRamp)
{
    StageHarness harness (phaserAt (-6.0f));
    harness.render (100, 100);

    SnapshotMorph morph;
    morph.morphTime = 10.0f; // 480 samples
    morph.morphMasks[phaserId].set ((size_t)levelParameter);
    harness.engine.build (harness.released, phaserAt (0.0f), false, morph);
    const auto out = harness.render (1500, 100);
    for (const int k : {0, 100, 239, 478})
        EXPECT_NEAR (out[(size_t)k], 0.5f * gainOf (-6.0f + 6.0f * (float)(k + 1) / 480.0f), 1e-6f) << k;
    // On the glide's last sample the ramp holds; the next block's ramp takes the final level over.
    EXPECT_NEAR (out[479], 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ (out[1499], 0.5f);
}
// The panel's output peaks see what leaves the stage, after its output level.
TEST (StereoEffectStage, DisplayPeaksFollowTheOutputsAfterTheirLevel)
{
    StageHarness harness (phaserAt (-6.0f));
    harness.preview = std::make_unique<PreviewState>();
    harness.preview->displayWanted.store (1);
    harness.render (100, 100);
    const auto& record = harness.preview->records[1];
    ASSERT_EQ (record.moduleId, phaserId);
    EXPECT_FLOAT_EQ (record.heldPeaks[0], 0.5f * gainOf (-6.0f));
    EXPECT_FLOAT_EQ (record.heldPeaks[1], 0.5f * gainOf (-6.0f)) << "R follows the lone L input";
}
} // namespace
} // namespace tessivane::stereo_effect_stage_test

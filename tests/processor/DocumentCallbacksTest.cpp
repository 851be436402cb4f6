/*
 * Checks which document edits make the engine build a new graph, by comparing the latestGraph()
 * pointer from before an edit with the one after it. No message loop runs in between, so a rebuild
 * has to happen within the document call itself.
 */
#include "ProcessorTestSupport.h"

#include <gtest/gtest.h>

namespace tessivane::document_callbacks_test
{
namespace
{
class DocumentCallbacksTest : public ::testing::Test
{
protected:
    test::ProcessorFixture fixture{Edition::standalone};
    // Members initialise in declaration order, so the fixture must come first and the processor
    // before the two references taken from it.
    TessivaneAudioProcessor& processor = fixture.make();
    PatchDocument& document = processor.getDocument();
    const GraphEngine& engine = processor.getEngine();
};

TEST_F (DocumentCallbacksTest, MovingAModuleDoesNotRebuild)
{
    const auto* before = engine.latestGraph();
    ASSERT_NE (before, nullptr);
    const auto module = document.currentState().patch.modules.front();
    document.moveModules ({{module.id, {module.x, module.y}}}, {64.0f, 32.0f}, false);
    // Proves the move took effect; otherwise an ignored edit would also leave the graph unchanged.
    EXPECT_NE (document.currentState().patch.modules.front().x, module.x);
    EXPECT_EQ (engine.latestGraph(), before);
}

TEST_F (DocumentCallbacksTest, ASoundChangeRebuilds)
{
    const auto* before = engine.latestGraph();
    const auto module = document.currentState().patch.modules[1];
    document.setParameter (module.id, 0, module.parameters[0] + 1.0f);
    EXPECT_NE (engine.latestGraph(), before);
}

TEST_F (DocumentCallbacksTest, ASnapshotMorphAlwaysRebuilds)
{
    document.captureSnapshot (0, "A");
    const auto module = document.currentState().patch.modules[1];
    document.setParameter (module.id, 0, module.parameters[0] + 1.0f);
    // Taken after the parameter edit, which rebuilds by itself, so that only the recall can
    // account for a new pointer.
    const auto* before = engine.latestGraph();
    const auto serial = engine.morphRequestSerial();
    document.recallSnapshot (0, std::nullopt, std::nullopt);
    EXPECT_NE (engine.latestGraph(), before);
    EXPECT_GT (engine.morphRequestSerial(), serial);
}
} // namespace
} // namespace tessivane::document_callbacks_test

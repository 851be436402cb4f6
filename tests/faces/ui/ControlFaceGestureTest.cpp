// A face's control gesture moves its control by the face's own law, through the host alone: only while
// the host says the control is live, holding the control it is on (a drag across the Pattern Builder's
// steps moves the hold with it), in the one undo step its press opened.

#include "ui/displays/FaceGesture.h"

#include "support/NullFaceGestureHost.h"

#include "engine/interface/ModulePreviewRecord.h"
#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"
#include "model/SocketLookup.h"
#include "ui/faces/FaceRows.h"

#include <gtest/gtest.h>

namespace tessivane::test::control_face_gesture
{
namespace
{
// A host over a real document; the module sits at the origin at zoom 1, so pixels are face units.
struct ControlHost final : NullFaceGestureHost
{
    ControlHost()
    {
        DocumentState start;
        start.patch.modules.push_back (makeCatalogueModule (1, kinds::pattern, 0.0f, 0.0f));
        document().restore (std::move (start), true, PatchDocument::RestoreWiring::rebuildBaseline);
    }

    const Module* moduleNow (int moduleId) const override
    {
        current = patch.currentState();
        return findModule (current.patch, moduleId);
    }
    PatchDocument& document() override { return patch; }
    void openUndoStep() override
    {
        ++undoSteps;
        patch.beginGesture();
    }
    bool controlLive (const Module&, int) const override { return live; }
    void holdControl (int control) override { held = control; }

    float step (int index) const { return moduleNow (1)->parameters[(std::size_t) (firstStep + index)]; }
    float plainLevel (float level) const
    {
        return definitionOf (*moduleNow (1)).parameters[firstStep].toPlainValue (level);
    }

    static constexpr int firstStep = 7;
    PatchDocument patch{false};
    mutable DocumentState current;
    bool live = true;
    int held = -1;
    int undoSteps = 0;
};

// Where step `index`'s bar shows `level` (0..1), in face units.
juce::Point<float> onStep (int index, float level)
{
    return {20.0f + 552.0f * ((float)index + 0.5f) / 16.0f, 296.0f - level * 175.0f};
}

FacePressResult pressPattern (ControlHost& host, juce::Point<float> at, int control, bool onReadout)
{
    const ModulePreviewRecord record{};
    const auto module = *host.moduleNow (1);
    return faceRows()[kinds::pattern].press ({host, module, at, {at}, record, control, onReadout});
}
} // namespace

TEST (ControlFaceGesture, APatternDragDrawsAcrossStepsHoldingTheStepItReachesWhileTheStepsAreLive)
{
    ControlHost host;
    auto pressed = pressPattern (host, onStep (0, 0.5f), ControlHost::firstStep, false);
    ASSERT_TRUE (pressed.taken);
    ASSERT_NE (pressed.gesture, nullptr);
    EXPECT_EQ (host.undoSteps, 1);
    EXPECT_EQ (host.held, ControlHost::firstStep);
    EXPECT_NEAR (host.step (0), host.plainLevel (0.5f), 1.0e-3f) << "the press sets the step where it lands";

    pressed.gesture->drag ({onStep (3, 0.25f)});
    EXPECT_EQ (host.held, ControlHost::firstStep + 3);
    EXPECT_NEAR (host.step (3), host.plainLevel (0.25f), 1.0e-3f);

    // A step that is not live (its module bypassed, its control hidden) takes nothing.
    host.live = false;
    const auto before = host.step (5);
    pressed.gesture->drag ({onStep (5, 1.0f)});
    EXPECT_EQ (host.step (5), before);
    EXPECT_EQ (host.held, ControlHost::firstStep + 3);
    EXPECT_EQ (host.undoSteps, 1);
}

TEST (ControlFaceGesture, APressTheFaceDoesNotMoveIsLeftToTheCanvas)
{
    ControlHost host;
    const auto before = host.step (0);
    // On the step's value readout (a click types a value), and on a control that is not a step.
    EXPECT_FALSE (pressPattern (host, onStep (0, 0.5f), ControlHost::firstStep, true).taken);
    EXPECT_FALSE (pressPattern (host, onStep (0, 0.5f), 2, false).taken);
    EXPECT_EQ (host.step (0), before);
    EXPECT_EQ (host.undoSteps, 0);
    EXPECT_EQ (host.held, -1);
}
} // namespace tessivane::test::control_face_gesture

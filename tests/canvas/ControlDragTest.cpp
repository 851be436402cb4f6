// The control drag on its own: the general dial law from the press (right and up raise, Shift ten times
// finer), the face row's reversed controls and value limits, a control that is not live left alone, a
// note that restarts the drag from its value, and the one undo step the press opens and the release or
// a cancel closes.
#include "ui/canvas/ControlDrag.h"

#include "GesturePointerAt.h"

#include "canvasgeometry/ControlText.h"
#include "catalogue/KindPositions.h"
#include "model/DefaultPatches.h"
#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"

#include <gtest/gtest.h>

namespace tessivane::test::control_drag
{
namespace
{
using Point = juce::Point<float>;
// Equal to the default press in pointerAt, so `pointerAt (press + offset)` describes a pointer
// dragged by exactly that offset.
const Point press{100.0f, 100.0f};

// A host over a real document holding one module (id 1) of `kind`.
struct DocumentControlHost final : ControlDragHost
{
    explicit DocumentControlHost (Kind kind)
    {
        DocumentState start;
        start.patch.modules.push_back (makeCatalogueModule (1, kind, 0.0f, 0.0f));
        patch.restore (std::move (start), true, PatchDocument::RestoreWiring::rebuildBaseline);
    }

    // Copies the document's present state on each call and looks the module up in that copy.
    // `current` is a member so that the pointer outlives the call, and mutable because this method
    // is const. The next call replaces the copy, and `value` and `parameter` call this too, so
    // finish reading one result before asking for another.
    const Module* moduleNow (int moduleId) const override
    {
        current = patch.currentState();
        return findModule (current.patch, moduleId);
    }
    double sampleRate() const override { return 48000.0; }
    // One flag answers for every control, and a test may change it while a drag is under way.
    bool controlLive (const Module&, int) const override { return live; }
    PatchDocument& document() override { return patch; }
    void flashParameter (int, int parameter) override { flashed = parameter; }
    void holdControl (int control) override { held = control; }
    // Counts the call and also opens a real gesture on the document, so a test can check both the
    // number of calls and the undo depth that results.
    void openUndoStep() override
    {
        ++opened;
        patch.beginGesture();
    }
    void closeUndoStep() override
    {
        ++closed;
        patch.endGesture();
    }
    void followEdit() override { ++refreshes; }

    void set (int control, float value) { patch.setParameter (1, control, value); }
    float value (int control) const { return moduleNow (1)->parameters[(size_t)control]; }
    // Built afresh from the module and the 48 kHz rate, because a range can depend on both.
    Parameter parameter (int control) const { return parameterDefinitionFor (*moduleNow (1), control, sampleRate()); }

    PatchDocument patch{false};
    mutable DocumentState current;
    bool live = true;
    // -1 means that no control has been held or flashed yet; 0 would not do, since it is a valid
    // control index.
    int held = -1, flashed = -1, opened = 0, closed = 0, refreshes = 0;
};

GesturePointer fine (GesturePointer pointer)
{
    pointer.shift = true;
    return pointer;
}
} // namespace

TEST (ControlDrag, TurnsByTheDialLawFromThePress)
{
    struct Case
    {
        Kind kind;
        int control;
        // Start and expectation are positions within the range, from 0 to 1, so controls with
        // different units share one table.
        float startProportion;
        GesturePointer pointer;
        float expectedProportion;
        const char* what;
    };
    const auto gain = 0; // the VCA's gain
    const auto attenuator = positions::generator_203::parameter::attenuator;
    // Without Shift, 220 px cover the range: 110 up gives 0.5, and 55 right plus 55 up add to the
    // same 110. With Shift, 150 px move only 0.1. On the reversed control 44 px are 44 / 220 =
    // 0.2, taken off 0.6 to leave 0.4.
    const Case cases[] = {
        {kinds::vca, gain, 0.0f, pointerAt (press + Point (0.0f, -110.0f)), 0.5f, "110 px up: half the range"},
        {kinds::vca, gain, 0.0f, pointerAt (press + Point (55.0f, -55.0f)), 0.5f, "right counts as up"},
        {kinds::vca, gain, 0.5f, pointerAt (press + Point (0.0f, 55.0f)), 0.25f, "down lowers"},
        {kinds::vca, gain, 0.0f, fine (pointerAt (press + Point (0.0f, -150.0f))), 0.1f, "Shift: 1500 px the range"},
        {kinds::vca, gain, 0.75f, pointerAt (press + Point (0.0f, -500.0f)), 1.0f, "the range's end holds"},
        {kinds::trioGenerator203, attenuator, 0.6f, pointerAt (press + Point (0.0f, -44.0f)), 0.4f,
         "a reversed control (a six-step attenuator): up lowers"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        DocumentControlHost host (c.kind);
        // The starting value goes in before the drag is built, because the drag is handed the
        // module as it stands at that moment.
        host.set (c.control, host.parameter (c.control).proportionToValue (c.startProportion));
        ControlDrag drag (host, *host.moduleNow (1), c.control);
        // Checked before any movement: building the drag is what marks the control as held.
        EXPECT_EQ (host.held, c.control);
        drag.drag (c.pointer);
        EXPECT_NEAR (host.parameter (c.control).valueToProportion (host.value (c.control)), c.expectedProportion,
                     1.0e-3f);
        EXPECT_EQ (host.flashed, c.control);
        // Exactly one refresh for one movement, so the press itself asks for none.
        EXPECT_EQ (host.refreshes, 1);
    }
}

TEST (ControlDrag, ARangeThatFollowsTheRateNeitherJumpsNorPassesItsLimit)
{
    // The Feedback Delay's time in samples reaches two seconds at the engine's rate.
    DocumentControlHost host (kinds::feedbackDelay);
    constexpr int time = 2;
    // One second at 48 kHz, the middle of a range that ends at 2 x 48000 = 96000 samples.
    host.set (time, 48000.0f);
    ControlDrag drag (host, *host.moduleNow (1), time);
    drag.drag (pointerAt (press));
    EXPECT_NEAR (host.value (time), 48000.0f, 1.0f) << "a drag back to the press leaves the value where it was";
    // Far more than the range needs, so the result must stop at the limit of 96000.
    drag.drag (pointerAt (press + Point (0.0f, -5000.0f)));
    EXPECT_FLOAT_EQ (host.value (time), 96000.0f);
}

TEST (ControlDrag, AControlThatIsNotLiveKeepsItsValueButTheCanvasFollows)
{
    DocumentControlHost host (kinds::vca);
    host.set (0, host.parameter (0).minimum);
    ControlDrag drag (host, *host.moduleNow (1), 0);
    // Switched off after the press, so the drag has to ask again when it moves; an answer kept
    // from the press would let the value change.
    host.live = false;
    drag.drag (pointerAt (press + Point (0.0f, -110.0f)));
    EXPECT_EQ (host.value (0), host.parameter (0).minimum);
    EXPECT_EQ (host.flashed, -1);
    EXPECT_EQ (host.refreshes, 1);
}

TEST (ControlDrag, APlayedNoteRestartsTheDragFromItsValueWhereThePointerIs)
{
    DocumentControlHost host (kinds::vca);
    host.set (0, host.parameter (0).minimum);
    ControlDrag drag (host, *host.moduleNow (1), 0);
    drag.drag (pointerAt (press + Point (0.0f, -22.0f)));
    // A value in the control's own units, not a proportion, since that is what the restart takes.
    const auto half = host.parameter (0).proportionToValue (0.5f);
    const Point pointer = press + Point (0.0f, -22.0f);
    drag.restartFrom (half, pointer);
    drag.drag (pointerAt (pointer + Point (0.0f, -22.0f)));
    EXPECT_NEAR (host.parameter (0).valueToProportion (host.value (0)), 0.6f, 1.0e-3f);
}

TEST (ControlDrag, IsOneUndoStepClosedByItsReleaseOrItsCancel)
{
    for (const bool released : {true, false})
    {
        SCOPED_TRACE (released ? "released" : "cancelled");
        DocumentControlHost host (kinds::vca);
        host.set (0, host.parameter (0).minimum);
        // Read after the starting value is set, so that this edit is not counted with the drag's
        // step.
        const auto depth = host.patch.undoDepth();
        ControlDrag drag (host, *host.moduleNow (1), 0);
        EXPECT_EQ (host.opened, 1);
        const auto to = pointerAt (press + Point (0.0f, -44.0f));
        // Two movements before the end, to show that they share a single undo step.
        drag.drag (pointerAt (press + Point (0.0f, -22.0f)));
        drag.drag (to);
        if (released)
            EXPECT_TRUE (drag.release (to));
        else
            drag.cancel();
        EXPECT_EQ (host.closed, 1);
        EXPECT_EQ (host.patch.undoDepth(), depth + 1);
        // 44 / 220 = 0.2 for both endings: a cancel closes the step but does not put the starting
        // value back.
        EXPECT_NEAR (host.parameter (0).valueToProportion (host.value (0)), 0.2f, 1.0e-3f) << "the value stays";
    }
}
} // namespace tessivane::test::control_drag

// The click on its own: the press names its target, the release clicks only where it still lands on
// it (the Free/Sync button's square, the option pressed, a keyboard key, the move handle without a
// drag), a bypassed or vanished module is left alone, and a click the router cancels or replaces
// does nothing.
#include "ui/canvas/ControlClick.h"

#include "GesturePointerAt.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/HostPanels.h"
#include "catalogue/SyncParameters.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/PatchDocument.h"
#include "ui/canvas/PanelHits.h"
#include "ui/faces/midi/MidiDisplays.h"

#include <gtest/gtest.h>

namespace tessivane::test::control_click
{
namespace
{
using Point = juce::Point<float>;

// A host over a real document holding one module (id 1) of `kind` at the origin, so that component
// points are face points; `under` says which module the release lands over.
struct DocumentClickHost final : ControlClickHost
{
    // The bypass flag is set before the restore, so it belongs to the starting state and is not an
    // edit.
    explicit DocumentClickHost (Kind kind, bool bypassed = false)
    {
        DocumentState start;
        auto module = makeCatalogueModule (1, kind, 0.0f, 0.0f);
        module.bypassed = bypassed;
        start.patch.modules.push_back (module);
        patch.restore (std::move (start), true, PatchDocument::RestoreWiring::rebuildBaseline);
    }

    // Copies the document's state into `current` and returns a pointer into that copy, or null
    // once the module is gone. The next call overwrites the copy, so fetch the module again rather
    // than keeping the pointer.
    const Module* moduleNow (int moduleId) const override
    {
        current = patch.currentState();
        return findModule (current.patch, moduleId);
    }
    // Ignores the point, so a test can place the release on the right spot and still say it is
    // over another panel.
    int moduleUnder (Point) const override { return under; }
    Point facePoint (const Module&, Point position) const override { return position; }
    float panelWidth (const Module& module) const override { return moduleDisplaySize (module, nullptr).width; }
    double sampleRate() const override { return 48000.0; }
    PatchDocument& document() override { return patch; }
    void showStatus (const juce::String& message) override { status = message; }
    void showModuleHelp (int moduleId) override { helpFor = moduleId; }

    // Reads the document afresh on each call, so it shows edits made by a click. The module must
    // exist and the control index must be valid; neither is checked.
    float value (int control) const { return moduleNow (1)->parameters[(size_t)control]; }

    PatchDocument patch{false};
    // Mutable because the const moduleNow refills it.
    mutable DocumentState current;
    int under = 1;
    // Stays 0 until help is asked for; the only module has id 1, so the two cannot be confused.
    int helpFor = 0;
    juce::String status;
};

// Press and release positions are the same, and `moved` is set by hand afterwards, so a test can
// claim a drag without any distance travelled.
GesturePointer releasedAt (Point position, bool moved = false)
{
    auto pointer = pointerAt (position, position);
    pointer.moved = moved;
    return pointer;
}
} // namespace

TEST (ControlClick, TheSyncButtonFlipsOnlyForAReleaseOnItsSquareOverItsModule)
{
    const auto sync = syncParameterIndex (kinds::lfo);
    const auto square = syncToggleBounds (kinds::lfo);
    ASSERT_GE (sync, 0);
    struct Case
    {
        Point at;
        int under;
        bool bypassed;
        bool flips;
        const char* what;
    };
    // The first row is the one that flips; each later row changes a single condition, so a failure
    // points at that condition. Moving down from the centre by a full height ends half a height
    // below the square: for one spanning y 20 to 30, 25 + 10 = 35.
    const Case cases[] = {
        {square.getCentre(), 1, false, true, "on the square"},
        {square.getCentre() + Point (0.0f, square.getHeight()), 1, false, false, "slid off onto the knob"},
        {square.getCentre(), 0, false, false, "over another panel"},
        {square.getCentre(), 1, true, false, "the module is bypassed"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A new host for each row keeps an earlier flip from changing the starting value.
        DocumentClickHost host (kinds::lfo, c.bypassed);
        host.under = c.under;
        const auto before = host.value (sync);
        auto click = ControlClick::syncToggle (host, 1);
        // The release reports true even in the rows where nothing flips: the click is finished
        // either way.
        EXPECT_TRUE (click->release (releasedAt (c.at))) << "a click never waits";
        EXPECT_EQ (host.value (sync) != before, c.flips);
        // A status message must come with a flip and only then, so a refused click stays silent.
        EXPECT_EQ (host.status.isNotEmpty(), c.flips);
    }
}

TEST (ControlClick, AnOptionButtonChoosesOnlyTheOptionPressAndReleaseAgreeOn)
{
    constexpr int control = 0; // the Noise source's colour buttons
    DocumentClickHost host (kinds::noise);
    // The option bounds depend on the module's input count, so drawing and hit test are given the
    // same number.
    const auto inputs = moduleInputCount (*host.moduleNow (1));
    const auto optionAt = [&] (int option)
    { return controlOptionBounds (kinds::noise, control, option, inputs).getCentre(); };
    // Checks first that the centre of option 2 is hit as option 2; otherwise the releases below
    // would not test what they claim.
    ASSERT_EQ (choiceOptionAt (kinds::noise, control, inputs, optionAt (2)), 2);
    const auto before = host.value (control);
    // If the control already stood at 2, the last check would pass without any click working.
    ASSERT_NE (before, 2.0f);

    // Pressed on option 2 and released on option 1: neither is chosen.
    ControlClick::choice (host, 1, control, 2)->release (releasedAt (optionAt (1)));
    EXPECT_EQ (host.value (control), before) << "the release ended on another option";
    ControlClick::choice (host, 1, control, 2)->release (releasedAt (optionAt (2)));
    EXPECT_EQ (host.value (control), 2.0f);
}

TEST (ControlClick, AKeyboardKeyFlipsWhereTheReleaseLandsOnIt)
{
    DocumentClickHost host (kinds::quantizer);
    const auto& module = *host.moduleNow (1);
    const auto key = scaleKeyControl (module, 0);
    ASSERT_GE (key, 0);
    const auto drawn = scaleKeyBounds (0);
    // Centred across the key and 10 above its lower edge.
    const auto onKey = drawn.getCentre().withY (drawn.getBottom() - 10.0f);
    const auto before = host.value (key);

    // A key passes -1 where an option button passes its option. The first release lands 400 below
    // the key and must leave it alone.
    ControlClick::choice (host, 1, key, -1)->release (releasedAt (onKey + Point (0.0f, 400.0f)));
    EXPECT_EQ (host.value (key), before) << "released off the key";
    ControlClick::choice (host, 1, key, -1)->release (releasedAt (onKey));
    EXPECT_NE (host.value (key), before);
}

TEST (ControlClick, TheMoveHandleOpensHelpOnlyForAStillClickOnIt)
{
    struct Case
    {
        bool moved;
        bool onHandle;
        int under;
        bool opens;
        const char* what;
    };
    // Again only the first row succeeds, and each other row breaks one condition: stillness,
    // position or the panel under the pointer.
    const Case cases[] = {
        {false, true, 1, true, "a still click on the handle"},
        {true, true, 1, false, "the pointer was dragged"},
        {false, false, 1, false, "released beside the handle"},
        {false, true, 0, false, "released over another panel"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        DocumentClickHost host (kinds::vca);
        host.under = c.under;
        const auto handle = moveHandleBounds (*host.moduleNow (1), host.panelWidth (*host.moduleNow (1)));
        // An empty rectangle would give a centre that is on no handle, and the rows that expect no
        // help would pass for the wrong reason.
        ASSERT_FALSE (handle.isEmpty());
        // Going left from the centre by a full width ends half a width outside the handle, at its
        // own height.
        const auto at = c.onHandle ? handle.getCentre() : handle.getCentre() - Point (handle.getWidth(), 0.0f);
        auto click = ControlClick::moveHandle (host, 1);
        // Before the release, the click already identifies itself as the handle and names no
        // control, hence -1.
        EXPECT_TRUE (click->onMoveHandle());
        EXPECT_EQ (click->pressedControl(), -1);
        click->release (releasedAt (at, c.moved));
        EXPECT_EQ (host.helpFor, c.opens ? 1 : 0);
    }
}

TEST (ControlClick, AClickTheRouterCancelsOrReplacesDoesNothing)
{
    const auto sync = syncParameterIndex (kinds::lfo);
    // The release is on the sync square in every step, so a toggle that wrongly survived would
    // change the value.
    const auto onSquare = releasedAt (syncToggleBounds (kinds::lfo).getCentre());
    DocumentClickHost host (kinds::lfo);
    const auto before = host.value (sync);
    // Declared after the host, so the router and any click it still owns are destroyed first.
    GestureRouter router;

    auto& pressed = router.start (ControlClick::syncToggle (host, 1));
    EXPECT_EQ (router.find<ControlClick>(), &pressed);
    router.cancel();
    // False says there was no gesture left to release; `pressed` must not be used after the
    // cancel.
    EXPECT_FALSE (router.release (onSquare));
    router.start (ControlClick::syncToggle (host, 1));
    router.start (ControlClick::moveHandle (host, 1)); // a later press took over
    // The release now reaches the move-handle click, which reports itself finished; the unchanged
    // value shows that the replaced toggle did not act as well.
    ASSERT_TRUE (router.release (onSquare));
    EXPECT_EQ (host.value (sync), before);
    EXPECT_EQ (router.find<ControlClick>(), nullptr) << "a released click is over";

    DocumentClickHost gone (kinds::lfo);
    auto click = ControlClick::syncToggle (gone, 1);
    // The module goes between press and release, so the click has to look it up again and cope
    // with finding none.
    gone.patch.removeModules ({1}, false);
    EXPECT_TRUE (click->release (onSquare)) << "a module that left the patch is no target";
}
} // namespace tessivane::test::control_click

// The canvas model on its own: the selection's operations, how the selection and the selected cable
// follow a new copy of the patch, the lock marks, and the module boxes kept per generation.
#include "ui/canvas/CanvasModel.h"
#include "canvasgeometry/HostPanels.h"
#include "catalogue/Kinds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace tessivane::test::canvas_model
{
namespace
{
// The token tells two modules with the same id apart. The lock marks depend on it to notice that a
// module has been replaced.
Module moduleOf (std::int32_t id, Kind kind, std::uint64_t token)
{
    Module module;
    module.id = id;
    module.kind = kind;
    module.instanceToken = token;
    return module;
}

// Every cable leaves output 0 of its source, so two cables between the same modules differ only in
// the input they enter.
Cable cableOf (std::int32_t from, std::int32_t to, int port)
{
    return {{from, 0, true}, {to, port, false}, false};
}

// Tokens are 101 to 103. The cables are, by index, 1 to 2, 2 to 3, and 1 to 3 on the second input,
// so each has its own pair of ends and can be found again after the list is reordered.
Patch threeVcas()
{
    Patch patch;
    for (std::int32_t id = 1; id <= 3; ++id)
        patch.modules.push_back (moduleOf (id, kinds::vca, 100u + (std::uint64_t)id));
    patch.cables = {cableOf (1, 2, 0), cableOf (2, 3, 0), cableOf (1, 3, 1)};
    return patch;
}

// The defaults stand for nothing picked. Module ids start above 0, so 0 means no focus, but 0 is a
// valid cable index, so no cable is -1.
struct Picked
{
    std::set<int> modules;
    int focus = 0;
    int cable = -1;
};

void expectPicked (const CanvasModel& model, const Picked& expected)
{
    EXPECT_EQ (model.selection(), expected.modules);
    EXPECT_EQ (model.focusedModuleId(), expected.focus);
    EXPECT_EQ (model.selectedCableIndex(), expected.cable);
}

// Modules and a cable are not selected together by the usual operations: picking modules drops the
// cable, and picking a cable drops modules and focus. Only the two plain operations at the end of
// the table leave the rest alone.
TEST (CanvasModel, EachSelectionOperationLeavesModulesFocusAndCableAsItPromises)
{
    // The operations are plain function pointers, which works because none of the lambdas captures
    // anything.
    struct Case
    {
        std::string name;
        void (*operation) (CanvasModel&);
        Picked expected;
    };
    // Every case starts from modules 2 and 3 selected, 3 focused and cable 1 selected.
    const std::vector<Case> cases{
        {"select modules focuses the first",
         [] (CanvasModel& m) {
             m.selectModules ({5, 4});
         },
         {{4, 5}, 4, -1}},
        {"select modules with a focus",
         [] (CanvasModel& m) {
             m.selectModules ({4, 5}, 5);
         },
         {{4, 5}, 5, -1}},
        {"select modules, none", [] (CanvasModel& m) { m.selectModules ({}); }, {{}, 0, -1}},
        {"select only one", [] (CanvasModel& m) { m.selectOnly (7); }, {{7}, 7, -1}},
        {"select only none", [] (CanvasModel& m) { m.selectOnly (0); }, {{}, 0, -1}},
        {"toggle adds", [] (CanvasModel& m) { m.toggleModule (1); }, {{1, 2, 3}, 1, -1}},
        {"toggle removes", [] (CanvasModel& m) { m.toggleModule (2); }, {{3}, 3, -1}},
        {"select a cable", [] (CanvasModel& m) { m.selectCable (2); }, {{}, 0, 2}},
        {"clear", [] (CanvasModel& m) { m.clearSelection(); }, {{}, 0, -1}},
        {"set the modules alone", [] (CanvasModel& m) { m.setSelection ({9}); }, {{9}, 3, 1}},
        {"focus the first selected", [] (CanvasModel& m) { m.focusFirstSelected(); }, {{2, 3}, 2, 1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        CanvasModel model;
        // These three setters do not touch each other's values, so the starting state can be put
        // together piece by piece.
        model.setSelection ({2, 3});
        model.setFocusedModule (3);
        model.setSelectedCable (1);
        c.operation (model);
        expectPicked (model, c.expected);
        for (const int id : c.expected.modules)
            EXPECT_TRUE (model.isSelected (id));
        // No case selects module 8, so it checks that the lookup does not simply say yes.
        EXPECT_FALSE (model.isSelected (8));
    }
}

// The selected cable is kept as an index, which means something only for the list it was taken
// from. The old list is therefore passed in, and the cable is looked up by its ends in the new
// one.
TEST (CanvasModel, ANewCopyDropsGoneModulesAndFindsTheSelectedCableByItsEnds)
{
    const auto before = threeVcas();
    struct Case
    {
        std::string name;
        int selectedCable;
        std::vector<Cable> cablesAfter;
        int focus;
        std::vector<std::int32_t> removedModules;
        Picked expected;
    };
    // In the first row cable 2, from module 1 to 3, moves to index 0 and is followed there. An
    // index past the old list ends as no cable. When the focused module goes, the focus falls to
    // the first one still selected, or to 0 if none is left.
    const std::vector<Case> cases{
        {"the cable moved down the list", 2, {before.cables[2], before.cables[0]}, 3, {}, {{2, 3}, 3, 0}},
        {"the cable went", 1, {before.cables[0]}, 3, {}, {{2, 3}, 3, -1}},
        {"no cable was selected", -1, before.cables, 3, {}, {{2, 3}, 3, -1}},
        {"an index past the old list", 7, before.cables, 3, {}, {{2, 3}, 3, -1}},
        {"the focused module went", -1, {}, 2, {2}, {{3}, 3, -1}},
        {"a module the focus is not on went", -1, {}, 3, {2}, {{3}, 3, -1}},
        {"every selected module went", -1, {}, 2, {2, 3}, {{}, 0, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Starting from a copy keeps everything the row does not mention the same on both sides of
        // the change.
        auto after = before;
        after.cables = c.cablesAfter;
        std::erase_if (
            after.modules, [&c] (const Module& m)
            { return std::find (c.removedModules.begin(), c.removedModules.end(), m.id) != c.removedModules.end(); });
        CanvasModel model;
        model.setSelection ({2, 3});
        model.setFocusedModule (c.focus);
        model.setSelectedCable (c.selectedCable);
        model.followPatchChange (before.cables, after);
        expectPicked (model, c.expected);
    }
}

TEST (CanvasModel, UnlockingMarksAControlUntilItsTimeAndTheMarkGoesWithTheLockOrTheModule)
{
    // Locks one control on each of two modules, so that one mark can later end through its lock
    // and the other through its module.
    auto locked = threeVcas();
    locked.modules[0].locks[1] = true;
    locked.modules[1].locks[0] = true;
    auto unlocked = locked;
    unlocked.modules[0].locks[1] = false;
    unlocked.modules[1].locks[0] = false;

    CanvasModel model;
    model.followLockChanges (threeVcas(), locked, 1000.0, 3000.0);
    EXPECT_TRUE (model.unlockMarks().empty()) << "locking marks nothing";

    model.followLockChanges (locked, unlocked, 1000.0, 3000.0);
    // A mark lasts until the time of the change plus the given length: 1000 + 3000 = 4000. The
    // control that was never locked reports 0, which means no mark.
    EXPECT_DOUBLE_EQ (model.revealedUntil (1, 1), 4000.0);
    EXPECT_DOUBLE_EQ (model.revealedUntil (2, 0), 4000.0);
    EXPECT_DOUBLE_EQ (model.revealedUntil (1, 0), 0.0);
    EXPECT_TRUE (model.hasAnyReveal (1));
    EXPECT_FALSE (model.hasAnyReveal (3));

    // Module 1 locked again, module 2 replaced by another instance.
    auto next = unlocked;
    next.modules[0].locks[1] = true;
    next.modules[1].instanceToken = 999;
    model.followLockChanges (unlocked, next, 2000.0, 3000.0);
    EXPECT_TRUE (model.unlockMarks().empty());

    // Sets both marks again, since the step before ended them.
    model.followLockChanges (locked, unlocked, 1000.0, 3000.0);
    // The result says whether any mark was dropped. One unit before the end, with both modules
    // present, none is.
    EXPECT_FALSE (model.expireUnlockMarks (unlocked, 3999.0));
    auto withoutModule2 = unlocked;
    withoutModule2.modules.erase (withoutModule2.modules.begin() + 1);
    EXPECT_TRUE (model.expireUnlockMarks (withoutModule2, 3999.0)) << "a mark of a module that went ends";
    EXPECT_EQ (model.unlockMarks().size(), 1u);
    // The end time itself counts as over: the mark is still there at 3999 and gone at 4000.
    EXPECT_TRUE (model.expireUnlockMarks (withoutModule2, 4000.0));
    EXPECT_TRUE (model.unlockMarks().empty());
}

TEST (CanvasModel, ANewCopyReplacesTheShownOneInANewGenerationAndHandsTheOldOneBack)
{
    CanvasModel model;
    DocumentState first;
    first.patch.modules = {moduleOf (1, kinds::vca, 1)};
    first.zoom = 0.5f;
    // The test compares against the starting generation, so it does not depend on what number a
    // new model begins with.
    const auto generation = model.generation();
    EXPECT_TRUE (model.takeCopy (first).patch.modules.empty()) << "nothing was shown before";
    EXPECT_EQ (model.generation(), generation + 1);
    EXPECT_EQ (model.copy().zoom, 0.5f);

    DocumentState second;
    second.patch.modules = {moduleOf (1, kinds::vca, 1), moduleOf (2, kinds::vca, 2)};
    // Taking a copy returns the one shown until then, so a caller can compare old and new, as the
    // functions that follow cable and lock changes require.
    const auto previous = model.takeCopy (second);
    EXPECT_EQ (previous.patch.modules.size(), 1u);
    EXPECT_EQ (previous.zoom, 0.5f);
    EXPECT_EQ (model.copy().patch.modules.size(), 2u);
    EXPECT_EQ (model.generation(), generation + 2);
}

// The boxes are kept until the generation moves on, so a change to a module inside the same
// generation does not show in them.
TEST (CanvasModel, ModuleBoxesAreWorkedOutOncePerGeneration)
{
    auto patch = threeVcas();
    CanvasModel model;
    const auto first = model.moduleBoxes (patch, nullptr);
    ASSERT_EQ (first.size(), 3u);
    EXPECT_EQ (first[0].width, moduleDisplaySize (patch.modules[0]).width);

    // A change the canvas has not announced: the boxes of this generation stay.
    patch.modules[0].kind = kinds::lfo;
    const auto lfoWidth = moduleDisplaySize (patch.modules[0]).width;
    // If both kinds were equally wide, the next check would pass even with boxes worked out
    // afresh, so the test stops here in that case.
    ASSERT_NE (lfoWidth, first[0].width) << "the fixture needs kinds of different widths";
    EXPECT_EQ (model.moduleBoxes (patch, nullptr)[0].width, first[0].width);

    const auto generation = model.generation();
    // Once the generation has moved on, the same call works the boxes out again and gives the new
    // width.
    model.advanceGeneration();
    EXPECT_EQ (model.generation(), generation + 1);
    EXPECT_EQ (model.moduleBoxes (patch, nullptr)[0].width, lfoWidth);

    // A module more is seen without a new generation.
    patch.modules.push_back (moduleOf (4, kinds::vca, 104));
    EXPECT_EQ (model.moduleBoxes (patch, nullptr).size(), 4u);
}
} // namespace
} // namespace tessivane::test::canvas_model

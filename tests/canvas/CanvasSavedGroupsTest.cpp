/*
 * Drives a patch canvas through inserting saved group files, offering to save groups and adding
 * picked modules, then checks the document, the selection and the texts reported back. The fixture
 * writes real group files into a temporary folder and gives the canvas hosts that record calls
 * instead of showing anything. A small file is inserted before the call returns, while a padded
 * one is read in the background, so a test has to go through waitForTheRead before it looks at the
 * result. Module counts are the installed patch's modules plus the group's two.
 */
#include "CanvasFixture.h"

#include "browserlibrary/SavedGroupFile.h"
#include "browserlibrary/SavedGroupLibrary.h"
#include "support/PatchCanvasProbe.h"
#include "support/TestEnvironment.h"
#include "velmor/Mouse.h"

#include <unistd.h>

namespace tessivane::test::canvas_saved_groups
{
namespace
{
// A group of two oscillators whose macros (one per entry of `macroCount`) drive their first parameter.
Patch groupWithMacros (int macroCount)
{
    // The first module sits at the origin, so after an insertion its position in the patch equals
    // the offset applied to the whole group.
    auto patch = patchOf ({moduleAt (1, kinds::oscillator, 0.0f, 0.0f), moduleAt (2, kinds::oscillator, 320.0f, 0.0f)});
    for (int slot = 0; slot < macroCount; ++slot)
    {
        MacroTarget target;
        // Targets alternate between the two module ids: slots 0, 1 and 2 drive modules 1, 2 and 1.
        // A count of zero leaves the group without macros.
        target.module = 1 + slot % 2;
        target.parameter = 0;
        patch.macros[(size_t)slot].targets = {target};
        patch.macros[(size_t)slot].name = "Macro " + juce::String (slot + 1);
    }
    return patch;
}

// A patch whose first `usedSlots` macro slots are taken (named).
Patch patchWithUsedMacros (int usedSlots)
{
    // One module with id 50, apart from the group's ids 1 and 2. It gives the baseline count of 1
    // that becomes 3 once a group is in.
    auto patch = patchOf ({moduleAt (50, kinds::noise, 0.0f, 600.0f)});
    for (int slot = 0; slot < usedSlots; ++slot)
        patch.macros[(size_t)slot].name = "Taken " + juce::String (slot);
    return patch;
}

class CanvasSavedGroups : public CanvasTest
{
protected:
    // The hosts and the folder are members declared further down; they are already constructed
    // when this body runs, so their addresses can be handed to the canvas here.
    CanvasSavedGroups()
    {
        PatchCanvasProbe (*canvas).setSavedGroupSampleFolder (folder.getChildFile ("Samples"));
        PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.commands = &commands, .questions = &boxes}));
        dialogs.onStatusMessage = [this] (juce::String text) { statuses.add (text); };
    }

    // The name is given without its extension and comes back in the report, as in "Inserted Pair."
    // for "Pair".
    juce::File saveGroup (const juce::String& name, const Patch& group)
    {
        const auto file = folder.getChildFile (name + savedGroupExtension);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE (writeXmlViaTemporaryFile (file, *makeSavedGroupElement (group)).wasOk());
        return file;
    }

    // A valid group of two modules padded with blanks inside its document element to over a mebibyte:
    // read on a thread of its own.
    juce::File savePaddedGroup (const juce::String& name)
    {
        const auto file = saveGroup (name, groupWithMacros (0));
        const auto text = file.loadFileAsString();
        const auto closing = juce::String ("</") + savedGroupElementName + ">";
        EXPECT_TRUE (text.contains (closing));
        // The blanks go in just before the closing tag, so the document stays well formed. They
        // alone fill the quick-read size, and the group's own text takes the file past it.
        EXPECT_TRUE (file.replaceWithText (text.upToLastOccurrenceOf (closing, false, false) +
                                           juce::String::repeatedString (" ", (int)savedGroupQuickReadBytes) +
                                           closing));
        return file;
    }

    void waitForTheRead()
    {
        // The wait runs the message loop in slices of 5 ms, so that messages for this thread are
        // handled meanwhile. The 30 second deadline turns a read that does not end into a failure
        // instead of a hang.
        const auto deadline = juce::Time::getMillisecondCounter() + 30000;
        while (PatchCanvasProbe (*canvas).isReadingSavedGroup() && juce::Time::getMillisecondCounter() < deadline)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        ASSERT_FALSE (PatchCanvasProbe (*canvas).isReadingSavedGroup());
    }

    int moduleCount() const { return (int)document.currentState().patch.modules.size(); }

    // A command press on the empty background starts a selection rectangle there.
    void startBand()
    {
        const juce::Point<float> empty{900.0f, 700.0f};
        // The press has to miss the modules, so a test whose patch covers this point stops here
        // with a clear cause.
        ASSERT_TRUE (canvas->isEmptyBackgroundAt (empty));
        canvas->mouseDown (mouseEventAt (
            *canvas, empty,
            juce::ModifierKeys (juce::ModifierKeys::commandModifier | juce::ModifierKeys::leftButtonModifier)));
        ASSERT_TRUE (canvas->rubberBandRunning());
    }

    const juce::File folder = makeTemporaryFolder ("canvasgroups");
    // What the editor is told: the insertion reports, the macro column shown, the groups it saves.
    struct GroupCommands : NullEditorCommands
    {
        void onSavedGroupInserted (juce::String text) override { reports.add (text); }
        void onShowMacros() override { macrosShown = true; }
        // Off until a test sets savesGroups.
        bool canSaveGroups() override { return savesGroups; }
        void onSaveGroup (Patch group, juce::String name) override
        {
            saved = std::move (group);
            suggested = name;
        }
        juce::StringArray reports;
        bool macrosShown = false;
        bool savesGroups = false;
        Patch saved;
        // A value the canvas would not suggest, which tells "called with an empty name" apart from
        // "not called".
        juce::String suggested = "unset";
    } commands;
    // A short name for the tests. It is bound to a member of commands and therefore has to be
    // declared after it, as the references to boxes below follow boxes.
    juce::StringArray& reports = commands.reports;
    // The boxes: the warnings shown, the questions asked and the action of the last one's OK.
    struct GroupBoxes : NullQuestions
    {
        void showSavedGroupWarning (juce::Component&, const juce::String& title, const juce::String& message,
                                    std::function<void()>) override
        {
            // Title and text are joined so that one comparison checks both, as in "Saved Groups:
            // The saved group is too large."
            warnings.add (title + ": " + message);
        }
        void askSavedGroupQuestion (juce::Component&, const juce::String& title, const juce::String&,
                                    std::function<void()> action) override
        {
            questions.add (title);
            // The action is kept, not run: the test decides when OK is pressed and can change the
            // patch first. A later question replaces it.
            pendingAnswer = std::move (action);
        }
        juce::StringArray warnings, questions;
        std::function<void()> pendingAnswer;
    } boxes;
    juce::StringArray& warnings = boxes.warnings;
    juce::StringArray& questions = boxes.questions;
    std::function<void()>& pendingAnswer = boxes.pendingAnswer;
    juce::StringArray statuses;
};
} // namespace

TEST_F (CanvasSavedGroups, ADroppedGroupIsCentredOnThePointOnTheSixteenUnitGridAndSelected)
{
    install (patchWithUsedMacros (0));
    const auto file = saveGroup ("Pair", groupWithMacros (0));
    const auto extent = savedGroupBounds (groupWithMacros (0));
    // The view is at the origin with zoom 1: the drop point is the patch point.
    const juce::Point<float> drop (500.0f + 7.9f, 300.0f + 8.1f);
    canvas->insertSavedGroupFile (file, drop, true);
    // Fatal, because modules[1] is read below. The inserted modules follow the installed one, so
    // index 1 is the group's first.
    ASSERT_EQ (moduleCount(), 3);
    EXPECT_EQ (reports, juce::StringArray ("Inserted Pair."));
    EXPECT_EQ (canvas->selection().size(), 2u);

    const auto state = document.currentState();
    const auto& first = state.patch.modules[1];
    const auto offset = juce::Point<float> (first.x, first.y);
    EXPECT_EQ (std::fmod (offset.x, 16.0f), 0.0f);
    EXPECT_EQ (std::fmod (offset.y, 16.0f), 0.0f);
    // The drop at (507.9, 308.1) is off the grid on both axes, so a position taken straight from
    // it would fail the two checks above.
    EXPECT_EQ (offset, savedGroupInsertionOffset (drop, {}, 1.0f, extent));
}

TEST_F (CanvasSavedGroups, MacrosGoToFreeSlotsAndAreReportedBySlot)
{
    // Slots 0 and 1 are taken by their names alone, without targets. The group's two macros land
    // in indices 2 and 3, which the report counts from one as 3 and 4.
    install (patchWithUsedMacros (2));
    canvas->insertSavedGroupFile (saveGroup ("Voice", groupWithMacros (2)), {}, false);
    EXPECT_EQ (reports, juce::StringArray ("Macro slots 3, 4."));
    EXPECT_TRUE (commands.macrosShown);
    EXPECT_FALSE (document.currentState().patch.macros[2].targets.empty());
}

TEST_F (CanvasSavedGroups, TooFewMacroSlotsAsksAndOkInsertsWithoutMacros)
{
    // Index 63 is still free, but the group brings three macros, so they cannot all be placed.
    install (patchWithUsedMacros (63));
    canvas->insertSavedGroupFile (saveGroup ("Voice", groupWithMacros (3)), {}, false);
    EXPECT_EQ (questions, juce::StringArray ("Insert Without Macros?"));
    // Nothing goes in while the question is open.
    EXPECT_EQ (moduleCount(), 1);
    ASSERT_TRUE (pendingAnswer);
    pendingAnswer();
    EXPECT_EQ (moduleCount(), 3);
    EXPECT_EQ (reports, juce::StringArray ("Inserted Voice."));
    // The free slot stays empty too: the macros are left out together, not fitted in as far as
    // they go.
    EXPECT_TRUE (document.currentState().patch.macros[63].targets.empty());
}

TEST_F (CanvasSavedGroups, AnAnswerAfterAnotherPatchWasLoadedInsertsNothing)
{
    install (patchWithUsedMacros (63));
    canvas->insertSavedGroupFile (saveGroup ("Voice", groupWithMacros (3)), {}, false);
    ASSERT_TRUE (pendingAnswer);
    // This patch has plenty of free slots, so a refusal cannot come from a lack of them. It also
    // holds one module, which makes a count of 1 mean that nothing was inserted.
    install (patchWithUsedMacros (1));
    pendingAnswer();
    EXPECT_EQ (moduleCount(), 1);
    EXPECT_TRUE (reports.isEmpty());
}

TEST_F (CanvasSavedGroups, AFileThatCannotBeReadIsReportedTwiceAndChangesNothing)
{
    install (patchWithUsedMacros (0));
    const auto broken = folder.getChildFile ("Broken.tessivane-group");
    // Well-formed XML, so it is refused for what it contains and not for a syntax error.
    broken.replaceWithText ("<TessivaneSavedGroup version=\"2\"/>");
    canvas->insertSavedGroupFile (broken, {}, false);
    EXPECT_EQ (statuses, juce::StringArray ("This is not a supported Tessivane saved group."));
    EXPECT_EQ (warnings, juce::StringArray ("Saved Groups: This is not a supported Tessivane saved group."));
    EXPECT_EQ (moduleCount(), 1);
}

TEST_F (CanvasSavedGroups, ALargeGroupIsReadOnAThreadAndInsertedAsOneUndoStepWhenRead)
{
    install (patchWithUsedMacros (0));
    const auto file = savePaddedGroup ("Big");
    // Guards the premise: at or below this size the test would not exercise the background read.
    ASSERT_GT (file.getSize(), savedGroupQuickReadBytes);

    // Dropped from the browser onto the canvas.
    const juce::Point<float> drop (500.0f, 300.0f);
    canvas->itemDropped ({juce::var ("tessivane-saved-group:" + file.getFullPathName()), nullptr, drop.roundToInt()});
    EXPECT_TRUE (PatchCanvasProbe (*canvas).isReadingSavedGroup());
    // The message loop has not run since the drop, so the patch is still as installed.
    EXPECT_EQ (moduleCount(), 1);
    // A second insertion (a browser row's) while the first reads is refused; nothing is inserted for it.
    canvas->insertSavedGroupFile (saveGroup ("Small", groupWithMacros (0)), {}, false);
    EXPECT_TRUE (statuses.contains ("Another saved group is still being read."));

    waitForTheRead();
    EXPECT_EQ (moduleCount(), 3);
    EXPECT_EQ (reports, juce::StringArray ("Inserted Big."));
    EXPECT_EQ (canvas->selection().size(), 2u);
    EXPECT_TRUE (warnings.isEmpty());
    const auto first = document.currentState().patch.modules[1];
    EXPECT_EQ (juce::Point<float> (first.x, first.y),
               savedGroupInsertionOffset (drop, {}, 1.0f, savedGroupBounds (groupWithMacros (0))))
        << "it lands where it was dropped";

    // A single undo takes both modules out again.
    document.undo();
    EXPECT_EQ (moduleCount(), 1);
}

TEST_F (CanvasSavedGroups, AGroupWhoseReadEndsAfterAnotherPatchWasLoadedIsDropped)
{
    install (patchWithUsedMacros (0));
    // Gives the undo below something to revert. The patch is empty at the drop, the undo brings
    // module 50 back, and the group then makes three.
    document.removeModules ({50}, false);
    canvas->itemDropped ({juce::var ("tessivane-saved-group:" + savePaddedGroup ("Big").getFullPathName()), nullptr,
                          juce::Point<int> (500, 300)});
    ASSERT_TRUE (PatchCanvasProbe (*canvas).isReadingSavedGroup());
    // An undo while it reads keeps the patch it was dropped on: the group still goes in when read.
    const auto generation = document.generation.load();
    document.undo();
    // Undo moves the generation on, so a changed generation alone must not count as a replaced
    // patch.
    ASSERT_NE (document.generation.load(), generation);
    waitForTheRead();
    EXPECT_EQ (moduleCount(), 3);

    // Another patch loaded while it reads: the group is not put into that one, and the status says so.
    install (patchWithUsedMacros (0));
    // The first half has already reported its insertion; clearing lets the check below see the
    // second half alone.
    reports.clear();
    canvas->itemDropped ({juce::var ("tessivane-saved-group:" + savePaddedGroup ("Big").getFullPathName()), nullptr,
                          juce::Point<int> (500, 300)});
    ASSERT_TRUE (PatchCanvasProbe (*canvas).isReadingSavedGroup());
    // Two modules, so the expected count differs from the 1 of the patch dropped on and from the 3
    // a wrong insertion there would give.
    auto other = patchOf ({moduleAt (7, kinds::noise, 0.0f, 0.0f), moduleAt (8, kinds::vca, 400.0f, 0.0f)});
    install (other);
    waitForTheRead();
    EXPECT_EQ (document.currentState().patch.modules.size(), 2u);
    EXPECT_TRUE (reports.isEmpty()) << reports.joinIntoString ("\n");
    EXPECT_TRUE (warnings.isEmpty()) << warnings.joinIntoString ("\n");
    EXPECT_EQ (statuses[statuses.size() - 1], "Big was not inserted: the patch was replaced while it was read.");
    EXPECT_TRUE (canvas->selection().empty());
    // The next drop reads and inserts as usual.
    canvas->insertSavedGroupFile (saveGroup ("Small", groupWithMacros (0)), {}, false);
    // Two modules plus the group's two, without waiting: the abandoned read no longer blocks a new
    // insertion.
    EXPECT_EQ (moduleCount(), 4);
}

TEST_F (CanvasSavedGroups, AGroupOverTheReadLimitIsRefusedByItsSizeBeforeAnyReading)
{
    install (patchWithUsedMacros (0));
    // Sparse: nothing large is written.
    const auto huge = folder.getChildFile ("Huge.tessivane-group");
    ASSERT_TRUE (huge.create());
    // Extends the empty file to one byte over the limit, the smallest size that has to be refused.
    // The file must exist first, as truncate does not create it.
    ASSERT_EQ (::truncate (huge.getFullPathName().toRawUTF8(), maximumSavedGroupBytes + 1), 0);
    canvas->insertSavedGroupFile (huge, {}, false);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).isReadingSavedGroup());
    EXPECT_EQ (statuses, juce::StringArray ("The saved group is too large."));
    EXPECT_EQ (warnings, juce::StringArray ("Saved Groups: The saved group is too large."));
    EXPECT_EQ (moduleCount(), 1);
}

TEST_F (CanvasSavedGroups, OnlyGroupsAndSelectionsOfSeveralModulesOfferSaving)
{
    install (groupWithMacros (0));
    commands.savesGroups = true;
    // A reference, so that clearing it further down resets what the host recorded.
    auto& saved = commands.saved;
    const auto& suggested = commands.suggested;
    const auto itemTexts = [this] (const std::vector<int>& ids, bool isGroup)
    {
        juce::PopupMenu menu;
        canvas->addSaveGroupMenuItem (menu, ids, isGroup);
        juce::StringArray texts;
        for (juce::PopupMenu::MenuItemIterator items (menu); items.next();)
            texts.add (items.getItem().text);
        return texts;
    };
    // A lone module gets no entry unless it is passed as a group; the flag also decides the
    // wording.
    EXPECT_TRUE (itemTexts ({1}, false).isEmpty());
    EXPECT_EQ (itemTexts ({1}, true), juce::StringArray ("Save Group..."));
    EXPECT_EQ (itemTexts ({1, 2}, false), juce::StringArray ("Save Selection..."));

    juce::PopupMenu menu;
    canvas->addSaveGroupMenuItem (menu, {1, 2}, false);
    juce::PopupMenu::MenuItemIterator items (menu);
    ASSERT_TRUE (items.next());
    items.getItem().action();
    EXPECT_EQ (saved.modules.size(), 2u);
    // No longer "unset", so the host was called, with an empty name for a plain selection.
    EXPECT_EQ (suggested, "");

    // After the patch was replaced the old menu does nothing.
    saved = {};
    // The same patch again, with ids 1 and 2 present: the old entry must notice the replacement
    // itself, since the modules it names can still be found.
    install (groupWithMacros (0));
    items.getItem().action();
    EXPECT_TRUE (saved.modules.empty());
}

// The picker's choice: wired to its neighbour only while the cables are free and Alt is up; either way it
// becomes the module last added, alone in the selection, and ends a selection rectangle.
TEST_F (CanvasSavedGroups, APickedModuleIsWiredOnlyWithFreeCablesAndNoAltAndIsSelectedAlone)
{
    struct Case
    {
        bool locked;
        bool alt;
        bool wired;
    };
    for (const auto& c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}})
    {
        SCOPED_TRACE (juce::String ("locked ") + (c.locked ? "yes" : "no") + ", alt " + (c.alt ? "yes" : "no"));
        install (patchOf ({moduleAt (1, kinds::oscillator, 0.0f, 0.0f)}));
        // Selecting module 1 first shows that the picked module replaces the selection instead of
        // joining it.
        canvas->setSelection ({1});
        startBand();
        canvas->setCablesLocked (c.locked);
        // Alt comes from the case and not from the real keyboard. The value is captured by copy,
        // so the stored function does not depend on the loop variable.
        PatchCanvasProbe (*canvas).readModifiersWith (
            [alt = c.alt] { return juce::ModifierKeys (alt ? juce::ModifierKeys::altModifier : 0); });

        canvas->addPickedModule (kinds::vca, {320.0f, 0.0f});

        const auto state = document.currentState();
        ASSERT_EQ (state.patch.modules.size(), 2u);
        const auto added = state.patch.modules.back().id;
        // With one module installed there are no cables beforehand, so any cable found comes from
        // adding the module.
        EXPECT_EQ (state.patch.cables.empty(), !c.wired);
        EXPECT_EQ (PatchCanvasProbe (*canvas).lastAddedModuleId(), added);
        EXPECT_EQ (canvas->selection(), std::set<int> ({added}));
        EXPECT_FALSE (canvas->rubberBandRunning());
    }
}

// Opening the picker ends the gestures in progress, even where no call-out can open (off screen).
TEST_F (CanvasSavedGroups, OpeningThePickerEndsASelectionRectangleAndTheTransientMarks)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0.0f, 0.0f)}));
    startBand();
    // A pending hold on module 1, stamped with the current generation, stands for the transient
    // marks that opening the picker has to clear.
    PatchCanvasProbe (*canvas).touchTracker().holdModule ({{100.0f, 100.0f}, 1, document.generation.load()});
    canvas->showAddPicker ({100.0f, 100.0f});
    EXPECT_FALSE (canvas->rubberBandRunning());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).touchTracker().moduleHoldPending());
    // Opening the picker adds nothing by itself; a module arrives with a choice.
    EXPECT_EQ (document.currentState().patch.modules.size(), 1u);
}
} // namespace tessivane::test::canvas_saved_groups

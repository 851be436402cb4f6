// The canvas's menus walked item by item: counts, labels, group titles and the group menu, the
// parameter menu with its macro and MIDI items, and the value and pad-note lists.

#include "CanvasCommandFixture.h"

#include "support/PatchCanvasProbe.h"
#include "ui/canvas/CanvasOverlays.h"

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/SyncParameters.h"
#include "model/GroupLookup.h"
#include "model/ModuleGeometry.h"
#include "ui/canvas/ColourPalette.h"
#include "ui/velmor/GroupColours.h"
#include "ui/velmor/TextEntryDialog.h"
#include "ui/velmor/Typefaces.h"
#include "velmor/Mouse.h"

namespace tessivane::test::canvas_menus
{
namespace
{
// Runs JUCE's message loop for 20 ms so that posted messages arrive. Ending a prompt's modal state
// and pressing a key in the title field both finish through such messages, so a check made without
// this call would see the state from before.
void pump()
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}

// The extra inputs count upwards from the kind's minimum, not from zero: a mixer starts at two
// channels, so 2 here makes the four-channel mixer of the first test.
Module sized (int id, Kind kind, int extraInputs, float x = 0.0f)
{
    auto module = moduleAt (id, kind, x, 0.0f);
    module.extraInputs = extraInputs;
    return module;
}

// Returns null both when the item is missing and when it has no submenu, so callers can assert on
// one result. The submenu still belongs to its item, so callers keep the parent menu in a local
// while they use the pointer.
const juce::PopupMenu* subMenu (const juce::PopupMenu& menu, const juce::String& text)
{
    const auto* item = menuItem (menu, text);
    return item != nullptr ? item->subMenu.get() : nullptr;
}
} // namespace

//==============================================================================
// Counts

TEST_F (CanvasCommands, TheCountMenuTicksTheCountAndListsRemovableInputsWithTheirCables)
{
    // Each mixer channel takes two sockets, so the channel with zero-based index 2 begins at
    // socket 4.
    const int channelC = 2 * 2; // the mixer's channel C starts at its fifth input
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), sized (2, kinds::mixer, 2, 400)},
                      {cableBetween (1, 0, 2, channelC)}));
    // The mixer has its two basic channels plus C and D. Only C holds a cable, which lets one menu
    // show a cabled and a free input side by side.
    const auto menu = canvas->expansionMenu (canvasModule (2));
    const auto texts = menuTexts (menu);
    EXPECT_EQ (texts.indexOf ("4 channels"), 2);
    EXPECT_TRUE (menuItem (menu, "4 channels")->isTicked);
    EXPECT_FALSE (menuItem (menu, "3 channels")->isTicked);
    // In these lists "|" is a separator and a leading "#" marks a heading. The separator one place
    // before the end sets the removal submenu apart from the counts.
    EXPECT_EQ (texts[texts.size() - 2], "|");

    // The cable lock matters only to an input that holds a cable: C is enabled only while cables
    // are unlocked, D in both rounds. The menu is built anew in each round, after the lock has
    // been set.
    for (const bool locked : {false, true})
    {
        canvas->setCablesLocked (locked);
        const auto fresh = canvas->expansionMenu (canvasModule (2));
        const auto* remove = subMenu (fresh, "Remove Specific Input");
        ASSERT_NE (remove, nullptr);
        EXPECT_EQ (menuTexts (*remove), juce::StringArray ({"#Remove input", "Input C (1 cable)", "Input D"}));
        EXPECT_EQ (menuItem (*remove, "Input C (1 cable)")->isEnabled, !locked);
        EXPECT_TRUE (menuItem (*remove, "Input D")->isEnabled);
    }

    // Removing D leaves three channels, C keeps its cable.
    canvas->setCablesLocked (false);
    // The menu needs a name here because the submenu chosen from on the next line lives inside it.
    const auto again = canvas->expansionMenu (canvasModule (2));
    EXPECT_TRUE (chooseMenuItem (*subMenu (again, "Remove Specific Input"), "Input D"));
    EXPECT_EQ (liveModule (2).extraInputs, 1);
    EXPECT_EQ (document.currentState().patch.cables.size(), 1u);
}

// Only inputs above the kind's minimum are listed, and an input's letter does not give its socket
// number. Each row puts one cable into a socket and expects it to be counted only if that socket
// belongs to a listed input.
TEST_F (CanvasCommands, RemovableInputsAreNamedAndCountedOnTheirOwnSockets)
{
    struct Case
    {
        Kind kind;
        int extraInputs;
        int cabledSocket;
        juce::StringArray expected;
    };
    // On the sequential switch, input E sits at socket 7, so a cable there is counted while one at
    // socket 3 belongs to a fixed input and is not. The CV mixer uses one socket per input, so D
    // is socket 3, and the passive mixer names its inputs by number.
    const Case cases[] = {
        {kinds::sequentialSwitch, 1, 7, {"#Remove input", "Input E (1 cable)"}},
        {kinds::sequentialSwitch, 1, 3, {"#Remove input", "Input E"}},
        {kinds::passiveMixer, 1, 2, {"#Remove input", "Input 3 (1 cable)"}},
        {kinds::cvMixer, 2, 3, {"#Remove input", "Input C", "Input D (1 cable)"}},
    };
    // Each round installs a whole new patch, so no cable from the row before can add to the count.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.kind);
        install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), sized (2, c.kind, c.extraInputs, 400)},
                          {cableBetween (1, 0, 2, c.cabledSocket)}));
        const auto menu = canvas->expansionMenu (canvasModule (2));
        const auto* remove = subMenu (menu, "Remove Specific Input");
        ASSERT_NE (remove, nullptr);
        EXPECT_EQ (menuTexts (*remove), c.expected);
    }

    // At its minimum a mixer offers counts only.
    install (patchOf ({sized (1, kinds::mixer, 0)}));
    // No separator means no removal submenu, because the separator appears only in front of it.
    EXPECT_FALSE (menuTexts (canvas->expansionMenu (canvasModule (1))).contains ("|"));
}

// The item can still be chosen while cables are locked. The refusal comes when its action runs, as
// a message, and the module and its cable stay as they were.
TEST_F (CanvasCommands, ACountThatWouldDropALockedCableIsRefusedWithItsReason)
{
    // The socket is looked up by name so that the cable leaves an output the smaller pad module
    // does not have.
    const int pad9 = socketIndex (kinds::pads, "N9", true);
    install (patchOf ({moduleAt (1, kinds::pads, 0, 0), moduleAt (2, kinds::audioOutput, 600, 0)},
                      {cableBetween (1, pad9, 2, 0)}));
    canvas->setCablesLocked (true);
    // The label holds a multiplication sign, which is not ASCII, so it has to be read as UTF-8 to
    // match the menu text.
    EXPECT_TRUE (chooseMenuItem (canvas->expansionMenu (canvasModule (1)), juce::String::fromUTF8 ("2 \xc3\x97 2")));
    EXPECT_EQ (messages, juce::StringArray ({"Unlock cables to remove connected outputs."}));
    EXPECT_EQ (liveModule (1).kind, kinds::pads);

    canvas->setCablesLocked (false);
    EXPECT_TRUE (chooseMenuItem (canvas->expansionMenu (canvasModule (1)), juce::String::fromUTF8 ("2 \xc3\x97 2")));
    // For pads a new count is a change of kind, from pads to pads4, where the mixer keeps its kind
    // and changes its extra inputs. The cable on the lost output goes in the same step.
    EXPECT_EQ (liveModule (1).kind, kinds::pads4);
    EXPECT_TRUE (document.currentState().patch.cables.empty());
    EXPECT_EQ (canvasModule (1).kind, kinds::pads4); // the canvas follows at once

    // A mixer's refusal names inputs.
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), sized (2, kinds::mixer, 2, 400)},
                      {cableBetween (1, 0, 2, 6)}));
    // Socket 6 is the first input of channel D, since 3 * 2 = 6, so going down to two channels
    // would drop its cable.
    canvas->setCablesLocked (true);
    // Messages pile up over the whole test, so the earlier refusal about outputs has to go before
    // the list is compared as a whole.
    messages.clear();
    // The second argument is the total number of channels, not the number of extra ones. The mixer
    // already has two extra, so as an extra count 2 would change nothing and nothing would be
    // refused.
    canvas->setModuleExpansionCount (2, 2);
    EXPECT_EQ (messages, juce::StringArray ({"Unlock cables to remove connected inputs."}));
}

// A menu item belongs to the module instance it was built for, not just to its id. Here another
// mixer takes over id 2 while the menu is open, and the old item must not resize it.
TEST_F (CanvasCommands, AStaleCountItemDoesNothing)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), sized (2, kinds::mixer, 0, 400)}));
    const auto menu = canvas->expansionMenu (canvasModule (2));
    document.removeModules ({2}, false);
    // The test depends on the id being given out again. With any other id the stale item would
    // simply find no module, which is a weaker case, so the test stops here if that happens.
    ASSERT_EQ (document.add (kinds::mixer, {400.0f, 0.0f}, std::nullopt, false, 0, false), 2);
    // True only says that the item was there and was run. The extra inputs on the next line show
    // that it had no effect.
    EXPECT_TRUE (chooseMenuItem (menu, "5 channels"));
    EXPECT_EQ (liveModule (2).extraInputs, 0);
}

//==============================================================================
// Labels

TEST_F (CanvasCommands, TheLabelPromptStoresACleanLabelOnlyWhenItChanges)
{
    // The label prompt opens as a child of this component, which the save helper checks through
    // the prompt's parent.
    juce::Component host;
    host.setSize (800, 600);
    dialogs.prompts = &host;
    auto labelled = moduleAt (1, kinds::oscillator, 0, 0);
    labelled.customLabel = "Bass";
    install (patchOf ({labelled}));

    // Goes through one whole prompt: open, type, accept, wait for the result. Modal result 1
    // accepts and 0 cancels. The early return keeps a prompt that failed to open from being
    // dereferenced below.
    const auto save = [this] (const juce::String& text)
    {
        canvas->editModuleLabel (1);
        EXPECT_NE (PatchCanvasProbe (*canvas).labelPrompt(), nullptr);
        if (PatchCanvasProbe (*canvas).labelPrompt() == nullptr)
            return;
        EXPECT_EQ (PatchCanvasProbe (*canvas).labelPrompt()->getParentComponent(), dialogs.prompts.getComponent());
        PatchCanvasProbe (*canvas).labelPrompt()->editor.setText (text, false);
        PatchCanvasProbe (*canvas).labelPrompt()->exitModalState (1);
        pump();
        EXPECT_EQ (PatchCanvasProbe (*canvas).labelPrompt(), nullptr);
    };

    // The label is already "Bass", so accepting it unchanged must leave the undo history empty.
    save ("Bass");
    EXPECT_EQ (document.undoDepth(), 0);
    // 130 characters are cut to the limit of 128 and stored, not refused.
    save (juce::String::repeatedString ("x", 130));
    EXPECT_EQ (liveModule (1).customLabel.length(), 128);
    // Text made only of white space is trimmed to nothing and clears the label. That is a real
    // change, so the depth ends at 2: one step for the cut label and one for the cleared one.
    save (" \t\r\n ");
    EXPECT_TRUE (liveModule (1).customLabel.isEmpty());
    EXPECT_EQ (document.undoDepth(), 2);
}

// A Snapshot Switch stepping through its snapshots recalls them again and again; what the user has
// open on the canvas meanwhile (a menu, the label prompt, the notes fields) keeps working.
TEST_F (CanvasCommands, ASnapshotSwitchSteppingLeavesMenusPromptsAndNotesFieldsWorking)
{
    juce::Component host;
    host.setSize (800, 600);
    dialogs.prompts = &host;
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::text, 400, 0),
                       moduleAt (3, kinds::snapshotSwitch, 800, 0)}));
    // The two snapshots differ in one parameter of the oscillator, so each recall below really
    // changes the patch under the open menu and prompt.
    document.captureSnapshot (0, "A");
    document.setParameter (1, 0, 880.0f);
    document.captureSnapshot (1, "B");
    // Called by hand so that the canvas takes up the document's state at once, without waiting for
    // a change message to arrive.
    canvas->changeListenerCallback (nullptr);
    // The pointer is kept to compare identity later. A field rebuilt during a recall could show
    // the same text but would lose the caret and focus of someone typing in it.
    auto* notes = PatchCanvasProbe (*canvas).textModuleEditor (2);

    // Both the menu and the prompt are opened before the recalls, so they hold on to the state
    // from before them. An undo in that gap makes such items stale, but steps by a Snapshot Switch
    // must not.
    const auto menu = canvas->moduleContextMenu (1);
    canvas->editModuleLabel (1);
    ASSERT_NE (PatchCanvasProbe (*canvas).labelPrompt(), nullptr);

    // The recall names the switch by id and instance token, which is what marks it as a step and
    // not as a recall made by the user.
    const SnapshotSwitchSource step{3, liveModule (3).instanceToken, false};
    for (const int slot : {0, 1, 0})
    {
        // The version is read again for each recall because the recall before it has changed the
        // document.
        document.recallSnapshot (slot, document.version.load(), step);
        canvas->changeListenerCallback (nullptr);
    }
    ASSERT_EQ (document.currentState().selectedSnapshot, 0);
    EXPECT_EQ (PatchCanvasProbe (*canvas).textModuleEditor (2), notes) << "the notes field is kept";
    // Writing through the old pointer shows that the field is still tied to module 2 and not
    // merely still alive.
    notes->setText ("Verse", true);
    EXPECT_EQ (liveModule (2).notes, "Verse");

    PatchCanvasProbe (*canvas).labelPrompt()->editor.setText ("Lead", false);
    PatchCanvasProbe (*canvas).labelPrompt()->exitModalState (1);
    pump();
    EXPECT_EQ (liveModule (1).customLabel, "Lead");
    // This menu was built before three recalls, and its item still finds its module and acts on
    // it.
    EXPECT_TRUE (chooseMenuItem (menu, "Bypass"));
    EXPECT_TRUE (liveModule (1).bypassed);
}

TEST_F (CanvasCommands, ALabelPromptAnsweredAfterAnUndoOrCancelledChangesNothing)
{
    juce::Component host;
    host.setSize (800, 600);
    dialogs.prompts = &host;
    install (patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::noise, 400, 0)}));
    // Makes one undo step that has nothing to do with module 1. The undo below therefore leaves
    // the module being labelled untouched, and the prompt's answer is still dropped.
    document.setBypassed (2, true);

    canvas->editModuleLabel (1);
    ASSERT_NE (PatchCanvasProbe (*canvas).labelPrompt(), nullptr);
    auto* first = PatchCanvasProbe (*canvas).labelPrompt();
    canvas->editModuleLabel (2); // one prompt at a time
    EXPECT_EQ (PatchCanvasProbe (*canvas).labelPrompt(), first);

    // The undo happens while the prompt is open. Accepting it afterwards closes it as usual but
    // stores nothing.
    document.undo();
    PatchCanvasProbe (*canvas).labelPrompt()->editor.setText ("Lead", false);
    PatchCanvasProbe (*canvas).labelPrompt()->exitModalState (1);
    pump();
    EXPECT_TRUE (liveModule (1).customLabel.isEmpty());

    canvas->editModuleLabel (1);
    ASSERT_NE (PatchCanvasProbe (*canvas).labelPrompt(), nullptr);
    PatchCanvasProbe (*canvas).labelPrompt()->editor.setText ("Lead", false);
    // Result 0 cancels, so the text typed into the field is thrown away.
    PatchCanvasProbe (*canvas).labelPrompt()->exitModalState (0);
    pump();
    EXPECT_EQ (PatchCanvasProbe (*canvas).labelPrompt(), nullptr);
    EXPECT_TRUE (liveModule (1).customLabel.isEmpty());
}

//==============================================================================
// Group titles

TEST_F (CanvasCommands, TheTitleFieldCoversTheBandAtTheZoom)
{
    // The group's numbers are its left, top, width and height in patch units, followed by title
    // and colour. The title band lies 24 in from each side and 8 below the top: 60 + 24 = 84, 100
    // + 8 = 108 and 400 - 48 = 352.
    auto patch = patchOf ({moduleAt (1, kinds::oscillator, 100, 200)});
    patch.groups = {ModuleGroup{3, {1}, 60.0f, 100.0f, 400.0f, 500.0f, "Voice", 0},
                    ModuleGroup{4, {}, 700.0f, 100.0f, 40.0f, 100.0f, "Narrow", 0}};
    install (patch, {10.0f, 20.0f, 0.5f});
    canvas->openGroupTitleEditor (3);
    ASSERT_EQ (PatchCanvasProbe (*canvas).groupTitleBeingEdited(), 3);
    EXPECT_TRUE (PatchCanvasProbe (*canvas).groupTitleField().isVisible());
    EXPECT_EQ (PatchCanvasProbe (*canvas).groupTitleField().getText(), "Voice");
    // The band (84, 108, 352, 32) at zoom 0.5 from (10, 20).
    EXPECT_EQ (PatchCanvasProbe (*canvas).groupTitleField().getBounds(), juce::Rectangle<int> (52, 74, 176, 16));
    const auto font = PatchCanvasProbe (*canvas).groupTitleField().getFont();
    EXPECT_FLOAT_EQ (font.getHeight(), 10.0f);
    EXPECT_EQ (font.getTypefacePtr(), velmor::boldTypeface());

    canvas->openGroupTitleEditor (4);
    // A group 40 wide has no room for the two insets of 24, since 40 - 48 = -8. The width stops at
    // zero instead of going negative, and the edit stays open all the same.
    EXPECT_EQ (PatchCanvasProbe (*canvas).groupTitleField().getWidth(), 0);
    EXPECT_EQ (PatchCanvasProbe (*canvas).groupTitleBeingEdited(), 4);
}

TEST_F (CanvasCommands, ClosingTheTitleFieldStoresOrDropsItsText)
{
    // Group 3 starts at 280 with its member at 300, a gap of only 20. A title needs 48, so the top
    // has to rise to 252 or higher.
    auto patch = patchOf ({moduleAt (1, kinds::oscillator, 100, 300), moduleAt (2, kinds::noise, 900, 300)});
    patch.groups = {ModuleGroup{3, {1}, 60.0f, 280.0f, 400.0f, 500.0f, {}, 0},
                    ModuleGroup{4, {2}, 860.0f, 200.0f, 400.0f, 500.0f, "B", 0}};
    install (patch);

    // Titling an untitled group raises its top to at least 48 above its topmost member.
    canvas->openGroupTitleEditor (3);
    PatchCanvasProbe (*canvas).groupTitleField().setText ("Line\tone", false);
    // True stores the text and false drops it. The tab typed above is stored as a space, which
    // keeps the title on one line.
    canvas->commitGroupTitleEdit (true);
    // The state is held in a local because the group pointer found in it points into that copy and
    // is used over several lines.
    const auto titledState = document.currentState();
    const auto* titled = findGroup (titledState.patch, 3);
    ASSERT_NE (titled, nullptr);
    EXPECT_EQ (titled->title, "Line one");
    EXPECT_LE (titled->y, 300.0f - 48.0f);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).groupTitleField().isVisible());
    // Id 0 means that no title is being edited.
    EXPECT_EQ (PatchCanvasProbe (*canvas).groupTitleBeingEdited(), 0);

    // Escape drops; opening another group stores the open one first.
    canvas->openGroupTitleEditor (4);
    PatchCanvasProbe (*canvas).groupTitleField().setText ("dropped", false);
    canvas->commitGroupTitleEdit (false);
    EXPECT_EQ (findGroup (document.currentState().patch, 4)->title, "B");
    canvas->openGroupTitleEditor (4);
    PatchCanvasProbe (*canvas).groupTitleField().setText ("Kept", false);
    canvas->openGroupTitleEditor (3);
    EXPECT_EQ (findGroup (document.currentState().patch, 4)->title, "Kept");

    // The same title makes no undo entry; a group that goes away closes the field unsaved.
    const auto depth = document.undoDepth();
    canvas->commitGroupTitleEdit (true);
    EXPECT_EQ (document.undoDepth(), depth);
    canvas->openGroupTitleEditor (4);
    PatchCanvasProbe (*canvas).groupTitleField().setText ("never", false);
    // Ungrouping module 2 removes group 4 while its title is being edited. The canvas has to take
    // up the new state before it places the field, because placing is where the missing group is
    // noticed and the edit is closed.
    document.ungroupModules ({2});
    canvas->changeListenerCallback (nullptr);
    canvas->placeGroupTitleEditor();
    EXPECT_EQ (PatchCanvasProbe (*canvas).groupTitleBeingEdited(), 0);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).groupTitleField().isVisible());
}

TEST_F (CanvasCommands, ReturnAndEscapeKeysCloseTheTitleField)
{
    auto patch = patchOf ({moduleAt (1, kinds::oscillator, 100, 300)});
    patch.groups = {ModuleGroup{3, {1}, 60.0f, 200.0f, 400.0f, 500.0f, "Old", 0}};
    install (patch);
    // The rounds build on each other. Return turns "Old" into "New", then Escape drops "Other", so
    // "New" is expected both times. Swapping the two rounds would break the second expectation.
    for (const auto& [key, expected] :
         {std::pair{juce::KeyPress::returnKey, "New"}, std::pair{juce::KeyPress::escapeKey, "New"}})
    {
        canvas->openGroupTitleEditor (3);
        PatchCanvasProbe (*canvas).groupTitleField().setText (key == juce::KeyPress::returnKey ? "New" : "Other",
                                                              false);
        PatchCanvasProbe (*canvas).groupTitleField().keyPressed (juce::KeyPress (key));
        pump(); // the field hands its keys on through a message
        EXPECT_EQ (PatchCanvasProbe (*canvas).groupTitleBeingEdited(), 0);
        EXPECT_EQ (findGroup (document.currentState().patch, 3)->title, expected);
    }
}

//==============================================================================
// The group menu

TEST_F (CanvasCommands, TheGroupMenuFollowsTheGroup)
{
    // One member is minimized and the other shows only its graph, so no member of group 5 is shown
    // in full and the menu offers to expand. Group 7 has its one member in full and is offered
    // compacting instead.
    auto small = moduleAt (1, kinds::oscillator, 100, 300);
    small.minimized = true;
    auto graph = moduleAt (2, kinds::visualizer, 600, 300);
    graph.visualizerGraphOnly = true;
    auto patch = patchOf ({small, graph, moduleAt (3, kinds::noise, 1400, 300)});
    patch.groups = {ModuleGroup{5, {1, 2}, 60.0f, 200.0f, 1200.0f, 800.0f, {}, 2},
                    ModuleGroup{6, {}, 2000.0f, 200.0f, 200.0f, 200.0f, "Empty", 0},
                    ModuleGroup{7, {3}, 1300.0f, 200.0f, 600.0f, 600.0f, "One", 0}};
    install (patch);
    // Saving is offered only if the host says it can save groups, so this host answers yes. The
    // empty group still gets no such item, which shows that members are needed as well.
    struct : NullEditorCommands
    {
        bool canSaveGroups() override { return true; }
    } savesGroups;
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.commands = &savesGroups}));

    EXPECT_EQ (menuTexts (canvas->groupContextMenu (5)),
               juce::StringArray ({"Add title...", "Save Group...", "|", "#Group color", "Group colors", "|",
                                   "Lock All Parameters", "Unlock All Parameters", "|", "Expand Group",
                                   "Rearrange Group", "Ungroup"}));
    // An empty group has nothing to save or rearrange, and with no member shown in full it is
    // offered expanding. Its existing title turns "Add title..." into "Edit title...".
    EXPECT_EQ (menuTexts (canvas->groupContextMenu (6)),
               juce::StringArray ({"Edit title...", "|", "#Group color", "Group colors", "|", "Lock All Parameters",
                                   "Unlock All Parameters", "|", "Expand Group", "Ungroup"}));
    const auto one = menuTexts (canvas->groupContextMenu (7));
    EXPECT_TRUE (one.contains ("Compact Group"));
    // Rearranging needs more than one member, so a group of one does not offer it.
    EXPECT_FALSE (one.contains ("Rearrange Group"));
    // An id with no group gives an empty menu, not a menu of items that do nothing.
    EXPECT_EQ (canvas->groupContextMenu (99).getNumItems(), 0);

    // A selection reaching outside the group can be rearranged; the group alone cannot.
    canvas->setSelection ({2, 3});
    EXPECT_TRUE (menuTexts (canvas->groupContextMenu (5)).contains ("Rearrange Selection"));
    canvas->setSelection ({1, 2});
    EXPECT_FALSE (menuTexts (canvas->groupContextMenu (5)).contains ("Rearrange Selection"));
    canvas->setSelection ({1});
    EXPECT_FALSE (menuTexts (canvas->groupContextMenu (5)).contains ("Rearrange Selection"));
}

TEST_F (CanvasCommands, GroupMenuItemsActOnTheDocumentUnlessStale)
{
    auto patch = patchOf ({moduleAt (1, kinds::oscillator, 100, 300), moduleAt (2, kinds::noise, 600, 300)});
    patch.groups = {ModuleGroup{5, {1, 2}, 60.0f, 200.0f, 1200.0f, 800.0f, {}, 2}};
    install (patch);
    EXPECT_TRUE (chooseMenuItem (canvas->groupContextMenu (5), "Lock All Parameters"));
    EXPECT_TRUE (liveModule (2).locks[0]);
    // Opening the title field and dropping the edit leaves no undo step, so the undo further down
    // takes back the parameter locks and nothing else.
    EXPECT_TRUE (chooseMenuItem (canvas->groupContextMenu (5), "Add title..."));
    EXPECT_EQ (PatchCanvasProbe (*canvas).groupTitleBeingEdited(), 5);
    canvas->commitGroupTitleEdit (false);

    // The menu is built before the undo and chosen from after it. The group still exists then, yet
    // the old item leaves it alone, while a freshly built menu removes it.
    const auto stale = canvas->groupContextMenu (5);
    document.undo();
    EXPECT_TRUE (chooseMenuItem (stale, "Ungroup"));
    EXPECT_EQ (document.currentState().patch.groups.size(), 1u);
    EXPECT_TRUE (chooseMenuItem (canvas->groupContextMenu (5), "Ungroup"));
    EXPECT_TRUE (document.currentState().patch.groups.empty());
}

TEST_F (CanvasCommands, ThePaletteLaysOutTwoRowsAndRecolours)
{
    auto patch = patchOf ({moduleAt (1, kinds::oscillator, 100, 300)});
    patch.groups = {ModuleGroup{5, {1}, 60.0f, 200.0f, 600.0f, 600.0f, {}, 2}};
    install (patch);
    // The menu stays in a local for the whole test because the palette is a component held by one
    // of its items.
    const auto menu = canvas->groupContextMenu (5);
    const auto* item = menuItem (menu, "Group colors");
    ASSERT_NE (item, nullptr);
    EXPECT_EQ (item->itemID, 100);
    auto* palette = dynamic_cast<ui::ColourPalette*> (item->customComponent.get());
    ASSERT_NE (palette, nullptr);
    EXPECT_EQ (palette->getName(), "Group colors");

    int width = 0, height = 0;
    palette->getIdealSize (width, height);
    // Four swatches of 48 with a margin of 8 on each side give 8 + 4 * 48 + 8 = 208.
    EXPECT_EQ (juce::Point<int> (width, height), juce::Point<int> (208, 100));
    palette->setSize (width, height);
    ASSERT_EQ (palette->swatches.size(), 8u);
    EXPECT_EQ (palette->swatches[0]->getBounds(), juce::Rectangle<int> (8, 2, 48, 44));
    // Swatches fill the rows from the left, four to a row. Number 7 is the fourth in the second
    // row: 8 + 3 * 48 = 152 across and 2 + 48 = 50 down.
    EXPECT_EQ (palette->swatches[7]->getBounds(), juce::Rectangle<int> (152, 50, 48, 44));
    // The group was given colour 2, so only the swatch with that index is ticked.
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ (palette->swatches[i]->getToggleState(), i == 2);
    EXPECT_EQ (palette->swatches[3]->getTooltip(), "Gold");

    // The selected colour again changes nothing; another one is one undoable edit.
    palette->swatches[2]->onClick();
    EXPECT_EQ (document.undoDepth(), 0);
    palette->swatches[6]->onClick();
    EXPECT_EQ (findGroup (document.currentState().patch, 5)->colour, 6);
    EXPECT_EQ (document.undoDepth(), 1);

    // The ticked swatch shows its ring and tick over the fill.
    auto& selected = *palette->swatches[2];
    // The image starts out transparent, so whatever alpha is found in it was drawn by the swatch.
    juce::Image image (juce::Image::ARGB, selected.getWidth(), selected.getHeight(), true);
    juce::Graphics g (image);
    selected.paintButton (g, false, false);
    // Row 22 is half of the swatch's height of 44. The tolerance of 2 per channel leaves room for
    // rounding while the colour is blended.
    const auto fill = image.getPixelAt (8, 22);
    const auto colour = groupColours[2].colour;
    EXPECT_NEAR (fill.getRed(), colour.getRed(), 2);
    EXPECT_NEAR (fill.getGreen(), colour.getGreen(), 2);
    EXPECT_NEAR (fill.getBlue(), colour.getBlue(), 2);
    EXPECT_GT (image.getPixelAt (2, 22).getAlpha(), 0x80); // the ring
}

//==============================================================================
// The parameter menu

TEST_F (CanvasCommands, MacroSlotsNameTheirTargets)
{
    auto lead = moduleAt (12, kinds::vca, 0, 0);
    lead.customLabel = "Lead";
    auto patch = patchOf ({lead, moduleAt (2, kinds::noise, 600, 0)});
    // A target is a module id and a parameter index. Slot 4 has no name of its own, so it is shown
    // by its number counted from one, as "Macro 5".
    patch.macros[4].targets = {MacroTarget{12, 0}};
    patch.macros[0].name = "Sweep";
    // With several targets the text gives only their number, and a named slot without targets says
    // that it is unassigned. A single target is spelled out in full.
    patch.macros[0].targets = {MacroTarget{12, 0}, MacroTarget{12, 1}, MacroTarget{2, 0}};
    patch.macros[1].name = "Spare";
    install (patch);

    const auto parameterName = definitionOf (lead).parameters[0].name;
    const auto name = definitionOf (lead).name;
    canvas->setPatchLabelStyle ((int)PatchLabelStyle::hardware);
    EXPECT_EQ (canvas->macroSlotMenuText (4), "Macro 5: " + name + " - Lead #12 / " + parameterName);
    EXPECT_EQ (canvas->macroSlotMenuText (0), "Sweep: 3 parameters");
    EXPECT_EQ (canvas->macroSlotMenuText (1), "Spare: Unassigned");
    // The label style changes the module's name within the text, while the custom label, the id
    // and the parameter name stay the same.
    canvas->setPatchLabelStyle ((int)PatchLabelStyle::descriptive);
    EXPECT_EQ (canvas->macroSlotMenuText (4), "Macro 5: Amplifier - Lead #12 / " + parameterName);
}

namespace
{
// The component point over a control's centre.
juce::Point<float> controlPoint (const PatchCanvas& canvas, const Module& module, int control)
{
    // The bounds are in the module face's own units, so the centre has to be multiplied by the
    // kind's face scale before the module's position is added.
    const auto local = controlBounds (module, control).getCentre();
    const auto onCanvas = juce::Point<float> (module.x, module.y) + local * faceScale (module.kind);
    // The offset is in component pixels and is added after zooming. A patch point at 100 with zoom
    // 0.5 and offset 10 lands on 60; adding the offset first would give 55.
    return onCanvas * canvas.view().zoom + canvas.view().offset;
}
} // namespace

TEST_F (CanvasCommands, TheParameterMenuOffersMidiLocksAndMacros)
{
    // Parameter 4 is the synced rate and parameter 0 the free one. The menu is opened on 4 while
    // the macro is mapped to 0, so the test can tell whether the two count as one control.
    auto lfo = moduleAt (1, kinds::lfo, 0, 0);
    lfo.parameters[(size_t)syncParameterIndex (kinds::lfo)] = 1.0f; // the synced rate shows
    lfo.cc[4] = 74;
    auto patch = patchOf ({lfo, moduleAt (2, kinds::noise, 800, 0)});
    patch.macros[2].targets = {MacroTarget{1, 0}};
    install (patch);
    // Records whether the host was told of a new macro mapping, so that a choice that adds nothing
    // can be told from one that does.
    struct : NullEditorCommands
    {
        void onMacroMappingChanged() override { mappingChanged = true; }
        bool mappingChanged = false;
    } editor;
    const auto& mappingChanged = editor.mappingChanged;
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.commands = &editor}));

    const auto menu = canvas->parameterContextMenuAt (controlPoint (*canvas, canvasModule (1), 4));
    const auto texts = menuTexts (menu);
    EXPECT_EQ (texts.joinIntoString (","),
               "#" + definitionOf (lfo).parameters[4].name + ",MIDI Learn,|,Parameter Lock,|,Assign to Macro");
    const auto* midi = subMenu (menu, "MIDI Learn");
    ASSERT_NE (midi, nullptr);
    // A parameter that already has a controller offers its removal where an unassigned one offers
    // "Learn...".
    EXPECT_EQ (menuTexts (*midi), juce::StringArray ({"Remove CC(74)", "Assign MIDI CC"}));
    // Controllers are listed in blocks of 16, and 74 falls in the fifth: 4 * 16 = 64 up to 79. The
    // literal is split because the digits after the dash would otherwise be read as part of the
    // hex escape.
    const auto* block = subMenu (*subMenu (*midi, "Assign MIDI CC"), juce::String::fromUTF8 ("64\xe2\x80\x93"
                                                                                             "79"));
    ASSERT_NE (block, nullptr);
    EXPECT_TRUE (menuItem (*block, "CC 74")->isTicked);

    // The macro on the LFO's free rate counts for its synced twin: ticked, and choosing it adds nothing.
    const auto* macros = subMenu (menu, "Assign to Macro");
    ASSERT_NE (macros, nullptr);
    EXPECT_EQ (macros->getNumItems(), 64);
    // Slots are listed in order, so index 2 is the third macro, the one mapped above.
    const auto slot3 = menuItems (*macros)[2];
    EXPECT_TRUE (slot3->isTicked);
    slot3->action();
    EXPECT_EQ (document.currentState().patch.macros[2].targets.size(), 1u);
    EXPECT_FALSE (mappingChanged);

    // Slot 4 has no target yet, so the same action now adds one and tells the host.
    const auto slot4 = menuItems (*macros)[3];
    EXPECT_FALSE (slot4->isTicked);
    slot4->action();
    EXPECT_EQ (document.currentState().patch.macros[3].targets.size(), 1u);
    EXPECT_TRUE (mappingChanged);

    EXPECT_TRUE (chooseMenuItem (*midi, "Remove CC(74)"));
    // -1 stands for no controller, because 0 is a controller number of its own.
    EXPECT_EQ (liveModule (1).cc[4], -1);
    EXPECT_TRUE (chooseMenuItem (*subMenu (menu, "Parameter Lock"), "Lock"));
    EXPECT_TRUE (liveModule (1).locks[4]);
    // A point that hits no control gives an empty menu.
    EXPECT_TRUE (canvas->parameterContextMenuAt ({-500.0f, -500.0f}).getNumItems() == 0);
}

// The menu is opened on module 1, but "Lock All" reaches module 2 as well. The whole sweep is one
// undo step, so a single undo brings every lock back.
TEST_F (CanvasCommands, LockAllLocksEveryModuleInOneStep)
{
    install (patchOf ({moduleAt (1, kinds::lfo, 0, 0), moduleAt (2, kinds::noise, 800, 0)}));
    const auto menu = canvas->parameterContextMenuAt (controlPoint (*canvas, canvasModule (1), 0));
    EXPECT_TRUE (chooseMenuItem (*subMenu (menu, "Parameter Lock"), "Lock All"));
    EXPECT_TRUE (liveModule (2).locks[0]);
    EXPECT_EQ (document.undoDepth(), 1);
}

TEST_F (CanvasCommands, MidiLearnItemsFollowTheLearnState)
{
    install (patchOf ({moduleAt (1, kinds::lfo, 0, 0)}));
    // Remembers which parameter is being learned and answers the menu's question from that, so
    // choosing "Learn..." in one menu changes what the next one offers. Cancelling is only counted
    // and leaves the target set.
    struct : NullEditorCommands
    {
        void onStartMidiLearn (int module, int parameter) override { learning = {module, parameter}; }
        void onCancelMidiLearn() override { ++cancels; }
        bool isMidiLearnTarget (int module, int parameter) override
        {
            return learning == std::pair<int, int> (module, parameter);
        }
        std::pair<int, int> learning{-1, -1};
        int cancels = 0;
    } editor;
    const auto& learning = editor.learning;
    const auto& cancels = editor.cancels;
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.commands = &editor}));

    juce::PopupMenu idle;
    canvas->addMidiMenuItems (idle, 1, 2);
    EXPECT_EQ (menuTexts (idle), juce::StringArray ({"Learn...", "Assign MIDI CC"}));
    EXPECT_TRUE (chooseMenuItem (idle, "Learn..."));
    EXPECT_EQ (learning, (std::pair<int, int> (1, 2)));

    // This has to be a new menu, since the first was filled before learning began.
    juce::PopupMenu armed;
    canvas->addMidiMenuItems (armed, 1, 2);
    EXPECT_EQ (menuTexts (armed).joinIntoString (","), "Learning...,Stop Learning,Assign MIDI CC");
    // This entry only reports the state. The item after it is the one that acts.
    EXPECT_FALSE (menuItem (armed, "Learning...")->isEnabled);
    EXPECT_TRUE (chooseMenuItem (armed, "Stop Learning"));
    EXPECT_EQ (cancels, 1);

    EXPECT_TRUE (chooseMenuItem (*subMenu (*subMenu (armed, "Assign MIDI CC"), juce::String::fromUTF8 ("0\xe2\x80\x93"
                                                                                                       "15")),
                                 "CC 7"));
    EXPECT_EQ (liveModule (1).cc[2], 7);
    // Assigning a controller by hand also ends learning, which makes this the second cancel after
    // "Stop Learning".
    EXPECT_EQ (cancels, 2);

    juce::PopupMenu none;
    // No module has id 42, so nothing is added to the menu.
    canvas->addMidiMenuItems (none, 42, 0);
    EXPECT_EQ (none.getNumItems(), 0);
}

//==============================================================================
// Value and pad-note lists

TEST_F (CanvasCommands, TheFilterModeListPairsTheSlopes)
{
    auto filter = moduleAt (1, kinds::multimodeFilter, 0, 0);
    // The parameter holds the index of a choice as a float, so 3.0 selects choice 3.
    filter.parameters[2] = 3.0f;
    install (patchOf ({filter}));
    canvas->showParameterMenu (1, 2);
    ASSERT_EQ (shown.size(), 1u);
    const auto& menu = shown[0].menu;
    const auto& choices = definitionOf (filter).parameters[2].choices;
    juce::StringArray expected;
    // The display order differs from the stored one. Choices are shown in pairs, 0 with 3, 2 with
    // 4, 1 with 5, 6 with 7 and 8 with 9, and a separator goes in before each pair but the first.
    const int order[] = {0, 3, 2, 4, 1, 5, 6, 7, 8, 9};
    for (int position = 0; position < 10; ++position)
    {
        if (position == 2 || position == 4 || position == 6 || position == 8)
            expected.add ("|");
        // The first eight choices get the unit added to their text, and the last two are shown as
        // they are.
        expected.add (choices[order[position]] + (order[position] < 8 ? " dB" : ""));
    }
    EXPECT_EQ (menuTexts (menu), expected);
    const auto items = menuItems (menu);
    EXPECT_TRUE (items[1]->isTicked);
    // An item's id is its choice index plus one, whatever its place in the list: choice 3 has id 4
    // though it stands second. JUCE returns 0 when a menu is dismissed, so no choice may use it.
    EXPECT_EQ (items[1]->itemID, 4);
    EXPECT_EQ (shown[0].options.getStandardItemHeight(), 22);
    EXPECT_EQ (shown[0].options.getMaximumNumColumns(), 1);
    EXPECT_EQ (shown[0].options.getInitiallySelectedItemId(), 4);
    EXPECT_GE (shown[0].options.getMinimumWidth(), 100);

    // Result 6 stands for choice 5. Using the place in the list would store the wrong value,
    // because the order is mixed.
    shown[0].onResult (6);
    EXPECT_FLOAT_EQ (liveModule (1).parameters[2], 5.0f);
}

TEST_F (CanvasCommands, ValueListsWriteTheirValuesUnlessTheModuleChanged)
{
    auto quantizer = moduleAt (2, kinds::quantizer, 600, 0);
    install (patchOf ({moduleAt (1, kinds::springReverb, 0, 0), quantizer}));
    canvas->showParameterMenu (1, 0);
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (menuTexts (shown[0].menu), juce::StringArray ({"1", "2", "3", "4", "5", "6"}));
    // The result is again one above the stored value, so 5 writes 4.
    shown[0].onResult (5);
    EXPECT_FLOAT_EQ (liveModule (1).parameters[0], 4.0f);

    // "CV" reads "Control" in the descriptive wording.
    int input = -1;
    const auto& parameters = definitionOf (quantizer).parameters;
    // Finds the parameter by one of its choices, so the test does not depend on its index. If none
    // has that choice, the assertion below stops the test.
    for (int i = 0; i < (int)parameters.size(); ++i)
        if (parameters[(size_t)i].choices.contains ("CV"))
            input = i;
    ASSERT_GE (input, 0);
    for (const auto& [style, text] :
         {std::pair{PatchLabelStyle::descriptive, "Control"}, std::pair{PatchLabelStyle::hardware, "CV"}})
    {
        // The style has to be set before the list is opened, because the texts are worded when the
        // menu is built.
        canvas->setPatchLabelStyle ((int)style);
        canvas->showParameterMenu (2, input);
        EXPECT_TRUE (menuTexts (shown.back().menu).contains (text));
    }

    // A module bypassed after the list opened keeps its value; a bypassed module gets no list.
    canvas->showParameterMenu (1, 0);
    // The callback is copied out so that it can be called later, as if the user had left the list
    // open while the module changed.
    const auto late = shown.back().onResult;
    document.setBypassed (1, true);
    // This would write 1.0 if it were accepted. The canvas has not yet been told of the bypass, so
    // the refusal cannot rest on the canvas's own copy being up to date.
    late (2);
    EXPECT_FLOAT_EQ (liveModule (1).parameters[0], 4.0f);
    // From here on the canvas knows that the module is bypassed, and it does not open the list at
    // all.
    canvas->changeListenerCallback (nullptr);
    const auto count = shown.size();
    canvas->showParameterMenu (1, 0);
    EXPECT_EQ (shown.size(), count);
}

TEST_F (CanvasCommands, ThePadNoteListGroupsOctaves)
{
    auto pads = moduleAt (1, kinds::pads4, 0, 0);
    // A value between two notes must still tick one. 60.5 ticks C4, which is note 60, and with it
    // the octave that holds it.
    pads.parameters[1] = 60.5f;
    install (patchOf ({pads}));
    canvas->showPadNoteMenu (1, 1);
    ASSERT_EQ (shown.size(), 1u);
    const auto texts = menuTexts (shown[0].menu);
    // One heading and eleven octaves. Ten full octaves cover notes 0 to 119, and the last has only
    // the eight notes from 120 to 127, so it ends at G9.
    ASSERT_EQ (texts.size(), 12);
    EXPECT_EQ (texts[0], "#Pad 2 note");
    EXPECT_EQ (texts[1], "C-1 - B-1");
    EXPECT_EQ (texts[11], "C9 - G9");
    const auto* octave = menuItem (shown[0].menu, "C4 - B4");
    ASSERT_NE (octave, nullptr);
    EXPECT_TRUE (octave->isTicked);
    EXPECT_FALSE (menuItem (shown[0].menu, "C3 - B3")->isTicked);
    EXPECT_TRUE (menuItem (*octave->subMenu, "C4")->isTicked);
    // The id is the note number plus one, so D4, note 62, has id 63. This keeps note 0 apart from
    // a dismissed menu.
    EXPECT_EQ (menuItem (*octave->subMenu, "D4")->itemID, 63);

    shown[0].onResult (63);
    EXPECT_FLOAT_EQ (liveModule (1).parameters[1], 62.0f);

    // Only the module's own pads, and never while its notes are locked.
    canvas->showPadNoteMenu (1, 4);
    document.setPadNotesLocked (1, true);
    canvas->changeListenerCallback (nullptr);
    canvas->showPadNoteMenu (1, 0);
    EXPECT_EQ (shown.size(), 1u);
}
} // namespace tessivane::test::canvas_menus

namespace tessivane::test::canvas_menus
{
TEST_F (CanvasCommands, PressesOnTheCanvasOpenItsMenus)
{
    auto patch = patchOf ({moduleAt (1, kinds::multimodeFilter, 0, 0), moduleAt (2, kinds::noise, 1000, 300)});
    patch.groups = {ModuleGroup{5, {2}, 960.0f, 200.0f, 900.0f, 900.0f, "Noise", 0}};
    install (patch, {0.0f, 0.0f, 0.5f});
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    // One event serves for both press and release, so the pointer does not move and the canvas
    // sees a plain click.
    const auto press = [this] (juce::Point<float> at, juce::ModifierKeys mods)
    {
        const auto e = mouseEventAt (*canvas, at, mods);
        canvas->mouseDown (e);
        canvas->mouseUp (e);
    };
    // The same point is pressed with both buttons. The right one opens the parameter menu and the
    // left one the value list, told apart by their item heights of 24 and 22.
    const auto mode = controlPoint (*canvas, canvasModule (1), 2);

    press (mode, right);
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_TRUE (menuTexts (shown[0].menu).contains ("Assign to Macro"));
    EXPECT_EQ (shown[0].options.getStandardItemHeight(), 24);

    press (mode, left);
    ASSERT_EQ (shown.size(), 2u);
    EXPECT_EQ (shown[1].options.getStandardItemHeight(), 22);

    // The group reaches from (960, 200) to (1860, 1100), so (1800, 1050) lies near its lower right
    // corner, on the group itself and away from its module. The factor 0.5 is the zoom.
    press ({1800.0f * 0.5f, 1050.0f * 0.5f}, right);
    ASSERT_EQ (shown.size(), 3u);
    EXPECT_EQ (menuTexts (shown[2].menu)[0], "Edit title...");

    // A press elsewhere stores an open title edit.
    canvas->openGroupTitleEditor (5);
    PatchCanvasProbe (*canvas).groupTitleField().setText ("Hiss", false);
    // At zoom 0.5 this is (10, 1400) in the patch, outside the group. The press itself stores the
    // title, with no key pressed in the field.
    press ({5.0f, 700.0f}, left);
    EXPECT_EQ (findGroup (document.currentState().patch, 5)->title, "Hiss");
}
} // namespace tessivane::test::canvas_menus

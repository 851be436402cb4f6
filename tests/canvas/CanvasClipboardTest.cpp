// Menu guards, the module clipboard and removing modules, driven headless through the canvas's
// clipboard and menu seams.

#include "CanvasCommandFixture.h"
#include "support/PatchCanvasProbe.h"
#include "ui/canvas/ModuleActionGuard.h"

#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"

namespace tessivane::test::canvas_clipboard
{
namespace
{
// Modules 1 to 5 in a row, at a view whose visible centre is canvas point (600, 400).
Patch fiveModules()
{
    std::vector<Module> modules;
    // The x positions run from 0 to 1600 in steps of 400.
    for (int id = 1; id <= 5; ++id)
        modules.push_back (moduleAt (id, kinds::oscillator, 400.0f * (float)(id - 1), 0.0f));
    return patchOf (std::move (modules));
}

// Reads clipboard text back through the real parser, so tests compare patches, not strings. The
// checks are EXPECTs because gtest's ASSERT macros cannot be used in a function that returns a
// value. Text that does not parse records a failure and gives back an empty patch.
Patch readClipboardPatch (const juce::String& text)
{
    const auto parsed = parseUntrustedXml (text);
    DocumentState state;
    EXPECT_NE (parsed.element, nullptr);
    if (parsed.element != nullptr)
    {
        // readPatchXml reports success with an empty message.
        EXPECT_EQ (readPatchXml (*parsed.element, state, false, {}), "");
    }
    return state.patch;
}
} // namespace

//==============================================================================
// Guards of late actions

TEST_F (CanvasCommands, ABoundActionHoldsOnlyWhileItsModulesAndTheGenerationStay)
{
    // One change made between binding an action and calling it, with whether the action may still
    // run afterwards.
    struct Case
    {
        const char* change;
        std::function<void (CanvasCommands&)> apply;
        bool holds;
    };
    const Case cases[] = {
        {"nothing", [] (CanvasCommands&) {}, true},
        {"another module moved", [] (CanvasCommands& t) { t.document.setBypassed (2, true); }, true},
        {"removed and added again under the same id",
         [] (CanvasCommands& t)
         {
             // The new module gets the freed id 5, so a guard that compared ids alone would take
             // it for the old one. The check on the returned id makes sure the case really reuses
             // it.
             t.document.removeModules ({5}, false);
             ASSERT_EQ (t.document.add (kinds::oscillator, {2000.0f, 0.0f}, std::nullopt, false, 0, false), 5);
         },
         false},
        {"an undo",
         [] (CanvasCommands& t)
         {
             // After the undo the modules are as they were when the action was bound, so only the
             // generation can tell the guard that something happened.
             t.document.setBypassed (2, true);
             t.document.undo();
         },
         false},
        {"a restore", [] (CanvasCommands& t) { t.install (fiveModules()); }, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.change);
        install (fiveModules());
        // Binding comes before the change. Calling the bound function later gives the canvas while
        // the action still holds, and null once it does not.
        const auto bound = canvas->bindModuleAction ({5}, canvas->shownPatch());
        c.apply (*this);
        EXPECT_EQ (bound() != nullptr, c.holds);
    }
}

TEST_F (CanvasCommands, ABoundActionFailsForAnAbsentIdForAnyRemovedIdAndAfterTheCanvasIsGone)
{
    install (fiveModules());
    const auto absent = canvas->bindModuleAction ({6}, canvas->shownPatch());
    // Module 6 exists by the time the action is called, but it did not when the action was bound,
    // and the binding is what counts.
    ASSERT_EQ (document.add (kinds::oscillator, {2400.0f, 0.0f}, std::nullopt, false, 0, false), 6);
    EXPECT_EQ (absent(), nullptr);

    const auto several = canvas->bindModuleAction ({1, 2, 3}, canvas->shownPatch());
    const auto empty = canvas->bindModuleAction ({}, canvas->shownPatch());
    document.removeModules ({2}, false);
    // Modules 1 and 3 are still there; losing one of the bound ids is enough to refuse the whole
    // action.
    EXPECT_EQ (several(), nullptr);
    // With no ids there is no module to lose, so the removal does not affect this action. It
    // depends on the canvas and the generation alone.
    EXPECT_EQ (empty(), canvas.get());

    const auto one = canvas->bindModuleAction ({1}, canvas->shownPatch());
    // The canvas is destroyed while both functions still exist, so they must be able to notice
    // that without touching it.
    canvas.reset();
    EXPECT_EQ (one(), nullptr);
    EXPECT_EQ (empty(), nullptr);
}

TEST_F (CanvasCommands, AStaleClipboardMenuDoesNothing)
{
    install (fiveModules());
    canvas->setSelection ({1, 2});
    juce::PopupMenu menu;
    canvas->addClipboardMenuItems (menu);
    EXPECT_EQ (menuTexts (menu), juce::StringArray ({"Cut", "Copy", "Paste"}));

    // Setting a bypass and undoing it leaves the patch as it was but makes the menu built above
    // stale.
    document.setBypassed (3, true);
    document.undo();
    // True says only that the item was found and chosen. That its action did nothing is shown by
    // the five modules, the empty clipboard and the empty message list.
    EXPECT_TRUE (chooseMenuItem (menu, "Cut"));
    EXPECT_TRUE (chooseMenuItem (menu, "Copy"));
    EXPECT_EQ (document.currentState().patch.modules.size(), 5u);
    EXPECT_TRUE (clipboard.isEmpty());
    EXPECT_TRUE (messages.isEmpty());

    juce::PopupMenu none;
    canvas->setSelection ({});
    canvas->addClipboardMenuItems (none);
    EXPECT_FALSE (menuItem (none, "Cut")->isEnabled);
    EXPECT_FALSE (menuItem (none, "Copy")->isEnabled);
    // The clipboard is still empty at this point, so Paste is offered without regard to what could
    // be pasted.
    EXPECT_TRUE (menuItem (none, "Paste")->isEnabled);
}

TEST_F (CanvasCommands, ATouchHoldMenuNeedsOneRealItem)
{
    install (fiveModules());
    juce::PopupMenu separatorsOnly;
    separatorsOnly.addSeparator();
    // Separators cannot be chosen, so a menu made of them alone gives no touch-hold menu.
    EXPECT_FALSE (canvas->makeTouchHoldMenu ({10.0f, 10.0f}, separatorsOnly).has_value());

    juce::PopupMenu one;
    one.addItem ("Paste", [] {});
    one.addSeparator();
    const auto held = canvas->makeTouchHoldMenu ({10.5f, 20.0f}, one);
    ASSERT_TRUE (held.has_value());
    // The point keeps its fraction here; rounding to whole pixels is left to the code that opens
    // the menu.
    EXPECT_EQ (held->point, juce::Point<float> (10.5f, 20.0f));
    // menuTexts writes a separator as a bar, so this also shows that the separator after a real
    // item is kept.
    EXPECT_EQ (menuTexts (held->menu), juce::StringArray ({"Paste", "|"}));
}

TEST_F (CanvasCommands, AMenuOpensAtTheNearestWholePixelOfItsPoint)
{
    juce::PopupMenu menu;
    menu.addItem ("Paste", [] {});
    canvas->showCanvasPopupMenu (menu, {10.4f, 20.6f});
    ASSERT_EQ (shown.size(), 1u);
    const auto origin = canvas->localPointToGlobal (juce::Point<int>());
    // The point (10.4, 20.6) rounds to (10, 21) and is then shifted to screen coordinates. The
    // target area has no size, so the menu opens at a point and not beside a rectangle.
    EXPECT_EQ (shown[0].options.getTargetScreenArea(), juce::Rectangle<int> (origin.x + 10, origin.y + 21, 0, 0));
    EXPECT_EQ (shown[0].options.getStandardItemHeight(), 28);
    EXPECT_EQ (shown[0].options.getTargetComponent(), canvas.get());
}

//==============================================================================
// Copy

TEST_F (CanvasCommands, CopyingWritesTheModulesAndOnlyTheCablesAmongThem)
{
    auto patch = fiveModules();
    patch.cables = {cableBetween (1, 0, 2, 0), cableBetween (2, 0, 3, 0)};
    install (patch);
    EXPECT_TRUE (canvas->copyModulesToClipboard ({3}));
    // Module 3 has a cable from module 2, but the message counts modules only.
    EXPECT_EQ (messages, juce::StringArray ({"1 modules copied."}));

    EXPECT_TRUE (canvas->copyModulesToClipboard ({2, 1}));
    const auto parsed = parseUntrustedXml (clipboard);
    ASSERT_NE (parsed.element, nullptr);
    const auto& root = *parsed.element;
    juce::StringArray names;
    for (int i = 0; i < root.getNumAttributes(); ++i)
        names.add (root.getAttributeName (i));
    // Names and order are both fixed here, with the clipboard mark last, after the ordinary patch
    // attributes.
    EXPECT_EQ (names, juce::StringArray ({"schema", "version", "zoom", "panX", "panY", "snapshot", "moduleClipboard"}));
    EXPECT_EQ (root.getStringAttribute ("moduleClipboard"), "1");
    EXPECT_TRUE (clipboard.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<Tessivane"));

    const auto copied = readClipboardPatch (clipboard);
    ASSERT_EQ (copied.modules.size(), 2u);
    EXPECT_EQ (copied.modules[0].id, 1); // patch order, not the order asked for
    // The cable from 2 to 3 is left out because module 3 was not asked for; it would have no end
    // in the copied patch.
    EXPECT_EQ (copied.cables, std::vector<Cable> ({cableBetween (1, 0, 2, 0)}));
}

TEST_F (CanvasCommands, CopyingNothingOrToAClipboardThatLosesTheTextFails)
{
    install (fiveModules());
    clipboard = "kept";
    EXPECT_FALSE (canvas->copyModulesToClipboard ({}));
    EXPECT_FALSE (canvas->copyModulesToClipboard ({42}));
    // Neither an empty request nor an unknown id may overwrite what the user had on the clipboard,
    // and neither shows a message.
    EXPECT_EQ (clipboard, "kept");
    EXPECT_TRUE (messages.isEmpty());

    // The text read back differs from the text written. Copying checks this, so a clipboard that
    // drops the text counts as a failed copy.
    dialogs.onReadClipboard = [] { return juce::String ("something else"); };
    EXPECT_FALSE (canvas->copyModulesToClipboard ({1}));
    EXPECT_EQ (messages, juce::StringArray ({"Could not copy modules to the clipboard."}));
}

TEST_F (CanvasCommands, AGroupWithAMemberLeftBehindIsNotCopied)
{
    auto patch = fiveModules();
    patch.groups = {ModuleGroup{7, {1, 2}, -16.0f, -48.0f, 900.0f, 500.0f, "Pair", 3}};
    install (patch);
    ASSERT_TRUE (canvas->copyModulesToClipboard ({1}));
    // The group is left out whole. It is not cut down to the one member that was copied.
    EXPECT_TRUE (readClipboardPatch (clipboard).groups.empty());
    ASSERT_TRUE (canvas->copyModulesToClipboard ({1, 2}));
    EXPECT_EQ (readClipboardPatch (clipboard).groups.size(), 1u);
}

//==============================================================================
// Paste

TEST_F (CanvasCommands, APasteIsCentredOnTheGridInTheVisibleCanvas)
{
    // The visible centre (600, 400) in pixels lies at canvas point (1000, 500).
    install (fiveModules(), {-400.0f, -100.0f, 1.0f});
    Patch fragment;
    // The group has no members, so its frame alone sets the bounds: x 40 to 140 and y 20 to 100,
    // with the centre at (90, 60).
    fragment.groups = {ModuleGroup{1, {}, 40.0f, 20.0f, 100.0f, 80.0f, {}, 0}};
    // The distance from (90, 60) to (1000, 500) is (910, 440). Rounded to the 16-unit grid it
    // becomes 57 and 28 steps, which is (912, 448).
    EXPECT_EQ (canvas->centringPasteOffset (fragment), juce::Point<float> (912.0f, 448.0f));

    // The toolbox band moves the visible centre down by half its height; the zoom scales the distance.
    canvas->setToolboxBand (100, 0);
    install (fiveModules(), {-400.0f, -100.0f, 2.0f});
    // The visible centre is now pixel (600, 450), which at zoom 2 lies at canvas point ((600 +
    // 400) / 2, (450 + 100) / 2) = (500, 275). Less (90, 60) that is (410, 215), and the nearest
    // grid point is (416, 208).
    EXPECT_EQ (canvas->centringPasteOffset (fragment), juce::Point<float> (416.0f, 208.0f));
}

TEST_F (CanvasCommands, RepeatedPastesStepFromTheSamePlaceUntilTheNextCopy)
{
    install (fiveModules());
    ASSERT_TRUE (canvas->copyModulesToClipboard ({1}));
    const auto fragment = readClipboardPatch (clipboard);
    // Module 1 lies at (0, 0), so the offset for the fragment is also the position where the
    // pasted copy should land.
    const auto centred = canvas->centringPasteOffset (fragment);

    std::vector<juce::Point<float>> positions;
    for (int i = 0; i < 3; ++i)
    {
        canvas->pasteModulesFromClipboard();
        ASSERT_EQ (canvas->selection().size(), 1u);
        // A paste selects what it added, so the selection gives the new module's id without the
        // test having to guess it.
        const auto& pasted = liveModule (*canvas->selection().begin());
        positions.push_back ({pasted.x, pasted.y});
    }
    EXPECT_EQ (positions[0], centred);
    // Each repeat steps 32 to the right and down from the first place, so copies do not hide one
    // another.
    EXPECT_EQ (positions[1], centred + juce::Point<float> (32.0f, 32.0f));
    EXPECT_EQ (positions[2], centred + juce::Point<float> (64.0f, 64.0f));
    EXPECT_EQ (canvas->focusedModuleId(), *canvas->selection().begin());

    // Copying the same module again is enough to start over; without it the next paste would land
    // 96 from the first place.
    ASSERT_TRUE (canvas->copyModulesToClipboard ({1}));
    canvas->pasteModulesFromClipboard();
    EXPECT_EQ (liveModule (*canvas->selection().begin()).x, centred.x);
}

TEST_F (CanvasCommands, PasteKeepsTheCablesAmongThePastedModulesUnderNewIds)
{
    auto patch = fiveModules();
    patch.cables = {cableBetween (1, 0, 2, 0)};
    install (patch);
    ASSERT_TRUE (canvas->copyModulesToClipboard ({1, 2}));
    canvas->pasteModulesFromClipboard();
    const std::vector<int> pasted (canvas->selection().begin(), canvas->selection().end());
    // The selection is an ordered set, so the ids come out ascending. The new ones follow the
    // highest id in use, which is 5.
    ASSERT_EQ (pasted, (std::vector<int>{6, 7}));
    const auto cables = document.currentState().patch.cables;
    // The copied cable ran from 1 to 2, so its ends must have been changed to the new ids 6 and 7.
    EXPECT_NE (std::find (cables.begin(), cables.end(), cableBetween (6, 0, 7, 0)), cables.end());
    // Modules, cable and new ids together make one undo step, so a single undo takes the whole
    // paste back.
    EXPECT_EQ (document.undoDepth(), 1);
}

TEST_F (CanvasCommands, PasteTakesOnlyModuleClipboardText)
{
    install (fiveModules());
    ASSERT_TRUE (canvas->copyModulesToClipboard ({1}));
    const auto copied = clipboard;
    // Drops the message of the copy above, so the final check sees only what the pastes reported.
    messages.clear();
    struct Case
    {
        juce::String text;
        int added;
    };
    // The mark is read as a boolean, so "yes" and a " True" with a leading space count as set. A
    // "0" or a missing mark makes the text an ordinary patch, which paste leaves alone.
    const Case cases[] = {
        {copied.replace ("moduleClipboard=\"1\"", "moduleClipboard=\"yes\""), 1},
        {copied.replace ("moduleClipboard=\"1\"", "moduleClipboard=\" True\""), 1},
        {copied.replace ("moduleClipboard=\"1\"", "moduleClipboard=\"0\""), 0},
        {copied.replace (" moduleClipboard=\"1\"", ""), 0},
        {"not xml at all", 0},
        {"", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text.substring (0, 200));
        // A fresh patch for each case keeps the count at 5 plus what this one paste added.
        install (fiveModules());
        clipboard = c.text;
        canvas->pasteModulesFromClipboard();
        EXPECT_EQ ((int)document.currentState().patch.modules.size(), 5 + c.added);
    }
    // Text that is not module clipboard text is passed over without a message, unlike a marked
    // text that fails to load.
    EXPECT_TRUE (messages.isEmpty());
}

TEST_F (CanvasCommands, APasteThePatchRulesRefuseChangesNothingAndSaysWhy)
{
    std::vector<Module> modules;
    // The modules are spread over rows of 16, 300 apart: id 1 lies at (300, 0), id 16 at (0, 300)
    // and id 127 at (4500, 2100).
    for (int id = 1; id <= 127; ++id)
        modules.push_back (moduleAt (id, kinds::noise, 300.0f * (float)(id % 16), 300.0f * (float)(id / 16)));
    install (patchOf (modules));
    ASSERT_TRUE (canvas->copyModulesToClipboard ({1, 2}));
    canvas->setSelection ({5});
    messages.clear();
    canvas->pasteModulesFromClipboard();
    // Two more modules would make 129. The paste is refused as a whole, so not even one of them is
    // added.
    EXPECT_EQ (document.currentState().patch.modules.size(), 127u);
    EXPECT_EQ (messages, juce::StringArray ({"Could not add modules. Check patch size and canvas limits."}));
    // A successful paste would have selected the new modules; a refused one must leave the
    // selection as it was.
    EXPECT_EQ (canvas->selection(), std::set<int> ({5}));
    EXPECT_FALSE (PatchCanvasProbe (*canvas).pasteMemory().remembersAny()) << "a refused paste is not remembered";

    // A text the patch reader refuses reports the reader's message.
    clipboard = "<Tessivane moduleClipboard=\"1\" schema=\"99\"/>";
    messages.clear();
    canvas->pasteModulesFromClipboard();
    EXPECT_EQ (messages.size(), 1);
    EXPECT_EQ (document.currentState().patch.modules.size(), 127u);
}

//==============================================================================
// Removal without questions

TEST_F (CanvasCommands, RemovingSomeModulesEmptiesTheSelectionAndAsksNothing)
{
    install (fiveModules());
    // Returns true, as a host that takes the question would, and notes that it was asked. It has
    // to outlive the canvas calls below, because the canvas gets a pointer to it.
    struct : NullQuestions
    {
        bool onAskAutoPatchOnRemove (std::function<void (bool)>) override { return asked = true; }
        bool asked = false;
    } questions;
    const auto& asked = questions.asked;
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.questions = &questions}));
    canvas->setSelection ({1, 2, 3, 4});
    canvas->setFocusedModule (1);
    canvas->removeModules ({1, 2, 3, 4}, false);
    EXPECT_FALSE (asked);
    EXPECT_EQ (document.currentState().patch.modules.size(), 1u);
    EXPECT_TRUE (canvas->selection().empty());
    // The focused module was among those removed, and 0 means that no module has the focus.
    EXPECT_EQ (canvas->focusedModuleId(), 0);
    EXPECT_EQ (canvas->shownPatch().modules.size(), 1u); // the canvas follows at once

    // The single module left is removed without a question.
    canvas->removeModules ({5}, false);
    EXPECT_TRUE (document.currentState().patch.modules.empty());
}

TEST_F (CanvasCommands, ACutOfPartOfTheRackCopiesFirstAndRemovesOnlyWhenTheCopyHeld)
{
    install (fiveModules());
    canvas->removeModules ({2, 3}, true);
    // The copy holds both removed modules, so cutting read them before it took them out of the
    // patch.
    EXPECT_EQ (readClipboardPatch (clipboard).modules.size(), 2u);
    EXPECT_EQ (document.currentState().patch.modules.size(), 3u);

    dialogs.onReadClipboard = [] { return juce::String(); };
    canvas->removeModules ({4}, true);
    // The clipboard reads back empty, so the copy failed and module 4 stays. Removing it anyway
    // would lose it for good.
    EXPECT_EQ (document.currentState().patch.modules.size(), 3u);
    // The first cut has left its own message in the list, so only the last one is compared.
    EXPECT_EQ (messages[messages.size() - 1], "Could not copy modules to the clipboard.");
}

TEST_F (CanvasCommands, OneBridgeableModuleGoesThroughTheAutoPatchQuestion)
{
    // The reverb sits between oscillator and output with one cable in and one out, so the two
    // neighbours can be joined once it is gone.
    auto patch = patchOf ({moduleAt (1, kinds::oscillator, 0, 0), moduleAt (2, kinds::roomReverb, 400, 0),
                           moduleAt (3, kinds::audioOutput, 800, 0)},
                          {cableBetween (1, 0, 2, socketIndex (kinds::roomReverb, "L", false)),
                           cableBetween (2, socketIndex (kinds::roomReverb, "L", true), 3,
                                         socketIndex (kinds::audioOutput, "L", false))});
    // The question waits for the test's answer.
    struct : NullQuestions
    {
        // Keeps the callback and returns at once, which lets the test look at the patch while the
        // question is still open.
        bool onAskAutoPatchOnRemove (std::function<void (bool)> decide) override
        {
            answer = std::move (decide);
            return true;
        }
        std::function<void (bool)> answer;
    } questions;
    PatchCanvasProbe (*canvas).setHosts (canvasHosts ({.questions = &questions}));
    auto& answer = questions.answer;
    for (const bool bridge : {true, false})
    {
        SCOPED_TRACE (bridge);
        install (patch);
        // Cleared for each round, so an answer left from the round before cannot pass for a new
        // question.
        answer = nullptr;
        canvas->removeModules ({2}, false);
        ASSERT_NE (answer, nullptr);
        // Nothing is removed while the question is open.
        EXPECT_EQ (document.currentState().patch.modules.size(), 3u);
        answer (bridge);
        const auto after = document.currentState().patch;
        EXPECT_EQ (after.modules.size(), 2u);
        const bool joined = std::any_of (after.cables.begin(), after.cables.end(),
                                         [] (const Cable& c) { return c.from.module == 1 && c.to.module == 3; });
        // The reverb goes with either answer. The answer decides only whether a cable from module
        // 1 to module 3 takes its place.
        EXPECT_EQ (joined, bridge);
    }

    // An answer that comes after the patch changed removes nothing.
    install (patch);
    answer = nullptr;
    canvas->removeModules ({2}, false);
    const auto late = std::move (answer);
    // The bypass and its undo leave the same three modules and two cables, so the late answer is
    // refused because the patch has been changed since, not because of what it now holds.
    document.setBypassed (1, true);
    document.undo();
    late (true);
    EXPECT_EQ (document.currentState().patch.modules.size(), 3u);
}
} // namespace tessivane::test::canvas_clipboard

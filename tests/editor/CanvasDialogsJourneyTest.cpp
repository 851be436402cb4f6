// What the canvas shows through the real editor window: its menus open beside the pointer as the
// framework's popup menus, its prompts cover the whole window, and copied modules go through the
// system clipboard. (The file chooser's journey is the sample player's load, in EditorJourneyTest.cpp.)

#include "JourneyFixture.h"

#include "support/PatchCanvasProbe.h"
#include "ui/velmor/TextEntryDialog.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"

#include <gtest/gtest.h>

namespace tessivane::test::canvas_dialogs_journey
{
namespace
{
// The tests rely on these ids and kinds: they act on module 2, and the paste test expects its copy
// to be a noise module.
DocumentState twoModules()
{
    DocumentState state;
    state.patch.modules = {makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f),
                           makeCatalogueModule (2, kinds::noise, 600.0f, 0.0f)};
    state.panX = 40.0f;
    state.panY = 120.0f;
    state.zoom = 0.5f;
    return state;
}

// A point inside a module's panel, on the canvas component, away from its controls' corner.
juce::Point<float> onPanelOf (const PatchCanvas& canvas, int moduleId)
{
    // An id the canvas does not show gives the point (0, 0).
    const auto* module = findModule (canvas.shownPatch(), moduleId);
    if (module == nullptr)
        return {};
    const auto view = canvas.view();
    const auto size = moduleBoxSize (*module);
    // Patch units are scaled by the zoom first and shifted by the offset after. For a module at x
    // = 600 and a zoom of 0.5, the point lies at 606 * 0.5 = 303 plus the offset.
    return (juce::Point<float> (module->x + 6.0f, module->y + size.height * 0.5f)) * view.zoom + view.offset;
}

} // namespace

TEST_F (EditorJourney, ARightClickOnAModuleOpensItsMenuBesideThePointer)
{
    makeProcessor().processor->installState (twoModules());
    showEditor();
    auto& canvas = window().getCanvas();
    const auto at = onPanelOf (canvas, 2);
    // Checked before any event is sent, so a wrong point is not mistaken for a menu that fails to
    // open.
    ASSERT_EQ (canvas.moduleIdAt (at), 2);
    // A component that was already modal would end the wait below at once and be taken for the
    // menu.
    ASSERT_EQ (juce::Component::getCurrentlyModalComponent(), nullptr);

    // The pointer arrives with no button down, presses the right one, then lets go at the same
    // spot.
    pointer (canvas, at, {});
    pointer (canvas, at, juce::ModifierKeys::rightButtonModifier);
    pointer (canvas, at, {});
    // A popup menu is modal while it is open.
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 5.0))
        << "no menu opened";
    const auto* menu = juce::Component::getCurrentlyModalComponent();
    // The menu is a window of its own, so the two positions can only be compared in screen
    // coordinates.
    const auto screenPoint = canvas.localPointToGlobal (at.roundToInt());
    EXPECT_LT (menu->getScreenBounds().getTopLeft().getDistanceFrom (screenPoint), 60) << "the menu opened elsewhere";
    screenshot ("journey-module-menu");
    // Returns true only if a menu was open, so it checks what the modal component was and also
    // closes it for the tests that follow.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus()) << "what opened is not a menu";
}

TEST_F (EditorJourney, TheModuleMenusLabelItemOpensItsPromptOverTheWholeWindow)
{
    makeProcessor().processor->installState (twoModules());
    showEditor();
    auto& canvas = window().getCanvas();
    const auto at = onPanelOf (canvas, 2);
    pointer (canvas, at, {});
    pointer (canvas, at, juce::ModifierKeys::rightButtonModifier);
    pointer (canvas, at, {});
    ASSERT_TRUE (pumpUntil ([] { return juce::Component::getCurrentlyModalComponent() != nullptr; }, 5.0))
        << "no menu opened";

    // The menu's first item, chosen with the keys.
    auto* menu = juce::Component::getCurrentlyModalComponent();
    // Nothing is highlighted yet, so one press of the down key lands on the first item. Putting
    // another item ahead of the label one would make this choose the wrong action.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    ASSERT_TRUE (pumpUntil ([&canvas] { return PatchCanvasProbe (canvas).labelPrompt() != nullptr; }, 5.0))
        << "no label prompt opened";
    // Use this reference only up to the save click, after which the prompt goes away.
    auto& prompt = *PatchCanvasProbe (canvas).labelPrompt();
    EXPECT_EQ (prompt.getParentComponent(), static_cast<juce::Component*> (&window()))
        << "the prompt covers the whole window, not the canvas";
    // Bounds are relative to the parent, which the check above showed to be the window, so they
    // match its local bounds.
    EXPECT_EQ (prompt.getBounds(), window().getLocalBounds());
    screenshot ("journey-module-label-prompt");

    prompt.editor.setText ("Hiss", true);
    // The click is delivered as a message, so the prompt is still there when this returns and the
    // test has to pump until it is gone.
    prompt.saveButton.triggerClick();
    ASSERT_TRUE (pumpUntil ([&canvas] { return PatchCanvasProbe (canvas).labelPrompt() == nullptr; }, 5.0));
    // Read from the processor's document, not the canvas, to show that the label reached the patch
    // itself.
    const auto* labelled = findModule (fixture->processor->getDocument().currentState().patch, 2);
    ASSERT_NE (labelled, nullptr);
    EXPECT_EQ (labelled->customLabel, "Hiss");
}

TEST_F (EditorJourney, CopiedModulesGoThroughTheSystemClipboardAndPasteBack)
{
    // The standalone's canvas owns the copy and paste keys.
    makeProcessor (Edition::standalone).processor->installState (twoModules());
    showEditor();
    auto& canvas = window().getCanvas();
    // Known text replaces whatever the clipboard held, so modules left there by an earlier copy
    // cannot satisfy the check below.
    juce::SystemClipboard::copyTextToClipboard ("before");
    click (canvas, onPanelOf (canvas, 2));
    ASSERT_EQ (canvas.selection(), std::set<int> ({2}));

    // The keys enter at the native window's peer and reach the canvas through keyboard focus, as
    // typed ones do.
    auto* peer = fixture->editor->getPeer();
    ASSERT_NE (peer, nullptr);
    peer->handleKeyPress (juce::KeyPress ('c', juce::ModifierKeys::commandModifier, 'c'));
    pumpJourneyMessages();
    EXPECT_TRUE (juce::SystemClipboard::getTextFromClipboard().contains ("moduleClipboard=\"1\""));

    const auto& document = fixture->processor->getDocument();
    // Counted before the paste: with the two modules installed here, the patch must hold three
    // afterwards.
    const auto count = document.currentState().patch.modules.size();
    peer->handleKeyPress (juce::KeyPress ('v', juce::ModifierKeys::commandModifier, 'v'));
    pumpJourneyMessages();
    const auto after = document.currentState().patch;
    ASSERT_EQ (after.modules.size(), count + 1);
    // The pasted module is expected last in the list, and the selection must have moved to it
    // alone.
    EXPECT_EQ (after.modules.back().kind, kinds::noise);
    EXPECT_EQ (canvas.selection(), std::set<int> ({after.modules.back().id}));
}
} // namespace tessivane::test::canvas_dialogs_journey

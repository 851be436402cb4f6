// The module help on the canvas (opening it, previewing and applying its suggestions) and the guidance
// cards (the starter patch, the wiring offer and the mod-wheel hint).

#include "canvas/CanvasFixture.h"

#include "canvasgeometry/HostPanels.h"
#include "catalogue/DefinitionLookup.h"
#include "model/ModuleGeometry.h"
#include "model/SuggestedConnections.h"
#include "support/PatchCanvasProbe.h"
#include "ui/browser/ModuleHelpPanel.h"
#include "ui/canvas/PanelHits.h"
#include "velmor/Mouse.h"

namespace tessivane::test::canvas_help
{
namespace
{
const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);

// Puts a help panel on the fixture's canvas and records the status messages in order, so a test
// can compare the joined list and notice a missing or an extra one.
class CanvasHelp : public CanvasTest
{
protected:
    // The canvas takes ownership of the panel, so the raw pointer is fetched before the move and
    // is good only as long as the canvas keeps that panel.
    CanvasHelp()
    {
        auto owned = std::make_unique<ui::ModuleHelpPanel> (Edition::effect);
        panel = owned.get();
        canvas->setHelpPanel (std::move (owned));
        dialogs.onStatusMessage = [this] (juce::String text) { statuses.add (text); };
    }

    // A filter (module 2) with an unwired oscillator (module 1) beside it, and an Audio Output.
    void installFilterAndOscillator (float oscillatorX = -420.0f)
    {
        install (patchOf ({moduleAt (1, kinds::oscillator, oscillatorX, 0.0f),
                           moduleAt (2, kinds::multimodeFilter, 0.0f, 0.0f),
                           moduleAt (3, kinds::audioOutput, 500.0f, 400.0f)}),
                 {500.0f, 200.0f, 1.0f});
    }

    // Clicks the help's suggestion with this title.
    void choose (const juce::String& title)
    {
        for (auto* button : panel->connectionButtons)
            if (button->getName() == title)
            {
                // triggerClick only posts the click; the message loop has to run before its
                // effects can be checked.
                button->triggerClick();
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
                return;
            }
        // FAIL returns from this helper only, so the calling test carries on after the failure is
        // recorded.
        FAIL() << "no suggestion " << title;
    }

    // Looks in the document, not in the canvas's copy, and compares just the two ends of the
    // cable.
    bool hasCable (const Cable& wanted) const
    {
        const auto cables = document.currentState().patch.cables;
        return std::find_if (cables.begin(), cables.end(),
                             [&] (const Cable& c)
                             { return c.from == wanted.from && c.to == wanted.to; }) != cables.end();
    }

    // Moves a module to the right, as a drag would; an edited patch leaves its loaded layout behind.
    void moveBy (int moduleId, float dx)
    {
        // The start position is taken from the canvas's copy and dx is added to it. Calling the
        // listener by hand then brings the canvas up to date at once, without running the message
        // loop.
        const auto& module = canvasModule (moduleId);
        document.moveModules ({{moduleId, {module.x, module.y}}}, {dx, 0.0f}, false);
        canvas->changeListenerCallback (nullptr);
    }

    ui::ModuleHelpPanel* panel = nullptr;
    juce::StringArray statuses;
};
} // namespace

TEST_F (CanvasHelp, HelpOpensOnlyForAModuleTheCopyStillMatches)
{
    installFilterAndOscillator();
    // The document gives every module a new instance; the copy has not followed yet: it is stale.
    document.restore (document.currentState(), false, PatchDocument::RestoreWiring::rebuildBaseline);
    canvas->showModuleHelp (2);
    EXPECT_FALSE (panel->isVisible());

    // The same request succeeds once the canvas has followed the document, so the refusal above
    // came from the stale copy and not from the module.
    canvas->changeListenerCallback (nullptr);
    canvas->showModuleHelp (2);
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->kind, kinds::multimodeFilter);
    EXPECT_EQ (panel->moduleId, 2);
    EXPECT_TRUE (canvas->getLocalBounds().contains (panel->getBounds()));

    // Replacing the patch closes it.
    install (patchOf ({moduleAt (2, kinds::multimodeFilter, 0.0f, 0.0f)}));
    EXPECT_FALSE (panel->isVisible());
}

// The header's move handle: a still click opens the module's help, a drag from it moves the module and
// opens nothing.
TEST_F (CanvasHelp, AClickOnTheMoveHandleOpensHelpAndADragFromItMovesTheModule)
{
    installFilterAndOscillator();
    const auto& filter = canvasModule (2);
    // The handle's bounds belong to the module's face, so its centre goes through screenOfFace
    // before it can serve as a mouse position.
    const auto handle = moveHandleBounds (filter, moduleDisplaySize (filter, nullptr).width);
    ASSERT_FALSE (handle.isEmpty());
    const auto at = screenOfFace (2, handle.getCentre());
    const auto away = at + juce::Point<float> (60.0f, 0.0f);
    const auto startX = liveModule (2).x;

    canvas->mouseDown (mouseEventAt (*canvas, at, leftButton));
    // The press point travels with the drag and the release, which makes them read as 60 px away
    // from the press and not as a still click.
    canvas->mouseDrag (mouseEventAt (*canvas, away, leftButton, at));
    canvas->mouseUp (mouseEventAt (*canvas, away, leftButton, at));
    EXPECT_GT (liveModule (2).x, startX);
    EXPECT_FALSE (panel->isVisible());

    // The module has moved, so the handle's place on screen is worked out again; the old point may
    // no longer hit it.
    const auto moved = screenOfFace (2, handle.getCentre());
    canvas->mouseDown (mouseEventAt (*canvas, moved, leftButton));
    canvas->mouseUp (mouseEventAt (*canvas, moved, leftButton));
    EXPECT_TRUE (panel->isVisible());
    EXPECT_EQ (panel->moduleId, 2);
}

// One confirm button serves two stages. While the cables are locked it offers to unlock and no
// preview exists; clicking it unlocks, makes the preview that was asked for and turns the button
// into Apply. The suggestion is not chosen a second time.
TEST_F (CanvasHelp, LockedCablesOfferUnlockingAndThenThePreview)
{
    installFilterAndOscillator();
    canvas->showModuleHelp (2);
    canvas->setCablesLocked (true);
    choose ("Filter an oscillator");
    EXPECT_EQ (panel->status.getText(), "Your cables are locked.");
    EXPECT_EQ (panel->confirmButton.getButtonText(), "Unlock to preview");
    EXPECT_FALSE (canvas->helpPreview().has_value());

    panel->confirmButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (canvas->cablesLocked());
    ASSERT_TRUE (canvas->helpPreview().has_value());
    EXPECT_EQ (panel->confirmButton.getButtonText(), "Apply");
    EXPECT_TRUE (panel->confirmButton.isVisible());
    EXPECT_TRUE (panel->status.getText().isEmpty());
}

TEST_F (CanvasHelp, ApplyingMakesTheCableAsOneUndoStepAndHidesTheSuggestion)
{
    installFilterAndOscillator();
    canvas->showModuleHelp (2);
    choose ("Filter an oscillator");
    ASSERT_TRUE (canvas->helpPreview().has_value());
    EXPECT_TRUE (canvas->helpPreviewActive());
    // Copied out, because applying ends the preview that this cable belongs to.
    const auto planned = canvas->helpPreview()->newCables.front();
    EXPECT_EQ (planned.from.module, 1);
    EXPECT_EQ (planned.to.module, 2);

    panel->confirmButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_TRUE (hasCable (planned));
    EXPECT_EQ (statuses.joinIntoString ("|"), "Connected.");
    EXPECT_EQ (canvas->cableLayer().cableFlashEnd(), clockMs + PatchCanvas::cableFlashMs); // the cables light up
    EXPECT_FALSE (canvas->helpPreviewActive());
    EXPECT_FALSE (panel->confirmButton.isVisible());
    EXPECT_FALSE (panel->connectionButtons[0]->isVisible()); // made: hidden

    // A single undo has to take the cable away again, which shows that the apply was recorded as
    // one step.
    document.undo();
    canvas->changeListenerCallback (nullptr);
    EXPECT_FALSE (hasCable (planned));
}

TEST_F (CanvasHelp, AnApplyAfterThePatchChangedIsRefused)
{
    installFilterAndOscillator();
    canvas->showModuleHelp (2);
    choose ("Filter an oscillator");
    ASSERT_TRUE (canvas->helpPreview().has_value());
    // The oscillator the preview would use is replaced by a new one.
    document.removeModules ({1}, false);
    // The newcomer is of the same kind and is asked for at the same spot, so a check by kind or
    // place alone would let the apply through. Only the module's identity tells the two apart.
    document.add (kinds::oscillator, {-420.0f, 0.0f}, std::nullopt, false, 0, false);
    // Called directly, with no changeListenerCallback from the test after the edit, so the apply
    // itself has to notice that the preview no longer fits the document.
    canvas->finishHelpConnectionPreview (true);
    EXPECT_EQ (statuses.joinIntoString ("|"), suggestionPatchChangedMessage);
    EXPECT_EQ (document.currentState().patch.cables.size(), 0u);
    // An end time of 0 means that no flash was started: a refused apply must not light up cables.
    EXPECT_EQ (canvas->cableLayer().cableFlashEnd(), 0.0);
}

TEST_F (CanvasHelp, APreviewOffScreenBringsItIntoViewWithoutZoomingIn)
{
    // The oscillator stands 3000 units left of the filter, far more than the 1200 px wide canvas
    // shows at zoom 1, so bringing both ends into view means zooming out.
    installFilterAndOscillator (-3000.0f);
    canvas->setZoom (1.0f, {0.0f, 0.0f});
    canvas->showModuleHelp (2);
    choose ("Filter an oscillator");
    ASSERT_TRUE (canvas->helpPreview().has_value());
    const auto v = canvas->view();
    EXPECT_LE (v.zoom, 1.0f);
    EXPECT_GE (v.zoom, 0.1f);
    // The flag in a socket reference marks an output: these are output 0 of the oscillator and
    // input 0 of the filter, the two ends of the suggested cable.
    const auto oscillatorOnScreen = screenOf ({1, 0, true});
    const auto filterOnScreen = screenOf ({2, 0, false});
    for (const auto point : {oscillatorOnScreen, filterOnScreen})
    {
        EXPECT_TRUE (canvas->getLocalBounds().toFloat().contains (point)) << point.toString();
        // The help panel lies over the canvas, so being inside the canvas is not enough; an end
        // behind the panel would still be hidden from the user.
        EXPECT_FALSE (panel->getBounds().toFloat().contains (point)) << point.toString();
    }
}

//==============================================================================
// The guidance cards

TEST (WiringCard, TheOfferNamesItsSizeAndWhatItsButtonDoes)
{
    struct Case
    {
        bool previewing;
        int cables, modules;
        const char* title;
        const char* summary;
        const char* action;
        const char* dismiss;
    };
    // A module count of 0 makes the offer a wiring suggestion, a higher one a starter patch.
    // Previewing changes only the action, from Preview to Apply. One cable is written in the
    // singular.
    const Case cases[] = {
        {false, 2, 3, "Starter patch", "3 modules, 2 cables", "Preview Patch", "Dismiss starter patch suggestion"},
        {true, 4, 5, "Starter patch", "5 modules, 4 cables", "Apply Patch", "Dismiss starter patch suggestion"},
        {false, 1, 0, "Wiring suggestion", "1 cable", "Preview Wiring", "Dismiss wiring suggestion"},
        {true, 1, 0, "Wiring suggestion", "1 cable", "Apply Wiring", "Dismiss wiring suggestion"},
    };
    juce::Component parent;
    parent.setSize (600, 400);
    // One card goes through all the rows, so a text left over from the row before would be caught.
    WiringSuggestionCard card;
    parent.addChildComponent (card);
    card.actionButton.setVisible (true);
    for (const auto& c : cases)
    {
        card.setSuggestion (c.previewing, c.cables, c.modules);
        EXPECT_EQ (card.title, c.title);
        EXPECT_EQ (card.summary, c.summary);
        EXPECT_EQ (card.actionButton.getButtonText(), c.action);
        EXPECT_EQ (card.dismissButton.getTooltip(), c.dismiss);
        EXPECT_EQ (card.dismissButton.getTitle(), c.dismiss);
        EXPECT_EQ (card.previewing, c.previewing);
        // The top lies 64 px above the parent's bottom and the card is 50 px high, which leaves a
        // 14 px margin: in a parent 400 px high it runs from 336 to 386. The width limit of 600 -
        // 28 keeps the same margin at both sides.
        EXPECT_EQ (card.getPosition(), juce::Point<int> (14, 400 - 64));
        EXPECT_EQ (card.getHeight(), 50);
        EXPECT_LE (card.getWidth(), 600 - 28);
        EXPECT_FALSE (card.getTextArea().isEmpty());
    }
}

TEST_F (CanvasHelp, AnEmptyRackOffersTheStarterPatchUntilAModuleArrives)
{
    emptyRack();
    // The expected counts are taken from the starter patch itself, so the test keeps holding when
    // that patch gains or loses modules.
    const auto starter = makeStarterPatch (true);
    ASSERT_TRUE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible());
    EXPECT_EQ (PatchCanvasProbe (*canvas).guidance().wiringCard().title, "Starter patch");
    EXPECT_EQ (PatchCanvasProbe (*canvas).guidance().wiringCard().summary,
               juce::String ((int)starter.modules.size()) + " modules, " + juce::String ((int)starter.cables.size()) +
                   " cables");
    EXPECT_EQ (PatchCanvasProbe (*canvas).guidance().wiringCard().actionButton.getButtonText(), "Preview Patch");
    const auto card = PatchCanvasProbe (*canvas).guidance().wiringCard().getBounds();
    // On this 1200 by 800 canvas the card's top is at 736, with the same 14 px margins as in the
    // card's own test.
    EXPECT_EQ (card.getPosition(), juce::Point<int> (14, 800 - 64));
    EXPECT_EQ (card.getHeight(), 50);
    EXPECT_LE (card.getWidth(), 1200 - 28);

    // One module is enough to withdraw the offer, even one with no cables.
    document.add (kinds::noise, {0.0f, 0.0f}, std::nullopt, false, 0, false);
    canvas->changeListenerCallback (nullptr);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible());
}

TEST_F (CanvasHelp, TheCardNeedsACanvasOfAtLeast212By80)
{
    emptyRack();
    // The first two sizes each miss one limit by a single pixel, 211 against 212 and 79 against
    // 80, with the other side ample. The last meets both exactly, so the limits themselves still
    // count as enough.
    for (const auto& [size, shown] :
         {std::pair (juce::Point<int> (211, 400), false), std::pair (juce::Point<int> (400, 79), false),
          std::pair (juce::Point<int> (212, 80), true)})
    {
        canvas->setSize (size.x, size.y);
        EXPECT_EQ (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible(), shown) << size.toString();
        // A card that does not fit must give up its bounds as well as its visibility.
        EXPECT_EQ (PatchCanvasProbe (*canvas).guidance().wiringCard().getBounds().isEmpty(), !shown) << size.toString();
    }
}

TEST_F (CanvasHelp, ADismissedOfferStaysDismissedWhileTheSuggestionStaysTheSame)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0.0f, 0.0f), moduleAt (2, kinds::audioOutput, 500.0f, 0.0f)}));
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible()); // a patch as loaded offers nothing
                                                                                   // until it is edited
    moveBy (1, 16.0f);
    ASSERT_FALSE (PatchCanvasProbe (*canvas).guidance().suggestedCables().empty());
    ASSERT_TRUE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible());
    PatchCanvasProbe (*canvas).guidance().wiringCard().dismissButton.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible());

    // Moving the other module is a fresh edit, but the suggested wiring stays the same, so the
    // dismissal has to hold.
    moveBy (2, 32.0f);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible());
}

TEST_F (CanvasHelp, LockedCablesShowNoOfferThoughNoneWasDismissed)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, 0.0f, 0.0f), moduleAt (2, kinds::audioOutput, 500.0f, 0.0f)}));
    moveBy (1, 16.0f);
    ASSERT_TRUE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible());
    canvas->setCablesLocked (true);
    canvas->updateGuidanceVisibility();
    // Separates the two reasons for a hidden card: locking the cables hides the offer without
    // counting as a dismissal.
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().dismissed());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible());
}

TEST_F (CanvasHelp, TheModWheelHintWaitsForTheWheelAndGoesOnceModIsPatched)
{
    install (patchOf ({moduleAt (1, kinds::midiIn, 0.0f, 0.0f), moduleAt (2, kinds::multimodeFilter, 500.0f, 0.0f)},
                      {cableBetween (1, 0, 2, 0)}));
    // The move is the edit that lets a loaded patch show guidance at all.
    moveBy (2, 16.0f);
    PatchCanvasProbe (*canvas).guidance().wiringCard().dismissButton.triggerClick(); // the offer out of the way
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    ASSERT_TRUE (PatchCanvasProbe (*canvas).guidance().dismissed());
    // A tick with no wheel movement before it must leave the hint hidden, even though the offer is
    // already out of the way.
    canvas->tickModWheelHint();
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().modWheelCard().isVisible());

    // Plays the part of a wheel movement: the canvas learns of it from this counter at its next
    // tick, not at the moment of the change.
    preview->modWheelChanges.fetch_add (1);
    canvas->tickModWheelHint();
    ASSERT_TRUE (PatchCanvasProbe (*canvas).guidance().modWheelCard().isVisible());
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().wiringCard().isVisible());
    EXPECT_TRUE (PatchCanvasProbe (*canvas).guidance().modWheelCard().title.startsWith (
        "To use the mod wheel, patch the MOD output"));
    // The message wraps within 322 px beside the dismiss button.
    EXPECT_EQ (PatchCanvasProbe (*canvas).guidance().modWheelCard().getTextArea().getWidth(), 322);
    EXPECT_EQ (PatchCanvasProbe (*canvas).guidance().modWheelCard().getBounds().getBottom(), 800 - 14);

    // Sockets are addressed by their position in the definition's list, so the indexes are looked
    // up by name and the test does not depend on the order of the sockets.
    const auto& outputs = findModuleDefinition (kinds::midiIn, 0, false).outputs;
    const auto mod =
        std::find_if (outputs.begin(), outputs.end(), [] (const SocketDefinition& s) { return s.name == "MOD"; });
    // Has to hold before the index is computed: the end iterator would give a position one past
    // the last output.
    ASSERT_NE (mod, outputs.end());
    const auto& inputs = findModuleDefinition (kinds::multimodeFilter, 0, false).inputs;
    const auto freq =
        std::find_if (inputs.begin(), inputs.end(), [] (const SocketDefinition& s) { return s.name == "FREQ"; });
    ASSERT_NE (freq, inputs.end());
    // An empty result means that the cable was made.
    EXPECT_TRUE (
        document
            .connect ({1, (int)(mod - outputs.begin()), true}, {2, (int)(freq - inputs.begin()), false}, std::nullopt)
            .isEmpty());
    canvas->changeListenerCallback (nullptr);
    EXPECT_FALSE (PatchCanvasProbe (*canvas).guidance().modWheelCard().isVisible());
    // The state is checked besides the visibility, because the card is also hidden while the hint
    // still waits for the wheel.
    EXPECT_EQ (PatchCanvasProbe (*canvas).guidance().modWheelHint(), CanvasGuidance::ModWheelHint::notNeeded);
}
} // namespace tessivane::test::canvas_help

// The module help in both editions, and the ends of a help connection's apply that the canvas reports:
// a patch that moved on, and an apply with nothing left to connect.

#include "canvas/CanvasFixture.h"

#include "browserlibrary/HelpConnections.h"
#include "model/SuggestedConnections.h"
#include "ui/browser/ModuleHelpPanel.h"

namespace tessivane::test::help_audit
{
namespace
{
// Tests the panel by itself, without a canvas, in the edition passed as the parameter. The suite
// is instantiated with two editions, so each TEST_P here runs twice.
class HelpInBothEditions : public ::testing::TestWithParam<Edition>
{
protected:
    // There is no parent to lay the panel out, so it gets its size by hand.
    HelpInBothEditions() { panel.setSize (338, 600); }

    // Keeps the order of the buttons, so a position in this list is also a position in
    // connectionButtons. The tape echo test depends on that.
    juce::StringArray titles() const
    {
        juce::StringArray names;
        for (auto* button : panel.connectionButtons)
            names.add (button->getName());
        return names;
    }

    ui::ModuleHelpPanel panel{GetParam()};
};

TEST_P (HelpInBothEditions, TheTextModuleShowsItsTitleAndSummaryAndNeverAStatusLine)
{
    panel.showKind (kinds::text, PatchLabelStyle::hardware, true);
    EXPECT_TRUE (panel.title.getText().isNotEmpty());
    EXPECT_TRUE (panel.summary.getText().isNotEmpty());
    EXPECT_TRUE (panel.connectionButtons.isEmpty());
    // Even a message handed over explicitly must stay hidden for this kind.
    panel.setPendingConnection ("There is no room in this patch for the suggested modules.", {});
    EXPECT_FALSE (panel.status.isVisible());
}

TEST_P (HelpInBothEditions, TheTapeEchosSpeakerPairNamesItsLeftOutputOnce)
{
    panel.showKind (kinds::tapeEcho, PatchLabelStyle::hardware, true);
    const auto index = titles().indexOf ("Listen through both speakers");
    // indexOf gives -1 for a missing title; stopping here keeps that value from being used as an
    // index into the buttons.
    ASSERT_GE (index, 0);
    EXPECT_EQ (panel.connectionButtons[index]->source.socketText, "L");
}

TEST_P (HelpInBothEditions, TheSamplePlayerListsItsSingleConnectionFirst)
{
    panel.showKind (kinds::samplePlayer, PatchLabelStyle::hardware, true);
    ASSERT_FALSE (titles().isEmpty());
    EXPECT_EQ (titles()[0], "Vary the sample start");
    // StringArray answers an index past its end with an empty string, so a list of one title fails
    // this check instead of crashing.
    EXPECT_EQ (titles()[1], "Play a sample from the keyboard");
}

TEST_P (HelpInBothEditions, TheDescriptiveStyleTitlesTheVcaAmplifier)
{
    panel.showKind (kinds::vca, PatchLabelStyle::descriptive, true);
    EXPECT_EQ (panel.title.getText(), "Amplifier");
}

INSTANTIATE_TEST_SUITE_P (Editions, HelpInBothEditions, ::testing::Values (Edition::effect, Edition::standalone));

//==============================================================================
// Applying a suggestion from the canvas

class HelpApply : public CanvasTest
{
protected:
    // Keeps a raw pointer before the move gives the panel to the canvas, which owns it from then
    // on.
    HelpApply()
    {
        auto owned = std::make_unique<ui::ModuleHelpPanel> (Edition::effect);
        panel = owned.get();
        canvas->setHelpPanel (std::move (owned));
        dialogs.onStatusMessage = [this] (juce::String text) { statuses.add (text); };
    }

    // Written out by hand so that a test can resolve or preview it without going through a button
    // of the panel.
    static ui::HelpConnection oscillatorIntoFilter()
    {
        return {kinds::oscillator, "OUT", nullptr, kinds::multimodeFilter, "L", nullptr, false};
    }

    ui::ModuleHelpPanel* panel = nullptr;
    juce::StringArray statuses;
};

TEST_F (HelpApply, AnApplyWithNothingLeftToConnectEditsNothingAndStillReportsConnected)
{
    // The oscillator already feeds the filter: the suggestion's preview holds no new cable.
    install (
        patchOf ({moduleAt (1, kinds::oscillator, -420.0f, 0.0f), moduleAt (2, kinds::multimodeFilter, 0.0f, 0.0f)},
                 {cableBetween (1, 0, 2, 0)}));
    canvas->showModuleHelp (2);
    ASSERT_TRUE (panel->isVisible());
    // Names the module by id, instance token and the document version the panel holds, so the
    // connection is resolved for the very module whose help is open.
    const ui::HelpTarget target{2, canvasModule (2).instanceToken, panel->documentVersion};
    const auto resolved = ui::resolveHelpConnection (canvas->shownPatch(), target, oscillatorIntoFilter());
    ASSERT_TRUE (resolved.has_value());
    ASSERT_EQ (resolved->fromModule, 1);
    Patch result;
    SuggestedConnectionPreview preview;
    ASSERT_TRUE (document.previewSuggestedConnection (*resolved, result, preview).wasOk());
    ASSERT_TRUE (preview.newCables.empty());

    // The panel hides the button of a suggestion that is already made, so the preview is handed to
    // the canvas directly. That is how an apply with no new cable is reached here.
    canvas->showHelpPreview (preview);
    ASSERT_TRUE (canvas->helpPreviewActive());
    const auto before = document.currentState().patch.cables;
    canvas->finishHelpConnectionPreview (true);
    EXPECT_EQ (statuses, juce::StringArray ("Connected."));
    // Comparing the cables alone would miss an undo step that changes nothing; the depth of 0
    // rules that out.
    EXPECT_EQ (document.undoDepth(), 0) << "no edit";
    EXPECT_EQ (document.currentState().patch.cables, before);
    EXPECT_FALSE (canvas->helpPreviewActive());
    EXPECT_FALSE (panel->confirmButton.isVisible());
}

TEST_F (HelpApply, AStaleApplyTellsThePanelToSelectTheConnectionAgain)
{
    install (patchOf ({moduleAt (1, kinds::oscillator, -420.0f, 0.0f), moduleAt (2, kinds::multimodeFilter, 0.0f, 0.0f),
                       moduleAt (3, kinds::audioOutput, 500.0f, 400.0f)}),
             {500.0f, 200.0f, 1.0f});
    canvas->showModuleHelp (2);
    canvas->previewSuggestedConnection (oscillatorIntoFilter());
    ASSERT_TRUE (canvas->helpPreview().has_value());

    // The oscillator the preview uses is replaced by another one before the apply.
    document.removeModules ({1}, false);
    // Same kind and same requested place, but a different module from the one the preview was made
    // for.
    document.add (kinds::oscillator, {-420.0f, 0.0f}, std::nullopt, false, 0, false);
    canvas->finishHelpConnectionPreview (true);
    // The refusal must appear both in the panel, beside the suggestion, and among the canvas's
    // status messages.
    EXPECT_EQ (panel->status.getText(), "The patch changed. Select the connection again.");
    EXPECT_FALSE (panel->confirmButton.isVisible()) << "a refusal offers no button";
    // Looks at the latest message only. Had none arrived, the index would be -1, for which
    // StringArray gives an empty string, and the check would fail cleanly.
    EXPECT_EQ (statuses[statuses.size() - 1], "The patch changed. Select the connection again.");
    EXPECT_TRUE (document.currentState().patch.cables.empty());
}
} // namespace
} // namespace tessivane::test::help_audit

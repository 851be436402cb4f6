/*
 * Puts questions about the patch on a card over the window and keeps the answers as settings.
 * showPatchChoice() owns the single card; the other methods first look for a stored answer and
 * open the card only if there is none. Choice 0 means the question was dismissed, and each caller
 * decides what follows from that. The label wording is also applied to the canvas and the module
 * browser, and other windows are told of it by a broadcast.
 */
#include "ui/editor/TessivanePluginWindow.h"

#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"
#include "ui/editor/CableSettings.h"

using tessivane::FeedbackDelayPlacement;
using AutoPatch = TessivaneAudioProcessor::AutoPatchOnRemove;
using Feedback = TessivaneAudioProcessor::FeedbackPatching;

// Replaces a card that is still open. onChoice gets the chosen number and whether the remember box
// was ticked; it is not called for a replaced card or after the window is gone.
void TessivanePluginWindow::showPatchChoice (const tessivane::ui::PatchChoiceText& text,
                                             std::function<void (int, bool)> onChoice)
{
    patchChoiceDialog.reset(); // a question replaced goes unanswered
    patchChoiceDialog = std::make_unique<tessivane::ui::PatchChoiceDialog> (text);
    auto* dialog = patchChoiceDialog.get();
    // Added hidden: entering the modal state below makes the card visible.
    addChildComponent (dialog);
    dialog->setBounds (getLocalBounds());
    dialog->toFront (false);

    // A card that was replaced or destroyed still ends its modal state (with 0): only the card the
    // window holds now may answer.
    juce::Component::SafePointer<TessivanePluginWindow> window (this);
    juce::Component::SafePointer<tessivane::ui::PatchChoiceDialog> asked (dialog);
    auto answer = [window, asked, onChoice = std::move (onChoice)] (int result)
    {
        if (window == nullptr || asked == nullptr || window->patchChoiceDialog.get() != asked.getComponent())
            return;
        // The tick is read first because the next line destroys the card.
        const bool remember = asked->isRememberTicked();
        // The card goes before onChoice runs, so that the callback can open another question
        // without finding this one in the way.
        window->patchChoiceDialog.reset();
        onChoice (result, remember);
        // Checked a second time because onChoice may have closed the window.
        if (window != nullptr && window->canvas.isShowing())
            window->canvas.grabKeyboardFocus();
    };
    // The card takes the keyboard focus only if the window is showing. The last argument stops
    // JUCE from deleting the card when it is dismissed, since patchChoiceDialog owns it.
    dialog->enterModalState (isShowing(), juce::ModalCallbackFunction::create (std::move (answer)), false);
}

// Runs on every refresh of the window, so it must return cheaply and ask at most once. Anything
// that would compete with the card, such as the settings panel or another modal component, merely
// postpones the question to a later refresh.
void TessivanePluginWindow::maybeShowPatchLabelPrompt()
{
    if (patchLabelStyle != 0 || patchLabelPromptShown || !isShowing() || settingsSidePanel != nullptr ||
        patchChoiceDialog != nullptr || juce::Component::getCurrentlyModalComponent() != nullptr || pace.starting())
        return;
    // A stored wording is applied without asking, and patchLabelStyle is then no longer 0, which
    // ends these checks.
    const int stored = (int)processor.getPatchLabelStyle();
    if (stored != 0)
    {
        applyPatchLabelStyle (stored);
        return;
    }
    // Set before the card opens, so a dismissed question is not asked again by this window.
    // Dismissing it stores nothing.
    patchLabelPromptShown = true;
    showPatchChoice (tessivane::ui::patchLabelsPromptText,
                     [this] (int choice, bool)
                     {
                         if (choice == 1 || choice == 2)
                             setPatchLabelStyle (choice);
                     });
}

void TessivanePluginWindow::setPatchLabelStyle (int style)
{
    // Only 1 and 2 are wordings; any other number, say 3, becomes 0, meaning none chosen.
    const int chosen = style == 1 || style == 2 ? style : 0;
    // Read the file again first, so what another instance wrote is kept.
    ProductFolders folders (processor.edition());
    folders.loadProductSettings();
    if (folders.productSettings() == nullptr)
        folders.loadProductSettings();
    // Without settings to write to, the choice still takes effect in this window below.
    if (auto* settings = folders.productSettings())
        settings->setAttribute ("PatchLabels", chosen == 1 ? "descriptive" : chosen == 2 ? "hardware" : "");
    folders.saveProductSettings();
    applyPatchLabelStyle (chosen);
    // Every open window reads the stored wording again.
    tessivane::editor::viewSettingsBroadcaster().sendChangeMessage();
}

// decide(true) reconnects the neighbours, decide(false) leaves them apart. A stored answer calls
// it before this method returns. While another card is open the request is dropped and decide is
// never called.
void TessivanePluginWindow::confirmAutoPatchRemoval (std::function<void (bool)> decide)
{
    if (patchChoiceDialog != nullptr)
        return;
    switch (processor.getAutoPatchOnRemove())
    {
        case AutoPatch::alwaysReconnect:
            decide (true);
            return;
        case AutoPatch::alwaysLeaveDisconnected:
            decide (false);
            return;
        case AutoPatch::ask:
            break;
    }
    showPatchChoice (tessivane::ui::autoPatchRemovalPromptText,
                     [this, decide = std::move (decide)] (int choice, bool remember)
                     {
                         if (choice == 0)
                             return; // the module stays
                         // Stored before decide runs, so a further removal started from there
                         // already finds the answer.
                         if (remember)
                             processor.setAutoPatchOnRemove (choice == 1 ? AutoPatch::alwaysReconnect
                                                                         : AutoPatch::alwaysLeaveDisconnected);
                         decide (choice == 1);
                     });
}

namespace
{
// No value means that the cable is not connected. Feedback::ask would give the same, so callers
// settle that case before they come here.
std::optional<FeedbackDelayPlacement> placementFor (Feedback setting)
{
    if (setting == Feedback::alwaysAddDelay)
        return FeedbackDelayPlacement::delayModule;
    if (setting == Feedback::alwaysConnectWithDelayedCable)
        return FeedbackDelayPlacement::delayedCable;
    return std::nullopt;
}
} // namespace

// Unlike the removal question, a dismissed card still calls decide, with no value. Only a request
// made while another card is open gets no call.
void TessivanePluginWindow::confirmFeedbackConnection (
    std::function<void (std::optional<FeedbackDelayPlacement>)> decide)
{
    if (patchChoiceDialog != nullptr)
        return;
    const auto stored = processor.getFeedbackConnections();
    if (stored != Feedback::ask)
    {
        decide (placementFor (stored));
        return;
    }
    showPatchChoice (tessivane::ui::feedbackConnectionPromptText,
                     [this, decide = std::move (decide)] (int choice, bool remember)
                     {
                         // Choice 1 leads to delayModule and 2 to delayedCable. Everything else, 0
                         // included, counts as skipping and reaches decide as no value.
                         const auto setting = choice == 1   ? Feedback::alwaysAddDelay
                                              : choice == 2 ? Feedback::alwaysConnectWithDelayedCable
                                                            : Feedback::alwaysSkipConnection;
                         // A dismissed question skips the cable and is never remembered.
                         if (choice != 0 && remember)
                             processor.setFeedbackConnections (setting);
                         decide (placementFor (setting));
                     });
}

void TessivanePluginWindow::applyPatchLabelStyle (int style)
{
    patchLabelStyle = style;
    // With style 0 the canvas keeps the wording it has, while the module browser below is given
    // the 0 too.
    if (style != 0)
        canvas.setPatchLabelStyle (style);
    canvas.repaint();
    moduleBrowser.setPatchLabelStyle (static_cast<tessivane::PatchLabelStyle> (style));
}

void TessivanePluginWindow::showErrorBox (const juce::String& text)
{
    // Empty text shows nothing, so runRefresh() can pass on the restore failure without testing
    // whether there was one.
    if (text.isNotEmpty())
        showMessage ("Tessivane", text);
}

/*
 * Hands tests the live parts of a plug-in window and runs its internal steps on demand. Calls go
 * one of three ways, to the window itself, to its topBar or to its settingsPages, and the test
 * names a part the same way wherever it is kept. Accessors return references and run nothing,
 * while the forwarding templates call a method of the window or of its settingsPages at once, on
 * the calling thread. The probe holds just a reference, so changes land in the window itself,
 * which has to outlive the probe.
 */
#pragma once

#include "ui/editor/TessivanePluginWindow.h"

#include <utility>

// The one way tests reach the plug-in window's parts: the children they click and read, the seams they
// answer, and the steps of the window they run alone (the refresh, a question, a preset load). The
// window keeps them private; other code reaches the window only through its public surface.
class PluginWindowProbe
{
public:
    // Binds the reference and does nothing else to the window, so making a probe in the middle of
    // a test does not disturb what is being tested.
    explicit PluginWindowProbe (TessivanePluginWindow& windowToReach) noexcept
        : window (windowToReach)
    {
    }

    // Parts and seams, as the window holds them; the top bar's own are reached in its part
    // (WindowTopBar) and the settings pages' in theirs (WindowSettings), under the names they had in
    // the window.
    auto& topBar() const noexcept { return window.topBar; }
    // Gives the whole settings part. The accessors that go through window.settingsPages below
    // reach into this same object, so a change made by either route is seen by the other.
    auto& settingsPages() const noexcept { return window.settingsPages; }
    // The settings pages and the top bar both name a member actions, so the probe needs two names
    // to tell them apart: this one and topBarActions().
    auto& settingsPagesActions() const noexcept { return window.settingsPages.actions; }
    auto& topBarActions() const noexcept { return window.topBar.actions; }
    auto& aboutWindow() const noexcept { return window.aboutWindow; }
    // Hands out the seam without asking anything. A test sets its answer through the reference
    // first and then runs the step that would put the question; in the other order the step would
    // still meet the old answer.
    auto& askToConfirm() const noexcept { return window.askToConfirm; }
    auto& askToSaveChanges() const noexcept { return window.askToSaveChanges; }
    // Kept in the top bar, not in the window. If a control moves from one to the other, the path
    // here is what changes, and tests go on calling the same accessor.
    auto& bypassButton() const noexcept { return window.topBar.bypassButton; }
    auto& cableLockButton() const noexcept { return window.cableLockButton; }
    auto& clearMidiLearnOffered() const noexcept { return window.clearMidiLearnOffered; }
    auto& deletePresetButton() const noexcept { return window.topBar.deletePresetButton; }
    auto& displayRefresh() const noexcept { return window.displayRefresh; }
    auto& editor() const noexcept { return window.editor; }
    auto& fitButton() const noexcept { return window.fitButton; }
    auto& handToolButton() const noexcept { return window.handToolButton; }
    // Returns the member without calling it. When a member like this is callable, running it takes
    // a second pair of parentheses, as in probe (window).hidePresetSaveForm()().
    auto& hidePresetSaveForm() const noexcept { return window.hidePresetSaveForm; }
    auto& keyboardToggleButton() const noexcept { return window.keyboardToggleButton; }
    auto& linksMenu() const noexcept { return window.topBar.linksMenu; }
    auto& macroPanel() const noexcept { return window.macroPanel; }
    auto& macroPanelToggleButton() const noexcept { return window.macroPanelToggleButton; }
    auto& macrosTab() const noexcept { return window.macrosTab; }
    auto& moduleBrowser() const noexcept { return window.moduleBrowser; }
    auto& moreMenu() const noexcept { return window.moreMenu; }
    // Returns the panel member as it stands and does not open it; showMpeResponsePanel() is the
    // call that runs the settings pages' own step.
    auto& mpeResponsePanel() const noexcept { return window.settingsPages.mpeResponsePanel; }
    auto& newsButton() const noexcept { return window.topBar.newsButton; }
    auto& newsCountBadge() const noexcept { return window.topBar.newsCountBadge; }
    auto& nextPresetButton() const noexcept { return window.topBar.nextPresetButton; }
    auto& notificationWindow() const noexcept { return window.topBar.notificationWindow; }
    // A member to read, replace or call, not to be confused with openPresetSaveWindow() further
    // down, which calls a method of the window directly.
    auto& openPresetSaveForm() const noexcept { return window.openPresetSaveForm; }
    auto& openWebPage() const noexcept { return window.topBar.openWebPage; }
    auto& patchChoiceDialog() const noexcept { return window.patchChoiceDialog; }
    // Assigning through this reference changes the stored style and nothing else. A test that
    // wants whatever the window does along with a change calls setPatchLabelStyle() instead.
    auto& patchLabelStyle() const noexcept { return window.patchLabelStyle; }
    auto& pace() const noexcept { return window.pace; }
    auto& performanceBar() const noexcept { return window.performanceBar; }
    // The seam for picking a file, while chooseTuningFile() runs a method of the settings pages.
    // Both go through the same settingsPages object.
    auto& pickTuningFile() const noexcept { return window.settingsPages.pickTuningFile; }
    auto& presetBrowser() const noexcept { return window.presetBrowser; }
    auto& presetGroupBox() const noexcept { return window.topBar.presetGroupBox; }
    auto& presetSaveWindow() const noexcept { return window.presetSaveWindow; }
    auto& presetSelector() const noexcept { return window.topBar.presetSelector; }
    auto& previousPresetButton() const noexcept { return window.topBar.previousPresetButton; }
    // If the window holds its processor by reference, auto& binds to the processor itself; no copy
    // is made in either case.
    auto& processor() const noexcept { return window.processor; }
    auto& productSuffixLabel() const noexcept { return window.topBar.productSuffixLabel; }
    auto& radarToggleButton() const noexcept { return window.radarToggleButton; }
    auto& randomizeButton() const noexcept { return window.topBar.randomizeButton; }
    // Separate from writeClipboardText(), though both belong to the settings pages: replacing one
    // leaves the other as it was, so a test of a round trip has to set up both.
    auto& readClipboardText() const noexcept { return window.settingsPages.readClipboardText; }
    auto& redoButton() const noexcept { return window.topBar.redoButton; }
    auto& revealFolder() const noexcept { return window.settingsPages.revealFolder; }
    auto& savePresetButton() const noexcept { return window.topBar.savePresetButton; }
    auto& selectionToolButton() const noexcept { return window.selectionToolButton; }
    auto& settingsButton() const noexcept { return window.topBar.settingsButton; }
    auto& settingsSidePanel() const noexcept { return window.settingsSidePanel; }
    auto& showMessage() const noexcept { return window.showMessage; }
    auto& signalFlowButton() const noexcept { return window.signalFlowButton; }
    auto& snapshotPanel() const noexcept { return window.snapshotPanel; }
    auto& snapshotsTab() const noexcept { return window.snapshotsTab; }
    auto& tempoControl() const noexcept { return window.topBar.tempoControl; }
    auto& tempoGroupBox() const noexcept { return window.topBar.tempoGroupBox; }
    // Another member that is returned and not run. showSettingsPanel() below is the forwarding
    // call.
    auto& toggleSettingsPanel() const noexcept { return window.toggleSettingsPanel; }
    auto& tooltips() const noexcept { return window.tooltips; }
    auto& transportButton() const noexcept { return window.topBar.transportButton; }
    auto& undoButton() const noexcept { return window.topBar.undoButton; }
    auto& voicesButton() const noexcept { return window.topBar.voicesButton; }
    auto& workspaceToolbar() const noexcept { return window.workspaceToolbar; }
    auto& writeClipboardText() const noexcept { return window.settingsPages.writeClipboardText; }
    auto& zoomInButton() const noexcept { return window.zoomInButton; }
    auto& zoomOutButton() const noexcept { return window.zoomOutButton; }
    auto& zoomReadout() const noexcept { return window.zoomReadout; }
    auto& zoomToolButton() const noexcept { return window.zoomToolButton; }

    // The window's own steps, called as the window calls them.
    template <typename... Args>
    decltype (auto) chooseTuningFile (Args&&... args) const
    {
        // Reaches through the window into its settings pages, as loadTuningFile() and
        // showMpeResponsePanel() do; the other forwarding calls here go to the window itself.
        return window.settingsPages.chooseTuningFile (std::forward<Args> (args)...);
    }
    // The return type is whatever the window's method returns, so a test can use a result
    // directly, and a void method stays void.
    template <typename... Args>
    decltype (auto) confirmAutoPatchRemoval (Args&&... args) const
    {
        return window.confirmAutoPatchRemoval (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) confirmFeedbackConnection (Args&&... args) const
    {
        return window.confirmFeedbackConnection (std::forward<Args> (args)...);
    }
    // Calls the step itself and leaves deletePresetButton() out of it. To cover the way from the
    // button to the step, a test has to work the button.
    template <typename... Args>
    decltype (auto) deleteSelectedPreset (Args&&... args) const
    {
        return window.deleteSelectedPreset (std::forward<Args> (args)...);
    }
    // Runs the step once, now, with no waiting for time to pass, so a test decides how many ticks
    // happen and what changes between them.
    template <typename... Args>
    decltype (auto) housekeepingTicked (Args&&... args) const
    {
        return window.housekeepingTicked (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) initialiseMoreMenu (Args&&... args) const
    {
        return window.initialiseMoreMenu (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) isMidiLearnPending (Args&&... args) const
    {
        return window.isMidiLearnPending (std::forward<Args> (args)...);
    }
    // A file given as a temporary arrives as an rvalue and one held in a variable as an lvalue,
    // just as if the test had called the window's method directly.
    template <typename... Args>
    decltype (auto) loadPresetFile (Args&&... args) const
    {
        return window.loadPresetFile (std::forward<Args> (args)...);
    }
    // Takes the tuning file straight from the caller's arguments, so a test can load one without
    // going through pickTuningFile().
    template <typename... Args>
    decltype (auto) loadTuningFile (Args&&... args) const
    {
        return window.settingsPages.loadTuningFile (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) maybeShowPatchLabelPrompt (Args&&... args) const
    {
        return window.maybeShowPatchLabelPrompt (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) openPresetSaveWindow (Args&&... args) const
    {
        return window.openPresetSaveWindow (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) presetsFolder (Args&&... args) const
    {
        return window.presetsFolder (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) savePreset (Args&&... args) const
    {
        return window.savePreset (std::forward<Args> (args)...);
    }
    // Arguments are deduced, so a braced list such as {} does not compile here; the caller has to
    // name the type.
    template <typename... Args>
    decltype (auto) setPatchLabelStyle (Args&&... args) const
    {
        return window.setPatchLabelStyle (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) setRadarVisible (Args&&... args) const
    {
        return window.setRadarVisible (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) showMpeResponsePanel (Args&&... args) const
    {
        return window.settingsPages.showMpeResponsePanel (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) showPatchChoice (Args&&... args) const
    {
        return window.showPatchChoice (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) showSettingsPanel (Args&&... args) const
    {
        return window.showSettingsPanel (std::forward<Args> (args)...);
    }
    // Makes one callback happen inside the call. It runs on the test's thread, and JUCE expects
    // components to be used on the message thread, so the test should be there when it calls this.
    template <typename... Args>
    decltype (auto) timerCallback (Args&&... args) const
    {
        return window.timerCallback (std::forward<Args> (args)...);
    }
    template <typename... Args>
    decltype (auto) updateCableLockButton (Args&&... args) const
    {
        return window.updateCableLockButton (std::forward<Args> (args)...);
    }

private:
    // Must refer to a living window whenever the probe is used. The const methods can still change
    // the window, since a const probe does not make the object behind the reference const.
    TessivanePluginWindow& window;
};

// Inline, so that several test sources can include this header without defining the function
// twice.
inline PluginWindowProbe probe (TessivanePluginWindow& window) noexcept
{
    // The probe is returned by value and costs no more than its reference, so tests can make one
    // for each call instead of keeping it.
    return PluginWindowProbe{window};
}

/*
 * Builds the editor's main window and connects its controls to the canvas and the processor. The
 * constructor adds the children, fills the callbacks, and then registers for document,
 * view-setting, housekeeping and display-refresh events; the destructor withdraws from them before
 * the members go. Show and hide choices live as flags in the processor: a button writes its flag
 * and the window lays itself out again. Dialogs, the save form and the settings panel are reached
 * through replaceable function members, looked up at the moment of the call.
 */
#include "ui/editor/TessivanePluginWindow.h"

#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/CableSettings.h"
#include "ui/editor/DesktopPointerPoll.h"
#include "ui/editor/HiddenDisplayRefresh.h"
#include "ui/editor/MacroPanelWiring.h"
#include "ui/editor/TessivaneAudioProcessorEditor.h"
#include "ui/velmor/Dialogs.h"
#include "ui/velmor/Palette.h"
#include "wavetables/library/WavetableLibrary.h"

using Flag = TessivaneAudioProcessor::UiFlag;

TessivanePluginWindow::TessivanePluginWindow (TessivaneAudioProcessor& owner, TessivaneAudioProcessorEditor& hostEditor)
    : processor (owner)
    , editor (hostEditor)
    , moduleBrowser (tessivane::ModuleBrowser::Presentation::sidebar, owner.edition())
    , canvasModuleGestures (owner.getEngine(), owner.getPreviewState())
    , canvas (owner.getDocument(), owner.getPreviewState(), tessivane::defaultWavetableLibraryRoot(),
              {canvasModuleGestures, *this, canvasHostedViews, *this, canvasDialogs})
    , performanceBar (owner.getKeyboardState(), owner.getPreviewState())
{
    if (auto* lookAndFeel = processor.getEditorLookAndFeel())
        setLookAndFeel (lookAndFeel);
    // This promises the framework that paint covers the whole area, so what lies behind is not
    // painted; a gap left in painting would show stale pixels.
    setOpaque (true);

    addAndMakeVisible (moduleBrowser);
    addAndMakeVisible (canvas);
    canvas.setOwnsShortcutKeys (true);
    // The keys come back to the canvas whenever the window is given them without a component named:
    // a closed overlay, dialog or chooser, an ended tempo entry. Without an order the first text
    // field of the top bar would take them (the framework's default is the top-left one).
    canvas.setExplicitFocusOrder (1);
    if (processor.edition() == tessivane::Edition::standalone)
    {
        // The standalone alone names the F key in the button's title and tooltip.
        fitButton.setTitle ("Fit patch (F)");
        fitButton.setTooltip ("Fit patch (F)");
    }

    // The insertion badge floats over the canvas: the window places it (hidden until a drop plans wiring).
    addChildComponent (canvas.insertionBadgeView());
    addAndMakeVisible (performanceBar);
    for (auto* hidden : std::initializer_list<juce::Component*>{&macroPanel, &snapshotPanel, &macrosTab, &snapshotsTab})
        addChildComponent (hidden);
    macrosTab.setComponentID ("workspaceMacrosTab");
    snapshotsTab.setComponentID ("workspaceSnapshotsTab");

    addAndMakeVisible (workspaceToolbar);
    workspaceToolbar.setComponentID ("workspaceNavigation");
    for (auto* button : std::initializer_list<juce::Component*>{
             &browserToggleButton, &keyboardToggleButton, &macroPanelToggleButton, &radarToggleButton, &handToolButton,
             &selectionToolButton, &zoomToolButton, &signalFlowButton, &cableLockButton, &fitButton, &zoomOutButton,
             &zoomInButton, &zoomReadout})
        workspaceToolbar.addAndMakeVisible (button);

    const std::pair<Icon*, const char*> ids[] = {
        {&zoomOutButton, "workspaceZoomOut"},
        {&zoomInButton, "workspaceZoomIn"},
        {&fitButton, "workspaceFit"},
        {&browserToggleButton, "toggleWorkspaceBrowser"},
        {&keyboardToggleButton, "toggleWorkspaceKeyboard"},
        {&macroPanelToggleButton, "toggleMacroPanel"},
        {&radarToggleButton, "togglePatchRadar"},
        {&cableLockButton, "toggleCableLock"},
        {&signalFlowButton, "toggleSignalFlow"},
        {&handToolButton, "workspaceHandTool"},
        {&selectionToolButton, "workspaceSelectionTool"},
        {&zoomToolButton, "workspaceZoomTool"},
    };
    for (const auto& [button, id] : ids)
        button->setComponentID (id);
    // These buttons flip their state before onClick runs, so their handlers read the new value
    // with getToggleState.
    for (auto* toggle : {&radarToggleButton, &cableLockButton, &signalFlowButton})
        toggle->setClickingTogglesState (true);
    for (auto* tool : {&handToolButton, &selectionToolButton, &zoomToolButton})
    {
        tool->setClickingTogglesState (true);
        // A radio group works among buttons of one parent, so the three tools must stay together
        // on the toolbar. Choosing one clears the others, and clicking the chosen one leaves it
        // on.
        tool->setRadioGroupId (1001, juce::dontSendNotification);
    }
    // The starting states are set without notification, so they do not count as clicks.
    radarToggleButton.setToggleState (true, juce::dontSendNotification);
    handToolButton.setToggleState (true, juce::dontSendNotification);

    zoomReadout.setComponentID ("workspaceZoomReadout");
    zoomReadout.setTitle ("Zoom");
    zoomReadout.setTooltip ("Drag up or down to adjust zoom");
    zoomReadout.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    // Dragging the readout must not take the keyboard from the canvas, which owns the shortcut
    // keys.
    zoomReadout.setWantsKeyboardFocus (false);
    zoomReadout.setMouseClickGrabsKeyboardFocus (false);
    zoomReadout.setJustificationType (juce::Justification::centred);
    zoomReadout.setBorderSize ({});
    zoomReadout.setColour (juce::Label::textColourId, juce::Colour (0xffa2aab3));

    showMessage = [this] (const juce::String& title, const juce::String& text)
    { velmor::Dialogs::message (*this, title, text, {}); };
    askToConfirm = [this] (const juce::String& title, const juce::String& text, std::function<void()> onOk)
    { velmor::Dialogs::confirm (*this, title, text, std::move (onOk)); };
    askToSaveChanges = [this] (const juce::String& question, std::function<void (int)> answer)
    { velmor::Dialogs::askToSaveChanges (*this, question, std::move (answer)); };
    tessivane::wireMacroAndSnapshotPanels (*this);
    installCallbacks();
    installModuleBrowser();
    installPerformanceCallbacks();
    topBar.install ({
        .savePreset =
            [this]
        {
            // openPresetSaveForm is still empty here and is assigned further down. The callback
            // therefore looks it up when clicked and does nothing if it is empty.
            if (openPresetSaveForm)
                openPresetSaveForm();
        },
        .deletePreset = [this] { deleteSelectedPreset(); },
        .showPresetBrowser = [this] { showPresetBrowser(); },
        .toggleSettings =
            [this]
        {
            // The settings panel opens over the whole window: an open save form gives way first.
            if (settingsSidePanel == nullptr)
                presetSaveWindow.close();
            if (toggleSettingsPanel)
                toggleSettingsPanel();
        },
        .patchChangedOutside = [this] { showModifiedState(); },
        .bindPresetBox = [this] (velmor::ComboboxSubmenu& box) { bindPresetBrowser (box); },
    });

    patchLabelStyle = (int)processor.getPatchLabelStyle();
    applyPatchLabelStyle (patchLabelStyle);

    addChildComponent (presetBrowser);
    addChildComponent (presetSaveWindow);
    openPresetSaveForm = [this] { openPresetSaveWindow(); };
    installSettingsSeams();
    initialiseMoreMenu();

    processor.getDocument().addChangeListener (this);
    tessivane::editor::viewSettingsBroadcaster().addChangeListener (this);
    // The starting revision is taken here, so edits made before the window opened count as already
    // seen.
    lastSeenRevision = processor.getDocument().changeCount.load();
    showModifiedState();

    tooltips = std::make_unique<tessivane::editor::WindowTooltips> (*this, canvas, moduleBrowser);
    canvas.setRenderQuality (processor.getRenderQuality());
    applyCableSettings();
    canvas.followSharedPace();
    processor.addHousekeepingListener (*this);
    // Refresh callbacks start after the panels, menu and canvas settings are in place, because
    // displayRefreshed may run from now on.
    displayRefresh.emplace (this, [this] { displayRefreshed(); });
    tessivane::editor::DesktopPointerPoll::editorShown();
    tessivane::editor::HiddenDisplayRefresh::editorShown (*this);
    processor.startNewsFetch();
    // Called by hand with no broadcaster, so the window goes through its change handling once
    // without waiting for a first change.
    changeListenerCallback (nullptr);
}

TessivanePluginWindow::~TessivanePluginWindow()
{
    // In this order, before any member goes: no refresh runs during teardown, the two open panels that
    // hold callbacks into the window go first, then nothing outside can call back in.
    displayRefresh.reset();
    // This balances the constructor's editorShown for a window that is still active; a resting one
    // skips it. HiddenDisplayRefresh is told in both cases, with the state passed along.
    if (!resting)
        tessivane::editor::DesktopPointerPoll::editorHidden();
    tessivane::editor::HiddenDisplayRefresh::editorGone (*this, !resting);
    processor.removeHousekeepingListener (*this);
    patchChoiceDialog.reset();
    settingsSidePanel.reset();
    processor.getDocument().removeChangeListener (this);
    tessivane::editor::viewSettingsBroadcaster().removeChangeListener (this);
    // The menu and the window let go of the look-and-feel before the members are destroyed.
    moreMenu.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

void TessivanePluginWindow::installCallbacks()
{
    macrosTab.onClick = [this] { chooseSidePanelTab (false); };
    snapshotsTab.onClick = [this] { chooseSidePanelTab (true); };

    // The steps are exact opposites, so one click in and one out go from 1.0 to 1.15 and back, as
    // far as setZoom allows. The point at the canvas's centre is passed as the one to zoom about.
    zoomOutButton.onClick = [this]
    { canvas.setZoom (canvas.view().zoom * (1.0f / 1.15f), canvas.getLocalBounds().getCentre().toFloat()); };
    zoomInButton.onClick = [this]
    { canvas.setZoom (canvas.view().zoom * 1.15f, canvas.getLocalBounds().getCentre().toFloat()); };
    fitButton.onClick = [this] { canvas.zoomToFitPatch (true); };
    browserToggleButton.onClick = [this]
    {
        // A lit button stands for a shown browser, so this click hides it: the flag becomes false
        // and the canvas takes the keyboard. Showing the browser leaves the focus alone.
        const bool hide = browserToggleButton.getToggleState();
        toggleFlagAndLayOut (Flag::moduleBrowserShown, !hide, hide);
    };
    // The new value comes from the processor's flag, not from the button, and the focus stays
    // where it is in both directions.
    keyboardToggleButton.onClick = [this]
    { toggleFlagAndLayOut (Flag::keyboardShown, !processor.isUiFlagSet (Flag::keyboardShown), false); };
    macroPanelToggleButton.onClick = [this]
    {
        // Read once before the flag changes, because it decides both the new state and whether the
        // canvas gets the keyboard after hiding.
        const bool wasShown = processor.isUiFlagSet (Flag::sidePanelShown);
        toggleFlagAndLayOut (Flag::sidePanelShown, !wasShown, wasShown);
    };
    radarToggleButton.onClick = [this]
    {
        const bool on = radarToggleButton.getToggleState();
        processor.setUiFlag (Flag::radarEnabled, on);
        setRadarVisible (on);
    };
    cableLockButton.onClick = [this]
    {
        processor.setCablesLocked (cableLockButton.getToggleState());
        updateCableLockButton (true);
    };
    signalFlowButton.onClick = [this]
    {
        processor.setSignalFlowEnabled (signalFlowButton.getToggleState());
        updateSignalFlowButton();
    };
    const std::pair<Icon*, int> tools[] = {{&handToolButton, tessivane::PatchCanvas::handTool},
                                           {&selectionToolButton, tessivane::PatchCanvas::selectionTool},
                                           {&zoomToolButton, tessivane::PatchCanvas::zoomTool}};
    // Each callback keeps its own copy of the tool number, since the array is gone by the time a
    // button is clicked.
    for (const auto& [button, tool] : tools)
        button->onClick = [this, tool = tool]
        {
            canvas.setPointerTool (tool);
            // The cursor is updated at once with the keys held now, so it matches the new tool
            // before the pointer moves.
            updateCanvasCursor (juce::ModifierKeys::getCurrentModifiers());
        };

    zoomReadout.onZoomChange = [this] (float zoom)
    { canvas.setZoom (zoom, canvas.getLocalBounds().getCentre().toFloat()); };
}

void TessivanePluginWindow::toggleFlagAndLayOut (std::uint32_t flag, bool on, bool focusCanvasAfter)
{
    // The flag is written before the layout, so that resized works from the new state. Focus
    // follows the layout and is taken just when the canvas is on screen, as a component that is
    // not showing cannot hold it.
    processor.setUiFlag ((Flag)flag, on);
    resized();
    if (focusCanvasAfter && canvas.isShowing())
        canvas.grabKeyboardFocus();
    repaint();
}

void TessivanePluginWindow::chooseSidePanelTab (bool snapshots)
{
    // The selected tab changes nothing, but the window still lays out and repaints the tabs.
    processor.setUiFlag (Flag::snapshotsTabChosen, snapshots);
    // The layout comes first, so repaintTabs works with the tabs' new bounds.
    resized();
    repaintTabs();
}

void TessivanePluginWindow::repaintTabs()
{
    // One rectangle covers both tabs: (10, 0, 80, 24) and (90, 0, 80, 24) give (10, 0, 160, 24).
    // If one tab has no area the other is used alone, and with neither nothing is repainted.
    auto area = macrosTab.getBounds();
    if (area.isEmpty())
        area = snapshotsTab.getBounds();
    else if (!snapshotsTab.getBounds().isEmpty())
        area = area.getUnion (snapshotsTab.getBounds());
    // The area is cut to the window, so a tab lying outside it causes no repaint.
    area = area.getIntersection (getLocalBounds());
    if (!area.isEmpty())
        repaint (area);
}

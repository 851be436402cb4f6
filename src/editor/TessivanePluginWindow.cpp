/*
 * Builds the window's children once, connects them to the processor and its document, and undoes
 * the registrations at teardown. A click mostly travels one way: the callback writes a flag or
 * setting to the processor, or calls the document or canvas, and the window then lays itself out
 * or refreshes the control from what was stored. Because the layout works from the processor's
 * flags, a flag has to be written before resized() is called. Changes made elsewhere come back
 * through the change listeners and the refresh timer, both started at the end of the constructor.
 */
#include "editor/TessivanePluginWindow.h"

#include "editor/CableSettings.h"
#include "editor/TessivaneAudioProcessorEditor.h"
#include "editor/TopBarImages.h"
#include "processor/TessivaneAudioProcessor.h"
#include "velmor/Dialogs.h"
#include "velmor/Palette.h"
#include "wavetables/library/WavetableLibrary.h"

using Flag = TessivaneAudioProcessor::UiFlag;

TessivanePluginWindow::TessivanePluginWindow (TessivaneAudioProcessor& owner, TessivaneAudioProcessorEditor& hostEditor)
    : processor (owner)
    , editor (hostEditor)
    , canvas (owner.getDocument(), owner.getPreviewState(), tessivane::defaultWavetableLibraryRoot())
    , performanceBar (owner.getKeyboardState())
{
    // Children without a look of their own inherit this one through the component tree; with a
    // null result the window keeps the one it would have had anyway.
    if (auto* lookAndFeel = processor.getEditorLookAndFeel())
        setLookAndFeel (lookAndFeel);
    // JUCE does not draw what lies behind an opaque component, so paint() must cover the whole
    // area.
    setOpaque (true);

    // The order of adding is the stacking order, later children in front. The toolbar follows the
    // canvas so that it can float over it.
    addAndMakeVisible (moduleBrowser);
    addAndMakeVisible (canvas);
    canvas.ownsShortcutKeys = true;
    if (processor.edition() == tessivane::Edition::standalone)
    {
        fitButton.setTitle ("Fit patch (F)");
        fitButton.setTooltip ("Fit patch (F)");
    }

    addAndMakeVisible (performanceBar);
    // Added without being made visible; these appear only once something shows them.
    for (auto* hidden : std::initializer_list<juce::Component*>{&macroPanel, &snapshotPanel, &macrosTab, &snapshotsTab})
        addChildComponent (hidden);
    macrosTab.setComponentID ("workspaceMacrosTab");
    snapshotsTab.setComponentID ("workspaceSnapshotsTab");

    addAndMakeVisible (workspaceToolbar);
    workspaceToolbar.setComponentID ("workspaceNavigation");
    // These are children of the toolbar, not of the window, so their bounds count from the
    // toolbar's corner and they move and hide with it.
    for (auto* button : std::initializer_list<juce::Component*>{
             &browserToggleButton, &keyboardToggleButton, &macroPanelToggleButton, &radarToggleButton, &handToolButton,
             &selectionToolButton, &zoomToolButton, &signalFlowButton, &cableLockButton, &fitButton, &zoomOutButton,
             &zoomInButton, &zoomReadout})
        workspaceToolbar.addAndMakeVisible (button);

    voicesButton.setComponentID ("patchVoices");
    voicesButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // Both settings are needed: a click then leaves the keyboard focus where it was, so shortcuts
    // typed afterwards still reach the canvas.
    voicesButton.setWantsKeyboardFocus (false);
    voicesButton.setMouseClickGrabsKeyboardFocus (false);
    transportButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    transportButton.setWantsKeyboardFocus (false);
    transportButton.setMouseClickGrabsKeyboardFocus (false);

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
    // JUCE flips such a button before it calls onClick, so the callbacks of these three read the
    // state the click has just produced.
    for (auto* toggle : {&radarToggleButton, &cableLockButton, &signalFlowButton})
        toggle->setClickingTogglesState (true);
    for (auto* tool : {&handToolButton, &selectionToolButton, &zoomToolButton})
    {
        tool->setClickingTogglesState (true);
        // Sharing one group id makes the tools exclusive: switching one on switches the others
        // off, and clicking the active tool leaves it on.
        tool->setRadioGroupId (1001, juce::dontSendNotification);
    }
    // The starting states are set without notification, so that setting them does not count as a
    // click.
    radarToggleButton.setToggleState (true, juce::dontSendNotification);
    handToolButton.setToggleState (true, juce::dontSendNotification);

    zoomReadout.setComponentID ("workspaceZoomReadout");
    zoomReadout.setTitle ("Zoom");
    zoomReadout.setTooltip ("Drag up or down to adjust zoom");
    zoomReadout.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    zoomReadout.setWantsKeyboardFocus (false);
    zoomReadout.setMouseClickGrabsKeyboardFocus (false);
    zoomReadout.setJustificationType (juce::Justification::centred);
    zoomReadout.setBorderSize ({});
    zoomReadout.setColour (juce::Label::textColourId, juce::Colour (0xffa2aab3));

    // The boxes are only backdrops; with both arguments false neither a box nor a child of it
    // catches a click.
    for (auto* box : {&presetGroupBox, &transportGroupBox, &tempoGroupBox, &voicesGroupBox, &actionGroupBox})
        box->setInterceptsMouseClicks (false, false);
    newsCountBadge.setInterceptsMouseClicks (false, false);

    showMessage = [this] (const juce::String& title, const juce::String& text)
    { velmor::Dialogs::message (*this, title, text, {}); };
    installCallbacks();
    // Must come before initTopBar(), which hands these images to the undo, redo and bypass
    // buttons.
    topBarImages = tessivane::editor::makeTopBarImages();
    initTopBar();

    patchLabelStyle = (int)processor.getPatchLabelStyle();
    applyPatchLabelStyle (patchLabelStyle);

    // Added after all other children, so that it covers the whole window, top bar included, when
    // it is shown.
    addChildComponent (presetBrowser);

    processor.getDocument().addChangeListener (this);
    tessivane::editor::viewSettingsBroadcaster().addChangeListener (this);
    // Starts from the document's present count, not from 0, so edits made before this window
    // existed are not taken for new ones.
    lastSeenRevision = processor.getDocument().changeCount.load();

    canvas.setRenderQuality (processor.getRenderQuality());
    applyCableSettings();
    // The timer calls back on the message thread, which is busy here, so the first tick cannot
    // arrive before construction is finished.
    startTimer (refreshTimer, processor.getEditorTimerInterval());
    // Listeners hear only of later changes, so the first synchronisation is made by hand. The
    // callback therefore has to accept a null broadcaster.
    changeListenerCallback (nullptr);
}

// Each addChangeListener of the constructor is paired with a removal here, since the document and
// the settings broadcaster can outlive the window and would otherwise call a deleted object. The
// look and feel is not owned by the window, so it is only let go.
TessivanePluginWindow::~TessivanePluginWindow()
{
    stopTimer (refreshTimer);
    processor.getDocument().removeChangeListener (this);
    tessivane::editor::viewSettingsBroadcaster().removeChangeListener (this);
    setLookAndFeel (nullptr);
}

void TessivanePluginWindow::initTopBar()
{
    const bool effect = processor.edition() == tessivane::Edition::effect;
    productNameLabel.setText ("Tessivane", juce::dontSendNotification);
    productNameLabel.setFont (juce::Font (22.0f, juce::Font::bold));
    productNameLabel.setColour (juce::Label::textColourId, tessivane::ui::colours::text);
    productNameLabel.setBounds (14, 8, 124, 30);
    // The suffix label exists in both cases; outside the effect edition its text is empty and it
    // draws nothing.
    productSuffixLabel.setText (effect ? "FX" : "", juce::dontSendNotification);
    productSuffixLabel.setFont (juce::Font (16.0f));
    productSuffixLabel.setColour (juce::Label::textColourId, tessivane::ui::colours::accent);
    productSuffixLabel.setBounds (134, 12, 40, 24);
    for (auto* label : {&productNameLabel, &productSuffixLabel})
    {
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (label);
    }

    // Design positions for a window 1320 wide; the layout moves the right-hand group with the width
    // and centres the preset group.
    presetGroupBox.setBounds (478, 7, 300, 32);
    presetSelector.setBounds (486, 10, 284, 26);
    transportGroupBox.setBounds (980, 7, 84, 32);
    transportButton.setBounds (984, 10, 76, 26);
    voicesGroupBox.setBounds (1072, 7, 122, 32);
    voicesButton.setBounds (1076, 10, 114, 26);
    actionGroupBox.setBounds (1202, 7, 110, 32);
    newsCountBadge.setBounds (1300, 4, 11, 16);
    // The boxes are added ahead of the controls they frame and so lie behind them.
    for (auto* child :
         std::initializer_list<juce::Component*>{&presetGroupBox, &transportGroupBox, &voicesGroupBox, &actionGroupBox,
                                                 &presetSelector, &transportButton, &voicesButton, &newsCountBadge})
        addAndMakeVisible (child);
    initPresetBox();

    // The images are stored in pairs: the index names the first of a button's two, and the second
    // follows directly after it.
    auto setUp = [this] (velmor::VelmorButton& button, int image, int x, int y, const juce::String& title)
    {
        addAndMakeVisible (button);
        button.setImages (topBarImages[(size_t)image], topBarImages[(size_t)image + 1]);
        // The click is sent on the press, not on the release.
        button.setTriggeredOnMouseDown (true);
        button.setImageScaleDivisor (2);
        button.setBounds (button.scaledBounds (x, y));
        button.setTitle (title);
        button.setTooltip (title);
        button.setWantsKeyboardFocus (false);
        button.setMouseClickGrabsKeyboardFocus (false);
        button.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    };
    setUp (undoButton, tessivane::editor::undoImage, 1210, 13, "Undo");
    setUp (redoButton, tessivane::editor::redoImage, 1236, 13, "Redo");
    setUp (bypassButton, tessivane::editor::bypassImage, 1276, 10, "Bypass");
    bypassButton.setClickingTogglesState (true);

    undoButton.onClick = [this] { processor.getDocument().undo(); };
    redoButton.onClick = [this] { processor.getDocument().redo(); };
    bypassButton.onClick = [this]
    {
        // The gesture calls bracket the change so that a host recording automation sees one
        // complete touch; a begin without its end would leave the parameter held. The value is
        // normalised: 1 when the button is on, 0 when it is off.
        auto& bypass = processor.getBypassParameter();
        bypass.beginChangeGesture();
        bypass.setValueNotifyingHost (bypassButton.getToggleState() ? 1.0f : 0.0f);
        bypass.endChangeGesture();
    };
    transportButton.onClick = [this] { processor.getDocument().toggleSequenceTransport(); };
}

// The lambdas keep a bare pointer to the window. That holds because the controls and the canvas
// they are stored in are members of it and are destroyed with it.
void TessivanePluginWindow::installCallbacks()
{
    macrosTab.onClick = [this] { chooseSidePanelTab (false); };
    snapshotsTab.onClick = [this] { chooseSidePanelTab (true); };

    canvas.onShowSnapshots = [this]
    {
        // With the column hidden, chooseSidePanelTab() would not do: it returns early when the
        // snapshots tab is already the chosen one, and the column would stay hidden. Both flags
        // are set first, so a single layout shows the final state.
        if (!processor.isUiFlagSet (Flag::sidePanelShown))
        {
            processor.setUiFlag (Flag::snapshotsTabChosen, true);
            processor.setUiFlag (Flag::sidePanelShown, true);
            resized();
            repaint();
        }
        else
            chooseSidePanelTab (true);
    };
    canvas.onShowMacros = [this]
    {
        processor.setUiFlag (Flag::snapshotsTabChosen, false);
        processor.setUiFlag (Flag::sidePanelShown, true);
    };
    canvas.onSavedGroupInserted = [this] (juce::String text)
    {
        moduleBrowser.statusText = text;
        moduleBrowser.repaint();
    };
    canvas.isMpeEnabled = [this] { return processor.getMpeSettings().enabled; };
    canvas.onEnableMpe = [this]
    {
        // The settings are read whole, changed in one field and written back, so the other MPE
        // settings keep their values.
        auto settings = processor.getMpeSettings();
        settings.enabled = true;
        processor.setMpeSettings (settings);
    };
    canvas.onSnapshotRecall = [this] (int slot, std::uint64_t revision, tessivane::SnapshotSwitchSource source)
    { processor.recallSnapshotFromAudioThread (slot, revision, source); };
    canvas.onUnlockCables = [this]
    {
        // The processor is changed first because the button's update takes its state from there.
        processor.setCablesLocked (false);
        updateCableLockButton (true);
    };
    canvas.onStartMidiLearn = [this] (int moduleId, int index)
    { processor.getMidiControl().beginLearn (moduleId, index); };
    canvas.onCancelMidiLearn = [this] { processor.getMidiControl().cancelLearn(); };
    canvas.isMidiLearnTarget = [this] (int moduleId, int index)
    { return processor.getMidiControl().isLearning (moduleId, index); };

    voicesButton.onClick = [this] { showVoicesMenu(); };

    // The two zoom steps are inverses: 1.0 goes to 1.15 and back to 1.0, apart from rounding and
    // any limit the canvas sets. Both hold the centre of the canvas as the fixed point.
    zoomOutButton.onClick = [this]
    { canvas.setZoom (canvas.state.zoom * (1.0f / 1.15f), canvas.getLocalBounds().getCentre().toFloat()); };
    zoomInButton.onClick = [this]
    { canvas.setZoom (canvas.state.zoom * 1.15f, canvas.getLocalBounds().getCentre().toFloat()); };
    fitButton.onClick = [this] { canvas.zoomToFitPatch (true); };
    browserToggleButton.onClick = [this]
    {
        // The button's on state stands for a visible browser: on stores false and passes the focus
        // to the canvas, off stores true and leaves the focus alone.
        const bool hide = browserToggleButton.getToggleState();
        toggleFlagAndLayOut (Flag::moduleBrowserShown, !hide, hide);
    };
    keyboardToggleButton.onClick = [this]
    { toggleFlagAndLayOut (Flag::keyboardShown, !processor.isUiFlagSet (Flag::keyboardShown), false); };
    macroPanelToggleButton.onClick = [this]
    {
        // Read before the flag changes, since it gives both the new value and whether the focus
        // should move to the canvas, which happens only on hiding.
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
    // Each lambda keeps its own copy of the tool number, as the local table is gone by the time of
    // a click. The button pointers lead to members and stay good.
    for (const auto& [button, tool] : tools)
        button->onClick = [this, tool = tool]
        {
            canvas.setPointerTool (tool);
            // The cursor follows the new tool at once, with the modifier keys held at this moment
            // taken into account.
            updateCanvasCursor (juce::ModifierKeys::getCurrentModifiers());
        };

    zoomReadout.onZoomChange = [this] (float zoom)
    { canvas.setZoom (zoom, canvas.getLocalBounds().getCentre().toFloat()); };
}

// The flag arrives as a plain integer because the header only forward-declares the processor and
// cannot name its nested flag type. Focus is requested only while the canvas is showing, as JUCE
// expects of a component that grabs it.
void TessivanePluginWindow::toggleFlagAndLayOut (std::uint32_t flag, bool on, bool focusCanvasAfter)
{
    processor.setUiFlag ((Flag)flag, on);
    resized();
    if (focusCanvasAfter && canvas.isShowing())
        canvas.grabKeyboardFocus();
    repaint();
}

// Choosing the tab that is already chosen costs neither a layout nor a repaint.
void TessivanePluginWindow::chooseSidePanelTab (bool snapshots)
{
    if (processor.isUiFlagSet (Flag::snapshotsTabChosen) == snapshots)
        return;
    processor.setUiFlag (Flag::snapshotsTabChosen, snapshots);
    resized();
    repaintTabs();
}

// Repaints one rectangle spanning both tabs: tabs at x 1070 and 1195, each 125 wide, give a strip
// of 250. A tab without an area is left out, the result is clipped to the window, and with both
// empty nothing is repainted.
void TessivanePluginWindow::repaintTabs()
{
    auto area = macrosTab.getBounds();
    if (area.isEmpty())
        area = snapshotsTab.getBounds();
    else if (!snapshotsTab.getBounds().isEmpty())
        area = area.getUnion (snapshotsTab.getBounds());
    area = area.getIntersection (getLocalBounds());
    if (!area.isEmpty())
        repaint (area);
}

void TessivanePluginWindow::showVoicesMenu()
{
    const int voices = processor.getDocument().currentState().patch.voices;
    juce::PopupMenu menu;
    // The menu is no child of the window, so it does not inherit the look and has to be given it.
    menu.setLookAndFeel (&getLookAndFeel());
    menu.addItem (1, "Mono", true, voices == 1);
    // The item id is the voice count itself, 1 to 16, which lets the result be used without a
    // table. Zero stays free, as JUCE reports it for a dismissed menu.
    for (int count = 2; count <= 16; ++count)
        menu.addItem (count, "Poly: " + juce::String (count) + " voices", true, voices == count);
    // The menu returns at once and answers later, when the window may already be deleted; the safe
    // pointer is null by then.
    juce::Component::SafePointer<TessivanePluginWindow> window (this);
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (&voicesButton)
                            .withInitiallySelectedItem (voices)
                            .withItemThatMustBeVisible (voices)
                            .withStandardItemHeight (22)
                            .withMaximumNumColumns (1),
                        [window] (int result)
                        {
                            if (window == nullptr || result < 1 || result > 16)
                                return;
                            auto& document = window->processor.getDocument();
                            // The count is read afresh, because the patch may have changed while
                            // the menu was open, and the lock keeps it from changing between
                            // comparison and edit. Picking the current count makes no edit.
                            const juce::ScopedLock lock (document.getLock());
                            if (document.currentState().patch.voices != result)
                                document.setVoices (result);
                        });
}

// JUCE offers a key the focused child did not use to its parents, so the canvas's shortcuts also
// work with the focus elsewhere in the window. The canvas's answer is passed on, and an unused key
// travels further up.
bool TessivanePluginWindow::keyPressed (const juce::KeyPress& key)
{
    return canvas.keyPressed (key);
}

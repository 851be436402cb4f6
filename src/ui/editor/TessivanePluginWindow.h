#pragma once

#include "base/SettlingWatch.h"
#include "processor/HousekeepingListener.h"
#include "ui/browser/ModuleBrowser.h"
#include "ui/canvas/HostingLayerViews.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/ShowingCheck.h"
#include "ui/editor/FrameBudget.h"
#include "ui/editor/ModuleGestures.h"
#include "ui/editor/PatchChoiceDialog.h"
#include "ui/editor/PerformanceBar.h"
#include "ui/editor/PluginWindowMetrics.h"
#include "ui/editor/ProcessorMacroPanelHost.h"
#include "ui/editor/WindowCanvasDialogs.h"
#include "ui/editor/WindowPace.h"
#include "ui/editor/WindowSettings.h"
#include "ui/editor/WindowTooltips.h"
#include "ui/editor/WindowTopBar.h"
#include "ui/macros/MacroPanel.h"
#include "ui/macros/SnapshotPanel.h"
#include "ui/presets/PresetBrowser.h"
#include "ui/presets/PresetSaveWindow.h"
#include "ui/presets/TessivanePresetBrowser.h"
#include "ui/velmor/AboutWindow.h"
#include "ui/velmor/WorkspaceIconButton.h"
#include "ui/velmor/WorkspacePanel.h"
#include "ui/velmor/WorkspaceZoomReadout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class TessivaneAudioProcessor;
class TessivaneAudioProcessorEditor;
class PluginWindowProbe;
class TessivanePluginWindow;

namespace tessivane
{
void wireMacroAndSnapshotPanels (TessivanePluginWindow& window);
}

// The whole user interface of one instance, inside the editor: the top bar, the module browser on the
// left, the canvas with its floating toolbar, the macros and snapshots column on the right with its
// two tabs, and the keyboard strip along the bottom. The window keeps no view state of its own: which
// panels show, the chosen tab, the cable lock and the signal flow live in the processor, so the host
// saves them and a reopened editor shows the same view.
//
// Sources, one per topic:
//   TessivanePluginWindow.cpp  construction, wiring of the children, teardown
//   PluginWindowLayout.cpp     layout, painting, the toolbar's packing
//   PluginWindowChanges.cpp    following the document, the timer, the cursor, the preset loader
//   PluginWindowToggles.cpp    cable lock, signal flow, radar and the cable settings
//   WindowTopBar.cpp           the top bar, a part of its own (WindowTopBar.h)
//   PluginWindowPrompts.cpp    the patch-choice questions and the patch label style
//   PluginWindowKeys.cpp       the window's keys and the performance bar's and canvas's hand-overs
//   PluginWindowModuleBrowser.cpp  the module browser and the saved-group requests of the canvas
//   PluginWindowCanvasCommands.cpp the commands and questions the canvas hands to the window
//   SettingsMenu.cpp           the settings menu and the actions of its plain entries
//   WindowSettings.cpp         the settings menu's MPE, tuning and copy/paste pages, a part of its own
//                              (WindowSettings.h; MpeSettingsMenu.cpp, TuningSettingsMenu.cpp,
//                              PluginWindowClipboard.cpp)
//   SettingsPanels.cpp         the settings side panel and the About window
class TessivanePluginWindow : public juce::Component,
                              public juce::DragAndDropContainer,
                              public juce::ChangeListener,
                              public juce::MultiTimer,
                              public tessivane::CanvasEditorCommands,
                              public tessivane::CanvasQuestions,
                              private tessivane::HousekeepingListener
{
public:
    TessivanePluginWindow (TessivaneAudioProcessor& processor, TessivaneAudioProcessorEditor& editor);
    ~TessivanePluginWindow() override;

    void paint (juce::Graphics&) override;
    // Ends the frame's work: every paint of the window ends here (FrameBudget).
    void paintOverChildren (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void resized() override;

    // What the editor asks of the window: the canvas to fit, the height of the canvas corner the toolbar
    // covers (the editor's first fit waits for room below it), and the rest while off the screen.
    tessivane::PatchCanvas& getCanvas() noexcept { return canvas; }
    int getToolboxCornerHeight() const noexcept { return toolboxCornerHeight; }
    // Ends the rest once the editor shows again; the editor calls it when it is painted (the window
    // system's exposure of a window shown again) or the pointer enters it. Nothing while the editor
    // is still off the screen.
    void returnOnScreen();
    bool isResting() const noexcept { return resting; }

    // What the refresh shows or follows, as values that move where they change: the bypass switch
    // (the host may set it on any thread), the wheels and the tempo the audio thread and the top bar
    // store, the document, the news's unread count, the keys and buttons held, the canvas's pointer
    // tool and the focus.
    struct RefreshWords
    {
        float bypass = 0.0f;
        float modWheel = 0.0f;
        float pitchWheel = 0.0f;
        double standaloneTempo = 0.0;
        std::uint64_t documentChanges = 0;
        int unreadNews = 0;
        int modifiers = 0;
        int pointerTool = 0; // the canvas may change it at a hold's deadline
        const juce::Component* focused = nullptr;
        bool operator== (const RefreshWords&) const = default;
    };

    // The answers to the unsaved-changes question (`askToSaveChanges`).
    enum UnsavedChangesAnswer
    {
        cancelReplacing = 0,
        saveChangesFirst = 1,
        discardChanges = 2
    };

private:
    // Tests reach the window's parts through this probe (tests/support/PluginWindowProbe.h).
    friend class PluginWindowProbe;
    friend void tessivane::wireMacroAndSnapshotPanels (TessivanePluginWindow&);

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback (int timerId) override;
    // The window's refresh and the canvas's tick run on the processor's housekeeping tick, so an open
    // window adds no timer of its own (the canvas keeps its own only at the fast render quality). The
    // refresh runs only when something it shows changed (`RefreshWords`, `refreshPending`).
    void housekeepingTicked() override;
    RefreshWords refreshWords() const;
    // States the refresh follows over time: the first ticks and the first-run question, a restore
    // failure waiting for the window to show, an open settings panel, a held Command.
    bool refreshPending() const;
    // At the display's refresh: runs the processor's housekeeping tick, then the window's and the
    // canvas's, once about its interval has passed, so an idle window's ticks share the refresh's
    // wake-ups; never before `FrameBudget::restMs` after the last frame's work ended.
    void displayRefreshed();

    // An editor that is not on the screen (the host closed, minimised or tabbed away the window it
    // is in) rests: the window hides, so nothing in it paints, and its ticks and the canvas's and
    // snapshot panel's timers stop; the processor's own housekeeping timer runs in their place, and
    // only the slow return watch asks whether the editor shows again.
    void restOffScreen();
    // Rests when the window is in a window of the window system that does not show it; true when it
    // rests. A window in none (painted off the screen, in tests) never paints to the screen and
    // keeps its ticks.
    bool restsOffScreen (double nowMs);

    // Brings the toolbar's toggles and the canvas in line with the processor (Lock, flow, radar).
    void updateCableLockButton (bool animate);
    void updateSignalFlowButton();
    void setRadarVisible (bool on);
    // Reads the program-wide cable settings and hands them to the canvas.
    void applyCableSettings();
    // Loads a preset file chosen in the preset selector, with the status box its problems call for.
    void loadPresetFile (const juce::String& path);
    // The preset library command: shows the preset browser over the whole window (the preset box's
    // click; the top bar's preset buttons call it too).
    void showPresetBrowser();
    // Packs the floating toolbar into the canvas's corner.
    void layoutToolbox();
    void updateCanvasCursor (juce::ModifierKeys modifiers);
    juce::ModifierKeys modifiersForTimer() const;
    // The on-screen keyboard played a note: an armed note control on the canvas takes it.
    void giveNoteToArmedControl (int note);

    // Height of the canvas corner the toolbar covers.
    int toolboxCornerHeight = 0;

    TessivaneAudioProcessor& processor;
    TessivaneAudioProcessorEditor& editor;

    tessivane::ModuleBrowser moduleBrowser;
    // The canvas's module gestures go straight to the engine; declared first, as the canvas releases
    // its held pads through them when it goes.
    tessivane::editor::EngineModuleGestures canvasModuleGestures;
    tessivane::HostingLayerViews canvasHostedViews;
    tessivane::editor::WindowCanvasDialogs canvasDialogs{*this};
    tessivane::PatchCanvas canvas;
    tessivane::PerformanceBar performanceBar;
    tessivane::ProcessorMacroPanelHost macroPanelHost{processor};
    tessivane::MacroPanel macroPanel{macroPanelHost};
    tessivane::SnapshotPanel snapshotPanel{macroPanelHost};
    tessivane::ui::SidebarTab macrosTab{"Macros", tessivane::ui::SidebarTab::left};
    tessivane::ui::SidebarTab snapshotsTab{"Snapshots", tessivane::ui::SidebarTab::right};
    tessivane::ui::WorkspacePanel workspaceToolbar{12, 0xf5171a1f};

    using Icon = tessivane::ui::WorkspaceIconButton;
    Icon zoomOutButton{"Zoom out", Icon::zoomOut, true};
    Icon zoomInButton{"Zoom in", Icon::zoomIn, true};
    Icon fitButton{"Fit patch", Icon::fitPatch, true};
    Icon browserToggleButton{"Hide module browser", Icon::moduleBrowser, false};
    Icon keyboardToggleButton{"Hide keyboard", Icon::keyboard, false};
    Icon macroPanelToggleButton{"Show Macros and Snapshots", Icon::macroPanel, false};
    Icon radarToggleButton{"Hide patch radar (appears when items are outside the view)", Icon::radar, false};
    Icon cableLockButton{"Lock cables", Icon::cableLock, false};
    Icon signalFlowButton{"Show signal flow (output to input)", Icon::signalFlow, false};
    Icon handToolButton{"Normal tool", Icon::normalTool, true};
    Icon selectionToolButton{"Selection tool (Shift to add)", Icon::selectionTool, true};
    Icon zoomToolButton{"Zoom tool (right-click or double-tap to zoom out; drag up/down)", Icon::zoomTool, true};

    // The window's copy of the processor's view flags, taken at each layout; empty before the first.
    std::optional<std::uint32_t> workspaceFlagsCopy;
    tessivane::ui::WorkspaceZoomReadout zoomReadout;
    // The top bar's controls and their state; its controls are the window's children.
    tessivane::editor::WindowTopBar topBar{*this, processor};
    tessivane::ui::TessivanePresetBrowser presetBrowser;
    velmor::PresetSaveWindow presetSaveWindow;

    // The settings side panel (null while closed), opened over the window.
    std::unique_ptr<juce::Component> settingsSidePanel;
    // The settings button's action: opens or closes the settings side panel.
    std::function<void()> toggleSettingsPanel;
    // The save button's action: shows the preset save form for the current patch.
    std::function<void()> openPresetSaveForm;
    // Asks an OK/Cancel question over the window (title, text, what OK does); tests answer it.
    std::function<void (const juce::String&, const juce::String&, std::function<void()>)> askToConfirm;

    //==============================================================================
    // The top bar's preset actions (PluginWindowPresets.cpp)
    // Binds the preset browser to the top bar's preset box (called as the box is built).
    void bindPresetBrowser (velmor::ComboboxSubmenu& presetBox);
    void deleteSelectedPreset();
    // The presets folder of the editable library.
    juce::File presetsFolder() const;

    //==============================================================================
    // Saving presets (PluginWindowPresets.cpp)
    // The top bar's save action: opens the save form on the current preset; `afterSaving` runs once
    // the form has saved (not when it is closed without saving).
    void openPresetSaveWindow (std::function<void()> afterSaving = {});
    // Whether the patch differs from the preset it came from (the box's marker).
    bool patchHasUnsavedChanges() const;
    // Before a load replaces the patch: unmodified, `proceed` runs at once; modified, the user is asked
    // whether to save the changes first. Save opens the save form and runs `proceed` after the save,
    // Don't Save runs it, Cancel runs `cancelled` and keeps the patch.
    void askBeforeReplacingPatch (std::function<void()> proceed, std::function<void()> cancelled);
    // Asks "Save changes to <name>?" over the window; the answer is an UnsavedChangesAnswer. Tests
    // answer it in its place.
    std::function<void (const juce::String& question, std::function<void (int)> answer)> askToSaveChanges;
    // The save form's saver: writes the current patch and the form's rating, tags and author.
    juce::Result savePreset (const velmor::PresetSaveWindow::SaveDetails& details);

    //==============================================================================
    // Patch-choice questions (PluginWindowPrompts.cpp)

    // Shows the question over the window; `onChoice` gets (0 when dismissed, else the option's number,
    // the "Remember my choice" tick) once, unless the window or the question goes first. A question
    // already open is replaced without an answer.
    void showPatchChoice (const tessivane::ui::PatchChoiceText& text, std::function<void (int, bool)> onChoice);
    // The window timer's check: asks for the patch label wording once the window has settled, unless a
    // wording is stored or something else is open.
    void maybeShowPatchLabelPrompt();
    // 1 descriptive, 2 hardware, anything else clears the choice; stored for every instance.
    void setPatchLabelStyle (int style);
    // The canvas's questions: answered at once from a remembered setting, else after a question. A
    // request made while a question is open is dropped unanswered.
    void confirmAutoPatchRemoval (std::function<void (bool)> decide);
    void confirmFeedbackConnection (std::function<void (std::optional<tessivane::FeedbackDelayPlacement>)> decide);

    //==============================================================================
    // The settings menu and what it opens (SettingsMenu.cpp, SettingsPanels.cpp; its MPE, tuning and
    // copy/paste pages are the `settingsPages` part's)

    // Rebuilds `moreMenu` from the settings as they are now: each entry shows its state and carries
    // the action that changes it. The settings side panel shows it page by page.
    void initialiseMoreMenu();
    juce::PopupMenu moreMenu;
    // Whether the last build offered "Clear MIDI Learn"; the timer rebuilds an open side panel when
    // that changes.
    bool clearMidiLearnOffered = false;
    // Whether a MIDI learn is waiting that still belongs to the live patch.
    bool isMidiLearnPending();
    // Stores one cable setting for every instance and applies it to every open window.
    void setCableSettingFromMenu (const juce::String& key, int value);
    // Brings the canvas's wiring hints in line with the "Wiring Suggestions" setting.
    void setWiringSuggestionsShown (bool on);

    // The settings button: opens the settings side panel, or closes it when it is open.
    void showSettingsPanel();
    // The preset browser and the preset save form make way for a settings panel.
    void closePresetOverlays();

    // The MPE, tuning and copy/paste pages, the MPE response panel, the tuning file import and the
    // clipboard.
    tessivane::editor::WindowSettings settingsPages{*this, processor};

    // A seam the tests answer: the save form's hiding (filled by the preset save form).
    std::function<void()> hidePresetSaveForm;

    // "Tessivane" or "Tessivane FX", as the About window names the program.
    static juce::String editionName (const TessivaneAudioProcessor& processor);
    AboutWindow aboutWindow{editionName (processor)};

    std::unique_ptr<tessivane::ui::PatchChoiceDialog> patchChoiceDialog;
    bool patchLabelPromptShown = false;

    // Tooltips of the window's own controls (made last, so it sits over every child).
    std::unique_ptr<tessivane::editor::WindowTooltips> tooltips;

    // Shows a warning box over the window (title, text); tests answer it in its place.
    std::function<void (const juce::String&, const juce::String&)> showMessage;

    int patchLabelStyle = 0;
    // When the display's refresh runs the tick and the tick the refresh (WindowPace.h).
    tessivane::editor::WindowPace<RefreshWords> pace;
    // Attached while the window is on the screen.
    std::optional<juce::VBlankAttachment> displayRefresh;
    bool resting = false;
    tessivane::ShowingCheck showingCheck; // the refresh timer's own
    std::uint64_t lastSeenRevision = 0;

    // The commands the canvas hands to the window (PluginWindowCanvasCommands.cpp).
    void onStartMidiLearn (int moduleId, int parameterIndex) override;
    void onCancelMidiLearn() override;
    bool isMidiLearnTarget (int moduleId, int parameterIndex) override;
    void onShowMacros() override;
    bool canShowSnapshots() override;
    void onShowSnapshots() override;
    void onSnapshotRecall (int slot, std::uint64_t revision, tessivane::SnapshotSwitchSource source) override;
    void onMacroMappingChanged() override;
    void onUnlockCables() override;
    bool isMpeEnabled() override;
    void onEnableMpe() override;
    bool canSaveGroups() override;
    void onSaveGroup (tessivane::Patch group, juce::String name) override;
    void onSavedGroupInserted (juce::String report) override;
    bool isToolbarZoomDragActive() override;
    // The questions the canvas puts to the user (PluginWindowCanvasCommands.cpp).
    bool onAskAutoPatchOnRemove (std::function<void (bool)> decide) override;
    bool
    onChooseFeedbackHandling (std::function<void (std::optional<tessivane::FeedbackDelayPlacement>)> decide) override;
    void showSavedGroupWarning (juce::Component& owner, const juce::String& title, const juce::String& message,
                                std::function<void()> action) override;
    void askSavedGroupQuestion (juce::Component& owner, const juce::String& title, const juce::String& message,
                                std::function<void()> action) override;

    //==============================================================================
    // Construction and the refresh's own steps
    void installCallbacks();
    void installModuleBrowser();
    void installPerformanceCallbacks();
    void toggleFlagAndLayOut (std::uint32_t flag, bool on, bool focusCanvasAfter);
    void chooseSidePanelTab (bool snapshots);
    void repaintTabs();
    void refreshFromDocument();
    // The preset box's marker and the processor's modified flag from the document and the processor.
    void showModifiedState();
    void applyPatchLabelStyle (int style);
    void showErrorBox (const juce::String& text);
    // One pass of the refresh (the top bar, the canvas's cursor, the questions waiting): the refresh
    // timer and the housekeeping tick run it.
    void runRefresh();
    void installSettingsSeams();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessivanePluginWindow)
};

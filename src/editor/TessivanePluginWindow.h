#pragma once

#include "canvas/PatchCanvas.h"
#include "editor/PanelStandIns.h"
#include "presets/browser/ComboboxSubmenu.h"
#include "presets/browser/PresetBrowser.h"
#include "velmor/TopBarBoxes.h"
#include "velmor/TopBarButtons.h"
#include "velmor/VelmorButton.h"
#include "velmor/WorkspaceIconButton.h"
#include "velmor/WorkspacePanel.h"
#include "velmor/WorkspaceZoomReadout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class TessivaneAudioProcessor;
class TessivaneAudioProcessorEditor;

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
class TessivanePluginWindow : public juce::Component,
                              public juce::DragAndDropContainer,
                              public juce::ChangeListener,
                              public juce::MultiTimer
{
public:
    TessivanePluginWindow (TessivaneAudioProcessor& processor, TessivaneAudioProcessorEditor& editor);
    ~TessivanePluginWindow() override;

    static constexpr int topBarDesignWidth = 1320;
    static constexpr int topBarHeight = 46;
    static constexpr int browserWidth = 214;
    static constexpr int sideColumnWidth = 250;
    static constexpr int keyboardStripHeight = 106;
    static constexpr int refreshTimer = 0;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void modifierKeysChanged (const juce::ModifierKeys&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void timerCallback (int timerId) override;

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

    // Height of the canvas corner the toolbar covers; the editor's first fit waits for room below it.
    int toolboxCornerHeight = 0;
    int lastLayoutWidth = topBarDesignWidth;

    TessivaneAudioProcessor& processor;
    TessivaneAudioProcessorEditor& editor;

    tessivane::editor::ModuleBrowserStandIn moduleBrowser;
    tessivane::PatchCanvas canvas;
    tessivane::editor::KeyboardStripStandIn performanceBar;
    tessivane::editor::PanelStandIn macroPanel{"Macros", "The macro panel comes here."};
    tessivane::editor::PanelStandIn snapshotPanel{"Snapshots", "The snapshot panel comes here."};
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

    tessivane::ui::TopBarMenuButton voicesButton{"Voices: Mono"};
    tessivane::ui::TopBarTransportButton transportButton{"Play"};
    // The window's copy of the processor's view flags, taken at each layout; empty before the first.
    std::optional<std::uint32_t> workspaceFlagsCopy;
    tessivane::ui::WorkspaceZoomReadout zoomReadout;
    juce::Label productNameLabel, productSuffixLabel;
    std::array<juce::Image, 20> topBarImages;
    velmor::VelmorTopBox presetGroupBox, transportGroupBox, tempoGroupBox, voicesGroupBox, actionGroupBox;
    velmor::VelmorTopNotificationAmount newsCountBadge;
    velmor::ComboboxSubmenu presetSelector;
    velmor::VelmorButton bypassButton, undoButton, redoButton;
    velmor::PresetBrowser presetBrowser;

    // Shows a warning box over the window (title, text); tests answer it in its place.
    std::function<void (const juce::String&, const juce::String&)> showMessage;

    int patchLabelStyle = 0;
    int startupTicks = 0;
    int startupTickLimit = 12;
    std::uint64_t lastSeenRevision = 0;

private:
    void installCallbacks();
    void initTopBar();
    void initPresetBox();
    void toggleFlagAndLayOut (std::uint32_t flag, bool on, bool focusCanvasAfter);
    void chooseSidePanelTab (bool snapshots);
    void repaintTabs();
    void showVoicesMenu();
    void refreshFromDocument();
    void applyPatchLabelStyle (int style);
    void showErrorBox (const juce::String& text);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TessivanePluginWindow)
};

#pragma once

#include "engine/interface/ModuleGesture.h"
#include "model/FeedbackConnection.h"
#include "model/Patch.h"
#include "model/Snapshot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace juce
{
class PluginDescription;
}

namespace tessivane
{
// What the canvas asks of the program around it, in a few narrow interfaces the editor window gives it
// at construction. Every function is pure, so a window that leaves one out does not build; tests give
// the null implementations of their support folder and override only what they check.

// Gestures that play a module rather than edit it, handed to the engine: a sample's play button and
// scrub, a spring's pluck, a drum hit, a reset button, pads and gate buttons, a kind's own gestures,
// and the engine's note feed that an armed note control follows. Each names the module's instance
// token so the engine can ignore a gesture meant for a module it no longer plays.
class CanvasModuleGestures
{
public:
    virtual ~CanvasModuleGestures() = default;

    virtual void onModulePlay (int moduleId, bool play, std::uint64_t token) = 0;
    virtual void onModuleSeek (int moduleId, float position, std::uint64_t token) = 0;
    virtual void onModuleExcite (int moduleId, int element, float position, std::uint64_t token) = 0;
    virtual void onModuleHit (int moduleId, bool second, std::uint64_t token) = 0;
    virtual void onModuleReset (int moduleId, std::uint64_t token) = 0;
    // A press (down) or release of pad or gate button `pad`; true when the engine took it, so the canvas
    // holds it until the release.
    virtual bool onPadGesture (int moduleId, int pad, bool down, std::uint64_t token) = 0;
    // A gesture whose payload the module's kind defines (ModuleGesture.h), for its processor; true when
    // the engine took it.
    virtual bool onModuleGesture (int moduleId, std::uint64_t token, const ModuleGesture& gesture) = 0;
    // The engine's note feed counter, read when a note control is armed and at each tick it stays armed.
    virtual int noteFeedValue() = 0;
};

// Commands the canvas hands to the editor around it: MIDI learn, the macro and snapshot column, the
// cable lock, MPE, the host's macro parameters, saved groups and the toolbar's zoom.
class CanvasEditorCommands
{
public:
    virtual ~CanvasEditorCommands() = default;

    virtual void onStartMidiLearn (int moduleId, int parameterIndex) = 0;
    virtual void onCancelMidiLearn() = 0;
    virtual bool isMidiLearnTarget (int moduleId, int parameterIndex) = 0;

    // Shows the macro column on its macro page.
    virtual void onShowMacros() = 0;
    // Whether the editor has a snapshot column to open: without one, panels offer no snapshot button.
    virtual bool canShowSnapshots() = 0;
    virtual void onShowSnapshots() = 0;
    virtual void onSnapshotRecall (int slot, std::uint64_t revision, SnapshotSwitchSource source) = 0;
    // Asks the processor to refresh its host-visible macro parameters after a macro assignment.
    virtual void onMacroMappingChanged() = 0;

    virtual void onUnlockCables() = 0;
    virtual bool isMpeEnabled() = 0;
    virtual void onEnableMpe() = 0;

    // Whether the editor saves groups: without it, menus offer no "Save Group..." item.
    virtual bool canSaveGroups() = 0;
    virtual void onSaveGroup (Patch group, juce::String name) = 0;
    // The report of a saved group inserted, for the browser's status line.
    virtual void onSavedGroupInserted (juce::String report) = 0;

    // Whether the window's toolbar zoom is being dragged (hosted editors stay frozen meanwhile).
    virtual bool isToolbarZoomDragActive() = 0;
};

// The views of hosted plug-ins inside Host panels: the plug-in's own editor, its status while it has
// none, and the chooser the panel's "Plugins..." button opens.
class CanvasHostedViews
{
public:
    virtual ~CanvasHostedViews() = default;

    // Makes the embedded editor of the Host module's plug-in, given a call for when the editor's size
    // changes; null when it has none.
    virtual std::unique_ptr<juce::Component> createHostedEditor (const Module& host,
                                                                 std::function<void()> onEditorResized) = 0;
    // What the panel shows of the plug-in while no editor covers it; empty for nothing.
    virtual juce::String hostedStatusText (const Module& host) = 0;
    // Makes the plug-in chooser; the pick goes to `onChosen`. Null when there is none.
    virtual std::unique_ptr<juce::Component>
    createPluginChooser (std::function<void (const juce::PluginDescription&)> onChosen) = 0;
};

// The questions and warning boxes the editor puts to the user for the canvas. A question's answer
// comes later, through the call it was given.
class CanvasQuestions
{
public:
    virtual ~CanvasQuestions() = default;

    // Whether removing a module that sits between others should patch its neighbours together; false
    // when the editor asks nothing, and the module goes without bridging.
    virtual bool onAskAutoPatchOnRemove (std::function<void (bool bridge)> decide) = 0;
    // How to make a connection that closes a feedback loop (no choice: skip it); false when the editor
    // asks nothing, and the canvas shows why the connection was refused.
    virtual bool onChooseFeedbackHandling (std::function<void (std::optional<FeedbackDelayPlacement>)> decide) = 0;
    // The boxes of saved-group insertion, over `owner`: a warning, and a question whose `action` runs
    // only on OK. An action runs only while `owner` exists.
    virtual void showSavedGroupWarning (juce::Component& owner, const juce::String& title, const juce::String& message,
                                        std::function<void()> action) = 0;
    virtual void askSavedGroupQuestion (juce::Component& owner, const juce::String& title, const juce::String& message,
                                        std::function<void()> action) = 0;
};

// What the canvas shows through the window: the status line, message boxes and questions, file
// choosers, its menus and the system clipboard. A question's or chooser's answer comes later, through
// the call it was given.
class CanvasDialogs
{
public:
    using FileContinuation = std::function<void (const juce::File&)>;

    virtual ~CanvasDialogs() = default;

    // A one-line status text the canvas composed ("Connected.", a selection count); a window with no
    // status line drops it.
    virtual void showStatusMessage (const juce::String& text) = 0;
    // The outcome of applying a connection the help panel suggested ("Connected." or why not).
    virtual void showConnectionMessage (const juce::String& text) = 0;
    virtual void showMessageBox (const juce::String& title, const juce::String& message) = 0;
    // An OK / Cancel question; `answer` hears true on OK.
    virtual void askToConfirm (const juce::String& title, const juce::String& message,
                               std::function<void (bool)> answer) = 0;
    // A chooser's continuation gets the chosen file, or an empty one when the user cancelled.
    virtual void chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                   FileContinuation then) = 0;
    virtual void chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                                   FileContinuation then) = 0;
    // Every canvas menu, with its options and the call that hears the chosen item id (0: dismissed);
    // menus whose items carry their own actions give an empty call.
    virtual void presentMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                              std::function<void (int)> onResult) = 0;
    virtual void writeClipboardText (const juce::String& text) = 0;
    virtual juce::String readClipboardText() = 0;
    // The component the canvas's own prompts (the module label) open over; null for the canvas's
    // top-level component.
    virtual juce::Component* promptOwner() = 0;
};

// The interfaces the canvas is given, all at once.
struct CanvasHosts
{
    CanvasModuleGestures& moduleGestures;
    CanvasEditorCommands& commands;
    CanvasHostedViews& hostedViews;
    CanvasQuestions& questions;
    CanvasDialogs& dialogs;
};
} // namespace tessivane

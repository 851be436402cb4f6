#pragma once

#include "modules/performance/BouncePad.h"
#include "ui/canvas/CanvasHosts.h"
#include "ui/canvas/HostingLayerViews.h"

#include <functional>
#include <utility>

namespace tessivane::test
{
// The canvas's interfaces answered by nothing: gestures the engine does not take, commands that do
// nothing, an editor with no snapshot column, no group saving, MPE on and no toolbar zoom. A test
// derives from the one it checks and overrides only what it looks at.
struct NullModuleGestures : CanvasModuleGestures
{
    void onModulePlay (int, bool, std::uint64_t) override {}
    void onModuleSeek (int, float, std::uint64_t) override {}
    void onModuleExcite (int, int, float, std::uint64_t) override {}
    void onModuleHit (int, bool, std::uint64_t) override {}
    void onModuleReset (int, std::uint64_t) override {}
    bool onPadGesture (int, int, bool, std::uint64_t) override { return false; }
    bool onModuleGesture (int, std::uint64_t, const ModuleGesture&) override { return false; }
    int noteFeedValue() override { return 0; }
};

struct NullEditorCommands : CanvasEditorCommands
{
    void onStartMidiLearn (int, int) override {}
    void onCancelMidiLearn() override {}
    bool isMidiLearnTarget (int, int) override { return false; }
    void onShowMacros() override {}
    bool canShowSnapshots() override { return false; }
    void onShowSnapshots() override {}
    void onSnapshotRecall (int, std::uint64_t, SnapshotSwitchSource) override {}
    void onMacroMappingChanged() override {}
    void onUnlockCables() override {}
    bool isMpeEnabled() override { return true; }
    void onEnableMpe() override {}
    bool canSaveGroups() override { return false; }
    void onSaveGroup (Patch, juce::String) override {}
    void onSavedGroupInserted (juce::String) override {}
    bool isToolbarZoomDragActive() override { return false; }
};

// Module gestures whose pad and gate-button presses go to a test's call (module, pad, down, token),
// which answers whether the engine took them; all else is null.
template <typename OnPad>
struct PadGestures : NullModuleGestures
{
    explicit PadGestures (OnPad call)
        : onPad (std::move (call))
    {
    }
    bool onPadGesture (int moduleId, int pad, bool down, std::uint64_t token) override
    {
        return onPad (moduleId, pad, down, token);
    }
    OnPad onPad;
};

// Module gestures whose payloads, the Bounce Pad's puck gestures, go to a test's call, which answers whether the engine
// took them; all else is null.
template <typename OnPuck>
struct PuckGestures : NullModuleGestures
{
    explicit PuckGestures (OnPuck call)
        : onPuck (std::move (call))
    {
    }
    bool onModuleGesture (int moduleId, std::uint64_t token, const ModuleGesture& gesture) override
    {
        const auto puck = gesture.as<BouncePad::Gesture>();
        return puck.has_value() && onPuck (moduleId, token, *puck);
    }
    OnPuck onPuck;
};

// Hosted views that make nothing: no editor, no status, no chooser.
struct NullHostedViews : CanvasHostedViews
{
    std::unique_ptr<juce::Component> createHostedEditor (const Module&, std::function<void()>) override { return {}; }
    juce::String hostedStatusText (const Module&) override { return {}; }
    std::unique_ptr<juce::Component> createPluginChooser (std::function<void (const juce::PluginDescription&)>) override
    {
        return {};
    }
};

// Questions nobody asks: the canvas goes on as without an editor to ask (no bridging, the refusal
// shown), and the boxes show nothing.
struct NullQuestions : CanvasQuestions
{
    bool onAskAutoPatchOnRemove (std::function<void (bool)>) override { return false; }
    bool onChooseFeedbackHandling (std::function<void (std::optional<FeedbackDelayPlacement>)>) override
    {
        return false;
    }
    void showSavedGroupWarning (juce::Component&, const juce::String&, const juce::String&,
                                std::function<void()>) override
    {
    }
    void askSavedGroupQuestion (juce::Component&, const juce::String&, const juce::String&,
                                std::function<void()>) override
    {
    }
};

// Dialogs that show nothing, and a clipboard that keeps nothing.
struct NullDialogs : CanvasDialogs
{
    void showStatusMessage (const juce::String&) override {}
    void showConnectionMessage (const juce::String&) override {}
    void showMessageBox (const juce::String&, const juce::String&) override {}
    void askToConfirm (const juce::String&, const juce::String&, std::function<void (bool)>) override {}
    void chooseFileToOpen (const juce::String&, const juce::File&, const juce::String&, FileContinuation) override {}
    void chooseFileToSave (const juce::String&, const juce::File&, const juce::String&, FileContinuation) override {}
    void presentMenu (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>) override {}
    void writeClipboardText (const juce::String&) override {}
    juce::String readClipboardText() override { return {}; }
    juce::Component* promptOwner() override { return nullptr; }
};

// Dialogs a test scripts: each call goes to the test's function when it set one. Otherwise texts,
// boxes, questions and choosers go nowhere, menus are not shown, the clipboard is the string
// `clipboard` and prompts open over `prompts`.
struct ScriptedDialogs : CanvasDialogs
{
    void showStatusMessage (const juce::String& text) override
    {
        if (onStatusMessage)
            onStatusMessage (text);
    }
    void showConnectionMessage (const juce::String& text) override
    {
        if (onConnectionMessage)
            onConnectionMessage (text);
    }
    void showMessageBox (const juce::String& title, const juce::String& message) override
    {
        if (onMessageBox)
            onMessageBox (title, message);
    }
    void askToConfirm (const juce::String& title, const juce::String& message,
                       std::function<void (bool)> answer) override
    {
        if (onConfirm)
            onConfirm (title, message, std::move (answer));
    }
    void chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                           FileContinuation then) override
    {
        if (onChooseFileToOpen)
            onChooseFileToOpen (title, initial, patterns, std::move (then));
    }
    void chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                           FileContinuation then) override
    {
        if (onChooseFileToSave)
            onChooseFileToSave (title, initial, patterns, std::move (then));
    }
    void presentMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                      std::function<void (int)> onResult) override
    {
        if (onMenu)
            onMenu (menu, options, std::move (onResult));
    }
    void writeClipboardText (const juce::String& text) override { clipboard = text; }
    juce::String readClipboardText() override { return onReadClipboard ? onReadClipboard() : clipboard; }
    juce::Component* promptOwner() override { return prompts.getComponent(); }

    using Chooser = std::function<void (const juce::String& title, const juce::File& initial,
                                        const juce::String& patterns, FileContinuation)>;
    std::function<void (juce::String)> onStatusMessage;
    std::function<void (juce::String)> onConnectionMessage;
    std::function<void (const juce::String& title, const juce::String& message)> onMessageBox;
    std::function<void (const juce::String& title, const juce::String& message, std::function<void (bool)>)> onConfirm;
    Chooser onChooseFileToOpen;
    Chooser onChooseFileToSave;
    std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&, std::function<void (int)>)> onMenu;
    // A clipboard that reads back something else than was written, when set.
    std::function<juce::String()> onReadClipboard;
    juce::String clipboard;
    // What the canvas's prompts open over; unset, the canvas's top-level component.
    juce::Component::SafePointer<juce::Component> prompts;
};

// The dialogs `canvasHosts` gives when a test names none: those of the fixture that holds a
// `DialogsOfThisTest` while it lives, so a test that swaps one host keeps its scripted dialogs; else
// the null ones.
inline CanvasDialogs*& dialogsOfTheRunningTest()
{
    static CanvasDialogs* current = nullptr;
    return current;
}

struct DialogsOfThisTest
{
    explicit DialogsOfThisTest (CanvasDialogs& dialogs)
        : previous (std::exchange (dialogsOfTheRunningTest(), &dialogs))
    {
    }
    ~DialogsOfThisTest() { dialogsOfTheRunningTest() = previous; }
    DialogsOfThisTest (const DialogsOfThisTest&) = delete;
    DialogsOfThisTest& operator= (const DialogsOfThisTest&) = delete;

    CanvasDialogs* previous;
};

// The one shared object of a kind: the null implementations (`sharedHost<NullHostedViews>()`) and the
// hosting layer's views as the program gives them, so tests of Host panels see the plug-ins' own
// editors and status as users do.
template <typename Host>
Host& sharedHost()
{
    static Host host;
    return host;
}

// The hosts a canvas is given in a test: the null ones and the hosting layer's views, with any the
// test names in their place (`canvasHosts ({.moduleGestures = &pads})`).
struct CanvasHostChoice
{
    CanvasModuleGestures* moduleGestures = nullptr;
    CanvasEditorCommands* commands = nullptr;
    CanvasHostedViews* hostedViews = nullptr;
    CanvasQuestions* questions = nullptr;
    CanvasDialogs* dialogs = nullptr;
};

inline CanvasHosts canvasHosts (CanvasHostChoice choice = {})
{
    return {choice.moduleGestures != nullptr ? *choice.moduleGestures : sharedHost<NullModuleGestures>(),
            choice.commands != nullptr ? *choice.commands : sharedHost<NullEditorCommands>(),
            choice.hostedViews != nullptr ? *choice.hostedViews : sharedHost<HostingLayerViews>(),
            choice.questions != nullptr ? *choice.questions : sharedHost<NullQuestions>(),
            choice.dialogs != nullptr              ? *choice.dialogs
            : dialogsOfTheRunningTest() != nullptr ? *dialogsOfTheRunningTest()
                                                   : sharedHost<NullDialogs>()};
}
} // namespace tessivane::test

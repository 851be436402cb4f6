#pragma once

#include "canvas/CanvasHosts.h"
#include "canvas/HostingLayerViews.h"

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
    bool onBouncePadGesture (int, std::uint64_t, BouncePad::Gesture) override { return false; }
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

// Module gestures whose bounce pad gestures go to a test's call, which answers whether the engine took
// them; all else is null.
template <typename OnPuck>
struct PuckGestures : NullModuleGestures
{
    explicit PuckGestures (OnPuck call)
        : onPuck (std::move (call))
    {
    }
    bool onBouncePadGesture (int moduleId, std::uint64_t token, BouncePad::Gesture gesture) override
    {
        return onPuck (moduleId, token, gesture);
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
    bool onChooseFeedbackHandling (std::function<void (std::optional<FeedbackDelayPlacement>)>) override { return false; }
    void showSavedGroupWarning (juce::Component&, const juce::String&, const juce::String&, std::function<void()>) override {}
    void askSavedGroupQuestion (juce::Component&, const juce::String&, const juce::String&, std::function<void()>) override {}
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
};

inline CanvasHosts canvasHosts (CanvasHostChoice choice = {})
{
    return {choice.moduleGestures != nullptr ? *choice.moduleGestures : sharedHost<NullModuleGestures>(),
            choice.commands != nullptr ? *choice.commands : sharedHost<NullEditorCommands>(),
            choice.hostedViews != nullptr ? *choice.hostedViews : sharedHost<HostingLayerViews>(),
            choice.questions != nullptr ? *choice.questions : sharedHost<NullQuestions>()};
}
} // namespace tessivane::test

#pragma once

#include "ui/canvas/CanvasHosts.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tessivane::editor
{
// The editor window's side of the canvas's dialogs: boxes over the window, the framework's file
// chooser (one at a time, a new one replacing the last), its popup menus and the system clipboard.
// The window has no status line, so the canvas's status texts and a suggested connection's outcome go
// nowhere; the help panel shows a failed connection itself.
class WindowCanvasDialogs final : public CanvasDialogs
{
public:
    explicit WindowCanvasDialogs (juce::Component& windowToCover)
        : window (windowToCover)
    {
    }

    void showStatusMessage (const juce::String&) override {}
    void showConnectionMessage (const juce::String&) override {}
    void showMessageBox (const juce::String& title, const juce::String& message) override;
    void askToConfirm (const juce::String& title, const juce::String& message,
                       std::function<void (bool)> answer) override;
    void chooseFileToOpen (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                           FileContinuation then) override;
    void chooseFileToSave (const juce::String& title, const juce::File& initial, const juce::String& patterns,
                           FileContinuation then) override;
    void presentMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                      std::function<void (int)> onResult) override;
    void writeClipboardText (const juce::String& text) override;
    juce::String readClipboardText() override;
    juce::Component* promptOwner() override { return &window; }

    // The chooser open now, if any.
    const juce::FileChooser* openChooser() const noexcept { return chooser.get(); }

private:
    void launchChooser (const juce::String& title, const juce::File& initial, const juce::String& patterns, int flags,
                        bool native, FileContinuation then);

    juce::Component& window;
    std::unique_ptr<juce::FileChooser> chooser;
};
} // namespace tessivane::editor

/*
 * Puts the canvas's dialog requests on screen through the shared box helpers, the framework's file
 * chooser and popup menus, and the system clipboard. Both file questions go through launchChooser,
 * which keeps the chooser in a member because choosers and menus here are asynchronous: the call
 * returns first and the result arrives later in the continuation.
 */
#include "ui/editor/WindowCanvasDialogs.h"

#include "ui/velmor/Dialogs.h"

namespace tessivane::editor
{
void WindowCanvasDialogs::showMessageBox (const juce::String& title, const juce::String& message)
{
    velmor::Dialogs::message (window, title, message, {});
}

void WindowCanvasDialogs::askToConfirm (const juce::String& title, const juce::String& message,
                                        std::function<void (bool)> answer)
{
    // Only a confirmation is passed on, as true; no call with false is made here, so work that
    // must happen either way does not belong in `answer`.
    velmor::Dialogs::confirm (window, title, message, [answer = std::move (answer)] { answer (true); });
}

void WindowCanvasDialogs::chooseFileToOpen (const juce::String& title, const juce::File& initial,
                                            const juce::String& patterns, FileContinuation then)
{
    launchChooser (title, initial, patterns,
                   juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles, true,
                   std::move (then));
}

void WindowCanvasDialogs::chooseFileToSave (const juce::String& title, const juce::File& initial,
                                            const juce::String& patterns, FileContinuation then)
{
    // Saving passes false for `native` and so gets the framework's own browser, while opening asks
    // for the system's dialog.
    launchChooser (title, initial, patterns,
                   juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles, false,
                   std::move (then));
}

// Replacing the chooser drops the last one unanswered: the framework calls a deleted chooser's
// continuation never.
void WindowCanvasDialogs::launchChooser (const juce::String& title, const juce::File& initial,
                                         const juce::String& patterns, int flags, bool native, FileContinuation then)
{
    chooser =
        std::make_unique<juce::FileChooser> (title, initial, patterns, native, false, window.getTopLevelComponent());
    // A cancelled chooser still runs `then`, with an empty juce::File, so the continuation has to
    // check for that.
    chooser->launchAsync (flags,
                          [then = std::move (then)] (const juce::FileChooser& chosen) { then (chosen.getResult()); });
}

void WindowCanvasDialogs::presentMenu (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options,
                                       std::function<void (int)> onResult)
{
    // showMenuAsync is not const, so a copy of the caller's menu is shown.
    juce::PopupMenu shown (menu);
    shown.showMenuAsync (options, std::move (onResult));
}

void WindowCanvasDialogs::writeClipboardText (const juce::String& text)
{
    juce::SystemClipboard::copyTextToClipboard (text);
}

juce::String WindowCanvasDialogs::readClipboardText()
{
    return juce::SystemClipboard::getTextFromClipboard();
}
} // namespace tessivane::editor

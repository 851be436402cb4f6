// The whole patch through the clipboard, as the settings menu's Preset Copy/Paste offers it.

#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/PresetClipboard.h"
#include "ui/editor/WindowSettings.h"

namespace tessivane::editor
{
// The menu's actions can run after the window has closed, so each checks the guard before it
// touches this object. The guard watches the window, which this object must therefore not be
// outlived by.
juce::PopupMenu WindowSettings::buildCopyPasteMenu()
{
    juce::Component::SafePointer<juce::Component> guard (&window);
    juce::PopupMenu menu;
    menu.addItem ("Copy",
                  [guard, this]
                  {
                      if (guard != nullptr)
                          copyPatchToClipboard();
                  });
    menu.addItem ("Paste",
                  [guard, this]
                  {
                      if (guard != nullptr)
                          pastePatchFromClipboard();
                  });
    return menu;
}

void WindowSettings::copyPatchToClipboard()
{
    writeClipboardText (patchClipboardText (processor.getDocument().currentState()));
}

void WindowSettings::pastePatchFromClipboard()
{
    // The text is read into a local state first, so a failure shows its message and leaves the
    // current patch alone. An empty message means success.
    DocumentState state;
    if (const auto message = readPatchClipboardText (readClipboardText(), state); message.isNotEmpty())
    {
        actions.showError (message);
        return;
    }
    processor.installState (std::move (state));
    // Delivers the document's pending change message now, so its listeners have run before this
    // returns.
    processor.getDocument().dispatchPendingMessages();
}
} // namespace tessivane::editor

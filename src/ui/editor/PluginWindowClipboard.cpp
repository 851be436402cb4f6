// The whole patch through the clipboard, as the settings menu's Preset Copy/Paste offers it.

#include "processor/TessivaneAudioProcessor.h"
#include "ui/editor/PresetClipboard.h"
#include "ui/editor/TessivanePluginWindow.h"

void TessivanePluginWindow::copyPatchToClipboard()
{
    writeClipboardText (tessivane::editor::patchClipboardText (processor.getDocument().currentState()));
}

void TessivanePluginWindow::pastePatchFromClipboard()
{
    tessivane::DocumentState state;
    if (const auto message = tessivane::editor::readPatchClipboardText (readClipboardText(), state);
        message.isNotEmpty())
    {
        showErrorBox (message);
        return;
    }
    processor.installState (std::move (state));
    processor.getDocument().dispatchPendingMessages();
}

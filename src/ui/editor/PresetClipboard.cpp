/*
 * Turns a document state into patch XML text and back; reading refuses empty, overlong or
 * unparsable text with one message, and passes on the patch reader's own message when the XML is
 * not accepted.
 */
#include "ui/editor/PresetClipboard.h"

#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"

namespace tessivane::editor
{
juce::String patchClipboardText (const DocumentState& state)
{
    return writePatchXml (state, {})->toString();
}

juce::String readPatchClipboardText (const juce::String& text, DocumentState& state)
{
    const juce::String notAPatch = "The clipboard does not contain a Tessivane patch.";
    if (text.isEmpty() || text.length() > maximumPatchClipboardCharacters)
        return notAPatch;
    const auto parsed = parseUntrustedXml (text);
    if (parsed.element == nullptr)
        return notAPatch;

    // Filled apart from the caller's state, so a failure half way leaves no partly read patch.
    DocumentState read;
    read.panX = 32.0f;
    read.panY = 24.0f;
    read.zoom = 1.0f;
    // No folder: a relative sample path in the text never resolves against the working directory.
    if (auto message = readPatchXml (*parsed.element, read, true, {}); message.isNotEmpty())
        return message;
    state = std::move (read);
    return {};
}
} // namespace tessivane::editor

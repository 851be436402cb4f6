#pragma once

#include "model/DocumentState.h"

#include <juce_core/juce_core.h>

// A whole patch as clipboard text, so a patch moves between instances, hosts and the standalone
// program without a preset file.
namespace tessivane::editor
{
// Clipboard texts longer than this many characters are not read as a patch.
inline constexpr int maximumPatchClipboardCharacters = 536870911;

// The document state as patch XML in the framework's default text form: an XML declaration, lines
// wrapped at 60 characters, CR LF line ends. Samples are referred to by their absolute paths.
juce::String patchClipboardText (const DocumentState& state);

// Reads clipboard text into a fresh state (the view at (32, 24), zoom 1). Samples load only from
// absolute paths of regular files within the sample size limit. Empty on success, else the message
// to show; `state` is replaced only on success.
juce::String readPatchClipboardText (const juce::String& text, DocumentState& state);
} // namespace tessivane::editor

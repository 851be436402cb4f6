/*
 * Holds the construction and wiring of the settings part: install must run before the pages are
 * used, as it stores the window's actions and fills the default seams, leaving pickTuningFile
 * empty so that the framework's chooser asks.
 */
#include "ui/editor/WindowSettings.h"

#include "settings/FileManager.h"

namespace tessivane::editor
{
WindowSettings::WindowSettings (juce::Component& windowToFill, TessivaneAudioProcessor& owner)
    : window (windowToFill)
    , processor (owner)
{
}

WindowSettings::~WindowSettings() = default;

void WindowSettings::install (Actions windowActions)
{
    actions = std::move (windowActions);
    revealFolder = [] (const juce::File& folder) { tessivane::showInFileManager (folder); };
    readClipboardText = [] { return juce::SystemClipboard::getTextFromClipboard(); };
    writeClipboardText = [] (const juce::String& text) { juce::SystemClipboard::copyTextToClipboard (text); };
}
} // namespace tessivane::editor

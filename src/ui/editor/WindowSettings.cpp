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
}
} // namespace tessivane::editor

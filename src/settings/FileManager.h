#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// Opens the folder that holds a file in the desktop's file manager (xdg-open, started with an
// argument vector, never through a shell). False when the file does not exist or nothing started.
bool showInFileManager (const juce::File& file);
} // namespace tessivane

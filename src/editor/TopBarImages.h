#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tessivane::editor
{
// The top bar's button images, drawn at twice their shown size: four of 42 x 24 (preset steps, normal
// and down), six of 62 x 50 (save, delete, randomise), four of 50 x 50 (undo, redo), six of 40 x 40
// (settings, bypass, news).
enum TopBarImage
{
    previousPresetImage = 0,
    nextPresetImage = 2,
    saveImage = 4,
    deleteImage = 6,
    randomiseImage = 8,
    undoImage = 10,
    redoImage = 12,
    settingsImage = 14,
    bypassImage = 16,
    newsImage = 18
};

// Each image at its index, its down image at the next.
std::array<juce::Image, 20> makeTopBarImages();
} // namespace tessivane::editor

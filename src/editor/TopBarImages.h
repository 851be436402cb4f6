#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tessivane::editor
{
// The top bar's button images, drawn at `topBarImageScale` times their shown size so that they stay
// sharp when the window is scaled up: four shown at 21 x 12 (preset steps, normal and down), six at
// 31 x 25 (save, delete, randomise), four at 25 x 25 (undo, redo), six at 20 x 20 (settings, bypass,
// news).
inline constexpr int topBarImageScale = 4;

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

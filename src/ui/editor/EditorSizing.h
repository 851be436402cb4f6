#pragma once

#include <juce_graphics/juce_graphics.h>

// The arithmetic of the editor's size and scale: the window inside the editor is designed for one
// reference size and scaled uniformly to whatever size the host or the user gives the editor.
namespace tessivane::editor
{
inline constexpr int standaloneDesignWidth = 1320;
inline constexpr int standaloneDesignHeight = 750;
inline constexpr int pluginDesignWidth = 1024;
inline constexpr int pluginDesignHeight = 400;
inline constexpr int pluginMinimumWidth = 858;
inline constexpr int pluginMinimumHeight = 487;
inline constexpr int pluginMaximumSide = 32768;

// The text size step (0..2, clamped) as a factor: 1.0, 1.1 or 1.25.
double textSizeFactor (int textSizeIndex) noexcept;

// The size the window is laid out for at scale 1: the standalone's design size, or the plug-in's design
// size grown by the text size factor.
juce::Point<int> referenceSize (bool standalone, int textSizeIndex) noexcept;

// The uniform scale of the window in a content area of `content` pixels (each side taken as at least 1).
double windowScale (juce::Point<int> content, juce::Point<int> reference, double textFactor,
                    double storedScale) noexcept;

// The editor's size when it opens or is reset: the stored host size of the plug-in when usable (raised
// to the minimum), else the standalone design size times the stored window scale.
juce::Point<int> editorSize (bool standalone, juce::Point<int> storedHostSize, double storedScale) noexcept;

// Room a host leaves around a plug-in editor in its window: the window's frame and title, and the host's
// own controls (jalv's menu bar, a host's plug-in toolbar).
inline constexpr int hostWindowRoomWidth = 32;
inline constexpr int hostWindowRoomHeight = 96;

// A plug-in editor's size when it first opens with no stored host size: `size`, scaled down uniformly
// (never below the minimum size) until it fits `screenArea` with the host window's room around it.
juce::Point<int> fitPluginEditorToScreen (juce::Point<int> size, juce::Rectangle<int> screenArea) noexcept;

// The standalone's window scale for an editor the user dragged to `size`, before clamping.
double standaloneScaleFor (juce::Point<int> size) noexcept;
} // namespace tessivane::editor

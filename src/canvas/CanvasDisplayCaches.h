#pragma once

#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

// What the canvas keeps per module between paints, each kind of state in its own map keyed by module
// id (PatchCanvas). The canvas creates and prunes the entries as modules come and go (the change
// callback); the painters and the live-data passes fill them. Erasing an entry frees it at once.
namespace tessivane
{
// A module's rendered panel and what it was rendered from.
struct ModuleImage
{
    juce::Image image;
    juce::Image scratch; // a second image some painters keep beside the panel
    Module module;       // the module as it was when the image was rendered
    // The part of the panel (module coordinates) that the painters must render again.
    juce::Rectangle<float> pendingArea;
    bool hasPendingArea = false;

    // Bytes of pixels held by both images.
    std::int64_t pixelBytes() const noexcept
    {
        const auto bytes = [] (const juce::Image& i) { return i.isValid() ? 4 * (std::int64_t)i.getWidth() * i.getHeight() : 0; };
        return bytes (image) + bytes (scratch);
    }
};

// Display states whose contents the live-data passes define (spectrum upkeep, the Visualizer's
// analysis, animated faces). The canvas only creates, keeps and prunes them here.
struct SpectrumDisplay
{
};

struct QuadSpectrumDisplay
{
};

struct DisplayAnimation
{
};

struct VisualizerState
{
};
} // namespace tessivane

#pragma once

#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <span>

// How a kind that comes in sizes by its own cells (pads, buttons) counts them, names a count, sizes its
// panel for a count and lays the cells out. The sized mixers follow their channel limits
// (model/MixerShapes.h) and need no record; a kind may still give its own preview size. Every field is
// optional: canvasgeometry/Expansion.h says what each answer means.
namespace tessivane
{
struct ExpansionFace
{
    int (*count) (const Module& module) noexcept = nullptr; // the instance's cells
    std::span<const int> steps;                             // the counts the kind allows, ascending
    int defaultCount = 0;                                   // a new module's count
    juce::String (*countText) (int count) = nullptr;        // none: "columns × rows" of a grid of four across
    juce::Point<float> (*previewSize) (Kind kind, int count) noexcept = nullptr;
    int (*cellCount) (int count) noexcept = nullptr; // the cells a click may pick
    juce::Rectangle<float> (*cell) (Kind kind, int cell, int count) noexcept = nullptr;
};
} // namespace tessivane

#pragma once

#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <span>

// The kinds that come in sizes (mixers and the sequential switch by inputs, the pads by pads, the gate
// buttons by buttons): how many cells a module has, the sizes a kind allows, the text that names a
// size and the box a size would give. The corner grip, the expansion drag, its preview and the
// context menu all read these.
namespace tessivane
{
// The module's cell count: inputs, pads or buttons; 0 for kinds that do not come in sizes.
int expansionCount (const Module& module) noexcept;

// The counts a kind allows, ascending; empty for kinds that do not come in sizes.
std::span<const int> expansionSteps (Kind kind) noexcept;

// The count a new module of the kind starts with (0 for kinds that do not come in sizes).
int expansionDefaultCount (Kind kind) noexcept;

// The text that names a count: "5 inputs", "3 channels", "1 button", "4 × 2" for pads.
juce::String expansionCountText (Kind kind, int count);

// The box (before the face scale) a module of the kind would have with `count` cells.
juce::Point<float> expansionPreviewSize (Kind kind, int count) noexcept;

// The pad or gate-button cell under a module-local point, -1 for none; `count` is the gate-button
// count (the pad kinds have their own).
int expansionCellAt (Kind kind, int count, juce::Point<float> local) noexcept;

// The module-local rectangle of cell `cell`; empty when the kind has no such cell.
juce::Rectangle<float> expansionCellBounds (Kind kind, int cell, int count) noexcept;
} // namespace tessivane

#pragma once

#include "model/Patch.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace tessivane
{
// Where the document puts the modules it makes itself: on a 16-unit grid, within the position
// limits, clear of what is already there.

// One coordinate on the 16-unit grid (halves away from zero), kept within the module position limits.
float snapToModuleGrid (float coordinate) noexcept;
juce::Point<float> snapToModuleGrid (juce::Point<float> position) noexcept;

// The smallest positive id that no module of the patch has.
std::int32_t firstFreeModuleId (const Patch& patch) noexcept;

// What a hosted plug-in reports of its editor: size in pixels and, when it has one, its own scale.
struct HostEditorReport
{
    int width = 0;
    int height = 0;
    float scale = 0.0f; // not positive: the plug-in reports no scale of its own
};

// The box that placement decisions use: the module's box with its face scale. A Host module whose
// plug-in reports an editor is sized from that editor instead.
juce::Rectangle<float> moduleFootprint (const Module& module);
juce::Rectangle<float> moduleFootprint (const Module& module, const HostEditorReport& editor);

// The nearest grid position to `wanted` at which a new module of the kind overlaps no module and
// no group, or none when every spot tried is taken.
[[nodiscard]] std::optional<juce::Point<float>> findFreeModulePosition (const Patch& patch, Kind kind,
                                                                        juce::Point<float> wanted);
} // namespace tessivane

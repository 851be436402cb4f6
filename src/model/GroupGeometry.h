#pragma once

#include "model/Patch.h"

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// Coordinate limits that the layout edits keep.
inline constexpr float modulePositionLimit = 100000.0f;
inline constexpr float groupPositionLimit = 200000.0f;
inline constexpr float groupSizeLimit = 400000.0f;

// The band a group's title takes above its inner area: 24 with a title, 0 without.
float groupTitleBarHeight (const ModuleGroup& group) noexcept;

// The part of a group that holds its members: bounds less a 24 margin on every side and the title bar.
juce::Rectangle<float> groupInnerArea (const ModuleGroup& group) noexcept;

// The smallest group bounds (for this group's title) whose inner area holds `box`.
juce::Rectangle<float> groupMarginRectangle (const ModuleGroup& group, juce::Rectangle<float> box) noexcept;

// A box counts as inside when it lies within the inner area give or take 0.01.
bool isInsideGroup (const ModuleGroup& group, juce::Rectangle<float> box) noexcept;

// The smallest rectangle holding both; an empty rectangle adds nothing.
juce::Rectangle<float> unionOfBoxes (juce::Rectangle<float> a, juce::Rectangle<float> b) noexcept;

// The first group that lists the module, or null.
const ModuleGroup* groupOfModule (const Patch& patch, std::int32_t moduleId) noexcept;
ModuleGroup* groupOfModule (Patch& patch, std::int32_t moduleId) noexcept;

// After a module's size or shape changed: widens and lengthens its group (never shrinking it, never
// moving its top) until the module's box fits the inner area.
void growGroupToFitModule (Patch& patch, std::int32_t moduleId);
} // namespace tessivane

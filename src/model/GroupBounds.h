#pragma once

#include "model/Patch.h"

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// How a group's bounds follow its members when they are grouped, dragged, restored from their
// compact form, or when the group's edges are dragged. Terms (inner area, margin rectangle, limits)
// are those of GroupGeometry.h.

juce::Rectangle<float> groupBounds (const ModuleGroup& group) noexcept;
void setGroupBounds (ModuleGroup& group, juce::Rectangle<float> bounds) noexcept;

// A group without members with these bounds and title: what the geometry terms need to measure
// bounds that a group had earlier, or is about to get.
ModuleGroup groupFrame (juce::Rectangle<float> bounds, const juce::String& title);

// The smallest bounds, for the group's title, that hold every member's box with its margins;
// (-24, -24 - title bar, 48, 48 + title bar) when no member has a box. Ids naming no module are
// skipped.
juce::Rectangle<float> groupExtentOfMembers (const Patch& patch, const ModuleGroup& group);

// `bounds` grown just enough to hold `margin` (a member's margin rectangle), unless it already
// holds it give or take 0.01.
juce::Rectangle<float> boundsHoldingMargin (juce::Rectangle<float> bounds, juce::Rectangle<float> margin) noexcept;

// Where a group's edges end up when they are dragged to `requested`: never inside `extent` (the
// members with their margins), never wider or taller than 400000, the left and top edges never
// past -200000. An edge that was not moved decides how far the opposite one may go.
juce::Rectangle<float> resizedGroupBounds (juce::Rectangle<float> current, juce::Rectangle<float> requested,
                                           juce::Rectangle<float> extent) noexcept;

// After a module was restored from its compact form: its group's bottom edge moves down when the
// restored panel, placed at the inner top, would not fit, and the module is moved up as far as
// needed to end inside the inner area (never above its top).
void fitRestoredModuleIntoGroup (Patch& patch, std::int32_t moduleId);
} // namespace tessivane

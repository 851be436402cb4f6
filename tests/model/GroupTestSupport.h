/*
 * Builds a group for tests in one call, passing its rectangle through setGroupBounds instead of
 * setting the fields itself.
 */
#pragma once

#include "model/GroupBounds.h"

#include <vector>

namespace tessivane::test
{
inline ModuleGroup makeGroup (int id, std::vector<int> members, juce::Rectangle<float> bounds, juce::String title = {})
{
    ModuleGroup group;
    group.id = id;
    group.members = std::move (members);
    setGroupBounds (group, bounds);
    group.title = std::move (title);
    return group;
}
} // namespace tessivane::test

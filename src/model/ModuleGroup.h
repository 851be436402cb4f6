#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace tessivane
{
struct ModuleGroup
{
    std::int32_t id = 0;
    std::vector<int> members; // module ids, in the order they were added
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    juce::String title;
    std::int32_t colour = 0; // index into the eight group colours
};
} // namespace tessivane

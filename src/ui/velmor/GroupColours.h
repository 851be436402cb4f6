#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tessivane
{
struct GroupColour
{
    const char* name; // as the group menu's swatches show it
    juce::Colour colour;
};

// The module-group colours, indexed by a group's colour index, in the group menu's order.
inline const std::array<GroupColour, 8> groupColours{{
    {"Slate", juce::Colour{0xff8795a5}},
    {"Rose", juce::Colour{0xffdb8396}},
    {"Orange", juce::Colour{0xffe9a16b}},
    {"Gold", juce::Colour{0xffe2c46f}},
    {"Green", juce::Colour{0xff91bc80}},
    {"Teal", juce::Colour{0xff76bdb3}},
    {"Blue", juce::Colour{0xff7ea9dc}},
    {"Violet", juce::Colour{0xffad94d5}},
}};

// A group's colour index comes from a patch file as any number: indexes outside the table read as
// 0 ("Slate"), so no read leaves the table.
constexpr int groupColourIndex (int index) noexcept
{
    return index >= 0 && index < (int)groupColours.size() ? index : 0;
}

inline const GroupColour& groupColourAt (int index) noexcept
{
    return groupColours[(size_t)groupColourIndex (index)];
}

// The fill of a group card: the neutral card colour, tinted 22 % towards the group's colour for
// every index but 0.
inline juce::Colour groupCardFill (int index) noexcept
{
    const juce::Colour neutral{0xff252e38};
    const int i = groupColourIndex (index);
    return i == 0 ? neutral : neutral.interpolatedWith (groupColours[(size_t)i].colour, 0.22f);
}
} // namespace tessivane

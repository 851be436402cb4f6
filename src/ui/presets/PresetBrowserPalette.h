#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmor
{
// The preset browser's colours, one per role, in a light and a dark theme.
struct PresetBrowserPalette
{
    juce::Colour panelFill, divider, panelBorder, accent, primaryText, titleText, secondaryText, fieldFill,
        fieldOutline, focusedOutline, headerFill, oddRowFill, backdrop;

    static PresetBrowserPalette forTheme (bool dark);
};

// Gold of a favourite's filled star.
inline const juce::Colour favouriteStarColour{0xffd49b28};
} // namespace velmor

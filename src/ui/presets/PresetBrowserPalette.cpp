/*
 * Supplies the colour set for the dark or the light theme. Both lists are matched to the struct's
 * members by position, so a member added or moved there needs the same change in both.
 */
#include "ui/presets/PresetBrowserPalette.h"

namespace velmor
{
PresetBrowserPalette PresetBrowserPalette::forTheme (bool dark)
{
    // The cast picks the withAlpha overload that takes 0 to 255; a plain int would fit that one
    // and the float one equally and not compile. An alpha of 0x13 is 19 of 255, about 7 percent.
    const auto white = [] (int alpha) { return juce::Colours::white.withAlpha ((juce::uint8)alpha); };
    const auto black = [] (int alpha) { return juce::Colours::black.withAlpha ((juce::uint8)alpha); };
    if (dark)
        return {juce::Colour (0xff17191e),
                white (0x13),
                white (0x1c),
                juce::Colour (0x3862bfdc),
                white (0xdb),
                white (0x9e),
                white (0x7a),
                juce::Colour (0xff101216),
                white (0x1c),
                juce::Colour (0xeb62bfdc),
                juce::Colour (0xff202329),
                juce::Colour (0xa6202329),
                black (0xb8)};
    return {juce::Colour (0xfff7f7f4),
            juce::Colour (0xffd8d8d2),
            juce::Colour (0xffbdbdb7),
            juce::Colour (0xffd8ded8),
            juce::Colour (0xff202020),
            juce::Colour (0xff4a4a46),
            juce::Colour (0xff74746f),
            juce::Colours::white,
            juce::Colour (0xffa8aca8),
            juce::Colour (0xff777d77),
            juce::Colour (0xffeeeeee),
            juce::Colour (0x8ceeeeee),
            black (0x47)};
}
} // namespace velmor

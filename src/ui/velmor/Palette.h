#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

// The product's named colours. Panels derive shades where they draw (alpha replaced or multiplied,
// two colours interpolated) rather than adding constants here.
namespace tessivane::ui::colours
{
// Core palette.
inline const juce::Colour background{0xff15191f};
inline const juce::Colour surface{0xff1d232b};
inline const juce::Colour outline{0xff343f4b};
inline const juce::Colour text{0xffece8df};
inline const juce::Colour textSecondary{0xffa2aab3};
inline const juce::Colour textMuted{0xff6e7884};
inline const juce::Colour accent{0xfff2ce7c};
inline const juce::Colour frameOutline{0xa860656d};

// Special-purpose colours.
inline const juce::Colour valueListActive{0xffffd84a};
inline const juce::Colour highlightOrange{0xffe9a16b};
inline const juce::Colour topBarText{0xffd2d2d2};
inline const juce::Colour activeGreen{0xff9ed39a};
inline const juce::Colour lightFieldText{0xff202020};
inline const juce::Colour displayScreen{0xff101820};
inline const juce::Colour displayTraceGrey{0xffa3aec1};
inline const juce::Colour displayTraceBlue{0xff6ea9fa};
inline const std::array<juce::Colour, 4> displayChannels{juce::Colour{0xffe1bc87}, juce::Colour{0xff91cdbb},
                                                         juce::Colour{0xffa6b9e6}, juce::Colour{0xffd8a5c6}};

// The mixer displays colour input t with entry t modulo 4.
inline juce::Colour displayChannel (int input) noexcept
{
    return displayChannels[(size_t)(((input % 4) + 4) % 4)];
}
} // namespace tessivane::ui::colours

namespace tessivane::ui
{
// The wavetable browser's body and its recessed wells.
inline const juce::Colour wavetableBrowserFill{0xff1b2028};
inline const juce::Colour wavetableBrowserWell{0xff131820};
} // namespace tessivane::ui

// The settings side panel's own palette.
namespace velmor::sidePanelColours
{
inline const juce::Colour scrim{0xb8000000};
inline const juce::Colour background{0xff17191e};
inline const juce::Colour rowFill{0xff202329};
inline const juce::Colour switchOff{0xff59595d};
inline const juce::Colour switchThumb{0xffffffff};
inline const juce::Colour outline{0x1cffffff};
inline const juce::Colour text{0xdbffffff};
inline const juce::Colour title{0xffffffff};
inline const juce::Colour textSecondary{0x7affffff};
inline const juce::Colour accent{0xeb62bfdc};
inline const juce::Colour highlight{0x3862bfdc};

// Track of an on/off switch.
inline juce::Colour switchTrack (bool on) noexcept
{
    return on ? accent : switchOff;
}
} // namespace velmor::sidePanelColours

// The hosting windows' palette: the plug-in list panel, the chooser and the parameter panel.
namespace tessivane::ui::hostColours
{
inline const juce::Colour background{0xff15171c};
inline const juce::Colour surface{0xff1c1f26};
inline const juce::Colour control{0xff262a33};
inline const juce::Colour outline{0xff2f333d};
inline const juce::Colour accent{0xffbca5eb};
inline const juce::Colour green{0xff54d18a};
inline const juce::Colour red{0xffff5c5c};
inline const juce::Colour text{0xfff2f2f0};
inline const juce::Colour mutedText{0xff9198a3};
} // namespace tessivane::ui::hostColours

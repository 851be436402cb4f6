#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmor
{
// A small square button that draws one of nine vector glyphs, each computed from the button's size.
class PresetBrowserIconButton : public juce::Button
{
public:
    enum Icon
    {
        plus = 0,
        minus,
        assignTray, // tray and arrow, turned a quarter turn
        importTray, // tray with a downward arrow above it
        exportTray, // tray with an upward arrow
        wasteBin,
        folder,
        picture,
        darkModeToggle // sun while the toggle state is on, crescent moon while off
    };

    PresetBrowserIconButton (const juce::String& name, int iconId);
    ~PresetBrowserIconButton() override = default;

    int getIconId() const noexcept { return iconId; }

    juce::uint32 backgroundColour = 0xffd8ded8; // behind the glyph while highlighted or down
    juce::uint32 glyphColour = 0xff74746f;
    juce::uint32 glyphDownColour = 0xff202020;

    // The glyph's colour in the given state: alpha x 0.35 while the button or a parent is disabled.
    juce::Colour glyphColourFor (bool down) const;

protected:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

private:
    const int iconId;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserIconButton)
};

// The tray-and-arrow glyph in a box of the given size (nothing when a side is zero), the arrow
// turned by the angle (clockwise on screen) about the box's centre; 0 points it up out of the tray.
void drawTrayArrowGlyph (juce::Graphics&, juce::Point<float> size, float angle);
} // namespace velmor

#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace velmor
{
// The rounded box behind a group of top-bar controls, with a line under it. Takes no clicks.
class VelmorTopBox : public juce::Component
{
public:
    VelmorTopBox();
    ~VelmorTopBox() override = default;
    void paint (juce::Graphics&) override;

    int cornerSize = 3;
    juce::Colour fillColour{0xff1f2020};
    juce::Colour outlineColour{0xff000000};
    juce::Colour bottomLineColour{0xff1f2122};
};

// The red badge with the number of unread news; draws nothing while the count is 0 or less.
class VelmorTopNotificationAmount : public juce::Component
{
public:
    VelmorTopNotificationAmount();
    ~VelmorTopNotificationAmount() override = default;
    void paint (juce::Graphics&) override;

    int cornerSize = 1;
    int count = 0;
    juce::Colour badgeColour{0xffe74f47};
    juce::Colour textColour{0xfff2f2f2};
};
} // namespace velmor

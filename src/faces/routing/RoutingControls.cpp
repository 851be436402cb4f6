/*
 * Gives each routing kind a function that turns a control number and the instance's input count
 * into a rectangle on the panel. An empty rectangle means the control has no place there.
 * addRoutingControls stores these placers in the table, then calls the two rule functions, which
 * fill other fields of the same table.
 */
#include "faces/routing/RoutingControls.h"

#include "faces/FaceGrid.h"
#include "model/ModuleGeometry.h"

#include <algorithm>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
int channelCount (int inputCount)
{
    // An instance with no input or one still gets two channels.
    return std::max (inputCount, 2);
}

// The Mixer and the Stereo Mixer: one knob per channel. Controls of channels the instance does not
// have are not on its panel.
Rect singleRowMixerControls (const ControlSlot& slot) noexcept
{
    const auto control = slot.control;
    // Eight channels is the limit, even when the instance reports more inputs.
    if (control >= 8 || control >= channelCount (slot.inputCount))
        return {};
    const auto channelWidth = mixerChannelWidth (slot.kind);
    return {16.0f + channelWidth * (float)control, 114.0f, channelWidth, 114.0f};
}

// The advanced mixers: two knobs per channel (upper and lower row) and a master knob after the last.
Rect twoRowMixerControls (const ControlSlot& slot) noexcept
{
    const auto control = slot.control;
    const auto channelWidth = mixerChannelWidth (slot.kind);
    const auto channels = channelCount (slot.inputCount);
    if (control == 4)
        return {16.0f + channelWidth * (float)channels + 12.0f, 114.0f, 112.0f, 114.0f};
    if (control >= 17)
        return {};
    // Controls 0 to 3 are the first two channels, uppers before lowers; from 5 on they come in
    // pairs per channel. Control 8 gives 2 + 3 / 2 = channel 3, lower row.
    const auto channel = control < 4 ? control % 2 : 2 + (control - 5) / 2;
    const auto lower = control < 4 ? control >= 2 : (control - 5) % 2 == 1;
    if (channel >= channels)
        return {};
    return {16.0f + channelWidth * (float)channel, lower ? 240.0f : 114.0f, channelWidth, 114.0f};
}

Rect cvMixerControls (const ControlSlot& slot) noexcept
{
    const auto control = slot.control;
    const auto channels = channelCount (slot.inputCount);
    // cvMixerShown hides this control too.
    if (control == 2)
        return {};
    if (control == 3)
        return {16.0f + 140.0f * (float)channels + 12.0f, 114.0f, 112.0f, 114.0f};
    // Control 3 is the wide one after the last channel, so control 4 belongs to channel 2.
    const auto channel = control < 2 ? control : control - 2;
    if (channel >= channels)
        return {};
    return {16.0f + 140.0f * (float)channel, 114.0f, 140.0f, 114.0f};
}

Rect sequentialSwitchControls (const ControlSlot& slot) noexcept
{
    // Each input past four widens the panel by 48, so moving by 24 keeps the pair centred.
    const auto x = 40.0f + 24.0f * (float)(juce::jlimit (4, 16, slot.inputCount) - 4);
    return slot.control == 0 ? Rect{x, 176, 104, 114} : Rect{x + 120.0f, 176, 312, 114};
}

Rect sidechainInputControls (const ControlSlot&) noexcept
{
    return {77, 121, 118, 114};
}

Rect audioMultiOutControls (const ControlSlot& slot) noexcept
{
    return fixedFaceControl (slot.control, {{256, 144, 112, 114}, {400, 144, 112, 114}});
}
} // namespace

void addRoutingControls (ControlFaceTable& table) noexcept
{
    table[kinds::mixer].place = &singleRowMixerControls;
    table[kinds::stereoMixer].place = &singleRowMixerControls;
    table[kinds::advancedMixer].place = &twoRowMixerControls;
    table[kinds::stereoAdvancedMixer].place = &twoRowMixerControls;
    table[kinds::cvMixer].place = &cvMixerControls;
    table[kinds::sequentialSwitch].place = &sequentialSwitchControls;
    table[kinds::sidechainInput].place = &sidechainInputControls;
    table[kinds::audioMultiOut].place = &audioMultiOutControls;
    addRoutingControlRules (table);
    addRoutingPanelRules (table);
}
} // namespace tessivane

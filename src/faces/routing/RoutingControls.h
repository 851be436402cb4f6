#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the routing faces (faces/FaceControls.h): the mixers' channel strips
// follow the instance's inputs.
namespace tessivane
{
// The Mixer and the Stereo Mixer: one knob per channel.
juce::Rectangle<float> singleRowMixerControls (const ControlSlot& slot) noexcept;
// The advanced mixers: two knobs per channel (upper and lower row) and a master knob after the last.
juce::Rectangle<float> twoRowMixerControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> cvMixerControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> sequentialSwitchControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> sidechainInputControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> audioMultiOutControls (const ControlSlot& slot) noexcept;
} // namespace tessivane

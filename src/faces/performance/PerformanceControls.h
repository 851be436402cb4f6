#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the performance faces (faces/FaceControls.h).
namespace tessivane
{
// One button per slot of the instance's `buttons`; the others are not on the face.
juce::Rectangle<float> gateButtonControls (const ControlSlot& slot) noexcept;
// The pad faces: each pad's note box, in rows of two or of four pads centred on the panel.
juce::Rectangle<float> padsInTwoColumnsControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> padsInFourColumnsControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> snapshotSwitchControls (const ControlSlot& slot) noexcept;
} // namespace tessivane

#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the MIDI family's faces (faces/FaceControls.h).
namespace tessivane
{
juce::Rectangle<float> midiInControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> midiRangeControls (const ControlSlot& slot) noexcept;
} // namespace tessivane

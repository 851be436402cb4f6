#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the effects' faces (faces/FaceControls.h), and the Tap Echo's pan badges
// that its painter draws.
namespace tessivane
{
juce::Rectangle<float> tapEchoControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> tapeEchoControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> cassetteControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> diodeControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> chorusControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> waveshaperControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> phaserControls (const ControlSlot& slot) noexcept;
// The Decimator's and the Ring Modulator's faces, which order their controls alike.
juce::Rectangle<float> clockedEffectControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> flangerControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> bbdEchoControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> feedbackDelayControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> pitchShifterControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> pitchRelayControls (const ControlSlot& slot) noexcept;
juce::Rectangle<float> digitalDelayControls (const ControlSlot& slot) noexcept;

// The Tap Echo's L / R badge below tap `tap`'s column (0..15), its ping-pong side's switch.
juce::Rectangle<float> tapEchoPanBadgeBounds (int tap) noexcept;
} // namespace tessivane

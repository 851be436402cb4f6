#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the effects' faces (faces/FaceControls.h), and the Tap Echo's pan badges
// that its painter draws.
namespace tessivane
{
// Gives the family's kinds their placers.
void addEffectControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (EffectControlRules.cpp); addEffectControls calls it.
void addEffectControlRules (ControlFaceTable& table) noexcept;
// Their panel and value-text rules (EffectPanelRules.cpp); addEffectControls calls it.
void addEffectPanelRules (ControlFaceTable& table) noexcept;

// The Tap Echo's L / R badge below tap `tap`'s column (0..15), its ping-pong side's switch.
juce::Rectangle<float> tapEchoPanBadgeBounds (int tap) noexcept;
} // namespace tessivane

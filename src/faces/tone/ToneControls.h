#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the tone shapers' faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addToneControls (ControlFaceTable& table) noexcept;
// Their widget and padlock rules (ToneControlRules.cpp); addToneControls calls it.
void addToneControlRules (ControlFaceTable& table) noexcept;
// Their panel and value-text rules (TonePanelRules.cpp); addToneControls calls it.
void addTonePanelRules (ControlFaceTable& table) noexcept;
} // namespace tessivane

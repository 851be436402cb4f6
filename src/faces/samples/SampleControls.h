#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the sample faces (faces/FaceControls.h).
namespace tessivane
{
// Gives the family's kinds their placers.
void addSampleControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (SampleControlRules.cpp); addSampleControls calls it.
void addSampleControlRules (ControlFaceTable& table) noexcept;
} // namespace tessivane

#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the envelopes' faces (faces/FaceControls.h): the stage times the drawn
// curve's handles do not set sit in the grid.
namespace tessivane
{
// Gives the family's kinds their placers.
void addEnvelopeControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (EnvelopeControlRules.cpp); addEnvelopeControls calls it.
void addEnvelopeControlRules (ControlFaceTable& table) noexcept;
// Their envelope handles (EnvelopeHandleRules.cpp); addEnvelopeControls calls it.
void addEnvelopeHandleRules (ControlFaceTable& table) noexcept;
} // namespace tessivane

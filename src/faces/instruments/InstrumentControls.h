#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the test instruments' faces (faces/FaceControls.h): each face is a fixed
// list of dials, switches and meters.
namespace tessivane
{
// Gives the family's kinds their placers.
void addInstrumentControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (InstrumentControlRules.cpp); addInstrumentControls calls it.
void addInstrumentControlRules (ControlFaceTable& table) noexcept;
// Their panel and value-text rules (InstrumentPanelRules.cpp); addInstrumentControls calls it.
void addInstrumentPanelRules (ControlFaceTable& table) noexcept;

// The signal generator's range switch: its dial is multiplied by this factor (1, 2, 4 or 8).
float generatorRangeFactor (const Module& module) noexcept;
} // namespace tessivane

#pragma once

#include "faces/FaceControls.h"

// The hand-placed controls of the routing faces (faces/FaceControls.h): the mixers' channel strips
// follow the instance's inputs.
namespace tessivane
{
// Gives the family's kinds their placers.
void addRoutingControls (ControlFaceTable& table) noexcept;
// Their widget, shown and active rules (RoutingControlRules.cpp); addRoutingControls calls it.
void addRoutingControlRules (ControlFaceTable& table) noexcept;
// Their panel and value-text rules (RoutingPanelRules.cpp); addRoutingControls calls it.
void addRoutingPanelRules (ControlFaceTable& table) noexcept;
} // namespace tessivane

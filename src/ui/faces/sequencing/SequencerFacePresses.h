#pragma once

#include "ui/displays/FaceGesture.h"

// Presses the sequencers' faces take for themselves: the Pattern Builder's CV steps, drawn across with a
// drag, and the Step Sequencer's gates, toggled by a click.
namespace tessivane
{
FacePressResult pressPatternStep (const FacePress& press);
FacePressResult pressStepGate (const FacePress& press);
} // namespace tessivane

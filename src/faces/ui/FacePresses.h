#pragma once

#include "displays/DisplayPainters.h"

// The presses of the kinds' faces: the `press` of each kind's face row whose face takes the pointer
// (its face gesture, or a click), by kind. They sit here, above the displays, because they start the
// families' face gestures (faces/<family>/ui); the rest of each row is the display table's.
namespace tessivane
{
// The kind's press; null for a kind whose face takes no press (and for a kind outside the catalogue).
FaceRow::Press facePressOf (Kind kind) noexcept;
} // namespace tessivane

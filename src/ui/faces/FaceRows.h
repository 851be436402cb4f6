#pragma once

#include "ui/displays/DisplayPainters.h"

// Every kind's face row, as the families fill them: the table the program's canvas (and its tests and
// gallery) draws, hit-tests, repaints and presses faces through.
namespace tessivane
{
const FaceRowTable& faceRows() noexcept;
// The same table by the name the display painters first had.
inline const FaceRowTable& displayPainters() noexcept
{
    return faceRows();
}
// How the canvas builds the kind's panel (ui/displays/FacePanel.h), from its row.
inline const FacePanel& facePanelOf (Kind kind) noexcept
{
    return faceRows()[kind].panel;
}
} // namespace tessivane

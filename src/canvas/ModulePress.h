#pragma once

// What a press on a module panel decided beside the gesture router's one gesture, for the drag and the
// release to carry on: the module pressed, whether a drag from it moves the module and whether a click
// brings it to the front, the cable over the panel a click selects, the value readout a click types a
// value in, the selection tool's touch that toggles a module, and a press that toggled a lock mark
// and so did all it had to. Every press starts it afresh.

#include "model/Cable.h"

#include <optional>

namespace tessivane
{
struct ModulePress
{
    int module = 0;                // the module pressed; 0 none
    bool moveArmed = false;        // a drag past the move threshold moves `module`
    bool raiseAllowed = false;     // a click brings a covered `module` to the front
    std::optional<Cable> cable;    // a cable over the panel: a click selects it
    int readout = -1;              // a value readout's control: a click types a value there
    int selectionTouch = 0;        // the selection tool's touch on a module: a tap toggles it
    bool lockToggled = false;      // the press toggled a lock mark
};
} // namespace tessivane

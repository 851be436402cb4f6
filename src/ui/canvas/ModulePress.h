#pragma once

// What a press on a module panel decided beside the gesture router's one gesture, for the release to
// carry on: the module pressed, whether a click brings it to the front and the cable over the panel a
// click selects. What waits for the pointer to travel (the move, the value readout, the selection
// tool's touch, a toggled lock mark) is the pending press's (ui/canvas/PendingPress.h). Every press starts
// it afresh.

#include "model/Cable.h"

#include <optional>

namespace tessivane
{
struct ModulePress
{
    int module = 0;             // the module pressed; 0 none
    bool raiseAllowed = false;  // a click brings a covered `module` to the front
    std::optional<Cable> cable; // a cable over the panel: a click selects it
};
} // namespace tessivane

#pragma once

#include "model/Module.h"

#include <vector>

namespace tessivane
{
// The module list's order is the drawing order: later modules are drawn on top.

// Whether bringing the listed modules to the front (`toFront`) or sending them to the back would
// change the order.
bool restackingChangesOrder (const std::vector<Module>& modules, const std::vector<int>& ids, bool toFront);

// Moves the listed modules to the end (front) or the start (back) of the list; the listed modules
// and the others each keep their order.
void restackModules (std::vector<Module>& modules, const std::vector<int>& ids, bool toFront);
} // namespace tessivane

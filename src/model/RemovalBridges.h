#pragma once

#include "model/Patch.h"

#include <vector>

namespace tessivane
{
// The cables that keep a signal flowing when the module is taken out of a chain: from whatever fed
// its audio inputs to whatever its audio outputs fed, channel by channel (left, right, mono; a lone
// left input feeds both sides). Empty when the module is missing or external, when nothing lines
// up, or when the bridges would take the patch past its cable limit. The patch is only read.
std::vector<Cable> bridgeCablesForRemoval (const Patch& patch, std::int32_t moduleId);
} // namespace tessivane

#pragma once

#include "catalogue/Edition.h"
#include "catalogue/ModuleDefinition.h"

#include <cstdint>
#include <utility>

namespace tessivane
{
// A kind's default panel, as its catalogue record states it. The Audio Output's follows the edition
// asked for; numbers that name no kind (negative ones included) get the smallest panel.
ModulePanelDimensions modulePanelDimensions (Kind kind, Edition edition = runningEdition());

// Width and height of a kind's default panel.
std::pair<std::int32_t, std::int32_t> moduleSize (Kind kind, Edition edition = runningEdition());
} // namespace tessivane

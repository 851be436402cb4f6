#pragma once

#include "catalogue/Edition.h"
#include "catalogue/ModuleDefinition.h"

#include <cstdint>
#include <utility>

namespace tessivane
{
// A kind's default panel in canvas units. The height is the base height plus a title allowance;
// readers that need the allowance on its own (the patch reader's group fitting) take all three.
struct ModulePanelDimensions
{
    std::int32_t width = 0;
    std::int32_t baseHeight = 0;
    std::int32_t allowance = 0;

    std::int32_t height() const noexcept { return baseHeight + allowance; }
    bool operator== (const ModulePanelDimensions&) const = default;
};

// Any number outside 0..105 (negative ones included) gets the 272 x 304 + 26 panel.
ModulePanelDimensions modulePanelDimensions (Kind kind, Edition edition = runningEdition());

// Width and height of a kind's default panel.
std::pair<std::int32_t, std::int32_t> moduleSize (Kind kind, Edition edition = runningEdition());
} // namespace tessivane

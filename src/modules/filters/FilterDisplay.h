#pragma once

#include "engine/interface/DisplayPublication.h"
#include "engine/interface/ModuleNode.h"

#include <array>

// The filters' own part of their module's preview record: for the kinds that draw their response, six
// values of the shown voice's filter. The rows' `publishDisplay`.
namespace tessivane
{
// The six response values `valuesOf (state)` gives for the shown voice's state (0 without one).
template <typename State, typename ValuesOf>
void publishFilterResponse (const DisplayPublication& module, ModulePreviewRecord& record, ValuesOf&& valuesOf) noexcept
{
    const auto* shown = module.shown;
    const auto* state = shown != nullptr && shown->runtime != nullptr ? shown->runtime->kindStateAs<State>() : nullptr;
    record.kindValues = state != nullptr ? valuesOf (*state) : std::array<float, 6>{};
}
} // namespace tessivane

#pragma once

#include "engine/interface/DisplayPublication.h"
#include "engine/interface/ModuleNode.h"

#include <array>

// The filters' own parts of their module's preview record: the readouts of their panels (live values
// 0 to 7 of the shown voice, which the processors keep while the panel is shown) and, for the kinds
// that draw their response, six values of the shown voice's filter. The rows' `publishDisplay`.
namespace tessivane
{
// Live values 0 to 7 of the shown voice into the record.
void publishFilterReadouts (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;

// The readouts and the six response values `valuesOf (state)` gives for the shown voice's state (0
// without one).
template <typename State, typename ValuesOf>
void publishFilterResponse (const DisplayPublication& module, ModulePreviewRecord& record,
                            ValuesOf&& valuesOf) noexcept
{
    publishFilterReadouts (module, record);
    const auto* shown = module.shown;
    const auto* state = shown != nullptr && shown->runtime != nullptr ? shown->runtime->kindStateAs<State>() : nullptr;
    record.kindValues = state != nullptr ? valuesOf (*state) : std::array<float, 6>{};
}
} // namespace tessivane

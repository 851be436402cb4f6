#pragma once

#include "model/DocumentState.h"
#include "model/MacroTargetRules.h"

#include <array>

namespace tessivane
{
// A module edit that stores a whole new set of parameter values at once (a drawn run, a randomised
// pattern, a curve) and lets every single-target macro on the module follow the parameter it drives.
inline auto replaceParametersEdit (const std::array<float, maxParametersPerModule>& values)
{
    return [values] (Module& target, DocumentState& state)
    {
        const auto old = target.parameters;
        target.parameters = values;
        for (auto& macro : state.patch.macros)
            refreshSingleTargetMacro (macro, target, &old);
    };
}
} // namespace tessivane

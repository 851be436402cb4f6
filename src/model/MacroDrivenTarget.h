#pragma once

#include "model/Macro.h"
#include "model/Module.h"

#include <array>
#include <vector>

namespace tessivane
{
// A copy of `target` aimed at the parameter it drives on `module` while the module holds `values`
// (the other member of a rate pair when the switch shows it), with its active value list in
// `values`: the form the target value rule reads. `targets` are all targets of the target's macro,
// which decide whether each member of a pair keeps its own parameter.
MacroTarget aimAtDrivenParameter (const std::vector<MacroTarget>& targets, const MacroTarget& target,
                                  const Module& module, const std::array<float, maxParametersPerModule>& values);

// The same, against the module's own values.
MacroTarget aimAtDrivenParameter (const std::vector<MacroTarget>& targets, const MacroTarget& target,
                                  const Module& module);
} // namespace tessivane

/*
 * Finds which member of a rate pair a target drives at the moment and returns a copy re-aimed at
 * it; the shorter overload takes the switch state from the module's own parameters.
 */
#include "model/MacroDrivenTarget.h"

#include "model/MacroTargetRules.h"

namespace tessivane
{
MacroTarget aimAtDrivenParameter (const std::vector<MacroTarget>& targets, const MacroTarget& target,
                                  const Module& module, const std::array<float, maxParametersPerModule>& values)
{
    return retargetedCopy (target, MacroTarget::pairedParameterIndex (targets, target, module.kind, values));
}

MacroTarget aimAtDrivenParameter (const std::vector<MacroTarget>& targets, const MacroTarget& target,
                                  const Module& module)
{
    return aimAtDrivenParameter (targets, target, module, module.parameters);
}
} // namespace tessivane

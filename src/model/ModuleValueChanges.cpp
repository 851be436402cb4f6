/*
 * Writes precomputed parameter values into modules by position; the previous values are copied
 * before the overwrite because the macro refresh receives them together with the updated module.
 */
#include "model/ModuleValueChanges.h"

#include "model/MacroTargetRules.h"

namespace tessivane
{
void applyModuleValueChanges (Patch& patch, const std::vector<ModuleValueChange>& changes)
{
    for (const auto& change : changes)
    {
        if (change.position >= patch.modules.size())
            continue;

        auto& module = patch.modules[change.position];
        const auto old = module.parameters;
        module.parameters = change.values;
        for (auto& macro : patch.macros)
            refreshSingleTargetMacro (macro, module, &old);
    }
}
} // namespace tessivane

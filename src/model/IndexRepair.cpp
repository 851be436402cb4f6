/*
 * Keeps macro targets and per-parameter slots in step after a module's parameters are renumbered.
 * The two repairs are separate: removeMacroTargets edits the patch's macros, closeParameterGap the
 * module's own arrays.
 */
#include "model/IndexRepair.h"

#include "model/MacroTargetRules.h"

#include <algorithm>

namespace tessivane
{
void removeMacroTargets (Patch& patch, int moduleId, juce::Range<int> removed, int shiftAbove)
{
    for (auto& macro : patch.macros)
    {
        const auto before = macro.targets.size();
        // Deleting must come before shifting. With 4 and 5 removed and a shift of 2, target 7
        // becomes 5, which a later deletion would take for a removed one.
        std::erase_if (macro.targets, [moduleId, removed] (const MacroTarget& target)
                       { return target.module == moduleId && removed.contains (target.parameter); });

        for (auto& target : macro.targets)
            if (target.module == moduleId && target.parameter >= removed.getEnd())
                target.parameter -= shiftAbove;

        // Renumbering alone leaves the macro's value as it is.
        if (macro.targets.size() == before)
            continue;

        if (macro.targets.empty())
            macro.value = 0.0f;
        else
            refreshSingleTargetMacroInPatch (macro, patch);
    }
}

void closeParameterGap (Module& module, juce::Range<int> removed, int parameterCount)
{
    const auto top = std::clamp (parameterCount, 0, maxParametersPerModule);
    const auto first = std::clamp (removed.getStart(), 0, top);
    const auto gap = std::clamp (removed.getLength(), 0, top - first);

    // Ascending order reads each slot before it is overwritten. Removing 2 and 3 of six moves 4
    // and 5 down, then resets 4 and 5.
    for (int index = first; index + gap < top; ++index)
    {
        const auto from = (size_t)(index + gap);
        module.parameters[(size_t)index] = module.parameters[from];
        module.locks[(size_t)index] = module.locks[from];
        module.cc[(size_t)index] = module.cc[from];
    }

    for (int index = top - gap; index < top; ++index)
        resetParameterSlot (module, index, 0.0f);
}

void resetParameterSlot (Module& module, int index, float value)
{
    if (index < 0 || index >= maxParametersPerModule)
        return;

    module.parameters[(size_t)index] = value;
    module.locks[(size_t)index] = false;
    module.cc[(size_t)index] = -1;
}
} // namespace tessivane

/*
 * Copies chosen modules out of the live patch, with whatever lies wholly among them, and
 * duplicates modules by inserting such a copy back. The fragment is a separate Patch, so it stays
 * valid after the lock is released.
 */
#include "model/PatchDocument.h"

#include <algorithm>
#include <set>

namespace tessivane
{
Patch PatchDocument::copyFragment (const std::vector<int>& moduleIds, bool withMacros) const
{
    // Repeated ids collapse in the set, and ids that name no module select nothing.
    const std::set<int> selected (moduleIds.begin(), moduleIds.end());
    const auto isSelected = [&selected] (int id) { return selected.count (id) > 0; };

    const juce::ScopedLock sl (lock);
    const auto& patch = live.patch;
    Patch fragment;

    // Live order, not selection order, so the fragment keeps the stacking order.
    for (const auto& module : patch.modules)
        if (isSelected (module.id))
            fragment.modules.push_back (module);

    // With modules 1 and 2 selected, a cable from 1 to 2 is copied and one from 2 to 3 is left
    // out.
    for (const auto& cable : patch.cables)
        if (isSelected (cable.from.module) && isSelected (cable.to.module))
            fragment.cables.push_back (cable);

    for (const auto& group : patch.groups)
        if (std::all_of (group.members.begin(), group.members.end(), isSelected))
            fragment.groups.push_back (group);

    if (withMacros)
    {
        for (size_t slot = 0; slot < patch.macros.size(); ++slot)
        {
            const auto& macro = patch.macros[slot];
            // The empty test is needed because all_of is true for an empty list.
            if (macro.targets.empty() ||
                !std::all_of (macro.targets.begin(), macro.targets.end(),
                              [&isSelected] (const MacroTarget& target) { return isSelected (target.module); }))
                continue;

            // A macro keeps its slot number; its MIDI controller is not copied.
            auto& copy = fragment.macros[slot];
            copy.targets = macro.targets;
            copy.value = macro.value;
            copy.name = macro.name;
        }
    }
    return fragment;
}

std::vector<int> PatchDocument::duplicateModules (const std::vector<int>& moduleIds)
{
    // Held across both calls so the patch cannot change between copy and insertion. copyFragment
    // locks again, which JUCE allows on the same thread.
    const juce::ScopedLock sl (lock);
    const auto fragment = copyFragment (moduleIds, false);
    // A refused insertion (over the module limit, say) simply duplicates nothing.
    return insertModuleFragment (fragment, {32.0f, 32.0f}, false).moduleIds;
}
} // namespace tessivane

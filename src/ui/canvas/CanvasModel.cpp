/*
 * Holds the canvas's copy of the document together with what must survive a change of copy: the
 * selection, the cached module sizes and the marks on recently unlocked parameters. takeCopy()
 * swaps in the new copy and hands back the old one, whose cables and locks followPatchChange() and
 * followLockChanges() need for comparison. Modules are matched by id, and for the marks by
 * instance token too.
 */
#include "ui/canvas/CanvasModel.h"

#include "catalogue/ModuleDefinition.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

#include <algorithm>
#include <limits>

namespace tessivane
{
DocumentState CanvasModel::takeCopy (DocumentState fresh)
{
    auto previous = std::exchange (shown, std::move (fresh));
    ++copyGeneration;
    const auto& modules = shown.patch.modules;
    hostedPluginsHeld = std::any_of (modules.begin(), modules.end(),
                                     [] (const Module& module) { return module.hostedPlugin != nullptr; });
    return previous;
}

namespace
{
int firstOf (const std::set<int>& modules) noexcept
{
    return modules.empty() ? 0 : *modules.begin();
}

// The module is in both patches as the same instance.
bool sameInstanceIn (const Patch& previous, const Patch& now, int moduleId) noexcept
{
    const auto* before = findModule (previous, moduleId);
    const auto* after = findModule (now, moduleId);
    return before != nullptr && after != nullptr && before->instanceToken == after->instanceToken;
}
} // namespace

ModuleBoxes CanvasModel::moduleBoxes (const Patch& patch, const HostPluginFacts* plugins) const
{
    const auto& modules = patch.modules;
    // The cache is keyed only by copy generation and module count, so `patch` must be the copy now
    // shown. A size that changes within one generation is not picked up until the next takeCopy().
    if (boxGeneration != copyGeneration || boxCache.size() != modules.size())
    {
        boxCache.resize (modules.size());
        for (size_t i = 0; i < modules.size(); ++i)
            boxCache[i] = moduleDisplaySize (modules[i], plugins);
        boxGeneration = copyGeneration;
    }
    return boxCache;
}

void CanvasModel::selectModules (std::set<int> modules, int focus)
{
    selectedModules = std::move (modules);
    focusedModule = focus;
    // Modules and a cable are not selected together: selecting modules resets the cable to -1, and
    // selectCable() empties the module set.
    selectedCable = -1;
}

void CanvasModel::selectModules (std::set<int> modules)
{
    // Read before the move, since an argument evaluated after it could find the set empty.
    const auto focus = firstOf (modules);
    selectModules (std::move (modules), focus);
}

void CanvasModel::selectOnly (int moduleId)
{
    selectModules (moduleId != 0 ? std::set<int>{moduleId} : std::set<int>{}, moduleId);
}

void CanvasModel::toggleModule (int moduleId)
{
    if (selectedModules.erase (moduleId) == 0)
        selectedModules.insert (moduleId);
    // Focus goes to the lowest id, not the module just toggled: toggling 7 into {3} leaves 3
    // focused, and toggling 3 out then focuses 7.
    focusedModule = firstOf (selectedModules);
    selectedCable = -1;
}

void CanvasModel::selectCable (int index)
{
    selectedModules.clear();
    focusedModule = 0;
    selectedCable = index;
}

void CanvasModel::clearSelection()
{
    selectCable (-1);
}

void CanvasModel::focusFirstSelected() noexcept
{
    focusedModule = firstOf (selectedModules);
}

void CanvasModel::followPatchChange (const std::vector<Cable>& previousCables, const Patch& now)
{
    // The index refers to the previous cable list, so the cable is looked up again by its two
    // ends. If cable 2 was selected and cable 0 is removed, the selection becomes index 1; if the
    // cable itself is gone, it stays -1.
    const bool hadCable = selectedCable >= 0 && selectedCable < (int)previousCables.size();
    const auto cable = hadCable ? previousCables[(size_t)selectedCable] : Cable{};
    selectedCable = -1;
    if (hadCable)
    {
        const auto found =
            std::find_if (now.cables.begin(), now.cables.end(),
                          [&cable] (const Cable& c) { return c.from == cable.from && c.to == cable.to; });
        if (found != now.cables.end())
            selectedCable = (int)std::distance (now.cables.begin(), found);
    }

    std::erase_if (selectedModules, [&now] (int moduleId) { return findModule (now, moduleId) == nullptr; });
    if (findModule (now, focusedModule) == nullptr)
        focusedModule = firstOf (selectedModules);
}

double CanvasModel::revealedUntil (int moduleId, int parameter) const noexcept
{
    const auto found = marks.find ({moduleId, parameter});
    return found != marks.end() ? found->second : 0.0;
}

bool CanvasModel::hasAnyReveal (int moduleId) const noexcept
{
    // Keys sort by module, then parameter, so this finds the module's first mark or the next
    // module's. With marks {4, 2} and {6, 0}, asking for module 5 lands on {6, 0} and gives false.
    const auto first = marks.lower_bound ({moduleId, std::numeric_limits<int>::min()});
    return first != marks.end() && first->first.first == moduleId;
}

void CanvasModel::followLockChanges (const Patch& previous, const Patch& now, double time, double length)
{
    // A module that was replaced under the same id loses its marks, as they belong to the earlier
    // instance.
    std::erase_if (marks, [&] (const auto& mark) { return !sameInstanceIn (previous, now, mark.first.first); });
    for (const auto& module : now.modules)
    {
        const auto* before = findModule (previous, module.id);
        if (before == nullptr || before->instanceToken != module.instanceToken)
            continue;
        // The shortest of the three lists bounds the loop, keeping the index valid in both lock
        // lists.
        const auto count =
            std::min ({definitionOf (module).parameters.size(), module.locks.size(), before->locks.size()});
        for (size_t index = 0; index < count; ++index)
        {
            const std::pair<int, int> key{module.id, (int)index};
            // Locking drops the mark, and going from locked to unlocked sets one: at time 10 with
            // length 2 it ends at 12. A parameter unlocked in both patches keeps the end time it
            // had.
            if (module.locks[index])
                marks.erase (key);
            else if (before->locks[index])
                marks[key] = time + length;
        }
    }
}

bool CanvasModel::expireUnlockMarks (const Patch& now, double time)
{
    // A mark ends exactly at its time, and marks of removed modules go early. The result is true
    // when at least one mark went.
    return std::erase_if (marks, [&] (const auto& mark)
                          { return time >= mark.second || findModule (now, mark.first.first) == nullptr; }) != 0;
}
} // namespace tessivane

#pragma once

// The canvas model: the canvas's copy of the document state, what it holds of the patch beside it,
// and what the user picked in it. It counts the generations of the copy (raised by every new copy and
// by a panel whose reported size changed), keeps the display boxes of the copy's modules for that generation, the
// selection (modules, the focused module, the selected cable), the cable lock and the lock marks of
// controls that were unlocked a moment ago. It knows no component: the canvas asks and tells it.

#include "canvasgeometry/HitTesting.h"
#include "model/DocumentState.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace tessivane
{
class CanvasModel
{
public:
    //==============================================================================
    // The copy

    // The canvas copy of the document state (the canvas removes cables to inputs its modules do not
    // show before it hands a copy over); its view fields are the canvas's view.
    const DocumentState& copy() const noexcept { return shown; }
    // A new copy replaces the one shown, a generation begins, and the copy before is handed back.
    DocumentState takeCopy (DocumentState fresh);
    // Whether a module of the copy hosts a plug-in, worked out once per copy: the canvas's every tick
    // asks, and a tick on a still patch walks no module.
    bool holdsHostedPlugins() const noexcept { return hostedPluginsHeld; }

    //==============================================================================
    // Generations and module boxes

    // Raised whenever the canvas copy or a panel's reported size changes.
    std::uint64_t generation() const noexcept { return copyGeneration; }
    void advanceGeneration() noexcept { ++copyGeneration; }
    // The display boxes of `patch`'s modules (face units, per module index), worked out once per
    // generation: the pointer searches read them instead of sizing every panel each time.
    ModuleBoxes moduleBoxes (const Patch& patch, const HostPluginFacts* plugins) const;

    //==============================================================================
    // Selection

    const std::set<int>& selection() const noexcept { return selectedModules; }
    bool isSelected (int moduleId) const noexcept { return selectedModules.count (moduleId) != 0; }
    // The module the keys act on (help, the selection's first); 0 for none.
    int focusedModuleId() const noexcept { return focusedModule; }
    // The selected cable's index in the canvas copy, -1 for none.
    int selectedCableIndex() const noexcept { return selectedCable; }

    // The modules become the selection; focus and the selected cable stay.
    void setSelection (std::set<int> modules) { selectedModules = std::move (modules); }
    void setFocusedModule (int moduleId) noexcept { focusedModule = moduleId; }
    void setSelectedCable (int index) noexcept { selectedCable = index; }
    // The modules become the selection, focused on `focus`, with no cable selected.
    void selectModules (std::set<int> modules, int focus);
    // The same focused on the first (lowest) id, 0 when empty.
    void selectModules (std::set<int> modules);
    // One module alone (none for 0), focused, with no cable selected.
    void selectOnly (int moduleId);
    // Adds a module or takes it out; the focus goes to the first selected and no cable stays selected.
    void toggleModule (int moduleId);
    // One cable alone: no module is selected or focused.
    void selectCable (int index);
    // Nothing selected or focused.
    void clearSelection();
    // The focus on the selection's first module (0 when empty).
    void focusFirstSelected() noexcept;

    // After a new copy: modules that are gone leave the selection (a focus on one goes to the first
    // selected), and the selected cable is found again by its ends in `now` (none when it went).
    // `previousCables` are the cables of the copy before.
    void followPatchChange (const std::vector<Cable>& previousCables, const Patch& now);

    //==============================================================================
    // Locks

    // Whether cables may be made, moved or removed.
    bool cablesLocked() const noexcept { return cablesAreLocked; }
    void setCablesLocked (bool locked) noexcept { cablesAreLocked = locked; }

    // The lock marks: a control whose lock was just taken off shows its padlock until a time
    // (milliseconds). Keyed by module id and parameter index.
    using UnlockMarks = std::map<std::pair<int, int>, double>;
    const UnlockMarks& unlockMarks() const noexcept { return marks; }
    // Until when a control's padlock stays shown; 0 for none.
    double revealedUntil (int moduleId, int parameter) const noexcept;
    bool hasAnyReveal (int moduleId) const noexcept;
    // After a new copy: marks of modules that went or were replaced go; a control unlocked since
    // `previous` gets a mark until `time + length`, one locked again loses its mark.
    void followLockChanges (const Patch& previous, const Patch& now, double time, double length);
    // Drops the marks that ended by `time` and those of modules no longer in `now`; true when any went.
    bool expireUnlockMarks (const Patch& now, double time);

private:
    DocumentState shown;
    std::uint64_t copyGeneration = 1;
    bool hostedPluginsHeld = false;
    mutable std::vector<BoxSize> boxCache;
    mutable std::uint64_t boxGeneration = 0;

    std::set<int> selectedModules;
    int focusedModule = 0;
    int selectedCable = -1;

    bool cablesAreLocked = false;
    UnlockMarks marks;
};
} // namespace tessivane

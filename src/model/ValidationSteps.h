#pragma once

// The rule groups of the patch check, each in its own file; only PatchValidation.cpp runs them, in
// the order that makes the first failing rule the one reported.

#include "model/PatchValidation.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <utility>

namespace tessivane::validation
{
// Within minimum..maximum; NaN never is.
inline bool isInRange (float value, float minimum, float maximum) noexcept
{
    return value >= minimum && value <= maximum;
}

// Module positions by id for the many lookups of one check, without touching the heap.
class ModuleIndex
{
public:
    explicit ModuleIndex (const std::vector<Module>& modules);

    // The position of the first module with this id, or -1.
    int positionOf (int id) const noexcept;
    const Module* find (int id) const noexcept;

private:
    // The document gives each new module the smallest free id, so ids are nearly always small: those
    // are answered from a direct table, the rest by binary search.
    static constexpr int directIdCount = 256;
    static constexpr std::uint8_t noModule = 0xFF;

    const std::vector<Module>& modules;
    std::array<std::uint8_t, directIdCount> directPositions;
    std::array<std::pair<int, int>, maxModulesPerPatch> sortedIds{}; // (id, position)
    int indexedCount = 0;
    bool indexed = false;
};

// Which (module, parameter) pairs one macro already targets; cleared target by target afterwards so
// that checking all 64 slots never sweeps the whole set.
using MacroTargetSet = std::bitset<(size_t)maxModulesPerPatch * maxParametersPerModule>;

juce::String validateModules (const std::vector<Module>& modules, const ModuleIndex& index);
juce::String validateGroups (const Patch& patch, const ModuleIndex& index);
// The cable rules and the loop analysis. On success `loopCables` holds the flagged feedback cables
// and the back edges of the remaining loops.
juce::String validateCables (const Patch& patch, const ModuleIndex& index, bool& needsDelay, CableSet& loopCables);
juce::String validateMacroSlot (const Patch& patch, int slot, const ModuleIndex& index, MacroTargetSet& seen);
juce::String validateMacroTables (const Patch& patch);
juce::String validatePerformanceView (const Patch& patch, const ModuleIndex& index);
bool isValidPerformanceConnection (const ModuleIndex& index, const PerformanceConnection& connection);
} // namespace tessivane::validation

/*
 * Finds a macro position that agrees with parameter values just recalled. Every target narrows one
 * shared interval, low to high, by bisection, which relies on a target's overshoot not falling as
 * the position rises. A candidate position is tested against the same targets along the way and
 * wins over the interval's middle if it fits them all.
 */
#include "model/SnapshotMacroPositions.h"

#include "model/MacroDrivenTarget.h"
#include "model/MacroTargetRules.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
// A value counts as reproduced within 2^-21 of itself: a few float steps, so positions that land on
// the stored value after the round trip through the normalised range still fit.
constexpr float relativeTolerance = 0.000000476837158203125f;

// Returns a pointer into the vector, so it must not be kept across a change to the list.
const Module* firstModuleWithId (const std::vector<Module>& modules, int id)
{
    const auto found = std::find_if (modules.begin(), modules.end(), [id] (const Module& m) { return m.id == id; });
    return found != modules.end() ? &*found : nullptr;
}

bool storesParameter (const SnapshotParameters& snapshot, const Module& module, const Parameter& parameter)
{
    const auto entry = snapshot.moduleParameters.find (module.snapshotKey);
    return entry != snapshot.moduleParameters.end() && entry->second.count (parameter.id) != 0;
}
} // namespace

bool macroStoresPositionInSnapshot (const Macro& macro, const std::vector<Module>& modules)
{
    // No targets gives false and several give true; the checks below concern a single target.
    if (macro.targets.size() != 1)
        return !macro.targets.empty();

    const auto& target = macro.targets.front();
    const auto* module = firstModuleWithId (modules, target.module);
    if (module == nullptr)
        return false;

    const auto aimed = aimAtDrivenParameter (macro.targets, target, *module);
    if (aimed.values.selectsValues())
        return true;
    // Proportions of 0 and 0.5, or of 1 and 0, count as needing a stored position; exactly 0 and 1
    // do not.
    return !(aimed.startProportion() == 0.0f && aimed.endProportion() == 1.0f);
}

float MacroPositionFit::valueAt (float position) const
{
    return targetValueAtPosition (target, module, position);
}

float MacroPositionFit::overshootAt (float position) const
{
    // For a descending target with goal 0.3, a value of 0.5 gives -0.2: the goal is still ahead.
    return direction * (valueAt (position) - goal);
}

float narrowMacroPositionBound (const MacroPositionFit& fit, float tolerance, float badBound, float goodBound,
                                float side)
{
    // Stops when no float lies between the bounds.
    for (auto middle = badBound + (goodBound - badBound) * 0.5f; middle != badBound && middle != goodBound;
         middle = badBound + (goodBound - badBound) * 0.5f)
    {
        // With side -1 the product is positive for an undershoot, so one comparison serves both
        // ends of the interval.
        if (tolerance < fit.overshootAt (middle) * side)
            badBound = middle;
        else
            goodBound = middle;
    }
    return goodBound;
}

std::optional<float> deriveMacroValueFromTargets (const Patch& patch, const SnapshotParameters& snapshot, int slot)
{
    if (slot < 0 || slot >= macroSlotCount)
        return std::nullopt;

    const auto& macro = patch.macros[(size_t)slot];
    if (!macroStoresPositionInSnapshot (macro, patch.modules))
        return std::nullopt;

    // Without a stored position the macro's present value is the candidate, so a macro that
    // already fits does not move.
    const auto stored = snapshot.macroPositions.find (slot);
    const float candidate = stored != snapshot.macroPositions.end() ? stored->second : macro.value;
    bool candidateFits = true;
    float low = 0.0f;
    float high = 1.0f;

    for (const auto& target : macro.targets)
    {
        const auto* module = findModule (patch, target.module);
        if (module == nullptr)
            return std::nullopt;

        const auto aimed = aimAtDrivenParameter (macro.targets, target, *module);
        const auto& parameters = definitionOf (*module).parameters;
        const int driven = aimed.parameter;
        if (driven < 0 || (size_t)driven >= parameters.size() || driven >= maxParametersPerModule ||
            !storesParameter (snapshot, *module, parameters[(size_t)driven]))
            return std::nullopt;

        // The goal is read from the patch, while the snapshot is consulted just for the entry's
        // presence, so the recall must be applied first. The fit refers to aimed and must not
        // outlive this pass of the loop.
        const MacroPositionFit fit{aimed, *module, module->parameters[(size_t)driven],
                                   aimed.isDescending() ? -1.0f : 1.0f};
        // A goal of 0 gives a tolerance of 0 and must be met exactly.
        const float tolerance = std::abs (fit.goal) * relativeTolerance;

        if (candidateFits)
            candidateFits = std::abs (fit.overshootAt (candidate)) <= tolerance;

        // Even the lowest position overshoots, or even the highest falls short: nothing fits.
        if (fit.overshootAt (low) > tolerance || fit.overshootAt (high) < -tolerance)
            return std::nullopt;

        if (fit.overshootAt (low) < -tolerance)
            low = narrowMacroPositionBound (fit, tolerance, low, high, -1.0f);
        // A stepped target can jump from short of the goal to past it with no position in between.
        if (fit.overshootAt (low) > tolerance)
            return std::nullopt;
        // This must follow the work on low, which by now is known not to overshoot and so can
        // serve as the good bound.
        if (fit.overshootAt (high) > tolerance)
            high = narrowMacroPositionBound (fit, tolerance, high, low, 1.0f);
    }

    return candidateFits ? candidate : low + (high - low) * 0.5f;
}
} // namespace tessivane

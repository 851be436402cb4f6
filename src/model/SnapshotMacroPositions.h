#pragma once

#include "model/Patch.h"
#include "model/Snapshot.h"

#include <optional>
#include <vector>

namespace tessivane
{
// Whether a snapshot keeps this macro's position: a macro with several targets, or one whose single
// target steps through values or spans less than the full range. A single full-range continuous
// target is left out, because its position follows from the parameter itself.
bool macroStoresPositionInSnapshot (const Macro& macro, const std::vector<Module>& modules);

// One target of a macro seen from the position search: the target aimed at its driven parameter,
// the value that parameter holds and the way the target runs.
struct MacroPositionFit
{
    const MacroTarget& target; // aimed at its driven parameter (see aimAtDrivenParameter)
    const Module& module;
    float goal = 0.0f;      // the parameter value a fitting position reproduces
    float direction = 1.0f; // -1 when the target runs downwards as the macro rises

    float valueAt (float position) const;
    // How far the target's value at `position` lies past the goal in the target's direction.
    float overshootAt (float position) const;
};

// Bisects between a position that misses the goal on side `side` (+1 overshoot, -1 undershoot) by
// more than `tolerance` and one that does not, and returns the last position found not to, so that
// no position that fits is lost.
float narrowMacroPositionBound (const MacroPositionFit& fit, float tolerance, float badBound, float goodBound,
                                float side);

// The macro position that reproduces the parameter values of `patch` (as just recalled from
// `snapshot`) for every target of macro `slot`: the position the snapshot stored when it still fits,
// else the middle of the positions that fit. Nothing when the snapshot does not keep this macro's
// position, a target's module or stored value is missing, or no position fits every target.
[[nodiscard]] std::optional<float> deriveMacroValueFromTargets (const Patch& patch, const SnapshotParameters& snapshot,
                                                                int slot);
} // namespace tessivane

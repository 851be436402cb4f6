#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/Macro.h"
#include "model/Module.h"
#include "model/Patch.h"

#include <array>
#include <optional>

namespace tessivane
{
// Parameters that share one control of a module's face: a rate and its tempo-synced twin, of which
// the switch parameter shows the higher when it is above 0.5 and the lower otherwise.
struct RatePair
{
    int lower = 0;
    int higher = 0;
    int switchIndex = 0;
};

// The rate pair a parameter belongs to on a kind, if any.
[[nodiscard]] std::optional<RatePair> ratePairOf (Kind kind, int parameter) noexcept;

// The other member of a parameter's rate pair on a kind (a rate and its tempo-synced twin, chosen by
// a switch parameter of the same module), or -1 when the parameter belongs to no pair.
int ratePairPartner (Kind kind, int parameter) noexcept;

// The parameter record a target addresses on its module. An LFO's Amount with `unipolarAmount` set
// answers a copy of that record whose range starts at 0. An index outside the definition answers an
// inert 0..1 record rather than reading past it.
const Parameter& targetParameterDefinition (const MacroTarget& target, const Module& module);

// The list that steps the target while it acts on `drivenParameter`: `values` for its own parameter,
// `alternateRateValues` for the other member of its pair.
const MacroValueList& activeValueList (const MacroTarget& target, int drivenParameter) noexcept;

// A working copy of the target re-aimed at `drivenParameter`, with its active list moved into
// `values`, which is where the position rules read it.
MacroTarget retargetedCopy (const MacroTarget& target, int drivenParameter);

// The plain value a target gives its parameter at macro position 0..1. The target must already be
// aimed at its driven parameter with its active list in `values` (see retargetedCopy).
float targetValueAtPosition (const MacroTarget& target, const Module& module, float position);

// Brings a macro whose only target is on `module` back in line after that module's parameters
// changed: a full-range continuous target follows the parameter; a discrete one follows it when the
// rate switch chose the other member of the pair. `oldValues`, when given, are the values before the
// change; without them the macro is brought in line unconditionally.
void refreshSingleTargetMacro (Macro& macro, const Module& module,
                               const std::array<float, maxParametersPerModule>* oldValues = nullptr);

// The single-target refresh (without old values) against the module of the patch that the macro's
// only target is on; nothing for a macro with no target or several.
void refreshSingleTargetMacroInPatch (Macro& macro, const Patch& patch);
} // namespace tessivane

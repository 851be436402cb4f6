#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/Module.h"

namespace tessivane
{
// Smallest difference that counts as a parameter change, and the gap kept between a Sample
// Player's start and end.
inline constexpr float parameterChangeThreshold = 0.000001f;

// The plain value a parameter edit stores when `value` is asked for at `index`, whose record in the
// module's definition in use is `parameter`: clamped, rounded where the parameter is whole or a
// choice, and for the Sample Player kept on the right side of the other end of the region.
float parameterValueToStore (const Module& module, const Parameter& parameter, int index, float value);

// Whether storing `value` at `index` changes the module. A Quantizer note switch under a preset scale
// always does: touching it turns the preset into a custom scale.
bool changesParameter (const Module& module, int index, float value) noexcept;

// Stores the value with what goes with it on some kinds: the Slew's linked times follow the Link
// switch, and a Quantizer's preset scale is spelled out as note switches before one is changed.
void writeParameterValue (Module& module, int index, float value);

// The twelve notes of a Quantizer preset scale 0..7 ("Chromatic" to "Minor Pent"), bit k being k
// semitones above the root.
int quantizerScaleMask (int scale) noexcept;
} // namespace tessivane

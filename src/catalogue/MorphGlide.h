#pragma once

#include "catalogue/ModuleDefinition.h"

namespace tessivane
{
// Continuous parameters glide during a snapshot morph; whole numbers, choices and note pitches switch
// when the morph starts.
inline bool glidesDuringMorph (const Parameter& parameter) noexcept
{
    return parameter.choices.isEmpty() && !parameter.integer && parameter.id != "note";
}
} // namespace tessivane

#pragma once

#include "model/Patch.h"

#include <optional>

namespace tessivane
{
// What a macro's host parameter presents: the macro's own name, and the one target it stands for
// when the macro drives exactly one target over its full range or through a value list.
struct MacroDisplay
{
    juce::String macroName;
    std::int32_t targetModule = 0;
    std::int32_t targetParameterIndex = 0;
    std::optional<Parameter> targetParameter; // named for display: "Name" or "Name - Label"
    std::optional<MacroTarget> targetValueList;

    // The host must hear of a difference in any of these (floats compare exactly, so NaN differs).
    bool differsFrom (const MacroDisplay& other) const;
};

MacroDisplay macroDisplayFor (const Patch& patch, int slot);
} // namespace tessivane

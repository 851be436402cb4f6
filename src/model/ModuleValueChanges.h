#pragma once

#include "model/Patch.h"

#include <array>
#include <vector>

namespace tessivane
{
// New parameter values for the module at one position of a patch, worked out before an edit.
struct ModuleValueChange
{
    size_t position;
    std::array<float, maxParametersPerModule> values;
};

// Installs each change in order and brings every single-target macro on a changed module back in
// line with its parameter. Positions past the end of the patch are skipped.
void applyModuleValueChanges (Patch& patch, const std::vector<ModuleValueChange>& changes);
} // namespace tessivane

#pragma once

#include "catalogue/ModuleDefinition.h"

#include <array>
#include <vector>

namespace tessivane
{
// The 105 built-in records in catalogue order, built on first use.
const std::vector<ModuleDefinition>& moduleCatalogue();

// The record of a built-in module type id, or nullptr. "eddy-filter" is the former id of kind 85.
const ModuleDefinition* findModuleDefinitionById (const juce::String& id);

// The catalogue position of each kind in order: positions 0..104.
const std::array<Kind, 105>& catalogueOrder();

// Gate Buttons (kind 71) with 1 to 8 buttons; other counts are clamped.
const ModuleDefinition& gateButtonsDefinition (int buttonCount);
} // namespace tessivane

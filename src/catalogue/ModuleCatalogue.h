#pragma once

#include "catalogue/ModuleDefinition.h"

#include <span>
#include <vector>

namespace tessivane
{
// The built-in records (every kind but the external module) in catalogue order, built on first use.
const std::vector<ModuleDefinition>& moduleCatalogue();

// The record of a built-in module type id, or nullptr. "eddy-filter" is the former id of kind 85.
const ModuleDefinition* findModuleDefinitionById (const juce::String& id);

// The kinds in catalogue order: every kind but the external module, once.
const std::vector<Kind>& catalogueOrder();

// The order a written list gives: the listed kinds, then every other kind below kindCount but the
// external module, in kind order, so that a kind added without a place in the list still has one.
std::vector<Kind> catalogueOrderFrom (std::span<const Kind> listed, Kind kindCount);

// Gate Buttons (kind 71) with 1 to 8 buttons; other counts are clamped.
const ModuleDefinition& gateButtonsDefinition (int buttonCount);
} // namespace tessivane

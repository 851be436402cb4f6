#pragma once

#include "model/Patch.h"
#include "model/PatchLimits.h"
#include "model/SocketLookup.h"

#include <juce_core/juce_core.h>

#include <bitset>
#include <vector>

namespace tessivane
{
struct ExternalModuleState;

// One bit per cable position of a patch.
using CableSet = std::bitset<maxCablesPerPatch>;

// The one rule check of a whole patch. Returns the message of the first rule that fails, or an empty
// string when the patch is valid. `needsDelay` is set only when the failure is an audio feedback loop
// that a sample delay would resolve. When the patch is valid and `feedbackCables` is given, it receives
// the cables whose signal must arrive one sample late: those flagged as feedback and those that close
// the remaining (control-only) loops.
juce::String validatePatch (const Patch& patch, bool& needsDelay, CableSet* feedbackCables = nullptr);

// The checks of one macro slot (0..63) against the patch's modules.
juce::String validateMacros (const Patch& patch, int slot);

// Whether a value list fits the parameter its target drives.
bool isValidMacroValueList (const MacroValueList& list, const Parameter& parameter);

bool isValidExternalModule (const ExternalModuleState& state);

// Non-empty, at most 128 characters, each an ASCII letter, a digit, '-', '.' or '_'.
bool isValidIdentifier (const juce::String& text);

// Whether an output of a module can feed a meter, lamp or LED of the performance view: note and pitch
// outputs cannot.
bool canMeterOutput (const Module& module, int outputIndex);

bool isValidPerformanceAppearance (const PerformanceAppearance& appearance);
bool isValidPerformanceElement (const PerformanceElement& element);
bool isValidPerformanceConnection (const std::vector<Module>& modules, const PerformanceConnection& connection);
} // namespace tessivane

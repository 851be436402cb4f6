#pragma once

#include "model/Patch.h"
#include "model/Snapshot.h"
#include "patchfile/DocumentAllowance.h"
#include "patchfile/WavetableAssetTables.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// Limits of one stored snapshot: modules it holds values for, and attributes of one module's element
// (the key and at most 96 parameter values).
inline constexpr int maximumSnapshotModules = 128;
inline constexpr int maximumSnapshotModuleAttributes = 97;
inline constexpr int maximumSnapshotParameterNameLength = 130;

// The content of one stored snapshot slot; the slot number and name belong to the element and are
// handled by the document reader and writer.
void writeSnapshotContent (juce::XmlElement& snapshotElement, const SnapshotParameters& snapshot);

// Reads a PARAMETER_SNAPSHOT (or an older SNAPSHOT holding a whole graph) into `snapshot`. `patch` is
// the patch read so far: older snapshots give its modules keys, and older Pitch Shifter values are
// brought to the current parameters.
juce::String readSnapshotContent (const juce::XmlElement& snapshotElement, Patch& patch, WavetableAssetTable& assets,
                                  DocumentAllowance& allowance, SnapshotParameters& snapshot);

// The MODULE_PARAMETERS and MACRO_POSITION children of a PARAMETER_SNAPSHOT, with their limits.
juce::String readSnapshotParameters (const juce::XmlElement& snapshotElement, SnapshotParameters& snapshot);
} // namespace tessivane

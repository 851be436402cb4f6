#pragma once

#include "model/Patch.h"
#include "model/Snapshot.h"
#include "patchfile/WavetableAssetTables.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// The content of one stored snapshot slot; the slot number and name belong to the element and are
// handled by the document reader and writer.
void writeSnapshotContent (juce::XmlElement& snapshotElement, const SnapshotParameters& snapshot);

// Reads a PARAMETER_SNAPSHOT (or an older SNAPSHOT holding a whole graph) into `snapshot`. `patch` is
// the patch read so far: older snapshots give its modules keys.
juce::String readSnapshotContent (const juce::XmlElement& snapshotElement, Patch& patch, WavetableAssetTable& assets,
                                  SnapshotParameters& snapshot);
} // namespace tessivane

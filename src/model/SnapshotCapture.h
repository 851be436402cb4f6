#pragma once

#include "model/Module.h"
#include "model/Snapshot.h"

namespace tessivane
{
// Adds one module's parameter values to a snapshot, under the key of `keyOwner`, which gets a new
// random key first when it has none. The values and the definition come from `source`; the two are
// the same module when the live patch is captured, and differ when an older whole-graph snapshot is
// converted. Modules without parameters and Snapshot Switches are left out (and get no key). Values
// already in the snapshot for a key and parameter id are kept.
void captureModuleParameters (SnapshotParameters& snapshot, Module& keyOwner, const Module& source);
} // namespace tessivane

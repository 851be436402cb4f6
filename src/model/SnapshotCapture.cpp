#include "model/SnapshotCapture.h"

#include "model/SocketLookup.h"

#include <algorithm>

namespace tessivane
{
void captureModuleParameters (SnapshotParameters& snapshot, Module& keyOwner, const Module& source)
{
    const auto& parameters = definitionOf (source).parameters;
    // A Snapshot Switch selects snapshots; recalling its own settings from one would fight it.
    if (parameters.empty() || source.kind == kinds::snapshotSwitch)
        return;

    if (keyOwner.snapshotKey.isNull())
        keyOwner.snapshotKey = juce::Uuid();

    auto& values = snapshot.moduleParameters[keyOwner.snapshotKey];
    const auto count = std::min (parameters.size(), source.parameters.size());
    for (size_t i = 0; i < count; ++i)
        values.emplace (parameters[i].id, source.parameters[i]);
}
} // namespace tessivane

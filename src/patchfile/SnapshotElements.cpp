#include "patchfile/SnapshotElements.h"

// Snapshot contents are not stored yet: a slot keeps its name and reads back empty.

namespace tessivane
{
void writeSnapshotContent (juce::XmlElement&, const SnapshotParameters&) {}

juce::String readSnapshotContent (const juce::XmlElement&, Patch&, WavetableAssetTable&, SnapshotParameters&)
{
    return {};
}
} // namespace tessivane

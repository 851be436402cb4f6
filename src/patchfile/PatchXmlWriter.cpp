/*
 * Builds the XML tree of a whole document: zoom, pan and selected snapshot become root attributes,
 * then come the graph and one child for each filled snapshot slot. The caller owns the returned
 * tree.
 */
#include "patchfile/PatchXml.h"
#include "patchfile/SnapshotElements.h"
#include "patchfile/WavetableAssetTables.h"
#include "patchfile/XmlValues.h"

namespace tessivane
{
std::unique_ptr<juce::XmlElement> writePatchXml (const DocumentState& state, const juce::File& patchFolder)
{
    auto root = std::make_unique<juce::XmlElement> ("Tessivane");
    root->setAttribute ("schema", "1");
    root->setAttribute ("version", "0.1.0");
    writeFloat (*root, "zoom", state.zoom);
    writeFloat (*root, "panX", state.panX);
    writeFloat (*root, "panY", state.panY);
    root->setAttribute ("snapshot", state.selectedSnapshot);

    WavetableWriterTable assets;
    writeGraphXml (*root->createNewChildElement ("GRAPH"), state, *root, assets, patchFolder);

    for (int slot = 0; slot < snapshotSlotsPerDocument; ++slot)
    {
        const auto& snapshot = state.snapshots[(size_t)slot];
        // An empty slot leaves no element, so each element carries its slot number: with slots 0
        // and 3 filled, two elements hold 0 and 3.
        if (snapshot == nullptr)
            continue;
        auto* element = root->createNewChildElement ("PARAMETER_SNAPSHOT");
        element->setAttribute ("slot", slot);
        if (const auto& name = state.snapshotNames[(size_t)slot]; name.isNotEmpty())
            element->setAttribute ("name", name);
        writeSnapshotContent (*element, *snapshot);
    }
    return root;
}
} // namespace tessivane

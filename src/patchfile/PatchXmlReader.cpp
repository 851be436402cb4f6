/*
 * Builds a document state from an XML root in steps that rest on one another. Wavetable assets are
 * registered first, the graph is read against them, the snapshots are read against the finished
 * patch, and the selected slot is checked against the snapshots. One asset table and one allowance
 * pass through the graph and the snapshots, so limits count for the document as a whole. The first
 * message ends the reading, and the caller's state is replaced only after the last step.
 */
#include "patchfile/DocumentAllowance.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SampleReferences.h"
#include "patchfile/SnapshotElements.h"
#include "patchfile/WavetableAssetTables.h"
#include "patchfile/XmlValues.h"

#include <cmath>

namespace tessivane
{
namespace
{
constexpr int maximumSnapshotNameLength = 64;
constexpr float maximumPan = 200000.0f;

bool isSupportedRoot (const juce::XmlElement& root)
{
    return hasTag (root, "Tessivane") && root.hasAttribute ("schema") &&
           leadingInteger (root.getStringAttribute ("schema")) == 1;
}

// Records where each asset is without looking at its contents. The table keeps pointers into the
// XML, so `root` must outlive it.
juce::String registerWavetableAssets (const juce::XmlElement& root, WavetableAssetTable& assets)
{
    for (auto* child = root.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (!hasTag (*child, "WAVETABLE"))
            continue;
        if (!child->hasAttribute ("id"))
            return "Invalid wavetable asset ID.";
        const auto id = leadingInteger (child->getStringAttribute ("id"));
        // A repeated id is refused, because a second entry would otherwise replace the first and
        // change what modules naming that id refer to.
        if (id < minimumWavetableAssetId || id > maximumWavetableAssetId || assets.entries.count (id) != 0)
            return "Invalid wavetable asset ID.";
        assets.entries[id] = {child, nullptr};
    }
    return {};
}

// Absent attributes give zoom 1 and pan 32, 24. Values out of range are refused, not clamped: a
// zoom of 2.5 fails, while 2 and a pan of exactly 200000 or -200000 pass.
juce::String readView (const juce::XmlElement& root, DocumentState& state)
{
    state.zoom = readFloat (root, "zoom", 1.0f);
    state.panX = readFloat (root, "panX", 32.0f);
    state.panY = readFloat (root, "panY", 24.0f);

    const bool zoomValid = std::isfinite (state.zoom) && state.zoom >= 0.1f && state.zoom <= 2.0f;
    const auto panValid = [] (float pan) { return std::isfinite (pan) && std::abs (pan) <= maximumPan; };
    if (!zoomValid || !panValid (state.panX) || !panValid (state.panY))
        return "Invalid canvas view.";
    return {};
}

bool isSnapshotElement (const juce::XmlElement& element)
{
    return hasTag (element, "PARAMETER_SNAPSHOT") || hasTag (element, "SNAPSHOT");
}

juce::String readSnapshots (const juce::XmlElement& root, DocumentState& state, WavetableAssetTable& assets,
                            DocumentAllowance& allowance)
{
    for (auto* child = root.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (!isSnapshotElement (*child))
            continue;

        // A missing slot becomes -1 and so fails the range test below. That test also comes before
        // the array lookup, which keeps the index valid; an occupied slot means a duplicate and
        // fails too.
        const auto slot = child->hasAttribute ("slot") ? leadingInteger (child->getStringAttribute ("slot")) : -1;
        if (slot < 0 || slot >= snapshotSlotsPerDocument || state.snapshots[(size_t)slot] != nullptr)
            return "Invalid snapshot slot.";

        // Filled completely before it goes into its slot. Reading the content needs state.patch,
        // so the graph must have been read by now.
        auto snapshot = std::make_shared<SnapshotParameters>();
        if (auto message = readSnapshotContent (*child, state.patch, assets, allowance, *snapshot);
            message.isNotEmpty())
            return message;
        state.snapshots[(size_t)slot] = std::move (snapshot);
        // Cut before trimming: the name is shown in a short field.
        state.snapshotNames[(size_t)slot] =
            child->getStringAttribute ("name").substring (0, maximumSnapshotNameLength).trim();
    }
    return {};
}

// Must follow readSnapshots. A number outside the slots is a failure, but a valid one whose slot
// is empty only clears the selection: 0 with nothing in slot 0 gives -1 and no message.
juce::String readSelectedSnapshot (const juce::XmlElement& root, DocumentState& state)
{
    const auto selected = readInteger (root, "snapshot", -1);
    if (selected < -1 || selected >= snapshotSlotsPerDocument)
        return "Invalid selected snapshot.";
    state.selectedSnapshot = selected >= 0 && state.snapshots[(size_t)selected] != nullptr ? selected : -1;
    return {};
}
} // namespace

juce::String readPatchXml (const juce::XmlElement& root, DocumentState& out, bool loadSamples,
                           const juce::File& patchFolder)
{
    if (!isSupportedRoot (root))
        return "This is not a supported Tessivane patch.";
    const auto* graph = firstChildTagged (root, "GRAPH");
    if (graph == nullptr)
        return "The patch has no graph.";

    // Everything is read into a fresh state, so a failure anywhere leaves the caller's untouched.
    DocumentState state;
    WavetableAssetTable assets;
    DocumentAllowance allowance;
    if (auto message = registerWavetableAssets (root, assets); message.isNotEmpty())
        return message;
    if (auto message = readGraphXml (*graph, state.patch, assets, allowance, patchFolder); message.isNotEmpty())
        return message;
    if (auto message = readView (root, state); message.isNotEmpty())
        return message;
    if (auto message = readSnapshots (root, state, assets, allowance); message.isNotEmpty())
        return message;
    if (auto message = readSelectedSnapshot (root, state); message.isNotEmpty())
        return message;
    // Left until all checks have passed, so a refused document loads no samples.
    if (loadSamples)
        loadPatchSamples (state.patch, patchFolder);

    out = std::move (state);
    return {};
}
} // namespace tessivane

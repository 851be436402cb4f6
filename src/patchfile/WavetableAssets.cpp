/*
 * Writes and reads which wavetable a module uses: a built-in bank and, optionally, an imported
 * table kept as an asset. Modules refer to assets by number, and the asset table passed through
 * one write or read lets several modules share one table. For reading, that table must already
 * list the root's assets before the first module is read.
 */
#include "patchfile/WavetableAssets.h"

#include "catalogue/Kinds.h"
#include "model/KindRoles.h"
#include "patchfile/FileKinds.h"
#include "patchfile/XmlValues.h"
#include "wavetables/WavetableState.h"

namespace tessivane
{
namespace
{
// The asset id of a table, appending its WAVETABLE element the first time the table is met.
int assetIdFor (const Wavetable& table, juce::XmlElement& root, WavetableWriterTable& assets)
{
    // The id is computed before insertion, so the first table gets 1 and the second 2; a known
    // table keeps its id. Tables are told apart by address, so two equal copies are stored
    // separately.
    const auto [entry, isNew] = assets.ids.try_emplace (&table, (int)assets.ids.size() + 1);
    if (isNew)
    {
        auto* asset = root.createNewChildElement ("WAVETABLE");
        asset->setAttribute ("id", entry->second);
        writeWavetableState (table, *asset);
    }
    return entry->second;
}
} // namespace

void writeWavetableChoice (juce::XmlElement& element, const Module& module, juce::XmlElement& root,
                           WavetableWriterTable& assets)
{
    if (!isWavetableKind (module.kind))
        return;
    element.setAttribute ("table", wavetableBankId (module.builtInWavetable));
    if (module.importedWavetable != nullptr)
        element.setAttribute ("tableAsset", assetIdFor (*module.importedWavetable, root, assets));
}

juce::String readWavetableChoice (const juce::XmlElement& element, Module& module, WavetableAssetTable& assets)
{
    if (!isWavetableKind (module.kind))
        return {};

    // Only an absent attribute selects the first bank; an unknown name is an error.
    const auto bank = findWavetableBank (element.getStringAttribute ("table", wavetableBankIds[0]));
    if (!bank.has_value())
        return "Unknown built-in wavetable.";
    module.builtInWavetable = *bank;
    // Cleared first so that a module without an asset does not keep an earlier imported table.
    module.importedWavetable = nullptr;

    if (!element.hasAttribute ("tableAsset"))
        return {};
    const auto asset = assets.entries.find (leadingInteger (element.getStringAttribute ("tableAsset")));
    if (asset == assets.entries.end())
        return "Missing wavetable in patch.";

    // Built on first use only, and shared by every module that names the asset.
    auto& entry = asset->second;
    if (entry.table == nullptr)
        entry.table = readWavetableState (*entry.element);
    // A failed parse leaves the entry empty, so this second test catches it.
    if (entry.table == nullptr)
        return "Invalid wavetable in patch.";
    module.importedWavetable = entry.table;
    return {};
}
} // namespace tessivane

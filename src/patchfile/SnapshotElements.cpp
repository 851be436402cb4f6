/*
 * Stores a snapshot as macro positions by slot and parameter values by module key, and reads it
 * back under strict limits. Reading has two routes: the keyed form is parsed and then has its old
 * formant values converted, while a whole stored graph is parsed as a patch and matched to the
 * current modules. Both need the patch's modules to be present already. The first error ends the
 * read, and values stored before it stay in the snapshot.
 */
#include "patchfile/SnapshotElements.h"

#include "catalogue/Kinds.h"
#include "model/ModuleLookup.h"
#include "model/SnapshotCapture.h"
#include "patchfile/FileKinds.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SnapshotKey.h"
#include "patchfile/StrictNumbers.h"
#include "patchfile/XmlValues.h"

#include <cmath>
#include <limits>

namespace tessivane
{
namespace
{
// The prefix keeps parameter ids apart from the key, which is an attribute of the same element.
const juce::String parameterPrefix = "p_";
const juce::String keyAttribute = "snapshotKey";
// Held as a double so that a value can be tested before it is narrowed; converting one beyond the
// float range would be undefined.
constexpr double largestFloat = (double)std::numeric_limits<float>::max();

void writeMacroPositions (juce::XmlElement& element, const SnapshotParameters& snapshot)
{
    for (const auto& [slot, position] : snapshot.macroPositions)
    {
        auto* child = element.createNewChildElement ("MACRO_POSITION");
        child->setAttribute ("slot", slot);
        writeFloat (*child, "value", position);
    }
}

void writeModuleValues (juce::XmlElement& element, const SnapshotParameters& snapshot)
{
    // Both maps are ordered: keys byte by byte (the order of their text), ids by character code.
    for (const auto& [key, values] : snapshot.moduleParameters)
    {
        auto* child = element.createNewChildElement ("MODULE_PARAMETERS");
        writeSnapshotKey (*child, key);
        for (const auto& [id, value] : values)
            writeFloat (*child, parameterPrefix + id, value);
    }
}

juce::String readModuleValues (const juce::XmlElement& element, SnapshotParameters& snapshot)
{
    const auto key = readSnapshotKey (element);
    // Refuses a malformed key (no value) and an absent one (the null key). The size is tested
    // before insertion, so with 128 modules held any further element fails here.
    if (!key.has_value() || key->isNull() || snapshot.moduleParameters.size() >= (size_t)maximumSnapshotModules)
        return "Invalid snapshot module identity.";

    // A second element with the same key adds nothing, and `added` then turns it into an error
    // below instead of merging the two.
    const auto [entry, added] = snapshot.moduleParameters.try_emplace (*key);
    const int attributeCount = element.getNumAttributes();
    // Two attributes is the least that can hold a key and one value, so an element with a key
    // alone is refused.
    if (!added || attributeCount < 2 || attributeCount > maximumSnapshotModuleAttributes)
        return "Invalid snapshot module parameters.";

    auto& values = entry->second;
    for (int i = 0; i < attributeCount; ++i)
    {
        const auto name = element.getAttributeName (i);
        if (name == keyAttribute)
            continue;
        // A bare "p_" has no id and fails. The length limit counts the prefix, so an id itself may
        // have up to 128 characters.
        if (!name.startsWith (parameterPrefix) || name.length() <= parameterPrefix.length() ||
            name.length() > maximumSnapshotParameterNameLength)
            return "Invalid snapshot parameter ID.";

        // The whole text must be a number: "0.5x" is refused, not read as 0.5.
        const auto value = completeNumber (element.getAttributeValue (i));
        if (!value.has_value() || !std::isfinite (*value) || std::abs (*value) > largestFloat)
            return "Invalid snapshot parameter value.";
        // A repeated id keeps its first value.
        values.emplace (name.substring (parameterPrefix.length()), (float)*value);
    }
    return {};
}

juce::String readMacroPosition (const juce::XmlElement& element, SnapshotParameters& snapshot)
{
    // A missing slot becomes -1 and fails the range test; a missing value is an empty text, which
    // is no number. A repeated slot is an error too, unlike a repeated parameter id.
    const auto slot = readInteger (element, "slot", -1);
    const auto value = completeNumber (element.getStringAttribute ("value"));
    // The comparisons are written so that NaN fails them.
    if (slot < 0 || slot >= macroSlotCount || !value.has_value() || !(*value >= 0.0 && *value <= 1.0) ||
        snapshot.macroPositions.count (slot) != 0)
        return "Invalid snapshot macro position.";
    snapshot.macroPositions.emplace (slot, (float)*value);
    return {};
}

// Pitch Shifters once stored a formant switch as "formants" 0..1; it is now the choice "formantMode"
// (1 off, 2 on).
juce::String convertFormantSwitches (const Patch& patch, SnapshotParameters& snapshot)
{
    for (const auto& module : patch.modules)
    {
        if (module.kind != kinds::pitchShifter)
            continue;
        // Values are found by key, not by module id. Null keys are refused on reading, so a module
        // without a key finds no values here.
        const auto entry = snapshot.moduleParameters.find (module.snapshotKey);
        if (entry == snapshot.moduleParameters.end())
            continue;

        auto& values = entry->second;
        const auto formants = values.find ("formants");
        if (formants == values.end())
            continue;
        // Written so that NaN is refused as well; one bad value fails the whole snapshot.
        if (!(formants->second >= 0.0f && formants->second <= 1.0f))
            return "Invalid legacy snapshot formant mode.";
        // 0.7 becomes 2 (on) and 0.5 becomes 1 (off). A "formantMode" already stored is kept,
        // since emplace does not overwrite.
        values.emplace ("formantMode", formants->second > 0.5f ? 2.0f : 1.0f);
        // The old id goes even when the new one was already present, so just one of them remains.
        values.erase (formants);
    }
    return {};
}

// Older patches stored each snapshot as a whole graph. Its values go to the modules of the patch with
// the same id and kind, which get keys if they have none; a module the snapshot knew under another
// key is a different module.
juce::String convertWholeGraphSnapshot (const juce::XmlElement& element, Patch& patch, WavetableAssetTable& assets,
                                        DocumentAllowance& allowance, SnapshotParameters& snapshot)
{
    // The stored graph is read into a temporary patch that serves only as a source of values and
    // is dropped at the end.
    Patch stored;
    if (auto message = readGraphXml (element, stored, assets, allowance, juce::File()); message.isNotEmpty())
        return message;

    for (const auto& source : stored.modules)
    {
        auto* owner = findModule (patch, source.id);
        if (owner == nullptr || owner->kind != source.kind)
            continue;
        // A stored module without a key is matched by id and kind alone. One that has a key must
        // match the owner's exactly, so an owner with a different key, or with none, is skipped.
        if (source.snapshotKey.isNull() || source.snapshotKey == owner->snapshotKey)
            captureModuleParameters (snapshot, *owner, source);
    }
    return {};
}
} // namespace

void writeSnapshotContent (juce::XmlElement& snapshotElement, const SnapshotParameters& snapshot)
{
    writeMacroPositions (snapshotElement, snapshot);
    writeModuleValues (snapshotElement, snapshot);
}

juce::String readSnapshotParameters (const juce::XmlElement& snapshotElement, SnapshotParameters& snapshot)
{
    // Modules are read in a first pass and macros in a second, so a module error is reported
    // before a macro error whatever their order in the element. Children with other tags are
    // ignored.
    for (auto* child = snapshotElement.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (hasTag (*child, "MODULE_PARAMETERS"))
            if (auto message = readModuleValues (*child, snapshot); message.isNotEmpty())
                return message;

    for (auto* child = snapshotElement.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (hasTag (*child, "MACRO_POSITION"))
            if (auto message = readMacroPosition (*child, snapshot); message.isNotEmpty())
                return message;
    return {};
}

juce::String readSnapshotContent (const juce::XmlElement& snapshotElement, Patch& patch, WavetableAssetTable& assets,
                                  DocumentAllowance& allowance, SnapshotParameters& snapshot)
{
    if (hasTag (snapshotElement, "SNAPSHOT"))
        return convertWholeGraphSnapshot (snapshotElement, patch, assets, allowance, snapshot);

    if (auto message = readSnapshotParameters (snapshotElement, snapshot); message.isNotEmpty())
        return message;
    // Runs last because it rewrites values the step above has stored, using the patch to tell
    // which keys belong to Pitch Shifters.
    return convertFormantSwitches (patch, snapshot);
}
} // namespace tessivane

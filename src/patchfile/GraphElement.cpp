/*
 * Writes a patch as the children and attributes of a GRAPH element and reads it back. Reading
 * resets the patch, takes the tuning and the graph attributes first, then handles the children in
 * file order, and finishes with passes that need the whole graph. One GraphReadContext carries
 * limits and legacy marks between these steps. The first non-empty message stops the read and is
 * returned, which can leave the patch partly filled.
 */
#include "catalogue/Kinds.h"
#include "patchfile/CablesAndGroups.h"
#include "patchfile/MacroElements.h"
#include "patchfile/MacroTargetConversions.h"
#include "patchfile/ModuleElement.h"
#include "patchfile/PatchXml.h"
#include "patchfile/PerformanceElements.h"
#include "patchfile/TuningElement.h"
#include "patchfile/XmlValues.h"

#include "model/PatchValidation.h"

#include <algorithm>

namespace tessivane
{
namespace
{
constexpr int longestLegacyFadeMs = 5000;

void writeGraphAttributes (juce::XmlElement& graph, const Patch& patch)
{
    writeFloat (graph, "bpm", patch.bpm);
    // Only the off state is stored, since the reader takes a missing attribute as on.
    if (!patch.hostLatencyCompensation)
        graph.setAttribute ("hostLatencyCompensation", "0");
    graph.setAttribute ("voices", patch.voices);
    writeInitialEmptyMacro (graph, patch);
    // Tells readers that morph times up to a minute are meant, not older times to be brought down.
    if (std::any_of (patch.modules.begin(), patch.modules.end(),
                     [] (const Module& module) { return module.kind == kinds::snapshotSwitch; }))
        graph.setAttribute ("snapshotMorphMaxMs", "60000");
    writeMacroOrder (graph, patch);
}

void readGraphAttributes (const juce::XmlElement& graph, Patch& patch, GraphReadContext& context)
{
    patch.bpm = readFloat (graph, "bpm", 120.0f);
    // The fade is brought into 0 to 5000 ms, so 8000 becomes 5000 and a missing one 0.
    context.legacyFadeMs = juce::jlimit (0, longestLegacyFadeMs, readInteger (graph, "snapshotFadeMs", 0));
    // A graph without this attribute gets the older limit of 5000 ms, while one written above with
    // a Snapshot Switch carries 60000.
    context.morphLimitMs = readInteger (graph, "snapshotMorphMaxMs", 5000);
    patch.hostLatencyCompensation = readBoolean (graph, "hostLatencyCompensation", true);
    patch.voices = readInteger (graph, "voices", 1);
}

juce::String readGraphChild (const juce::XmlElement& child, Patch& patch, GraphReadContext& context)
{
    if (hasTag (child, "MODULE"))
        return readModuleElement (child, patch, context);
    if (hasTag (child, "GROUP"))
        return readGroupElement (child, patch);
    if (hasTag (child, "CABLE"))
        return readCableElement (child, patch);
    if (hasTag (child, "UI_ELEMENT"))
        return readPerformanceElement (child, patch, context);
    if (hasTag (child, "MACRO"))
        return readMacroElement (child, patch, context);
    // A child with any other tag is passed over and does not fail the read, unlike inside
    // EXTERNAL.
    return {};
}
} // namespace

void writeGraphXml (juce::XmlElement& graph, const DocumentState& state, juce::XmlElement& root,
                    WavetableWriterTable& assets, const juce::File& patchFolder)
{
    const auto& patch = state.patch;
    writeTuningElement (graph, patch.tuning);
    writeGraphAttributes (graph, patch);

    for (const auto& module : patch.modules)
        writeModuleElement (graph, module, root, assets, patchFolder);
    writeGroupElements (graph, patch);
    writeCableElements (graph, patch);
    writePerformanceElements (graph, patch);
    writeMacroElements (graph, patch);
}

juce::String readGraphXml (const juce::XmlElement& graph, Patch& patch, WavetableAssetTable& assets,
                           DocumentAllowance& allowance, const juce::File& patchFolder)
{
    patch = Patch{};
    GraphReadContext context{assets, patchFolder, allowance};

    if (auto message = readTuningElement (graph, patch.tuning); message.isNotEmpty())
        return message;
    // This must come before the children, whose readers receive the context it fills.
    readGraphAttributes (graph, patch, context);

    for (auto* child = graph.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (auto message = readGraphChild (*child, patch, context); message.isNotEmpty())
            return message;

    // These passes wait for the last child because they consult the marks left by modules anywhere
    // in the graph.
    if (auto message = finishCablesAndGroups (patch, context); message.isNotEmpty())
        return message;
    if (auto message = convertMacroTargetsAfterReading (patch, context); message.isNotEmpty())
        return message;
    if (auto message = readMacroGraphAttributes (graph, patch); message.isNotEmpty())
        return message;

    // validatePatch needs this argument, but only its message matters here.
    bool needsDelay = false;
    return validatePatch (patch, needsDelay);
}
} // namespace tessivane

/*
 * Turns one module into a MODULE element and back. Reading takes the identity, position and label
 * first and then splits: an element with an EXTERNAL child goes through readExternal, while others
 * are looked up by type and filled by readCatalogueModule, whose readers alternate with conversion
 * steps in a fixed order. A non-empty message from a step ends the reading. The module is built
 * outside the patch and appended only once it is complete, although the shared context may have
 * changed before a failure. Writing splits the same way, on externalState.
 */
#include "patchfile/ModuleElement.h"

#include "base/LabelSanitising.h"
#include "catalogue/Kinds.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/ExternalModuleState.h"
#include "model/SocketLookup.h"
#include "patchfile/ExternalAndHostedModules.h"
#include "patchfile/FileKinds.h"
#include "patchfile/LegacyModuleConversions.h"
#include "patchfile/ModuleAttributes.h"
#include "patchfile/SampleReferences.h"
#include "patchfile/SnapshotKey.h"
#include "patchfile/WavetableAssets.h"
#include "patchfile/XmlValues.h"

namespace tessivane
{
namespace
{
using namespace filekinds;

// Longer type texts are no module id; only this much of one is repeated back in the message.
constexpr int maximumTypeLengthInMessage = 128;
// From this value of context.morphLimitMs upwards, readParameterValues lowers over-long times to
// the parameter's maximum.
constexpr int snapshotSwitchWideLimit = 60001;

// "x" and "y" hold the module position, so the Tilt stores its manual position under other names.
juce::String valueAttributeName (Kind kind, const juce::String& parameterId)
{
    if (kind == kinds::tilt && parameterId == "x")
        return "manualX";
    if (kind == kinds::tilt && parameterId == "y")
        return "manualY";
    return parameterId;
}

// The three parameter loops here share this bound, so the writer and the readers cover the same
// entries and no index reaches maxParametersPerModule.
size_t storedParameterCount (const ModuleDefinition& definition)
{
    return std::min (definition.parameters.size(), (size_t)maxParametersPerModule);
}

void writeParameters (juce::XmlElement& element, const Module& module)
{
    const auto& definition = definitionOf (module);
    for (size_t p = 0; p < storedParameterCount (definition); ++p)
    {
        const auto& id = definition.parameters[p].id;
        // Only the value goes through valueAttributeName. Locks and controllers use the plain id
        // behind their prefix, so a Tilt's "x" is stored as "manualX", "lock_x" and "cc_x";
        // readParameterCompanions builds the same names.
        writeFloat (element, valueAttributeName (module.kind, id), module.parameters[p]);
        if (module.locks[p])
            element.setAttribute ("lock_" + id, "1");
        // A negative number means no controller and is left out; the reader turns the absence into
        // -1 again.
        if (module.cc[p] >= 0)
            element.setAttribute ("cc_" + id, module.cc[p]);
    }
}

void readParameterValues (const juce::XmlElement& element, Module& module, const GraphReadContext& context)
{
    const auto& definition = definitionOf (module);
    for (size_t p = 0; p < storedParameterCount (definition); ++p)
    {
        const auto& parameter = definition.parameters[p];
        const auto name = valueAttributeName (module.kind, parameter.id);
        auto& value = module.parameters[p];

        // Each parameter gets a value even when the file lacks it, so the conversions that follow
        // find a full set. An absent value also skips the lowering step below.
        if (!element.hasAttribute (name))
        {
            // Snapshot Switches written before they stored a morph time used the graph's fade.
            value = module.kind == kinds::snapshotSwitch ? (float)context.legacyFadeMs : parameter.defaultValue;
            continue;
        }

        // Were the parameter's maximum 60000 and the file's limit 120000, a stored 90000 would
        // become 60000. A stored 130000 exceeds even the file's own limit and stays as read, so it
        // is not passed off as an old valid time.
        value = narrowToFloat (leadingNumber (element.getStringAttribute (name)));
        // A writer that allowed longer morphs stored times this one cannot play; those come down to the
        // longest it can.
        if (module.kind == kinds::snapshotSwitch && context.morphLimitMs >= snapshotSwitchWideLimit &&
            value > parameter.maximum && value <= (float)context.morphLimitMs)
            value = parameter.maximum;
    }
}

void readParameterCompanions (const juce::XmlElement& element, Module& module)
{
    const auto& definition = definitionOf (module);
    for (size_t p = 0; p < storedParameterCount (definition); ++p)
    {
        const auto& id = definition.parameters[p].id;
        module.locks[p] = readBoolean (element, "lock_" + id, false);
        module.cc[p] = readInteger (element, "cc_" + id, -1);
    }
}

// Used for external modules only. readCatalogueModule reads the same three attributes one by one,
// because conversions run between them.
void readCommonFlags (const juce::XmlElement& element, Module& module)
{
    module.bypassed = readBoolean (element, "bypassed", false);
    module.minimized = readBoolean (element, "minimized", false);
    module.voiceMode = (VoiceMode)readInteger (element, "voiceMode", 0);
}

// Owns its copy of the module, so a failure discards it and leaves patch.modules as it was.
juce::String readExternal (const juce::XmlElement& element, const juce::XmlElement& external, Module module,
                           Patch& patch, DocumentAllowance& allowance)
{
    module.kind = externalModuleKind;
    readCommonFlags (element, module);
    if (auto message = readExternalModule (element, external, module, allowance); message.isNotEmpty())
        return message;
    patch.modules.push_back (std::move (module));
    return {};
}

// The steps after the definition is known, in the order that later steps (and conversions of older
// forms) rely on.
juce::String readCatalogueModule (const juce::XmlElement& element, Module& module, GraphReadContext& context)
{
    // Comes first because it sets the input count and may mark the module in context.marks, both
    // of which the conversion after it can then use.
    if (auto message = readSizeSettings (element, module, context.marks); message.isNotEmpty())
        return message;
    if (auto message = convertAfterInputCount (element, module, context); message.isNotEmpty())
        return message;
    readPlaybackSettings (element, module);

    readParameterValues (element, module, context);
    if (auto message = convertAfterParameters (element, module, context); message.isNotEmpty())
        return message;
    if (auto message = readLfoWaveform (element, module); message.isNotEmpty())
        return message;

    // Must run before readModeControllerFlag, which decides by the controller numbers filled in
    // here.
    readParameterCompanions (element, module);
    readModeControllerFlag (element, module);
    if (auto message = convertAfterCompanions (element, module, context); message.isNotEmpty())
        return message;

    module.bypassed = readBoolean (element, "bypassed", false);
    if (auto message = convertAfterBypass (element, module, context); message.isNotEmpty())
        return message;

    module.minimized = readBoolean (element, "minimized", false);
    readDisplaySettings (element, module);
    convertAfterMinimised (element, module, context);

    if (auto message = readPanelSettings (element, module); message.isNotEmpty())
        return message;
    if (module.kind == kinds::host)
        if (auto message = readHostModule (element, module, context); message.isNotEmpty())
            return message;

    module.voiceMode = (VoiceMode)readInteger (element, "voiceMode", 0);
    // Handles only the reference. readPatchXml loads the samples themselves, if asked to, after
    // the whole document has been accepted.
    if (auto message = readSampleReference (element, module, context.patchFolder); message.isNotEmpty())
        return message;
    if (auto message = readWavetableChoice (element, module, context.assets); message.isNotEmpty())
        return message;
    readFormants (element, module);
    // Runs last, so that it is given the module as readModuleElement will append it.
    markBeforeAppend (element, module, context);
    return {};
}
} // namespace

void writeModuleElement (juce::XmlElement& graph, const Module& module, juce::XmlElement& root,
                         WavetableWriterTable& assets, const juce::File& patchFolder)
{
    // The graph element owns the new child; the reference stays usable while the graph keeps it.
    auto& element = *graph.createNewChildElement ("MODULE");
    const bool external = module.externalState != nullptr;

    element.setAttribute ("id", module.id);
    if (!module.snapshotKey.isNull())
        writeSnapshotKey (element, module.snapshotKey);
    // An external module's type comes from its own state, and definitionOf is asked only about
    // catalogue modules.
    element.setAttribute ("type", external ? module.externalState->typeId : definitionOf (module).id);
    writeFloat (element, "x", module.x);
    writeFloat (element, "y", module.y);
    if (module.customLabel.isNotEmpty())
        element.setAttribute ("customLabel", module.customLabel);
    writeBoolean (element, "bypassed", module.bypassed);

    writeSizeFlags (element, module);
    writeBoolean (element, "minimized", module.minimized);
    writePanelAttributes (element, module);

    // External modules end here, without counts, markers, samples, wavetables or parameters. They
    // store "voiceMode" only when it is not automatic, whereas catalogue modules store it in every
    // case.
    if (external)
    {
        if (module.voiceMode != VoiceMode::automatic)
            element.setAttribute ("voiceMode", (int)module.voiceMode);
        writeExternalModule (element, module);
        return;
    }

    writeCountsAndTexts (element, module);
    if (module.kind == kinds::host)
        writeHostModule (element, module);
    element.setAttribute ("voiceMode", (int)module.voiceMode);
    writeFormatMarkers (element, module);
    writeSampleReference (element, module, patchFolder);
    writeWavetableChoice (element, module, root, assets);
    writeParameters (element, module);
    writeWaveformAndFormants (element, module);
}

juce::String readModuleElement (const juce::XmlElement& element, Patch& patch, GraphReadContext& context)
{
    // Tested before the module is added: with 127 present the 128th is still read, and the next
    // one is refused.
    if ((int)patch.modules.size() >= maximumModulesInFile)
        return "Too many modules.";

    const auto& type = element.getStringAttribute ("type");
    Module module;
    module.id = readInteger (element, "id", 0);
    const auto key = readSnapshotKey (element);
    if (!key.has_value())
        return "Invalid snapshot module identity.";
    module.snapshotKey = *key;
    module.x = readFloat (element, "x", 0.0f);
    module.y = readFloat (element, "y", 0.0f);
    module.customLabel = sanitiseLabel (element.getStringAttribute ("customLabel"));

    // Looked for before the type, so an external module's type text needs no entry in the
    // catalogue.
    if (const auto* external = firstChildTagged (element, "EXTERNAL"))
        return readExternal (element, *external, std::move (module), patch, context.allowance);

    // The former id of the Wake Filter is still read; the catalogue knows it.
    const auto* definition = findModuleDefinitionById (type);
    if (definition == nullptr)
        return "Unknown module: " + type.substring (0, maximumTypeLengthInMessage);
    // Has to be set before readCatalogueModule, since the readers it calls choose what to read by
    // kind.
    module.kind = definition->kind;

    if (auto message = readCatalogueModule (element, module, context); message.isNotEmpty())
        return message;
    patch.modules.push_back (std::move (module));
    return {};
}
} // namespace tessivane

/*
 * Stores the Host module's panel size, buffer size and hosted plug-in, and reads them back. Sizes
 * are clamped, while a bad plug-in description, parameter edit or CV assignment ends the read with
 * a message. The plug-in object is made from its description, state text and edits without being
 * loaded, and the CV assignments follow it into the module. A width below today's minimum is also
 * marked in the context, for the group fitting that runs later.
 */
#include "patchfile/ExternalAndHostedModules.h"

#include "catalogue/KindPositions.h"
#include "patchfile/HostedPlugin.h"
#include "patchfile/HostedPluginFactory.h"
#include "patchfile/PluginDescriptionXml.h"
#include "patchfile/XmlValues.h"

#include <cmath>

namespace tessivane
{
namespace
{
// This lies below narrowestWidth, so a module without a stored width becomes 704 wide and is
// marked as formerly 448.
constexpr double widthWhenAbsent = 448.0;
constexpr double heightWhenAbsent = 330.0;
constexpr double narrowestWidth = 704.0;
constexpr double widestWidth = 1600.0;
constexpr double lowestHeight = 250.0;
constexpr double highestHeight = 1200.0;
constexpr float narrowestLegacyWidth = 320.0f;
// The writer leaves this size out and the reader fills it in, so both must use the same constant.
constexpr int standardBufferSize = 64;
constexpr int longestParameterId = 1024;

// Limits the file itself does not set: far above what any plug-in needs, well below what would
// exhaust memory when a file lies.
// Parameter edits and CV assignments are counted over the whole document (DocumentAllowance).
constexpr size_t largestStateTextBytes = 64u * 1024u * 1024u;

const juce::String descriptionMessage{"Invalid hosted plugin description."};
const juce::String parameterEditMessage{"Invalid hosted parameter edit."};
const juce::String cvAssignmentMessage{"Invalid Host CV assignment."};

bool isBufferSize (int size)
{
    return size == 16 || size == 32 || size == 64;
}

bool isParameterId (const juce::String& id)
{
    return id.isNotEmpty() && id.length() <= longestParameterId;
}

// A missing PLUGIN child and one that cannot be read both give nullopt, and so the same message.
std::optional<juce::PluginDescription> readDescription (const juce::XmlElement& hosted)
{
    const auto* stored = firstChildTagged (hosted, "PLUGIN");
    return stored != nullptr ? readPluginDescription (*stored) : std::nullopt;
}

juce::String readParameterEdits (const juce::XmlElement& hosted, std::map<juce::String, float>& values,
                                 DocumentAllowance& allowance)
{
    for (auto* child = hosted.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (!hasTag (*child, "PARAM_EDIT"))
            continue;
        const auto id = child->getStringAttribute ("id");
        // The default of -1 lies outside 0 to 1, so an edit without a value is refused.
        const auto value = readNumber (*child, "value", -1.0);
        // A repeated id is refused as well, because emplace reports that it added nothing.
        if (!takeFromAllowance (allowance.hostedParameterEdits, 1) || !isParameterId (id) || !std::isfinite (value) ||
            value < 0.0 || value > 1.0 || !values.emplace (id, (float)value).second)
            return parameterEditMessage;
    }
    return {};
}

juce::String readCvAssignments (const juce::XmlElement& hosted, Module& module, DocumentAllowance& allowance)
{
    auto& assignments = module.hostCvAssignments;
    // Earlier assignments are dropped first, so the module ends up with those of this element
    // alone.
    assignments.clear();
    for (auto* child = hosted.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        if (!hasTag (*child, "CV"))
            continue;
        const auto parameter = child->getStringAttribute ("parameter");
        // The file counts inputs from 1 and the model from 0, so "3" is kept as 2. A missing input
        // reads as 0 and fails the range check below.
        const auto input = readInteger (*child, "input", 0);
        const HostCvAssignment assignment{input - 1, readBoolean (*child, "bipolar", false)};
        // The parameter is the key, so it can have one input only, while several parameters may
        // share an input.
        if (!takeFromAllowance (allowance.hostCvAssignments, 1) || !isParameterId (parameter) || input < 1 ||
            input > positions::host::cvInputs || !assignments.emplace (parameter, assignment).second)
            return cvAssignmentMessage;
    }
    return {};
}

juce::String readHostedPlugin (const juce::XmlElement& hosted, Module& module, DocumentAllowance& allowance)
{
    const auto description = readDescription (hosted);
    if (!description.has_value())
        return descriptionMessage;

    juce::String stateText;
    if (const auto* state = firstChildTagged (hosted, "STATE"))
        stateText = state->getAllSubText();
    // The limit counts UTF-8 bytes, not characters. A missing STATE leaves the text empty and
    // passes.
    if (stateText.getNumBytesAsUTF8() > largestStateTextBytes)
        return descriptionMessage;

    std::map<juce::String, float> values;
    if (auto message = readParameterEdits (hosted, values, allowance); message.isNotEmpty())
        return message;

    // Nothing is loaded here: a plug-in that is missing or of a format this system cannot host fails
    // when the engine prepares it, and keeps its description and state for the next save.
    module.hostedPlugin = makeHostedPlugin (*description, std::move (stateText), std::move (values));
    // The plug-in is already set on the module at this point, so a bad assignment returns a
    // message but does not take it back.
    return readCvAssignments (hosted, module, allowance);
}
} // namespace

void writeHostModule (juce::XmlElement& moduleElement, const Module& module)
{
    writeFloat (moduleElement, "hostWidth", module.hostWidth);
    writeFloat (moduleElement, "hostHeight", module.hostHeight);
    if (module.hostBufferSize != standardBufferSize)
        moduleElement.setAttribute ("hostBufferSize", module.hostBufferSize);

    // CV assignments are written further down, so a module without a plug-in does not store them.
    if (module.hostedPlugin == nullptr)
        return;
    auto& hosted = *moduleElement.createNewChildElement ("HOSTED_PLUGIN");
    // The parent element takes ownership of the released XML.
    hosted.addChildElement (module.hostedPlugin->createDescriptionXml().release());

    // The text and the parameter values are copied under one lock, so they belong to the same
    // saved state.
    const auto saved = module.hostedPlugin->getSavedState();
    hosted.createNewChildElement ("STATE")->addTextElement (saved.text);
    for (const auto& [id, value] : saved.parameterValues)
    {
        auto& edit = *hosted.createNewChildElement ("PARAM_EDIT");
        edit.setAttribute ("id", id);
        writeFloat (edit, "value", value);
    }
    for (const auto& [parameter, assignment] : module.hostCvAssignments)
    {
        auto& cv = *hosted.createNewChildElement ("CV");
        cv.setAttribute ("parameter", parameter);
        cv.setAttribute ("input", assignment.input + 1);
        if (assignment.bipolar)
            cv.setAttribute ("bipolar", "1");
    }
}

juce::String readHostModule (const juce::XmlElement& moduleElement, Module& module, GraphReadContext& context)
{
    const auto width = readNumber (moduleElement, "hostWidth", widthWhenAbsent);
    const auto height = readNumber (moduleElement, "hostHeight", heightWhenAbsent);
    // This has to come before the clamping, since jlimit would let a NaN through.
    if (!std::isfinite (width) || !std::isfinite (height))
        return "Invalid Host size.";
    // The mark further down uses the width as read, not this clamped one: a stored 200 gives a
    // panel of 704 and a mark of 320, and a stored 2000 gives 1600 and no mark.
    module.hostWidth = (float)juce::jlimit (narrowestWidth, widestWidth, width);
    module.hostHeight = (float)juce::jlimit (lowestHeight, highestHeight, height);

    // Another size, such as 48, is ignored without a message and the module keeps the one it has.
    if (const auto size = readInteger (moduleElement, "hostBufferSize", standardBufferSize); isBufferSize (size))
        module.hostBufferSize = size;

    // Groups drawn around a narrower panel grow to the new one after the read.
    if (width < narrowestWidth)
        context.marks.hostWidths[module.id] = std::max ((float)width, narrowestLegacyWidth);

    // A Host without this child is valid and simply has no plug-in to read.
    if (const auto* hosted = firstChildTagged (moduleElement, "HOSTED_PLUGIN"))
        return readHostedPlugin (*hosted, module, context.allowance);
    return {};
}
} // namespace tessivane

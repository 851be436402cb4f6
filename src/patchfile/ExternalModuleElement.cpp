/*
 * Turns the state of an external module into an EXTERNAL element and back. Reading fills a fresh
 * ExternalModuleState from the attributes and children, checks it as a whole and hands it to the
 * module only when nothing was refused, so a failed read leaves the module's external state as it
 * was. The helpers answer with a bool or an optional, and the reader turns a refusal into one
 * message that names the type. An empty string means success.
 */
#include "patchfile/ExternalAndHostedModules.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/ExternalModuleState.h"
#include "model/PatchValidation.h"
#include "patchfile/StrictNumbers.h"
#include "patchfile/XmlValues.h"

#include <array>
#include <cfloat>
#include <cmath>

namespace tessivane
{
namespace
{
// Inputs and outputs are counted apart, so readSocket lets eight of each through.
constexpr size_t socketsPerSide = 8;
constexpr size_t parameterValueLimit = 80;
constexpr size_t stateByteLimit = 1048576;
// Base64 writes 4 characters for each started group of 3 bytes: 1048576 bytes make 349526 groups,
// hence 1398104 characters.
constexpr int stateTextLimit = 1398104; // the Base64 length of stateByteLimit bytes
// Only this much of a type is repeated back: a valid type has at most 128 characters.
constexpr int typeLengthInMessage = 128;
// The largest float plus half a unit in its last place: larger magnitudes round to infinity.
constexpr double floatRoundingLimit = 3.4028235677973366e38;

// The position of a name is the numeric value of its SignalType, so the order must follow the
// enumeration: signalName and readSignal both cast between the two.
const std::array<const char*, 3> signalNames{"audio", "control", "event"};

const char* signalName (SignalType type)
{
    // A value outside the table is written as "audio" instead of reading past its end.
    const auto index = (size_t)type;
    return index < signalNames.size() ? signalNames[index] : signalNames[0];
}

// Only the exact name matches: "event" gives index 2, while "Event" or a missing attribute gives
// nullopt and so refuses the socket.
std::optional<SignalType> readSignal (const juce::XmlElement& element)
{
    if (!element.hasAttribute ("signal"))
        return std::nullopt;
    const auto text = element.getStringAttribute ("signal");
    for (size_t index = 0; index < signalNames.size(); ++index)
        if (text == signalNames[index])
            return (SignalType)index;
    return std::nullopt;
}

bool readSocket (const juce::XmlElement& element, std::vector<SocketDefinition>& sockets)
{
    const auto signal = readSignal (element);
    // The count is checked before the push, so a ninth socket on one side is refused.
    if (sockets.size() >= socketsPerSide || !signal.has_value())
        return false;
    sockets.push_back ({element.getStringAttribute ("name"), *signal, -1, false, element.getStringAttribute ("id")});
    return true;
}

bool readParameterValue (const juce::XmlElement& element, std::map<juce::String, float>& values)
{
    if (values.size() >= parameterValueLimit)
        return false;
    const auto value = completeNumber (element.getStringAttribute ("value").trim());
    if (!value.has_value() || !std::isfinite (*value) || std::abs (*value) > floatRoundingLimit)
        return false;
    // Values just above FLT_MAX still round to it, so they are accepted and clamped before the
    // cast: 3.4028235e38 becomes FLT_MAX, whereas 3.5e38 was refused above.
    const auto clamped = (float)juce::jlimit ((double)-FLT_MAX, (double)FLT_MAX, *value);
    // emplace does not overwrite, so a second PARAM with the same id is refused.
    return values.emplace (element.getStringAttribute ("id"), clamped).second;
}

// Text only, canonical Base64 (what the writer produces), at most 1 MiB once decoded.
bool readStateBlock (const juce::XmlElement& element, juce::MemoryBlock& state)
{
    // JUCE keeps text as child elements too. A nested tag must be refused here, because
    // getAllSubText would otherwise mix its text into the state.
    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        if (!child->isTextElement())
            return false;

    const auto text = element.getAllSubText().trim();
    if (text.length() > stateTextLimit)
        return false;
    juce::MemoryOutputStream decoded;
    // The decoded size needs its own check: 1398104 characters without padding hold 1048578 bytes,
    // two more than allowed.
    if (!juce::Base64::convertFromBase64 (decoded, text) || decoded.getDataSize() > stateByteLimit)
        return false;
    // Encoding the bytes again must give the same text, so line breaks inside it or another
    // spelling of the same bytes are refused.
    if (juce::Base64::toBase64 (decoded.getData(), decoded.getDataSize()) != text)
        return false;
    state = decoded.getMemoryBlock();
    return true;
}

// Sockets and parameter values are also taken from the document's allowance.
bool readExternalChildren (const juce::XmlElement& external, ExternalModuleState& state, DocumentAllowance& allowance)
{
    bool stateRead = false;
    for (auto* child = external.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        bool accepted = false;
        // Each socket or parameter value costs one unit before it is parsed. STATE costs none, as
        // it is limited by its size and accepted only once.
        const bool record = hasTag (*child, "INPUT") || hasTag (*child, "OUTPUT") || hasTag (*child, "PARAM");
        if (record && !takeFromAllowance (allowance.externalModuleRecords, 1))
            return false;
        if (hasTag (*child, "INPUT"))
            accepted = readSocket (*child, state.definition.inputs);
        else if (hasTag (*child, "OUTPUT"))
            accepted = readSocket (*child, state.definition.outputs);
        else if (hasTag (*child, "PARAM"))
            accepted = readParameterValue (*child, state.parameterValues);
        else if (hasTag (*child, "STATE") && !stateRead)
            accepted = stateRead = readStateBlock (*child, state.state);
        // An unknown tag or a second STATE leaves this false and ends the read.
        if (!accepted)
            return false;
    }
    return true;
}

int countChildrenTagged (const juce::XmlElement& element, juce::StringRef tag)
{
    int count = 0;
    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
        count += hasTag (*child, tag) ? 1 : 0;
    return count;
}

// The type may not take the place of a catalogue module, nor of the former Wake Filter id.
bool isFreeTypeId (const juce::String& typeId)
{
    return typeId != "eddy-filter" && findModuleDefinitionById (typeId) == nullptr;
}
} // namespace

void writeExternalModule (juce::XmlElement& moduleElement, const Module& module)
{
    if (module.externalState == nullptr)
        return;
    const auto& state = *module.externalState;

    auto& external = *moduleElement.createNewChildElement ("EXTERNAL");
    external.setAttribute ("provider", state.provider);
    external.setAttribute ("version", state.version);
    external.setAttribute ("name", state.definition.name);

    const auto writeSockets = [&external] (const std::vector<SocketDefinition>& sockets, const char* tag)
    {
        for (const auto& socket : sockets)
        {
            auto& element = *external.createNewChildElement (tag);
            element.setAttribute ("id", socket.id);
            element.setAttribute ("name", socket.name);
            element.setAttribute ("signal", signalName (socket.type));
        }
    };
    writeSockets (state.definition.inputs, "INPUT");
    writeSockets (state.definition.outputs, "OUTPUT");

    // The map yields its ids in sorted order, so equal values give the same sequence of PARAM
    // children.
    for (const auto& [id, value] : state.parameterValues)
    {
        auto& element = *external.createNewChildElement ("PARAM");
        element.setAttribute ("id", id);
        writeFloat (element, "value", value);
    }

    if (state.state.getSize() > 0)
        external.createNewChildElement ("STATE")->addTextElement (
            juce::Base64::toBase64 (state.state.getData(), state.state.getSize()));
}

juce::String readExternalModule (const juce::XmlElement& moduleElement, const juce::XmlElement& external,
                                 Module& module, DocumentAllowance& allowance)
{
    const auto type = moduleElement.getStringAttribute ("type");
    const auto failure = "Invalid external module data for " + type.substring (0, typeLengthInMessage);

    auto state = std::make_shared<ExternalModuleState>();
    state->typeId = type;
    state->provider = external.getStringAttribute ("provider");
    state->version = external.getStringAttribute ("version");
    // The definition of the external kind serves as the base: this module's id and name replace
    // its own, and the children append their sockets to it.
    state->definition = findModuleDefinition (externalModuleKind, 0, false);
    state->definition.id = type;
    state->definition.name = external.getStringAttribute ("name");

    // The children must be read before isValidExternalModule looks at the state they fill. More
    // than one EXTERNAL is refused because only one of them is passed in.
    if (countChildrenTagged (moduleElement, "EXTERNAL") > 1 || !readExternalChildren (external, *state, allowance) ||
        !isFreeTypeId (type) || !isValidExternalModule (*state))
        return failure;

    module.externalState = std::move (state);
    return {};
}
} // namespace tessivane

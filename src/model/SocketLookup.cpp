#include "model/SocketLookup.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "patchfile/ExternalModuleState.h"

namespace tessivane
{
namespace
{
constexpr Kind sequentialSwitchKind = 52;
constexpr Kind gateButtonsKind = 71;

int definitionSize (const Module& module)
{
    // The lookup clamps every size to its kind's range; bounding the stored count first keeps the
    // addition from overflowing on a count read from an unchecked file.
    const auto extra = juce::jlimit (-1000, 1000, (int) module.extraInputs);
    return extra + (module.kind == sequentialSwitchKind ? 4 : 2);
}
} // namespace

const ModuleDefinition& definitionOf (const Module& module)
{
    if (module.externalState != nullptr)
        return module.externalState->definition;
    if (module.kind == gateButtonsKind)
        return gateButtonsDefinition (module.buttons);
    return findModuleDefinition (module.kind, definitionSize (module), module.submixes);
}

const SocketDefinition* socketDefinition (const Module& module, const Endpoint& endpoint)
{
    const auto& definition = definitionOf (module);
    const auto& sockets = endpoint.output ? definition.outputs : definition.inputs;
    // Unsigned comparison sends negative ports out of range too.
    if ((std::uint32_t) endpoint.port < sockets.size())
        return &sockets[(size_t) endpoint.port];
    return nullptr;
}
} // namespace tessivane

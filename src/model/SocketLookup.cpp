#include "model/SocketLookup.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "model/ExternalModuleState.h"
#include "model/ModuleGeometry.h"

namespace tessivane
{
const ModuleDefinition& definitionOf (const Module& module)
{
    if (module.externalState != nullptr)
        return module.externalState->definition;
    if (module.kind == kinds::gateButtons)
        return gateButtonsDefinition (module.buttons);
    // The input count is bounded before it is summed, and the lookup clamps it to the kind's range.
    return findModuleDefinition (module.kind, moduleInputCount (module), module.submixes);
}

const SocketDefinition* socketDefinition (const Module& module, const Endpoint& endpoint)
{
    const auto& definition = definitionOf (module);
    const auto& sockets = endpoint.output ? definition.outputs : definition.inputs;
    // Unsigned comparison sends negative ports out of range too.
    if ((std::uint32_t)endpoint.port < sockets.size())
        return &sockets[(size_t)endpoint.port];
    return nullptr;
}
} // namespace tessivane

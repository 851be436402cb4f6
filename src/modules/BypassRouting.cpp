/*
 * Interchangeable yes-or-no rules on a module's port; only audioInputs consults the module.
 */
#include "modules/BypassRouting.h"

#include "model/SocketLookup.h"

namespace tessivane::bypass_routing
{
bool stereoPair (const Module&, int port)
{
    return port == 0 || port == 1;
}

bool audioInputs (const Module& module, int port)
{
    // A port with no socket definition yields null and so does not pass.
    const auto* socket = socketDefinition (module, {module.id, port, false});
    return socket != nullptr && socket->type == SignalType::audio;
}

bool firstInput (const Module&, int port)
{
    return port == 0;
}

bool everyInput (const Module&, int)
{
    return true;
}
} // namespace tessivane::bypass_routing

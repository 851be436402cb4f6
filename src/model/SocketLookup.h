#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/Cable.h"
#include "model/Module.h"

namespace tessivane
{
// The definition a module is built from: its own external description when it has one, the
// gate-buttons definition for its button count, otherwise the catalogue's for its kind and size.
const ModuleDefinition& definitionOf (const Module& module);

// The socket an endpoint names on a module (the endpoint's module id is not consulted), or null when
// the port lies outside that side's socket list.
const SocketDefinition* socketDefinition (const Module& module, const Endpoint& endpoint);
} // namespace tessivane

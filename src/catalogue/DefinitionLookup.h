#pragma once

#include "catalogue/ModuleDefinition.h"

#include <vector>

namespace tessivane
{
// The definition in use for a module of a kind and size (channel or input count of the sized kinds).
// Never fails: kinds without a record answer the catalogue's first record (kind 55).
const ModuleDefinition& findModuleDefinition (Kind kind, int size, bool submixes);

// The record of a built-in kind as the catalogue holds it (for kind 89 the external module's stand-in),
// or nullptr for a number that names no kind. Takes constant time: faces are read while painting.
const ModuleDefinition* findKindRecord (Kind kind);

// Catalogue records indexed by kind; empty where the catalogue has none (kind 89).
std::vector<const ModuleDefinition*> buildDefinitionIndex();
} // namespace tessivane

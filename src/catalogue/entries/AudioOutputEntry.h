#pragma once

#include "catalogue/Edition.h"
#include "catalogue/ModuleDefinition.h"

namespace tessivane::catalogue_entries
{
// The Audio Output record (kind 9) as each edition has it: the plug-in's adds "mix" and starts at 0 dB.
// The catalogue holds the running edition's form.
ModuleDefinition audioOutputDefinition (Edition edition);
} // namespace tessivane::catalogue_entries

#pragma once

#include "catalogue/Edition.h"
#include "model/Patch.h"
#include "patchfile/GraphReadContext.h"

namespace tessivane
{
// Members whose panels grew since the file was written may stick out of their group: grows the group
// to the right and downwards until they fit again. Position, title and members never change, and a
// group never shrinks.
void fitGroupToGrownMembers (ModuleGroup& group, const Patch& patch, const LegacyMarks& marks, Edition edition);
} // namespace tessivane

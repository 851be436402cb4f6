#pragma once

#include "engine/interface/KindProcessor.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

namespace tessivane
{
// Everything a new runtime goes through before any graph holds it: the common fields, then its
// kind's own state (the kind's row makes it), then the seed mix. Never called for a runtime that is
// taken over.
void setUpNewRuntime (NodeRuntime& runtime, const RuntimeSetUpContext& context, const KindProcessor& processor);
} // namespace tessivane

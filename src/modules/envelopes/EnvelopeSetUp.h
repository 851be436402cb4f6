#pragma once

#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

// The runtime set-ups of the envelope kinds: the ADSR's stage times and the DAHD envelope's start.
namespace tessivane
{
void makeAdsrState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void makeDahdState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
} // namespace tessivane

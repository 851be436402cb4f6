#pragma once

#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

namespace tessivane
{
// The Arpeggiator's collected notes and its pattern live in its first voice.
void makeArpeggiatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
} // namespace tessivane

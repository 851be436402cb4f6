/*
 * Gives voice 0 an ArpeggiatorState in its runtime; for other voices it returns without making
 * one.
 */
#include "modules/sequencing/ArpeggiatorSetUp.h"

#include "modules/sequencing/Arpeggiator.h"

#include <memory>

namespace tessivane
{
void makeArpeggiatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.voiceIndex != 0)
        return;
    runtime.makeKindState<ArpeggiatorState>();
}
} // namespace tessivane

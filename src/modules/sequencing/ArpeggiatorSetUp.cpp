#include "modules/sequencing/ArpeggiatorSetUp.h"

#include <memory>

namespace tessivane
{
void makeArpeggiatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.voiceIndex == 0)
        runtime.arpNotes = std::make_unique<ArpNoteCollector>();
}
} // namespace tessivane

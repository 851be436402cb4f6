#include "modules/utility/SlewState.h"

namespace tessivane
{
void makeSlewState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    auto& state = runtime.makeKindState<SlewState>();
    if (context.module.bypassed)
        return;
    for (auto& channel : state.channels)
        channel = {context.sampleRate, 0.0, false};
}
} // namespace tessivane

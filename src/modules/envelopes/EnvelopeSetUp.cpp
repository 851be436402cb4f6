/*
 * Gives each envelope's runtime its starting values: the ADSR its rates from the first four
 * parameters, the DAHD a zeroed start.
 */
#include "modules/envelopes/EnvelopeSetUp.h"

#include <algorithm>

namespace tessivane
{
void makeAdsrState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    const auto& p = context.module.parameters;
    // Reads the runtime's own sample rate, so that must be set before this call.
    runtime.adsr.setParameters (p[0], p[1], p[2], p[3], runtime.sampleRate);
}

void makeDahdState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.ahd.sampleRate = std::max (context.sampleRate, 1.0);
    runtime.ahd.position = 0;
    runtime.ahd.stage = 0;
    runtime.ahd.output = 0.0f;
    runtime.ahd.stageStartLevel = 0.0f;
    runtime.ahd.lastGate = false;
}
} // namespace tessivane

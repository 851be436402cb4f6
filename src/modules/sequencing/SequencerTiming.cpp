/*
 * Turns transport, parameters and cables into what the step clock needs for one sample.
 * sequencerTimingAt decides first whether the sequencer runs and which beat count it reads;
 * stepClockInputAt then combines that timing with the CLOCK and RESET levels. A cable in CLOCK
 * rules out both host following and sync.
 */
#include "modules/sequencing/SequencerTiming.h"

#include "catalogue/SyncParameters.h"
#include "modules/NodeAccess.h"

#include <utility>

namespace tessivane
{
SequencerTiming sequencerTimingAt (const BlockContext& context, const ModuleNode& node, int position, bool clockPatched,
                                   TimingParameters parameters) noexcept
{
    const auto& p = node.parameters;
    const auto& transport = context.transport;
    const int syncIndex = syncParameterIndex (node.kind);
    const bool runSwitch = p[(size_t)parameters.run] > 0.5f;
    const bool hostReports = p[(size_t)parameters.host] > 0.5f && transport.positionUsable && !clockPatched;

    SequencerTiming timing;
    // With Run off and a reporting host playing, the first form runs and the second does not; a
    // stopped host stops both.
    timing.running = parameters.hostDecidesRunning ? (hostReports ? transport.playing : runSwitch)
                                                   : runSwitch && !(hostReports && !transport.playing);
    timing.followingHost = hostReports && transport.playing;
    // A negative index means the kind has no sync parameter, so it is tested before it is used as
    // a subscript.
    timing.synced = !clockPatched && syncIndex >= 0 && p[(size_t)syncIndex] > 0.5f;
    timing.beatPosition =
        timing.followingHost ? context.positionAt (position) : transport.beatsAt (context.runStart + position);
    // The fallback of one beat keeps the division below defined. At 0.25 beats per step, beat 3.5
    // is step position 14.
    const double beats = node.sync.syncedBeats > 0.0 ? node.sync.syncedBeats : 1.0;
    timing.host.beatsPerStep = beats;
    timing.host.positionInSteps = timing.beatPosition / beats;
    // Limited to one sample, because the clock realigns its step on each sample that carries the
    // flag.
    timing.host.jumped = timing.followingHost && transport.transportJump && context.isFirstSample (position);
    timing.host.notFollowing = !timing.followingHost;
    return timing;
}

StepClockInput stepClockInputAt (const BlockContext& context, const ModuleNode& node, int position,
                                 const SequencerTiming& timing, int clockInput, int resetInput,
                                 bool& resetPending) noexcept
{
    const int voice = context.voiceFor (node);
    const auto at = context.at (position);
    StepClockInput input;
    input.running = timing.running;
    input.externalClock = inputPatched (node, clockInput);
    input.clock = input.externalClock ? readInput (context.nodes, voice, node.input (clockInput), 0.0f, at) : 0.0f;
    input.sampleRate = context.sampleRate;
    input.rateHz = node.sync.syncedRate;
    input.reset = readInput (context.nodes, voice, node.input (resetInput), 0.0f, at);
    // Reading the pending reset also clears it, so one gesture resets once; a second call for the
    // same sample would no longer see it.
    input.forcedReset = std::exchange (resetPending, false);
    // This pointer leads into the caller's `timing`, which must outlive the use of the returned
    // input.
    input.host = timing.hostRecord();
    return input;
}

bool resetGestureNames (const BlockPreparation& block, const ModuleNode& node) noexcept
{
    return block.gestures.moduleReset.names (node.moduleId, node.instanceToken);
}
} // namespace tessivane

/*
 * Works out how meters, socket lights and the envelope marker move from one animation pass to the
 * next. The record merge blends new values with the previous pass's by the decay factors in the
 * tick, while the marker times its glides from the pass time. No state is kept here: the caller
 * holds the previous records and the marker and hands them in on every pass.
 */
#include "ui/canvas/LiveBallistics.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
constexpr float lowestLightDb = -84.0f;

float heldPeak (float value, float previous, float gate, bool fresh, float decay) noexcept
{
    // A copy that is not fresh counts as 0, so an old value cannot hold the peak up. A fresh 0.5
    // against a previous 0.8 with decay 0.9 gives 0.72.
    return std::max (fresh ? gate * value : 0.0f, decay * previous);
}

float smoothedLevel (float value, float previous, float gate, const LiveTick& tick) noexcept
{
    const float x = gate * value;
    const float k = previous < x ? tick.attackDecay : tick.releaseDecay;
    // k is the share of the distance that remains: from 0 towards 1 with k 0.6 the level reaches
    // 0.4.
    return x + (previous - x) * k;
}
} // namespace

int socketLightStep (float level, int levelKind) noexcept
{
    // clamp would let NaN through, and converting that to int is undefined, so values that are not
    // finite become 0 first.
    float value = std::clamp (std::isfinite (level) ? level : 0.0f, 0.0f, 1.0f);
    // Zero is kept away from log10. A level of 0.1 is -20 dB, so 64 / 84 = 0.76 and step 24; shown
    // linearly it is step 3.
    if (levelKind != 2)
        value = value > 0.0f ? (std::max (20.0f * std::log10 (value), lowestLightDb) - lowestLightDb) / -lowestLightDb
                             : 0.0f;
    return (int)std::nearbyint (32.0f * value);
}

void mergeLiveRecord (LiveModuleData& record, const LiveModuleData& previous, FaceLiveRules::Meters meters,
                      const LiveMerge& merge) noexcept
{
    using Meters = FaceLiveRules::Meters;
    const auto& tick = merge.tick;
    if (meters != Meters::own)
    {
        record.heldPeaks = {record.busMeters[0], record.busMeters[1]};
        record.displayRms = {record.busMeters[2], record.busMeters[3]};
    }
    // Data that is no longer current gets gate 0, so the meters fall to empty instead of freezing.
    const float gate = !merge.liveDataCurrent ? 0.0f : meters == Meters::gatedBus ? merge.outputGate : 1.0f;
    // The Audio Output's bars read the bus level itself: they follow the processor's bypass level as its
    // peak and readout do, and empty with them when the patch is bypassed.
    if (meters == Meters::gatedBus)
        for (size_t side = 2; side < 4; ++side)
            record.busMeters[side] *= gate;
    const float d = tick.liveDecay;
    const bool fresh = tick.freshCopy;
    for (size_t side = 0; side < 2; ++side)
    {
        record.heldPeaks[side] = heldPeak (record.heldPeaks[side], previous.heldPeaks[side], gate, fresh, d);
        record.displayRms[side] = smoothedLevel (record.displayRms[side], previous.displayRms[side], gate, tick);
    }
    // The third peak follows the freshness of the data but not the output gate.
    const float third = merge.liveDataCurrent && fresh ? record.thirdPeak : 0.0f;
    record.thirdPeak = std::max (third, d * previous.thirdPeak);

    if (meters == Meters::busChannels)
        for (size_t channel = 0; channel < record.busChannelPeaks.size(); ++channel)
        {
            record.busChannelPeaks[channel] =
                heldPeak (record.busChannelPeaks[channel], previous.busChannelPeaks[channel], gate, fresh, d);
            record.busChannelRms[channel] =
                smoothedLevel (record.busChannelRms[channel], previous.busChannelRms[channel], gate, tick);
        }
}

void advanceEnvelopeMarker (EnvelopeMarker& marker, const LiveModuleData& record, bool freshCopy, float releaseSeconds,
                            double now) noexcept
{
    // -1 stands for no stage. A fresh copy without a stage resets the marker, while a pass without
    // a fresh copy only moves a glide on.
    float t = -1.0f;
    if (freshCopy)
    {
        const float q = std::clamp (live::stagePhase (record), 0.0f, 1.0f);
        switch (live::stage (record))
        {
            case 1:
                t = 0.25f * q;
                break;
            case 2:
                t = 0.25f + 0.25f * q;
                break;
            case 3:
                t = 0.5f;
                break;
            case 4:
                t = 0.5f + 0.5f * q;
                break;
            default:
                break;
        }
    }

    // The glide advances before the new target is looked at, and also without a fresh copy, so it
    // keeps moving between copies.
    if (marker.phase != 0)
    {
        const float u = (float)std::clamp ((now - marker.started) / EnvelopeMarker::glideMs, 0.0, 1.0);
        marker.shown = marker.from + u * (marker.to - marker.from);
        if (u >= 1.0f)
        {
            if (marker.phase == 2)
            {
                marker.from = 0.5f;
                marker.to = marker.afterSustain;
                marker.started = now;
                marker.phase = 3;
            }
            else
                marker.phase = 0;
        }
    }
    if (!freshCopy)
        return;

    if (t < 0.0f)
    {
        marker = EnvelopeMarker{};
        return;
    }
    t = std::min (t, 1.0f);
    const float a = std::max (releaseSeconds, 0.001f);
    // 0.1 / a is the share of the release that passes in 0.1 s, capped at a tenth: 0.2 s gives
    // 0.55, and 2 s gives 0.525.
    const float hold = std::min (0.1f / a, 0.1f) * 0.5f + 0.5f;

    // A first target, or one that falls back during a glide, is shown at once.
    if (marker.target < 0.0f || (t < marker.target && marker.phase != 0))
    {
        marker.shown = marker.target = t;
        marker.phase = 0;
    }
    else if (marker.phase != 0)
    {
        // A glide under way gets a new end without restarting its clock. In phase 2 only the
        // second glide's end is raised, so the marker still passes through 0.5.
        if (marker.phase == 3)
            marker.to = std::max (t, hold);
        else if (marker.phase == 2)
            marker.afterSustain = std::max (t, marker.afterSustain);
        else
            marker.to = t;
        marker.target = t;
    }
    else if (t <= marker.target + 0.08f)
    {
        // A still marker follows small steps, and any step back, without a glide.
        marker.shown = marker.target = t;
    }
    else
    {
        marker.from = marker.shown;
        marker.started = now;
        // A jump across 0.5 is split in two: from 0.3 to 0.8 the marker glides to 0.5 first, then
        // on to 0.8.
        if (t > 0.5f && marker.shown < 0.5f)
        {
            marker.to = 0.5f;
            marker.afterSustain = std::max (t, hold);
            marker.phase = 2;
        }
        else
        {
            marker.to = t;
            marker.phase = 1;
        }
        marker.target = t;
    }
}
} // namespace tessivane

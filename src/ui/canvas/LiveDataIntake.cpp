/*
 * Copies the engine's records into the back table without a lock, checking a sequence counter
 * before and after, and derives the decay factors and freshness flags for the pass. When nothing
 * is new or no try succeeds, the last good records fill the back table instead. Between passes,
 * engine blocks can only renew the freshness time. The tables are not exchanged in these steps;
 * that is left to the caller once the back table is finished.
 */
#include "ui/canvas/LiveDataIntake.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
float decayFactor (double elapsedMs, double timeConstantMs) noexcept
{
    // After one time constant about 0.37 is left; with no time elapsed the factor is 1.
    return (float)std::exp (elapsedMs / -timeConstantMs);
}

std::int32_t moduleIdOf (const ModulePreviewRecord& engine) noexcept
{
    std::int32_t id = 0;
    copyWhileWritten (&id, &engine.moduleId, sizeof id);
    return id;
}
} // namespace

void copyLiveRecord (const ModulePreviewRecord& engine, LiveModuleData& copy) noexcept
{
    // This takes the first sizeof copy bytes of the engine record, so both types must share their
    // layout over that length.
    copyWhileWritten (&copy, &engine, sizeof copy);
    if (copy.waveformReady != 1)
        copy.waveform.fill (0.0f);
    if (copy.hasBusMeters == 0)
    {
        copy.busChannelPeaks.fill (0.0f);
        copy.busChannelRms.fill (0.0f);
    }
}

void copyRecordsByRule (const std::array<LiveModuleData, previewModuleSlots>& from,
                        std::array<LiveModuleData, previewModuleSlots>& to) noexcept
{
    for (size_t slot = 0; slot < from.size(); ++slot)
    {
        // The other fields of an empty slot keep old data, so readers must check moduleId first.
        if (from[slot].moduleId != 0)
            to[slot] = from[slot];
        else
            to[slot].moduleId = 0;
    }
}

LiveDataIntake::LiveDataIntake()
{
    for (auto& table : liveTables)
        table.records.fill (emptyLiveModuleData());
    lastGoodLiveRecords.fill (emptyLiveModuleData());
}

bool LiveDataIntake::tryCopy (const PreviewState& preview, std::int32_t& sequence)
{
    sequence = preview.sequence.load (std::memory_order_acquire);
    // An odd counter means a write is under way; the try ends before the back table is touched.
    if ((sequence & 1) != 0)
        return false;
    auto& back = backTable();
    for (size_t slot = 0; slot < preview.records.size(); ++slot)
    {
        const auto& engine = preview.records[slot];
        if (moduleIdOf (engine) == 0)
            back.records[slot].moduleId = 0;
        else
            copyLiveRecord (engine, back.records[slot]);
    }
    if (betweenReads)
        betweenReads();
    // The fence keeps the record reads ahead of the second counter read. Without it, a copy torn
    // by a write could still see the old counter and pass as consistent.
    std::atomic_thread_fence (std::memory_order_acquire);
    return preview.sequence.load (std::memory_order_relaxed) == sequence;
}

bool LiveDataIntake::followEngineBlocks (PreviewState& preview, double now) noexcept
{
    const bool running = preview.audioRunning.load();
    // The exchange comes first so that the mark is cleared even when it does not count; otherwise
    // it could renew the freshness later.
    if (preview.changed.exchange (0) != 0 && running && lastLiveSequence != 0)
        lastFreshLiveTime = now;
    // This only compares; the flag itself changes in copyStep, so the answer can stay true until a
    // pass runs.
    return (running && now - lastFreshLiveTime < freshnessMs) != liveDataCurrent;
}

void LiveDataIntake::copyStep (
    const PreviewState& preview, double now,
    const std::function<std::optional<std::pair<size_t, std::uint64_t>> (std::int32_t)>& positionOf)
{
    const double elapsed = now - lastLiveStepTime;
    tick.now = now;
    tick.liveDecay = decayFactor (elapsed, 180.0);
    tick.attackDecay = decayFactor (elapsed, 18.0);
    tick.releaseDecay = decayFactor (elapsed, 100.0);
    lastLiveStepTime = now;

    auto& back = backTable();
    tick.freshCopy = false;
    // The back table was last written in an earlier pass, so it needs refilling even when the
    // engine has published nothing new.
    if (preview.sequence.load (std::memory_order_acquire) == lastLiveSequence)
    {
        copyRecordsByRule (lastGoodLiveRecords, back.records);
    }
    else
    {
        bool copied = false;
        std::int32_t sequence = 0;
        for (int attempt = 0; attempt < copyAttempts && !copied; ++attempt)
            copied = tryCopy (preview, sequence);
        if (copied)
        {
            // Only a consistent copy may replace the last good records, since later passes fall
            // back on them.
            copyRecordsByRule (back.records, lastGoodLiveRecords);
            if (sequence != lastLiveSequence)
            {
                lastFreshLiveTime = now;
                lastLiveSequence = sequence;
                tick.freshCopy = true;
            }
        }
        else
        {
            // A failed try may have left half-written records in the back table, and these
            // overwrite them.
            copyRecordsByRule (lastGoodLiveRecords, back.records);
        }
    }

    // The old flags are saved before the new ones are worked out, so the rest of the pass can see
    // a change.
    tick.wasLiveDataCurrent = liveDataCurrent;
    tick.wasTransportRunning = transportRunning;
    liveDataCurrent = preview.audioRunning.load() && now - lastFreshLiveTime < freshnessMs;
    // Without a valid position the transport counts as running.
    transportRunning = preview.positionValid.load() == 1 ? preview.playing.load() != 0 : true;

    liveRecordByPosition.fill (nullptr);
    if (positionOf)
        for (const auto& engine : preview.records)
        {
            const auto id = moduleIdOf (engine);
            if (id == 0)
                continue;
            const auto found = positionOf (id);
            std::int64_t token = 0;
            copyWhileWritten (&token, &engine.instanceToken, sizeof token);
            // The token must match as well, so a record of another instance under the same id is
            // not indexed.
            if (found.has_value() && found->first < liveRecordByPosition.size() &&
                found->second == (std::uint64_t)token)
                liveRecordByPosition[found->first] = &engine;
        }

    tick.previousSampleRate = sampleRate;
    sampleRate = preview.sampleRate.load();
}
} // namespace tessivane

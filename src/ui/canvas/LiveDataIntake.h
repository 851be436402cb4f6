#pragma once

#include "engine/PreviewState.h"
#include "ui/displays/LiveModuleData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

// The canvas's copy of the engine's live data. The engine publishes one record per running module
// under a sequence counter; once per animation pass the canvas copies them without locking into the
// back of two tables, and the live display pass makes that table the front one, which the painters
// read. The copy keeps the last good records, so a pass that cannot get a consistent copy (the audio
// thread was writing during both tries) shows the last one again.
namespace tessivane
{
// What the intake hands to the rest of one animation pass.
struct LiveTick
{
    double now = 0.0;
    float liveDecay = 1.0f;    // exp (-dt / 180 ms): peaks
    float attackDecay = 1.0f;  // exp (-dt / 18 ms): smoothed levels rising
    float releaseDecay = 1.0f; // exp (-dt / 100 ms): smoothed levels falling
    bool freshCopy = false;    // this pass took a consistent copy with a new sequence value
    bool wasLiveDataCurrent = false;
    bool wasTransportRunning = true;
    double previousSampleRate = 0.0;
};

class LiveDataIntake
{
public:
    // Live data counts as current this long after the last fresh copy.
    static constexpr double freshnessMs = 250.0;
    static constexpr int copyAttempts = 2;

    LiveDataIntake();

    // The intake step: copies the engine's records into the back table (or the last good ones again),
    // updates the freshness flags and the sample rate, and fills `tick`. `positionOf` maps a module id
    // to its place in the canvas's module vector, with the module's instance token; the engine records
    // of the modules found are indexed in `liveRecordByPosition`.
    void copyStep (const PreviewState& preview, double now,
                   const std::function<std::optional<std::pair<size_t, std::uint64_t>> (std::int32_t)>& positionOf);

    // Between copies: a block the engine ran (it marks every block in `changed`) keeps the live data
    // current though no record changed, once a copy was taken; the engine leaves an unchanged record
    // set as it was. Returns whether the live data's currency changes now, which a pass must show.
    bool followEngineBlocks (PreviewState& preview, double now) noexcept;

    LiveModuleTable& backTable() noexcept { return liveTables[(size_t)(1 - frontLiveTable)]; }
    const LiveModuleTable& frontTable() const noexcept { return liveTables[(size_t)frontLiveTable]; }
    // Makes the table written in this pass the one painted.
    void exchangeTables() noexcept { frontLiveTable = 1 - frontLiveTable; }

    std::array<LiveModuleTable, 2> liveTables;
    int frontLiveTable = 0;
    std::array<LiveModuleData, previewModuleSlots> lastGoodLiveRecords;
    std::int32_t lastLiveSequence = 0;
    double lastFreshLiveTime = 0.0;
    double lastLiveStepTime = 0.0;
    bool liveDataCurrent = false;
    bool transportRunning = true;
    double sampleRate = 0.0;

    LiveTick tick;
    // Per position in the canvas's module vector: the module's record in the engine's preview state
    // (read in place, under the sequence counter), or null.
    std::array<const ModulePreviewRecord*, previewModuleSlots> liveRecordByPosition{};

    // Tests only: called between the copy of the records and the second read of the counter.
    std::function<void()> betweenReads;

private:
    [[nodiscard]] bool tryCopy (const PreviewState& preview, std::int32_t& sequence);
};

// Copies one engine record into a table record: all of it, but the scope traces only when the engine
// marked them complete, and the output bus channels only when it metered them.
void copyLiveRecord (const ModulePreviewRecord& engine, LiveModuleData& copy) noexcept;

// Rule of the record-wise copy between two record sets: a record with a module is copied whole; an
// empty one only clears the destination's module id.
void copyRecordsByRule (const std::array<LiveModuleData, previewModuleSlots>& from,
                        std::array<LiveModuleData, previewModuleSlots>& to) noexcept;
} // namespace tessivane

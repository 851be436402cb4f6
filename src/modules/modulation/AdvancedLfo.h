#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/ModulePreviewRecord.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>

// The Advanced LFO: plays its 128-point drawn table (or a random table it draws itself) between the
// loop start and end, restarts on RESET or GATE after a delay of silence, and reads the table at a
// control rate below 100 Hz.
namespace tessivane
{
struct AdvancedLfoState : RuntimeState
{
    static constexpr int points = 128;
    static constexpr int generatedPreset = 6;

    bool previousGate = false, previousReset = false;
    double phase = 0.0;
    // The control-rate segment: the value, its step per sample and the samples left.
    float raw = 0.0f, rawStep = 0.0f, scaled = 0.0f, scaledStep = 0.0f;
    std::int32_t segmentLeft = 0;
    bool tableStale = true; // the generated table must be drawn before it is read
    std::uint32_t generator = 1831565813u;
    std::int32_t restarts = 0;
    std::int64_t delayLeft = 0;
    double phaseOffset = 0.0;
    bool lastSync = false, lastHost = false, syncSeen = false;
    double lastBeats = 0.0;
    std::array<float, points> generated{};
    double cachedRate = 0.0;
    // Display: the generated table as the editor last saw it, and whether the last sample played it.
    double displayPhase = 0.0;
    std::array<float, points> editorTable{};
    bool playedGenerated = false;
};

void makeAdvancedLfoState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processAdvancedLfo (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The table the module plays (drawn, or generated for the random preset) and the value at its display phase.
void publishAdvancedLfoDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;

// The value of `table` at phase `phase` (0..1) within the loop window from `loopStart` to `loopEnd`
// (a window that does not open plays `loopStart` and the point after it).
float loopedTableValue (const std::array<float, 128>& table, int loopStart, int loopEnd, double phase) noexcept;

// The generator's seed for a new runtime, before any restart.
std::uint32_t advancedLfoInitialSeed (std::int32_t moduleId, std::int32_t voice) noexcept;

// The generator's seed after a restart: from the module id, the voice and the restarts before it.
std::uint32_t advancedLfoSeed (std::int32_t moduleId, std::int32_t voice, std::int32_t restarts) noexcept;
} // namespace tessivane

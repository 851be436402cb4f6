#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>

// Scope 2: a transparent through output and, while its display is shown, triggered frames of 256
// points with sub-sample alignment (time base), or continuous X-Y frames.
namespace tessivane
{
struct Scope2Inputs
{
    const float* parameters = nullptr; // sweep, gain, brilliance, mode, coupling, triggerLevel, hold
    float y = 0.0f, x = 0.0f;
    bool trigger = false, triggerPatched = false;
};

struct Scope2State : RuntimeState
{
    static constexpr int points = 256;

    explicit Scope2State (double sampleRate) noexcept;

    // One sample while the display is shown.
    void capture (const Scope2Inputs& inputs) noexcept;

    std::array<float, points> frameX{}, frameY{}; // the displayed frame
    bool frameReady = false;
    double sampleRate = 44100.0;
    double trackerY = 0.0, trackerX = 0.0, trackerCoefficient = 0.0;
    double position = 0.0;     // samples since the frame's start
    double sinceFrame = 0.0;   // samples since the last frame, while waiting for a trigger
    double frameLength = -1.0; // samples
    float previousY = 0.0f, previousX = 0.0f;
    float lastCoupling = -1.0f, lastLevel = 2.0f;
    std::int32_t index = 0;
    bool capturing = false, triggerHigh = false, lastXy = false;
    bool xPatched = false;
    std::array<float, points> captureX{}, captureY{};
};

// Copies the displayed frame into the record's waveform area (X then Y) with its ready flag.
void publishScope2Frame (const Scope2State& state, ModulePreviewRecord& record) noexcept;

void makeScope2State (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processScope2 (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void publishScope2Display (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane

#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>

// The Visualizer's capture: every patched input's samples at full rate into its display stream, and
// all six inputs decimated into short rings that cover the chosen time span. It makes no sound; what
// it captures reaches the editor through the module's display streams and preview record.
namespace tessivane
{
struct VisualizerState : RuntimeState
{
    static constexpr int inputs = 6;
    static constexpr int ringLength = 128;

    // Samples between ring entries for the time span and mode; a changed interval restarts the count.
    void setInterval (double spanMs, int modeIndex, double sampleRate) noexcept;
    // Appends one ring entry of the six inputs when the interval is due (called while the display is live).
    void decimate (const std::array<float, inputs>& values) noexcept;
    // The six rings oldest first, one after another.
    void copyRings (float* destination) const noexcept;

    double counter = 0.0, interval = 1.0;
    int writeIndex = 0; // shared by the six rings
    std::array<std::array<float, ringLength>, inputs> rings{};
};

void makeVisualizerState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// Its traces belong to the cables drawn: other cables start a new runtime.
bool visualizerKeepsRuntime (const ModuleNode& candidate, const ModuleNode& previous) noexcept;
void prepareVisualizerNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processVisualizer (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void publishVisualizerDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane

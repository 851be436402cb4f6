#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/KindProcessor.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>

// Tilt (three axes) and Motion (three of acceleration, three of rotation): smoothed control signals
// from the device's motion sensors or from manual values. There is no motion sensor on this platform:
// the "Device" source reads 0.
namespace tessivane
{
struct MotionSourceState : RuntimeState
{
    std::array<double, 6> smoothed{};
    std::array<float, 6> targets{};
    double smoothing = 1.0; // the one-pole coefficient of the "smoothing" time; 1 follows at once
    bool active = false;    // some output still moves toward its target
};

void makeMotionSourceState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
// Block-rate set-up (also on a snapshot morph's coefficient steps): the targets from the source, the
// smoothing coefficient, and whether anything still moves.
void prepareMotionSourceNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processMotionSource (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// Set to the device, the source makes the engine read the motion sensors.
void setUpMotionSourceNode (ModuleNode& node, const ModuleDefinition& definition, GraphDemands& demands) noexcept;
} // namespace tessivane

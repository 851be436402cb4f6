#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/Module.h"

#include <array>
#include <cstdint>
#include <span>

namespace tessivane
{
// The parameters that hold the steps of the sequencer kinds (10, 11 and 101), in step order; empty
// for every other kind. Their values and lock flags make up a sequencer's step record.
std::span<const int> sequenceStepParameters (Kind kind) noexcept;

// A sequencer's step record: the revision its steps belong to, then their values and lock flags in
// step order. Plain data of a fixed size, so the engine can carry it in a node; the Pattern Builder
// fills the first 16 steps and leaves the rest zero.
struct SequencerSteps
{
    static constexpr int stepCount = 32;

    std::uint64_t revision = 0;
    std::uint64_t reportSerial = 0;
    std::array<float, stepCount> values{};
    std::array<bool, stepCount> locks{};
};

// The module's step record; all zero steps for a kind without steps.
SequencerSteps sequencerStepsOf (const Module& module) noexcept;
} // namespace tessivane

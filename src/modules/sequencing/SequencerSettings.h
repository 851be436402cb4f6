#pragma once

#include "engine/interface/KindSettings.h"
#include "engine/interface/ModuleNode.h"
#include "model/SequenceSteps.h"

#include <array>
#include <cstdint>

namespace tessivane
{
// What the Step Sequencer, the Euclidean Sequencer and the Pattern Builder play: the document's steps
// and what their settings make of them.
struct SequencerSettings : KindSettings
{
    SequencerSteps steps;
    std::uint32_t stepMask = 0; // the active steps (Step Sequencer) or the hits (Euclidean)
    std::int32_t stepCount = 0;
    std::int32_t stepDirection = 0; // Step Sequencer and Pattern Builder
};

void configureSequencer (ModuleNode& node, const SettingsContext& context);
} // namespace tessivane

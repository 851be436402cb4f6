#pragma once

#include "catalogue/SyncParameters.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>

// The Pin Sequencer: four lanes of 16 pins, each lane on its own clock, turning its pins into gates,
// triggers, ratchets or short percussive sounds.
namespace tessivane
{
// The short sound a percussive lane plays on each of its pins.
struct PinPercussionVoice
{
    int type = -1; // the pulse type that started the sound
    double amplitude = 0.0;
    double decay = 1.0; // per sample
    std::array<double, 4> phases{};
    std::array<double, 4> increments{};
    double click = 0.0;      // the onset transient, decaying
    double clickDecay = 0.0; // per sample, over 0.7 ms
    std::array<double, 2> filterStates{};
    std::array<double, 2> filterCoefficients{}; // one-pole stages for the noise
    std::uint32_t noiseWord = 1;
    float width = -1.0f; // the width the decay was derived from
    double sampleRate = 44100.0;
};

struct PinSequencerState : RuntimeState
{
    struct Lane
    {
        int step = -1;
        double phase = 0.0;
        int cycles = 0; // 0..9999
    };

    std::array<Lane, LaneClockState::lanes> lanes{};
    LaneClockState clocks;
    std::array<PinPercussionVoice, LaneClockState::lanes> voices{};
    bool previousReset = false;
    bool resetPending = false; // the editor's reset, taken on the next sample
};

void makePinSequencerState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void preparePinSequencerNode (const BlockPreparation& block, ModuleNode& node) noexcept;
void processPinSequencer (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

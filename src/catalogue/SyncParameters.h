#pragma once

#include "catalogue/ModuleDefinition.h"

#include <array>
#include <cstdint>
#include <limits>

namespace tessivane
{
// The index of a kind's Free/Sync switch parameter, or -1 for kinds that always run free. The
// "division" parameter always follows the switch.
int syncParameterIndex (Kind kind) noexcept;

// The length in seconds of the note division that a "division" value picks at `tempo` BPM: the value
// is held to the table (0..20; not a number gives 0) and rounded half away from zero, and a tempo that
// is not a positive number counts as 120 BPM.
double noteDivisionSeconds (float division, double tempo) noexcept;

// The division table index of a "division" parameter value: rounded to nearest with ties to even, then
// held to 0..20 (not a number gives 0).
int noteDivisionIndex (float division) noexcept;

// The beats (quarter notes) of a division table index (held to the table).
double noteDivisionBeatCount (int index) noexcept;

// What a synced node keeps between blocks, so the tempo conversion runs only when something changed.
struct NodeSyncState
{
    static constexpr double unknownTempo = std::numeric_limits<double>::quiet_NaN();

    double lastTempo = unknownTempo; // a fresh node refreshes in its first block
    double syncedBeats = 1.0;
    double syncedRate = 0.0; // Hz
    // Processors keep the last control input beside the value they derived from it; not a number
    // tells them to derive it again.
    float cachedControl = std::numeric_limits<float>::quiet_NaN();

    // A tempo the state was not computed for (an unknown tempo always differs).
    bool needsRefresh (double tempo) const noexcept { return !(lastTempo == tempo); }
};

// Recomputes a node's synced rate at `tempo` BPM from its parameters: `syncIndex` is the kind's switch
// (syncParameterIndex), parameter 0 its free rate.
void refreshSyncState (NodeSyncState& state, const float* parameters, int syncIndex, double tempo) noexcept;

// The lane clocks of the Pin Sequencer: four lanes, each with its own step length and pulse shape.
struct LaneClockState
{
    static constexpr int lanes = 4;

    struct Lane
    {
        double phaseIncrement = 0.0; // steps per sample
        double pulseWidth = 0.5;     // fraction of the step the pulse covers
        int pulseType = 0; // "Gate", "Trigger", "Ratchet 2", "Ratchet 4", "Sine Ping", "Metal Tick", "Noise Click"
        int pulsesPerStep = 1;
    };

    std::array<Lane, lanes> lane;
    double width = std::numeric_limits<double>::quiet_NaN(); // the "width" the decay was derived from
    double pulseDecayMs = 1.0;
    double sampleRate = 44100.0;
};

// Refreshes the Pin Sequencer's lane clocks from its parameters at `tempo` BPM (a tempo that is not a
// positive finite number counts as 120).
void computeClockPeriod (LaneClockState& state, const float* parameters, double tempo) noexcept;
} // namespace tessivane

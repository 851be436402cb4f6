#pragma once

#include "model/KindRoles.h"
#include "model/Module.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <optional>

namespace tessivane
{
// Edits that write whole runs of steps of the step-based modules: the Step Sequencer (10) and the
// Euclidean Sequencer (11) with their notes, the Pattern module (101) with its CV steps and the Tap
// Echo (15) with its tap levels. Steps are ordinary parameters, so a locked step is left alone by
// every randomiser and by the engine's reports.

using ParameterArray = std::array<float, maxParametersPerModule>;

inline constexpr int patternStepCount = 16;

// The Pattern module and the Tap Echo, whose active steps or taps randomising draws anew.
bool isRandomPatternKind (Kind kind) noexcept;

// What the engine hands over for one sequencer module whose steps it changed while playing.
struct SequencerReport
{
    std::uint64_t revision = 0;    // the module's sequenceRevision the engine started from
    std::uint64_t serial = 0;      // increases with every report; 0 means none
    std::array<float, 32> steps{}; // in step order; the Pattern module uses the first 16
};

// The module's parameters with every unlocked note of a Step or Euclidean Sequencer drawn anew as a
// whole number within its parameter's range.
ParameterArray withRandomNotes (const Module& sequencer, juce::Random& random);

// The module's parameters with the active unlocked steps of a Pattern module or Tap Echo drawn anew;
// nothing when no active step is unlocked. A Tap Echo always keeps at least one tap sounding.
[[nodiscard]] std::optional<ParameterArray> withRandomPattern (const Module& module, juce::Random& random);

// The Pattern module's parameters with a straight run of CV steps from one step to another (indices
// 0..15, values clamped to -1..1); for equal indices the second point is taken. Locked steps are
// drawn over too.
ParameterArray withPatternStepRun (const Module& pattern, int firstIndex, float firstValue, int secondIndex,
                                   float secondValue);

// Whether a report is for the steps the module holds now and newer than the last one taken.
bool isFreshReport (const Module& sequencer, const SequencerReport& report) noexcept;

// Writes a fresh report's steps into the unlocked steps, held in range (and whole on the note
// sequencers), and remembers its serial.
void applySequencerReport (Module& sequencer, const SequencerReport& report);
} // namespace tessivane

#pragma once

#include "catalogue/ModuleDefinition.h"

#include <array>
#include <cstdint>

// Bit masks that the sequencing and note kinds derive from their parameters: the steps that play and
// the pitch classes that pass.
namespace tessivane
{
using ParameterValues = std::array<float, maxParametersPerModule>;

// Euclidean rhythm over 32 bits: `steps` (held to 1..32) with `pulses` hits (none when negative, at
// most `steps`), turned by `rotation`; the pattern repeats every `steps` bits.
std::uint32_t euclideanStepMask (int steps, int pulses, int rotation) noexcept;

// The Step Sequencer's active steps: step i is on when its gate switch is above 0.5.
std::uint32_t stepSequencerMask (const ParameterValues& parameters) noexcept;

// The pitch classes (bit k = pitch class k from C) that a MIDI Range (`shift` 0) or Random Notes
// (`shift` 1) lets through: its twelve key switches, inverted by "Reject"; 0 when no key is on.
std::uint16_t keySwitchMask (const ParameterValues& parameters, int shift) noexcept;

// The Quantizer's scale as pitch classes: one of eight built-in scales, or the custom switches.
std::uint16_t quantizerMask (const ParameterValues& parameters) noexcept;
} // namespace tessivane

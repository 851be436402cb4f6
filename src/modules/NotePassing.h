#pragma once

#include <cstdint>

namespace tessivane
{
struct ModuleNode;

// The kinds' rules for handing a note on: which outputs (bit k for output k) carry on a note that
// arrives at the inputs whose bits are set in `notes` (KindProcessor::passNotes).
namespace note_passing
{
std::uint64_t vca (const ModuleNode& node, std::uint32_t notes) noexcept;
std::uint64_t monoChannelMixer (const ModuleNode& node, std::uint32_t notes) noexcept;
std::uint64_t stereoChannelMixer (const ModuleNode& node, std::uint32_t notes) noexcept;
std::uint64_t slopePair (const ModuleNode& node, std::uint32_t notes) noexcept;
std::uint64_t cvMixer (const ModuleNode& node, std::uint32_t notes) noexcept;
std::uint64_t xyMixer (const ModuleNode& node, std::uint32_t notes) noexcept;
std::uint64_t sampleHold (const ModuleNode& node, std::uint32_t notes) noexcept;
std::uint64_t sequentialSwitch (const ModuleNode& node, std::uint32_t notes) noexcept;
std::uint64_t signalMath (const ModuleNode& node, std::uint32_t notes) noexcept;
std::uint64_t rectifier (const ModuleNode& node, std::uint32_t notes) noexcept;
// Output 0 carries the note of input 0.
std::uint64_t firstInput (const ModuleNode& node, std::uint32_t notes) noexcept;
// Output 0 carries the note of input 0 while bypassed.
std::uint64_t firstInputWhileBypassed (const ModuleNode& node, std::uint32_t notes) noexcept;
// The same, only when input 0 is patched (the note tools that make notes of their own otherwise).
std::uint64_t patchedFirstInputWhileBypassed (const ModuleNode& node, std::uint32_t notes) noexcept;
// Output 0 carries a note from any input.
std::uint64_t anyInput (const ModuleNode& node, std::uint32_t notes) noexcept;

// Whether a bypassed note tool's outputs hand on what arrives (KindProcessor::bypassedPassesNotes): the
// MIDI Range and MIDI Transpose with a cable into NOTE; the Quantizer with a cable into IN or taking CV.
bool notePatchedWhileBypassed (const ModuleNode& node) noexcept;
bool quantizerPassesWhileBypassed (const ModuleNode& node) noexcept;
} // namespace note_passing
} // namespace tessivane

#pragma once

#include "model/Patch.h"

#include <cstdint>
#include <vector>

namespace tessivane
{
// Which modules play the five parts of a simple voice (note source, oscillator, envelope, VCA,
// Audio Output) for a module that makes sound or notes. A role left at 0 has no suitable module and
// is added by whoever makes the voice.
struct VoiceWiringPlan
{
    std::int32_t oscillator = 0;
    std::int32_t noteSource = 0;
    std::int32_t envelope = 0;
    std::int32_t vca = 0;
    std::int32_t output = 0;
    std::int32_t notePort = -1; // outputs of the note source
    std::int32_t gatePort = -1;
    bool stereo = false; // a Granular Oscillator: its second output is the right channel

    bool operator== (const VoiceWiringPlan&) const = default;
};

// Step Sequencer, Euclidean, Arpeggiator and Random Notes.
bool isVoiceNoteSourceKind (Kind kind) noexcept;
bool isVoiceOscillatorKind (Kind kind) noexcept;
// Kinds whose help offers a whole voice: the note sources and the oscillators.
bool isVoiceAnchorKind (Kind kind) noexcept;

// A gap of at most 512 units between two panels.
inline constexpr float nearModuleGapSquared = 262144.0f;

// The squared distance between two modules' footprints; 0 when they overlap or touch.
float moduleGapSquared (const Module& a, const Module& b);

// Fills the voice's roles for `anchor`, preferring modules already wired the way the voice needs,
// then modules near the anchor.
VoiceWiringPlan suggestNoteGateConnection (const Patch& patch, const Module& anchor);

// The voice's cables: six, or seven for a stereo oscillator.
std::vector<Cable> suggestedWiringCables (const VoiceWiringPlan& plan);
} // namespace tessivane

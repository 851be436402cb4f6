#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

namespace orvanta::tuning
{
// The note on which a Scala scale is anchored when the keyboard mapping does not say otherwise.
enum class ReferenceNote : std::int32_t
{
    a = 0, // MIDI note 69, 440 Hz
    c = 1  // MIDI note 60
};

// The maker-wide microtuning record; every patch carries one.
struct Definition
{
    bool enabled = false; // Scala tuning on
    bool mtsEsp = false;  // take the tuning from a connected MTS-ESP master instead of the Scala texts
    ReferenceNote referenceNote = ReferenceNote::a;
    juce::String scaleName;
    juce::String mappingName;
    juce::String scl; // full text of the Scala scale
    juce::String kbm; // full text of the keyboard mapping; empty for the default mapping

    bool operator== (const Definition&) const = default;
};
} // namespace orvanta::tuning

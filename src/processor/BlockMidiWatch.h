#pragma once

#include "engine/MpeSettings.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace tessivane
{
class GraphEngine;
class GraphMidiControl;
struct PreviewState;

// Which incoming controller messages the processor listens to for MIDI learn and the editor's wheels.
// With MPE on only a zone's manager channel counts (and for learn only assignable controllers that are
// neither the strike nor the lift controller); with MPE off the input channel (-1: any channel).
struct ControllerFilter
{
    MpeZoneState zones;
    // The parameter-number parser's state that goes with `zones`: configuration messages earlier in
    // the block change the layout for the controller messages after them.
    juce::MidiRPNDetector parameterNumbers;
    int midiChannel = -1;
    int strikeController = -1;
    int liftController = -1;

    bool isManagerChannel (int channel) const noexcept { return zones.enabled && zones.zoneOf (channel) == channel; }
    bool countsForWheel (int channel) const noexcept;
    bool countsForLearn (int channel, int controller) const noexcept;
};

// Audio thread, before the engine runs: the zone layout and parameter-number state the engine plays
// with when it applied the current MPE word (it may have followed configuration messages since), else
// the word's own layout and a fresh parser.
ControllerFilter controllerFilterFor (const GraphEngine& engine, int midiChannel, std::uint64_t responseWord) noexcept;

// Audio thread: hands every counted Control Change of `midi` to MIDI learn and the controller slots.
// With MPE on, each message first moves the filter's copy of the layout as the engine will.
void captureControllers (const juce::MidiBuffer& midi, ControllerFilter& filter, GraphMidiControl& control) noexcept;

// Audio thread: the pitch-wheel and mod-wheel positions of `midi` for the editor. Pitch bend on any
// channel is stored as -1..+1; a counted mod-wheel message stores v / 127, and the change counter rises
// once when the block moved the wheel.
void publishWheels (const juce::MidiBuffer& midi, const ControllerFilter& filter, PreviewState& preview) noexcept;
} // namespace tessivane

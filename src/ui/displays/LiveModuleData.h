#pragma once

#include "engine/interface/LiveValueLayout.h"
#include "engine/interface/ModulePreviewRecord.h"

#include <array>
#include <cstdint>

// The module displays' view of the engine's live data. The canvas copies the engine's published
// records into a `LiveModuleTable`; a display reads one module's record, found with
// `findLiveModuleData`, through the accessors below, which are the one place that says where each
// value a display shows sits in the engine's record.
namespace tessivane
{
struct Module;

// One module's live record, as the engine publishes it.
using LiveModuleData = ModulePreviewRecord;

// The canvas's copy of the engine's live data: slot i of the ids names record i (0: a free slot).
struct LiveModuleTable
{
    std::array<std::int32_t, previewModuleSlots> moduleIds{};
    std::array<LiveModuleData, previewModuleSlots> records{};
};

// The record every lookup that finds nothing answers: all zero, but the last note 60 (middle C), one
// voice, and the two readouts whose zero would mean something (a divider of 2 and the index -1).
const LiveModuleData& emptyLiveModuleData() noexcept;

// The module's record: the first slot with its id, when that record carries the module's instance
// token; else the empty record. A record left by a deleted module whose id was reused, or by a module
// undo replaced, is never shown on the new one.
const LiveModuleData& findLiveModuleData (const LiveModuleTable& table, const Module& module) noexcept;

// Where a display's values sit in the record.
namespace live
{
inline constexpr int inputValueCount = previewInputs;
inline constexpr int historyLength = 48;
using History = std::array<float, historyLength>;

// The record is a module's (the empty record is no one's).
inline bool isModules (const LiveModuleData& record) noexcept
{
    return record.moduleId != 0;
}

// The note last played (MIDI In), the current note (Arpeggiator); 60 in the empty record.
inline int lastNote (const LiveModuleData& record) noexcept
{
    return record.note;
}

// The envelope stage (ADSR: 1 attack, 2 decay, 3 sustain, 4 release; DAHD: 1 attack, 2 hold, 3 decay,
// 4 delay; 0 idle) and the progress through it, 0..1.
inline int stage (const LiveModuleData& record) noexcept
{
    return record.status;
}

inline float stagePhase (const LiveModuleData& record) noexcept
{
    return record.envelopeValue;
}

// The position the engine advances while the module runs (an oscillator's phase, the VCA's trace).
inline float phase (const LiveModuleData& record) noexcept
{
    return record.displayPhase;
}

// The held peak of the module's main output, left (0) or right (1).
inline float outputPeak (const LiveModuleData& record, int side) noexcept
{
    return record.heldPeaks[(size_t)(side & 1)];
}

// The level an output module draws as its bars (the bus meters' RMS), left (0) or right (1).
inline float outputLevel (const LiveModuleData& record, int side) noexcept
{
    return record.busMeters[2 + (size_t)(side & 1)];
}

// The peak and level of the Audio Multi Out's output channel (0..17).
inline float channelPeak (const LiveModuleData& record, int channel) noexcept
{
    return record.busChannelPeaks[(size_t)channel];
}

inline float channelLevel (const LiveModuleData& record, int channel) noexcept
{
    return record.busChannelRms[(size_t)channel];
}

// The two 48-value traces, oldest first: the first (an input, output A) and the second (an output,
// output B).
inline const History& flowHistory (const LiveModuleData& record) noexcept
{
    return record.scopeHistory[0];
}

inline const History& stepHistory (const LiveModuleData& record) noexcept
{
    return record.scopeHistory[1];
}

// A value the module's processor shows, by its name in the kind's layout (engine/interface/LiveValueLayout.h).
inline float value (const LiveModuleData& record, live_values::Slot slot) noexcept
{
    return slot.index >= 0 && slot.index < live_values::count ? record.liveValues[(size_t)slot.index] : 0.0f;
}

// Parameter p's value in effect, for the kinds whose panel shows them (live_values::parameterInEffect).
inline float parameterInEffect (const LiveModuleData& record, int parameter) noexcept
{
    return value (record, live_values::parameterInEffect (parameter));
}

// What input port k drove in the last block (see ModulePreviewRecord::inputValues).
inline float inputValue (const LiveModuleData& record, int input) noexcept
{
    return input >= 0 && input < inputValueCount ? record.inputValues[(size_t)input] : 0.0f;
}

// The latest value of each output socket.
inline float outputValue (const LiveModuleData& record, int output) noexcept
{
    return record.outputValues[(size_t)output];
}

// A voice's gate is on (bit 1 of its flags); 0 flags: no voice.
inline bool voiceGated (const LiveModuleData& record, int voice) noexcept
{
    return (record.voiceState[(size_t)voice] & 2) != 0;
}

inline int voiceNote (const LiveModuleData& record, int voice) noexcept
{
    return record.voiceNote[(size_t)voice];
}

// The cutoff in Hz and the resonance a filter ran with in the last block, after modulation (0 when
// not published).
inline float filterCutoff (const LiveModuleData& record) noexcept
{
    return value (record, live_values::filter::cutoff);
}

inline float filterResonance (const LiveModuleData& record) noexcept
{
    return value (record, live_values::filter::resonance);
}

// The six values a response display draws (Quad Peak, Comb, Ladder and Wake filters), modulated;
// entry 0 is positive only while the engine publishes them.
inline const std::array<float, 6>& modulatedParameters (const LiveModuleData& record) noexcept
{
    return record.kindValues;
}

// The module's readouts (Random: 0 STEP, 1 FLOW).
inline float readout (const LiveModuleData& record, int index) noexcept
{
    return record.randomValues[(size_t)index];
}

// Pulses and levels the processor publishes, decaying between blocks: the note and logic kinds'
// pulses, the mixers' channel peaks (left and right of channel i at 2i and 2i + 1; one per input on
// the passive mixer).
inline float activity (const LiveModuleData& record, int index) noexcept
{
    return record.activity[(size_t)index];
}

// CV Mixer: bit i is set while input i carries a pitch in semitones.
inline std::uint32_t semitoneMask (const LiveModuleData& record) noexcept
{
    return (std::uint32_t)record.cvMixerFlaggedMask;
}

// Random: its STEP trace (recorded first) and its FLOW trace, oldest first; the current values are
// its outputs 0 (STEP) and 1 (FLOW).
inline const History& randomStepHistory (const LiveModuleData& record) noexcept
{
    return record.scopeHistory[0];
}

inline const History& randomFlowHistory (const LiveModuleData& record) noexcept
{
    return record.scopeHistory[1];
}

// Random: it runs from its clock input (bit 0 of its status value) or its hold input is high (bit 1).
inline bool randomExternalClock (const LiveModuleData& record) noexcept
{
    return ((int)record.randomValues[5] & 1) != 0;
}

inline bool randomHoldActive (const LiveModuleData& record) noexcept
{
    return ((int)record.randomValues[5] & 2) != 0;
}

// Advanced LFO: the table the engine plays and its current value before amount and offset.
inline const std::array<float, 128>& lfoTable (const LiveModuleData& record) noexcept
{
    return record.lfoTable;
}

inline float lfoCurrentValue (const LiveModuleData& record) noexcept
{
    return record.lfoDisplayValue;
}

// Voices with published data (1 in the empty record), and each voice's phase 0..1, current value and
// flags (0: no voice; bit 0 a voice, bit 1 its gate).
inline int voiceCount (const LiveModuleData& record) noexcept
{
    return record.voiceCount;
}

inline float voicePhase (const LiveModuleData& record, int voice) noexcept
{
    return record.voicePhase[(size_t)voice];
}

inline float voiceValue (const LiveModuleData& record, int voice) noexcept
{
    return record.voiceLfoValue[(size_t)voice];
}

inline int voiceFlags (const LiveModuleData& record, int voice) noexcept
{
    return record.voiceState[(size_t)voice];
}

// Euclidean Sequencer: the hits and the rotation it plays, after its HITS and OFFSET inputs.
inline float euclideanHits (const LiveModuleData& record) noexcept
{
    return record.displayValue;
}

inline float euclideanRotation (const LiveModuleData& record) noexcept
{
    return record.displayGain;
}

// The granular kinds' grain display, when it belongs to the record's module.
inline const GrainDisplayArea* grains (const LiveModuleData& record) noexcept
{
    return isModules (record) && record.grains.ownerId == record.moduleId ? &record.grains : nullptr;
}
} // namespace live
} // namespace tessivane

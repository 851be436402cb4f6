#pragma once

#include "dsp/OscillatorWave.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/KindProcessor.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <cstdint>

// The Oscillator, the Simple Oscillator and the Complex Oscillator: band-limited sources whose pitch is a
// note number (60 = C4) and whose audio outputs peak at 0.4.
namespace tessivane
{
// What every oscillator keeps between samples: the phase, the phase-modulation and sync history and
// the cached increment of the current note.
struct OscillatorState : RuntimeState
{
    double phase = 0.0;        // cycles, 0..1
    double displayPhase = 0.0; // the panel's slowed-down phase
    double previousPm = 0.0;
    double previousIncrement = 0.0;
    bool pmHistoryValid = false;
    bool syncHigh = false;
    std::uint32_t outputsToCompute = 0; // Simple Oscillator: the outputs with cables, set per block
    NoteIncrement pitch;

    // What the panel shows, taken at the block's last sample.
    float displayPitch = 0.0f; // semitones from C4, without the fine offset
    float displayWidth = 0.5f;

    void reset() noexcept override;
};

// The Complex Oscillator's carrier, modulator, ratio lock and wavefolder memory.
struct ComplexOscillatorState : OscillatorState
{
    double modulatorPhase = 0.0;
    double cachedCarrierIncrement = 0.0;
    double cachedModulatorIncrement = 0.0;
    double lockedModulatorIncrement = 0.0;
    double previousFolderInput = 0.0;
    double previousFolderAntiderivative = 0.0;
    float dcCoefficient = 0.0f; // a 4 Hz one-pole
    float dcState = 0.0f;
    float previousSine = 0.0f;
    bool folderHistoryValid = false;
    std::int32_t previousRange = 0;
    NoteIncrement modulator;

    float displayModulatorPitch = 0.0f;
    float displayFold = 0.0f;
    float displaySymmetry = 0.0f;
    float displayOrder = 0.0f;
    float displayIndex = 0.0f;

    void reset() noexcept override;
};

void makeOscillatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void makeComplexOscillatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context);

// Block-rate set-up: the outputs to compute and the phase-modulation history of an unpatched PM.
void prepareOscillatorNode (const BlockPreparation& block, ModuleNode& node) noexcept;

// The panel's values: the slowed-down phase, and the pitch from C4 with the pulse width (Oscillator,
// Simple Oscillator) or with the modulator's pitch, fold, symmetry, order and index (Complex Oscillator)
// as the kind values.
void publishOscillatorDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void publishComplexOscillatorDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;

void processOscillator (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// Every playing voice of the module in one call: saws at a held pitch render side by side in lanes.
void processOscillatorVoices (BlockContext& context, const VoiceGroup& voices, int start, int count) noexcept;
void processSimpleOscillator (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void processComplexOscillator (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

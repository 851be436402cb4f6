#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/FilledArray.h"
#include "wavetables/WavetableBank.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>

namespace tessivane
{
class HostedPluginHandle;
struct Wavetable;
struct SampleData;
struct ExternalModuleState;

enum class VoiceMode : std::int32_t
{
    automatic = 0,
    mono = 1,
    polyphonic = 2
};

// A hosted plug-in parameter driven by one of the Host module's modulation inputs.
struct HostCvAssignment
{
    std::int32_t input = 0; // modulation input 0..7
    bool bipolar = false;

    bool operator== (const HostCvAssignment&) const = default;
};

inline constexpr int lfoPointCount = 128;

// One full sine cycle over the Advanced LFO's drawable points; the first and last both sit at the
// zero crossing.
const std::array<float, lfoPointCount>& defaultLfoPoints();

// One module instance. Settings that only some kinds use are present in every module, at their
// defaults on the kinds that ignore them, so a module can change kind without losing its shape.
//
// Copies share the four heavy objects below (plug-in, sample, imported wavetable, external
// description) by pointer and copy everything else; an edit that changes one of them stores a new
// pointer instead of touching the shared object.
struct Module
{
    std::int32_t id = 0;
    Kind kind = kinds::oscillator;
    juce::String customLabel;
    float x = 0.0f;
    float y = 0.0f;
    std::array<float, maxParametersPerModule> parameters{}; // plain units, by definition parameter index
    std::uint64_t sequenceRevision = 0;
    std::uint64_t sequenceReportSerial = 0;
    bool filteredPlayback = true; // Sample Player
    bool bypassed = false;
    bool minimized = false;
    bool visualizerGraphOnly = false;
    bool padNotesLocked = false;
    std::uint64_t snapshotSlotMask = 0; // Snapshot Switch: slots used at the last update
    std::int32_t snapshotSlotCount = 0;
    std::int32_t buttons = 4; // Gate Buttons: 1..8
    // Sized kinds: input count minus 2 (minus 4 for the Sequential Switch).
    std::int32_t extraInputs = 0;
    bool submixes = false; // CV Mixer with the "A+B"/"C+D" outputs
    // Pitch Shifter: the controller mapping of its mode parameter follows the older two-mode convention.
    bool binaryModeCC = false;
    VoiceMode voiceMode = VoiceMode::automatic;
    std::array<bool, maxParametersPerModule> locks{};
    std::array<std::int32_t, maxParametersPerModule> cc = filledArray<std::int32_t, maxParametersPerModule> (-1);

    // Advanced LFO
    std::array<float, lfoPointCount> lfoPoints = defaultLfoPoints();
    std::int32_t lfoStart = 0;
    std::int32_t lfoEnd = 127;
    std::int32_t lfoPreset = 0; // built-in waveform last applied; -1 once points were drawn

    // Host
    float hostWidth = 832.0f;
    float hostHeight = 680.0f;
    std::shared_ptr<HostedPluginHandle> hostedPlugin;
    std::int32_t hostBufferSize = 64;
    std::map<juce::String, HostCvAssignment> hostCvAssignments; // by hosted parameter id

    float textWidth = 384.0f;
    float textHeight = 224.0f;
    float shaperWidth = 400.0f;
    float shaperHeight = 522.0f;
    float padSize = 244.0f; // a square pad face's side
    juce::String notes;
    std::int32_t notesFontSize = 18;

    // Sample Player and Granular Oscillator
    juce::String samplePath;
    std::shared_ptr<SampleData> sampleData;

    // Wavetable Oscillator and Wavetable Filter; an imported table replaces the built-in one while set.
    WavetableBank builtInWavetable = WavetableBank::basic;
    std::shared_ptr<const Wavetable> importedWavetable;

    // Multimode Filter: the three formant frequencies in Hz of its two formant modes.
    std::array<std::array<float, 3>, 2> formants{{{800.0f, 3000.0f, 10000.0f}, {800.0f, 3000.0f, 10000.0f}}};

    std::uint64_t instanceToken = 0; // 0 until the document assigns one
    // Key in stored snapshots; all zero until a snapshot first captures the module.
    juce::Uuid snapshotKey = juce::Uuid::null();
    std::shared_ptr<ExternalModuleState> externalState;
    bool eqSliders = false; // Graphic EQ
};
} // namespace tessivane

#pragma once

#include "engine/interface/NodeDisplay.h"

#include <array>
#include <cstdint>

// What the editor shows of one module: the record the block loop publishes for it at the end of every
// block (see engine/PreviewState.h). Kinds fill their own parts of it.
namespace tessivane
{
inline constexpr int previewModuleSlots = 128;
inline constexpr int previewOutputs = meteredOutputLimit;
inline constexpr int previewVoices = 16;
inline constexpr int previewInputs = 32;

// Where a Granular Oscillator or Granular FX shows its grains; refreshed at its own pace.
struct GrainDisplayArea
{
    std::int32_t sequence = 0;
    std::int32_t ownerId = 0;
    std::int32_t totalGrains = 0;
    std::int64_t ownerToken = 0;
    std::int64_t entryCount = 0;
    std::array<std::array<float, 5>, 64> entries{};
    float windowMs = 0.0f;
    std::array<float, 2> windowSource{}; // the lookback and scaled size the window was derived from
    std::uint8_t frozen = 0;
    std::array<float, 128> envelope{};
    std::int32_t envelopeCounter = 0;
    std::int64_t envelopeRuntime = 0;
    std::int64_t envelopeEngine = 0;
    std::int32_t countdown = 0;
};

// What the editor shows of one module.
struct ModulePreviewRecord
{
    std::int32_t moduleId = 0; // 0: the slot holds no module
    std::int32_t status = 0;
    std::int32_t note = 0;
    std::int64_t instanceToken = 0;
    std::int32_t kind = 0;
    std::uint8_t hasDisplay = 0;

    std::array<std::int32_t, 16> randomIntegers{}; // Random

    std::array<float, 128> lfoTable{}; // Advanced LFO
    float lfoDisplayValue = 0.0f;

    std::uint8_t waveformReady = 0;
    std::array<float, 768> waveform{}; // Visualizer rings or Vintage Scope traces

    std::int32_t voiceCount = 0;
    std::array<float, previewVoices> voiceOutput{};
    std::array<float, previewVoices> voicePhase{};
    std::array<float, previewVoices> voiceLfoValue{};
    std::array<std::int32_t, previewVoices> voiceNote{};
    std::array<std::int32_t, previewVoices> voiceState{}; // 0 never started, 1 released, 3 sounding

    std::array<float, 6> randomValues{}; // Random

    std::array<float, previewOutputs> outputValues{};

    std::uint64_t outputRequestMask = 0; // set by the editor: meters it wants besides the directory's
    std::uint64_t meteredMask = 0;

    std::array<float, previewOutputs> rmsLevel{};
    std::array<float, previewOutputs> peakLevel{};

    std::array<float, 6> kindValues{};
    std::int32_t cvMixerFlaggedMask = 0;

    // What the kind's processor shows on its panel and display, in the kind's layout
    // (engine/interface/LiveValueLayout.h).
    std::array<float, 40> liveValues{};
    // What each input of the shown voice drove in the block: the value its cables carried at the last
    // sample (0 without a cable), or, for the inputs the kind's layout names, the value in effect for
    // what the input modulates.
    std::array<float, previewInputs> inputValues{};
    std::array<float, 16> activity{};

    float displayPhase = 0.0f;
    float outputValue = 0.0f;
    float envelopeValue = 0.0f;
    std::array<float, 2> heldPeaks{};
    float displayValue = 0.0f;
    float thirdPeak = 0.0f;
    float displayGain = 0.0f;
    std::array<float, 2> displayRms{};

    std::array<std::array<float, 48>, 2> scopeHistory{};

    std::array<float, 4> busMeters{}; // peak left, peak right, RMS left, RMS right
    std::uint8_t hasBusMeters = 0;

    std::array<float, 18> busChannelPeaks{};
    std::array<float, 18> busChannelRms{};

    GrainDisplayArea grains;
};

} // namespace tessivane

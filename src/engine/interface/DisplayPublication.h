#pragma once

#include "engine/interface/ModulePreviewRecord.h"

#include <cstdint>

// What a kind sees when the block loop publishes its module's display data at the end of a block.
namespace tessivane
{
struct ModuleNode;

// How far meters fall and rise in one block.
struct MeterCoefficients
{
    float peakDecay = 1.0f;     // held peaks fall over 0.18 s
    float rmsAttack = 0.0f;     // levels rise over 18 ms
    float rmsRelease = 0.0f;    // and fall over 100 ms
    float activityDecay = 1.0f; // activity lights fade over 0.15 s

    static MeterCoefficients forBlock (int length, double sampleRate) noexcept;
};

// The RMS level after a block whose mean square is `meanSquare`.
float nextRmsLevel (float previousLevel, double meanSquare, const MeterCoefficients& coefficients) noexcept;

// A held peak after a block whose own peak is `peak`.
float nextPeakHold (float previousHold, float peak, const MeterCoefficients& coefficients) noexcept;

// One module at the end of a block: its voices' nodes and the one the editor shows.
struct DisplayPublication
{
    const ModuleNode* voices = nullptr; // the module's nodes, voice 0 first
    int voiceCount = 1;
    const ModuleNode* shown = nullptr;
    MeterCoefficients coefficients;
    int blockLength = 0;
    double sampleRate = 44100.0;
    std::int32_t quality = 1; // the editor's quality choice, 0 the lowest
    bool continued = false;   // the record held this module at the last publication: held values go on
};
} // namespace tessivane

#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ModuleNodeIo.h"
#include "modules/filters/ResonantSvfStage.h"

#include <array>
#include <limits>

// The Quad Peak Filter: four resonant state-variable peaks with drive, two per channel, spread below
// and above the cutoff; the mode crossfades between their low-pass, band-pass, high-pass and notch.
namespace tessivane
{
struct QuadPeakSettings
{
    float cutoff = 1100.0f; // Hz, already moved by FREQ
    float resonance = 0.65f;
    float spreadLeft = 0.28f, spreadRight = 0.64f;
    float mode = 1.0f;
    float drive = 0.12f;
};

struct QuadPeakState : RuntimeState
{
    explicit QuadPeakState (double sampleRate) noexcept;

    // One stereo sample.
    std::pair<float, float> process (const QuadPeakSettings& settings, float left, float right) noexcept;

    double sampleRate = 44100.0;
    double smoothing = 0.0; // 8 ms one-pole
    bool initialised = false;
    double cutoff = 0.0, resonance = 0.0, spreadLeft = 0.0, spreadRight = 0.0, mode = 0.0, drive = 0.0;
    std::array<SvfStateOf<double>, 4> peaks{};
    std::array<double, 4> weights{};
    std::array<ResonantSvfStageOf<double>, 4> stages{};
    double lastCutoff = -1.0, lastResonance = -1.0, lastSpreadLeft = -1.0, lastSpreadRight = -1.0, lastDrive = -1.0;
    double driveFactor = 1.0, driveRoot = 1.0; // D = 1 + 5 drive, sqrt D

    ModulatedValueCache modulatedCutoff; // Cutoff moved by FREQ
};

// The mode a stored value names: rounded and clamped to low-pass .. notch.
int quadPeakMode (float value) noexcept;

// The readouts and the smoothed cutoff, resonance, spreads, mode and drive of the shown voice.
void publishQuadPeakDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
void makeQuadPeakState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processQuadPeakFilter (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

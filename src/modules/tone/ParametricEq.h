#pragma once

#include "dsp/GlideRamp.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/KindSettings.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>

// The 4-Band Parametric EQ: four bell bands in series (state-variable filters in double precision), each
// with frequency, gain, Q and a bypass that fades it, and FREQ, GAIN and Q control inputs per band.
namespace tessivane
{
// Which of the twelve control inputs have cables (bit 3 * band + 0 FREQ, + 1 GAIN, + 2 Q).
struct ParametricEqSettings : KindSettings
{
    std::uint16_t patchedControls = 0;

    bool gainPatched (int band) const noexcept { return (patchedControls >> (3 * band + 1) & 1) != 0; }
    std::uint16_t bandControls (int band) const noexcept { return (std::uint16_t) (patchedControls >> (3 * band) & 7); }
};

struct ParametricEqBand
{
    GlideRamp<float> frequency, q, gain, weight;
    float liveFrequency = 0.0f, liveGain = 0.0f, liveQ = 0.0f; // after the control inputs
    double g = 0.0, a = 1.0, k = 1.0, m = 0.0;
    double a1 = 0.0, a2 = 0.0, a3 = 0.0;
    std::array<std::array<double, 2>, 2> states{}; // per channel
    bool active = false;

    double process (std::array<double, 2>& state, double x) const noexcept;
};

struct ParametricEqState : RuntimeState
{
    explicit ParametricEqState (double sampleRate) noexcept;

    double sampleRate = 44100.0;
    std::array<ParametricEqBand, 4> bands;
    std::array<float, 12> lastControls{};
    std::uint16_t lastPatched = 0xffff; // none seen yet
    std::int32_t activeBands = 0;
    bool rampsRunning = false;
    bool initialised = false;

    // Takes parameters 0..15 as new targets.
    void setTargets (const float* parameters) noexcept;
    // Advances the ramps and follows the control inputs (FREQ, GAIN, Q per band).
    void follow (const std::array<float, 12>& controls, const ParametricEqSettings& settings) noexcept;
    std::array<double, 2> process (std::array<double, 2> x) noexcept;
    void reset() noexcept override;

private:
    void design (ParametricEqBand& band, const float* controls, bool gainPatched) noexcept;
};

void configureParametricEq (ModuleNode& node, const SettingsContext& context);
void makeParametricEqState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void refreshParametricEq (const BlockPreparation& block, ModuleNode& node) noexcept;
void processParametricEq (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// Each band's frequency, gain and Q in effect, on their inputs' entries.
void publishParametricEqDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane

#pragma once

#include "catalogue/ModuleDefinition.h"
#include "catalogue/SpringParameters.h"

#include <array>
#include <cstdint>

namespace tessivane
{
struct WaveshaperControls
{
    float drive = 0.0f;
    float fold = 0.0f;
    float tone = 0.0f;
    float mix = 0.0f;
    bool asymmetric = false;
};

struct ResonatorControls
{
    float size = 0.0f;
    float density = 0.0f;
    float brightness = 0.0f;
    float mix = 0.0f;
    std::int32_t material = 0;
    bool transient = false;
    bool swirl = false;
};

struct TapEchoControls
{
    static constexpr int taps = 16;

    float time = 1.0f; // seconds between taps, synced or free
    float tail = 0.0f;
    float tone = 0.0f;
    float mix = 0.0f;
    std::int32_t tapCount = 1;
    bool pingPong = false;
    bool pendulum = false;
    std::array<float, taps> levels{};
    std::array<bool, taps> panFlips{};
};

// The control values of a stereo effect as its parameters set them. The effect works them out on the
// audio thread into its own state (its `refreshParameters`) whenever the node's parameter serial
// differs from the one it last took (ModuleNode::parameterSerial), also on a runtime carried into a
// new graph. Pure functions, safe on any thread.
using EffectParameters = std::array<float, maxParametersPerModule>;
TapEchoControls tapEchoControls (const EffectParameters& parameters, double tempo) noexcept;
WaveshaperControls waveshaperControls (const EffectParameters& parameters) noexcept;
ResonatorControls resonatorControls (const EffectParameters& parameters) noexcept;
} // namespace tessivane

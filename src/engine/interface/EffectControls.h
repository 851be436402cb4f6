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

// The control values of a stereo effect as its parameters set them. They belong to the node, not to
// the runtime: a build updates them while the audio thread may be playing an older graph that shares
// the runtime, so the effect's processing state takes them over on the audio thread. Only the member
// of the node's kind is kept up to date.
struct EffectControls
{
    // New with every update, and never the same in two nodes: a processor takes the values over
    // whenever the serial differs from the one it last took, also on a runtime carried into a new graph.
    std::uint64_t serial = 0;
    WaveshaperControls waveshaper;
    ResonatorControls resonator;
    TapEchoControls tapEcho;
    SpringParameterRecord spring{};
};

// Copies the control values of the Tap Echo, Waveshaper, Resonator or Spring Reverb
// and gives them a new serial; other kinds leave `controls` as it is. Safe on the audio thread.
void updateEffectControls (EffectControls& controls, Kind kind,
                           const std::array<float, maxParametersPerModule>& parameters, double tempo) noexcept;
} // namespace tessivane

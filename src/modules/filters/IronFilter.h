#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ModuleNodeIo.h"

#include <array>
#include <cstdint>
#include <limits>

// The Iron VCF: a two-pole low-pass / band-pass state-variable filter with saturating integrators,
// input drive, asymmetry, a noise-driven instability of its coefficients and a ping input, run at four
// times the sample rate and decimated by a 33-tap low-pass.
namespace tessivane
{
struct IronFilterBlock
{
    float cutoff = 1200.0f; // Hz, FM applied
    float resonance = 0.45f, drive = 0.25f, instability = 0.3f, asymmetry = 0.1f;
    float level = -3.0f; // dB
};

struct IronFilterOutputs
{
    float lowPass = 0.0f;
    float bandPass = 0.0f;
};

struct IronFilterChannel
{
    IronFilterChannel (double sampleRate, std::uint32_t seed) noexcept;

    double sampleRate = 44100.0;
    bool initialised = false;
    bool lastPing = false;
    std::uint32_t noise = 1;
    float smoothing = 0.0f, slowNoise = 0.0f, fastNoise = 0.0f, dcPole = 0.0f;
    float g = 0.0f, gTarget = 0.0f, gain = 1.0f, gainTarget = 1.0f;
    float resonance = 0.0f, drive = 0.0f, instability = 0.0f, asymmetry = 0.0f;
    float s1 = 0.0f, s2 = 0.0f;
    float wanderSlow = 0.0f, wanderFast = 0.0f;
    float previousShaped = 0.0f;
    IronFilterBlock last;
    std::array<float, 33> taps{};
    std::array<std::array<float, 2>, 66> ring{}; // written twice, so the newest 33 are contiguous
    int ringIndex = 0;
    std::array<double, 2> dcInput{}, dcOutput{};
};

IronFilterOutputs processIronFilter (IronFilterChannel& channel, bool ping, const IronFilterBlock& block,
                                     float x) noexcept;

struct IronFilterState : RuntimeState
{
    IronFilterState (double sampleRate, std::uint32_t seed) noexcept
        : left (sampleRate, seed)
        , right (sampleRate, seed)
    {
    }
    IronFilterChannel left, right;
    bool rightStarted = false;
    ModulatedValueCache cutoff; // Cutoff moved by FM
};

void makeIronFilterState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processIronFilterNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

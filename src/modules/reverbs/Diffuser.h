#pragma once

#include "dsp/ReverbBlocks.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/ModuleNodeIo.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The Diffuser: each channel through two Schroeder all-passes into a four-line feedback delay network
// mixed by an orthogonal matrix, with one-pole damping in every loop, loop gains set by the decay time,
// mid/side width, dry/wet mix and a freeze that closes the loop.
namespace tessivane
{
// The values the network is set from for one sample (size and decay with their inputs applied).
struct DiffuserControls
{
    float size = 0.6f;
    float decay = 3.0f; // seconds
    float damping = 0.45f;
    float width = 1.0f;
    float mix = 0.3f;
    bool freeze = false;
};

struct DiffuserState : RuntimeState
{
    static constexpr int lines = 4;

    explicit DiffuserState (double sampleRate);

    // One stereo sample.
    std::pair<float, float> process (const DiffuserControls& controls, float left, float right) noexcept;

    struct Line
    {
        std::vector<float> ring;
        std::int32_t write = 0;
        std::int32_t whole = 1; // the read sits this many samples behind the write
        float fraction = 0.0f;  // ... less this much, towards the newer sample
        float damped = 0.0f;
    };

    double sampleRate = 44100.0;
    float smoothing = 0.0f; // 20 ms one-pole
    float freezeAmount = 0.0f;
    float dampingCoefficient = 0.0f, dampingTarget = 0.0f;
    float width = 1.0f, mix = 0.3f;
    bool initialised = false, frozen = false, anythingMoving = false, delaysMoving = false;
    std::int32_t checkCountdown = 0;
    DiffuserControls checked;
    std::array<Line, lines> loop;
    std::array<AllPassRing, 4> allPasses; // left first, right first, left second, right second
    std::array<float, lines> delay{}, delayTarget{}, gain{}, gainTarget{};
    ModulatedValueCache decayCache;

private:
    void check (const DiffuserControls& controls) noexcept;
    void setDelay (Line& line, float samples) noexcept;
    float read (const Line& line) const noexcept;
};

void makeDiffuserState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processDiffuser (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

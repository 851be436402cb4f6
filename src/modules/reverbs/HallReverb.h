#pragma once

#include "dsp/BackedAheadMemory.h"
#include "dsp/ReverbBlocks.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The Hall Reverb: a pre-delay, three input all-passes per channel and an eight-line feedback delay
// network with slowly modulated lengths. The wet signal also feeds a reverse ring read backwards by two
// taps under a raised-cosine window; "Direction" or a high REV gate crossfades to that reversed sound.
// Size, decay, damping and modulation glide over 60 ms and reach the network in chunks of 32 samples.
namespace tessivane
{
struct HallSettings
{
    float size = 0.78f;
    float decay = 9.0f; // seconds
    float damping = 0.34f;
    float modulation = 0.38f;
    float preDelay = 18.0f;     // ms
    float reverseTime = 900.0f; // ms
    float mix = 0.35f;
    bool reverse = false;
};

// A linear ramp advanced `samples` at a time (a countdown of at most that lands on the target).
void advanceRamp (LinearRamp& ramp, std::int32_t samples) noexcept;

struct HallReverb : RuntimeState
{
    static constexpr int lines = 8;
    static constexpr int chunk = 32;

    using Frame = std::array<float, 2>;

    // A ring of stereo frames that reads silence where nothing was written yet, so it holds memory only
    // as far as it has been written (the reverse ring is four seconds long).
    struct FrameRing
    {
        BackedAheadArray<Frame> frames;
        std::int32_t write = 0, filled = 0;
        void push (Frame frame) noexcept;
        // The frame `back` entries behind the next write (1: the last one written).
        Frame back (std::int32_t back) const noexcept;
    };

    struct Line
    {
        std::vector<float> ring;
        std::int32_t write = 0, filled = 0;
        LinearRamp delay, gain;
        float damped = 0.0f;
        float seconds = 0.0f;
        float phase = 0.0f, phaseStep = 0.0f;
    };

    HallReverb (double sampleRate, const HallSettings& settings);

    // The parameter-change path: new targets for the ramps, the requested reverse length and flag.
    void setParameters (const HallSettings& settings) noexcept;
    // One stereo sample with the MIX input and the REV gate.
    std::pair<float, float> process (float left, float right, float mixInput, float reverseGate) noexcept;
    // Forgets the sound cheaply: rings read as empty, filter states cleared.
    void reset() noexcept override;

    float sampleRate = 48000.0f;
    float highPassCoefficient = 0.0f;
    Frame highPass{};
    FrameRing preDelayRing, reverseRing;
    std::array<std::array<AllPassRing, 3>, 2> diffusers;
    std::array<Line, lines> late;
    LinearRamp size, decay, damping, modulation, dampingCoefficient, preDelay, mix, direction;
    std::int32_t slowLength = 0, fastLength = 0; // 60 ms and 20 ms
    std::int32_t chunkCounter = chunk;
    float lastSizeFactor = -1.0f, lastDecayExponent = 0.0f, modulationDepth = 0.0f;

    // Reverse playback: segment length and counter, and a transition to a new length.
    std::int32_t segment = 1, counter = 0;
    std::int32_t nextSegment = 1, nextCounter = 0;
    float transitionWeight = 1.0f, transitionStep = 0.0f;
    std::int32_t transitionCountdown = 0;
    std::int32_t requestedSegment = 1;
    bool reverseFlag = false;

private:
    void updateNetwork (bool setUp) noexcept;
    Frame reversed (std::int32_t length, std::int32_t count) const noexcept;
};

void makeHallReverbState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void refreshHallReverb (const BlockPreparation& block, ModuleNode& node) noexcept;
void processHallReverb (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The mix in effect, on the MIX input's entry.
void publishHallReverbDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane

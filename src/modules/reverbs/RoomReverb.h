#pragma once

#include "dsp/ReverbBlocks.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <utility>

// The Room Reverb: a shoebox room whose early reflections come from 14 image sources per channel and
// whose tail is an eight-line modulated feedback delay network. A change of the room crossfades to the
// new geometry over 55 ms, so no tap jumps.
namespace tessivane
{
struct RoomSettings
{
    float size = 7.0f;   // metres
    float shape = 1.0f;  // length / width
    float height = 3.2f; // metres
    float decay = 0.95f; // seconds
    float damping = 0.42f;

    bool operator== (const RoomSettings&) const = default;
};

struct RoomGeometry
{
    static constexpr int taps = 14;
    static constexpr int lines = 8;

    struct Tap
    {
        std::int32_t delay = 1;
        float fraction = 0.0f;
        float gain = 0.0f;
    };

    RoomSettings room;
    std::array<Tap, taps> left{}, right{};
    std::array<float, lines> lateLengths{}; // samples
    std::array<float, lines> lateGains{};
    float earlyCoefficient = 0.0f, lateCoefficient = 0.0f, dampingMix = 0.0f;
};

struct RoomReverb : RuntimeState
{
    static constexpr int lines = RoomGeometry::lines;

    RoomReverb (double sampleRate, const RoomSettings& room, float mix);

    static RoomGeometry setRoom (const RoomSettings& room, float sampleRate) noexcept;

    // The parameter-change path: a new mix ramps over 15 ms, a new room is crossfaded to.
    void setParameters (const RoomSettings& room, float mix) noexcept;
    // One stereo sample; `mixInput` is added to the ramped mix.
    std::pair<float, float> process (float left, float right, float mixInput) noexcept;

    struct AllPass
    {
        PowerOfTwoRing ring;
        std::uint32_t delay = 1;
        float process (float x) noexcept;
    };

    float sampleRate = 48000.0f;
    std::array<PowerOfTwoRing, 2> early;
    std::array<std::array<AllPass, 3>, 2> diffusers;
    std::array<PowerOfTwoRing, lines> late;
    std::array<float, lines> phase{}, phaseStep{}, lateState{};
    std::array<float, 2> highPass{}, earlyState{};
    float highPassCoefficient = 0.0f;
    float depth = 0.0f; // samples of line modulation
    RoomGeometry current, next, pending;
    bool hasPending = false;
    std::int32_t crossfade = 0, crossfadeLength = 1;
    bool tapsDiffer = false, lengthsDiffer = false;
    RoomSettings applied;
    LinearRamp mix;
    std::int32_t mixRampLength = 0;
    bool heardInput = false;

private:
    void startCrossfade() noexcept;
    void advanceCrossfade() noexcept;
    void advancePhases() noexcept;
};

void makeRoomReverbState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void refreshRoomReverb (const BlockPreparation& block, ModuleNode& node) noexcept;
void processRoomReverb (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

#pragma once

#include "dsp/Lcg48.h"
#include "dsp/SineTable.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/CableSample.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <utility>
#include <vector>

// The Cassette: the input saturated onto a 20 ms tape ring (band-narrowed on worn tape, with hiss) and
// played back 10 ms later at a delay that wow, flutter and random bends move, through the tape type's
// head response, dipping in dropouts. The tape types are rows of one table that the choice glides
// through in 25 ms.
namespace tessivane
{
struct CassetteSettings
{
    float tape = 1.0f, wobble = 0.6f, drive = 0.2f, noise = 0.25f, mix = 1.0f, rate = 1.0f;
};

// One tape type: filter coefficients for its frequencies and the constants of its character.
struct CassetteTapeRow
{
    float leftLowPass = 0.0f, lowCut = 0.0f, wowDepth = 0.0f, flutterDepth = 0.0f, driveBase = 0.0f, hiss = 0.0f,
          crosstalk = 0.0f, dropoutChance = 0.0f, dropoutDepth = 0.0f, rightLowPass = 0.0f;
};

struct CassetteState : RuntimeState
{
    CassetteState (double sampleRate, std::int64_t moduleId, std::int32_t voiceIndex);

    std::pair<float, float> process (const CassetteSettings& controls, float left, float right) noexcept;

    double sampleRate = 44100.0, tapeStep = 0.0, baseDelay = 1.0;
    std::vector<CableSample> ring;
    std::int64_t writeIndex = 0, filled = 0;
    Lcg48 events, noise;
    const SineTable& sine;
    float bendCoefficient = 0.0f, dropoutCoefficient = 0.0f, bandHighCoefficient = 0.0f, bandLowCoefficient = 0.0f;
    std::int32_t eventCountdown = 0;
    float bend = 0.0f, bendTarget = 0.0f, dropout = 0.0f, dropoutTarget = 0.0f;
    double wowPhase = 0.0, flutterPhase = 0.0, tapePosition = 0.29;
    LinearRamp tape, wobble, drive, noiseAmount, mix, rate;
    std::int32_t rampLength = 0;
    float lastTape = -1.0f;
    std::array<CassetteTapeRow, 3> rows{};
    CassetteTapeRow row;
    struct Channel
    {
        float bandHigh = 0.0f, bandLow = 0.0f, lowPass1 = 0.0f, lowPass2 = 0.0f, highPass = 0.0f;
    };
    std::array<Channel, 2> channels{};
    float cachedRate = 1.0f; // the rate the RATE input last gave

private:
    float readBack (double delaySamples, bool right) const noexcept;
};

void makeCassetteState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processCassette (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

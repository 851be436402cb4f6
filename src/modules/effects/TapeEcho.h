#pragma once

#include "dsp/BackedAheadMemory.h"
#include "dsp/FloatLanes.h"
#include "dsp/Lcg48.h"
#include "dsp/TapeWander.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/LinearRamp.h"
#include "engine/interface/RunLength.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>
#include <cstdint>
#include <utility>

// The Tape Echo: two loops of 32 s of tape recorded through a saturating, pre-emphasised head with
// hiss, band-limited to 28 Hz .. 4.8 kHz, read by a head that wanders with drifting wow and flutter,
// on a transport whose speed glides when the time changes (audible as pitch).
namespace tessivane
{
// The loop gain that a feedback setting applies: the setting itself up to 0.95, then rising steeply
// to 1.55 at 1, so the last 5 % of the range can run away (into the record head's saturation).
float tapeEchoLoopGain (float feedback) noexcept;

struct TapeEchoSettings
{
    double targetTime = 0.375;                                          // seconds
    float feedback = 0.35f, mix = 0.25f, flutter = 0.12f, noise = 0.0f; // noise as drawn, before x 0.02
    float feedbackCutoff = 20000.0f;
};

struct TapeEchoState : RuntimeState
{
    struct Channel
    {
        BackedAheadArray<float> tape; // holds memory only as far as the record head has come
        Lcg48 noise;
    };

    // The two record heads' filters, L in lane 0 and R in lane 1 (lanes 2 and 3 stay 0).
    struct RecordHeads
    {
        FloatLanes lowPassCoefficient{};
        FloatLanes emphasisAmount{}, deEmphasisMix{}, emphasisCoefficient{}, highPassCoefficient{}; // in every lane
        FloatLanes emphasis{}, deEmphasis{}, recordLowPass{}, highPass{}, feedbackLowPass{};
    };

    TapeEchoState (double sampleRate, std::int64_t moduleId, std::int32_t voiceIndex);

    // One sample: follow (controls) and then a run of one.
    std::pair<float, float> process (const TapeEchoSettings& controls, float left, float right) noexcept;

    // Takes the controls as the targets of the ramps (a repeat of the same controls changes nothing).
    void follow (const TapeEchoSettings& controls) noexcept;

    // `count` samples (at most maxRunLength; the outputs may be the inputs): with `controls`, sample k
    // follows controls[k] first, else every sample plays at the controls last followed. While the right
    // channel rests (hearRight), `outRight` is left as it was.
    void renderRun (const float* left, const float* right, float* outLeft, float* outRight, int count,
                    const TapeEchoSettings* controls = nullptr) noexcept;

    // Whether anyone hears the right output. While nobody does, the right channel rests: its tape
    // records what the left one records, and when it is heard again it starts from the left channel's
    // filters. The left output is the same either way.
    void hearRight (bool heard) noexcept;

    double sampleRate = 44100.0;
    double timeCoefficient = 0.0, maxRise = 0.0, maxFall = 0.0;
    double currentTime = 0.0, delayL = 0.0; // the left head's delay at the last sample, in seconds
    std::int64_t writeIndex = 0;
    TapeWander wander;
    float emphasisCoefficient = 0.0f, emphasisAmount = 0.0f, deEmphasisMix = 0.0f, highPassCoefficient = 0.0f;
    LinearRamp feedbackCoefficient, noiseAmount, flutterAmount, mix;
    std::int32_t rampLength = 0, mixRampLength = 0;
    float feedbackCutoffSeen = -1.0f;
    float followedLoopGain = 0.0f; // of the controls last followed
    double followedTime = 0.375;   // likewise
    bool started = false;
    bool rightHeard = true;
    std::array<Channel, 2> channels;
    RecordHeads heads;
    double reelPhase = 0.0;

    // Tells the tapes how far the record head has come, so their pages are backed ahead of it.
    void reportTapeWritten() noexcept
    {
        for (auto& channel : channels)
            channel.tape.reportWrittenUpTo ((std::size_t)writeIndex + 1);
    }
    double cachedTime = 0.375; // the target time the TIME input last gave
    // The settings of a run without control cables, as they followed from the parameters of
    // `steadySerial` (ModuleNode::parameterSerial) at `steadyTempo`, and were followed.
    TapeEchoSettings steadySettings;
    std::uint64_t steadySerial = 0;
    double steadyTempo = 0.0;
    bool steadyFollowed = false;

private:
    struct HeadRun;

    double transportTarget() const noexcept;
    void glideTransport() noexcept;
    bool transportSettled() const noexcept;
    bool rampsAtRest() const noexcept;
    template <bool moving>
    void moveHeads (HeadRun& run, int count, const TapeEchoSettings* controls) noexcept;
    // The stages below work on `channelCount` channels (2: both; 1: the left alone, while the right rests).
    template <int channelCount>
    void renderStretches (HeadRun& run, bool moving, const float* left, const float* right, float* outLeft,
                          float* outRight, int count) noexcept;
    template <int channelCount>
    int playHeads (HeadRun& run, int from, int count) const noexcept;
    template <bool moving, int channelCount>
    void recordPair (HeadRun& run, const float* left, const float* right, int from, int to) noexcept;
    template <bool moving, int channelCount>
    void driveHeads (HeadRun& run, const float* left, const float* right, int from, int to) noexcept;
    template <bool moving, int channelCount>
    int recordStretch (HeadRun& run, int from, int to, int& stoppedLanes) noexcept;
    template <bool moving, int channelCount>
    void mixOutputs (const HeadRun& run, const float* left, const float* right, float* outLeft, float* outRight,
                     int from, int to) const noexcept;
};

void makeTapeEchoState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processTapeEcho (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

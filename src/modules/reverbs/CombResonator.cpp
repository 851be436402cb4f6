/*
 * Runs a tuned feedback delay on each of two channels, with noise bursts to pluck it. For each
 * sample processCombResonatorNode reads the cables, builds one CombControls and passes it to
 * processCombResonator for left and then right. That function smooths the controls, refreshes the
 * coefficients derived from them, reads the delay and writes the new loop sample. Each channel
 * keeps its own buffer, filter and burst state, while the tuned frequency is shared by the pair.
 * The display reads back the left channel's targets.
 */
#include "modules/reverbs/CombResonator.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/LiveValues.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::comb_resonator::input;

// Indices into targets, smoothed and cachedFor; they must match the order in which
// processCombResonator fills targets.
enum Control
{
    frequencyControl = 0,
    feedbackControl = 1,
    dampingControl = 2,
    polarityControl = 3,
    mixControl = 4,
    driveControl = 5
};
} // namespace

CombResonatorState::CombResonatorState (double rate)
    : sampleRate (std::isfinite (rate) && rate > 0.0 ? rate : 44100.0)
{
    // The buffer below covers the period of 20 Hz, the lowest tuning: at 48000 Hz that is 2400
    // samples plus 4 spare. The burst lasts at least one sample because its length is later a
    // divisor.
    smoothing = 1.0 - std::exp (-1.0 / (0.008 * sampleRate));
    buffer.assign ((size_t)std::ceil (sampleRate / 20.0) + 4, 0.0);
    burstLength = std::max (1, (int)std::lround (0.001 * sampleRate));
}

// Pitch 60 leaves the spacing alone: 220 Hz at pitch 72 gives 440 Hz, and at 108 the 3520 Hz
// result is held to 2000. A non-finite pitch counts as 60.
double combFrequencyForPitch (float spacing, float pitch) noexcept
{
    const double semitones = std::clamp ((double)finiteOr (pitch, 60.0f) - 60.0, -60.0, 60.0);
    return std::clamp ((double)finiteOr (spacing, 220.0f) * std::exp2 (semitones / 12.0), 20.0, 2000.0);
}

std::pair<float, float> processCombResonator (CombResonatorState& s, bool ping, const CombControls& controls,
                                              float x) noexcept
{
    s.targets = {controls.frequency, controls.feedback, controls.damping,
                 controls.polarity,  controls.mix,      controls.drive};
    // A NaN let into the one-pole smoothing would stay there for good, so it is replaced before it
    // can reach smoothed.
    for (auto& target : s.targets)
        target = finiteOrZero (target);
    const double targetSign = s.targets[polarityControl] < 0.5f ? 1.0 : -1.0;
    // The first sample starts on its targets; otherwise the controls would sweep up from zero.
    if (!s.initialised)
    {
        s.smoothed = s.targets;
        s.sign = targetSign;
    }
    for (size_t i = 0; i < s.targets.size(); ++i)
        s.smoothed[i] = (float)(s.smoothed[i] + ((double)s.targets[i] - s.smoothed[i]) * s.smoothing);
    // The sign glides through zero when polarity flips, so the feedback fades out and returns
    // inverted instead of jumping.
    s.sign += (targetSign - s.sign) * s.smoothing;

    // Only a rising edge starts a burst; one arriving during a burst restarts it at full level.
    if (ping && !s.previousPing)
        s.burstCountdown = s.burstLength;
    s.previousPing = ping;
    double burst = 0.0;
    if (s.burstCountdown > 0)
    {
        // A xorshift generator would stay at zero forever if it reached zero, hence the non-zero
        // seed. It advances only during bursts, and both channels start from the same seed.
        s.noise ^= s.noise << 13;
        s.noise ^= s.noise >> 17;
        s.noise ^= s.noise << 5;
        const double noise = ((double)s.noise * 0x1.0p-31 - 1.0) * 0.65;
        // The envelope falls linearly: with 48 samples it runs from 48/48 down to 1/48.
        burst = (double)s.burstCountdown * noise / (double)s.burstLength;
        --s.burstCountdown;
    }

    const float frequency = s.smoothed[frequencyControl];
    const float damping = s.smoothed[dampingControl];
    const float drive = s.smoothed[driveControl];
    // The exponentials and the root are recomputed only while one of these three smoothed controls
    // is still moving, or on the first sample.
    if (!s.initialised || frequency != s.cachedFor[frequencyControl] || damping != s.cachedFor[dampingControl] ||
        drive != s.cachedFor[driveControl])
    {
        const auto length = (double)s.buffer.size();
        // 220 Hz at 48000 Hz gives about 218.18 samples. The minimum of 2 keeps both interpolation
        // points on samples already written.
        s.delay = std::clamp (s.sampleRate / std::clamp ((double)frequency, 20.0, 2000.0), 2.0, length - 2.0);
        s.dampingCoefficient =
            1.0 - std::exp (-2.0 * std::numbers::pi * std::min (0.45 * s.sampleRate, std::max (0.0, (double)damping)) /
                            s.sampleRate);
        // Drive 0 to 1 gives a gain of 1 to 6. Dividing by its root after the tanh leaves quiet
        // signals raised by only the root, at most about 2.45.
        s.driveGain = 5.0 * std::clamp ((double)drive, 0.0, 1.0) + 1.0;
        s.driveRoot = std::sqrt (s.driveGain);
        s.cachedFor = s.smoothed;
    }
    // Set only here because the coefficient test above still needs to see the first sample.
    s.initialised = true;

    const auto size = (std::int32_t)s.buffer.size();
    // With 2404 samples, write at 100 and a delay of 218.18, the read lands at 2285.82: sample
    // 2285 plus 0.82 of the way to 2286.
    double u = (double)s.write - s.delay;
    if (u < 0.0)
        u += size;
    // Adding the size to a tiny negative position can round up to the size itself. The clamp then
    // gives the last sample with a fraction of 1, which correctly reads index 0.
    const auto older = std::clamp ((std::int32_t)u, 0, size - 1);
    const auto newer = older + 1 < size ? older + 1 : 0;
    const double fraction = u - (double)older;
    const double v = s.buffer[(size_t)older] + fraction * (s.buffer[(size_t)newer] - s.buffer[(size_t)older]);

    s.lowPass += (v - s.lowPass) * s.dampingCoefficient;
    // Flushing tiny values keeps a dying tail from lingering in slow denormal arithmetic.
    if (std::abs (s.lowPass) < 1.0e-20)
        s.lowPass = 0.0;
    // The ceiling below 1 makes the loop lose level on each pass, so it decays.
    const double feedback = std::clamp ((double)s.smoothed[feedbackControl], 0.0, 0.98);
    const double in = finiteOrZero ((double)x);
    // Every stored sample passes tanh: the loop stays within -1..1 whatever comes in.
    s.buffer[(size_t)s.write] =
        std::tanh (std::tanh (in * s.driveGain) / s.driveRoot + burst + s.lowPass * s.sign * feedback);
    if (++s.write >= size)
        s.write = 0;

    // The dry part is the input before drive, and the wet part is the delay read, so the burst is
    // first heard one delay later.
    const double mix = std::clamp ((double)s.smoothed[mixControl], 0.0, 1.0);
    return {(float)(mix * v + (1.0 - mix) * in), (float)v};
}

void makeCombResonatorState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<CombResonatorPair> (context.sampleRate);
}

void processCombResonatorNode (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<CombResonatorPair> (node);
    if (state == nullptr)
        return;
    const int voice = context.voiceFor (node);
    const auto& p = node.parameters;
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const float l = readInput (context.nodes, voice, node.input (input::left), 0.0f, at);
        const float r = readInput (context.nodes, voice, node.input (input::right), 0.0f, at);
        // Bypass copies each input to its mixed and wet outputs without advancing the state, so
        // the buffers keep their contents.
        if (node.bypassed)
        {
            writeMono (node, 0, position, l);
            writeMono (node, 1, position, l);
            writeMono (node, 2, position, r);
            writeMono (node, 3, position, r);
            continue;
        }
        const float pitch = readPitchInput (context.nodes, node, input::pitch, voice, at);
        if (pitch != state->cachedPitch || state->pitchedFrequency < 0.0)
        {
            state->cachedPitch = pitch;
            state->pitchedFrequency = combFrequencyForPitch (p[positions::comb_resonator::parameter::frequency], pitch);
        }
        CombControls controls;
        controls.frequency = (float)state->pitchedFrequency;
        // The cable adds to the parameter before the clamp, so a negative signal can lower the
        // feedback to 0; a non-finite sum also becomes 0.
        controls.feedback =
            std::clamp (finiteOrZero (p[positions::comb_resonator::parameter::feedback] +
                                      readInput (context.nodes, voice, node.input (input::feedback), 0.0f, at)),
                        0.0f, 0.98f);
        controls.damping = p[positions::comb_resonator::parameter::damping];
        controls.polarity = p[positions::comb_resonator::parameter::polarity];
        controls.mix = p[positions::comb_resonator::parameter::mix];
        controls.drive = p[positions::comb_resonator::parameter::drive];
        showLiveValue (node, live_values::comb_resonator::frequency, controls.frequency);
        showLiveValue (node, live_values::comb_resonator::feedback, controls.feedback);

        const bool pingLeft = readInput (context.nodes, voice, node.input (input::ping), 0.0f, at) > 0.5f;
        const auto [mixedLeft, wetLeft] = processCombResonator (state->left, pingLeft, controls, l);
        const bool pingRight = readInput (context.nodes, voice, node.input (input::ping), 0.0f, at) > 0.5f;
        const auto [mixedRight, wetRight] = processCombResonator (state->right, pingRight, controls, r);
        writeMono (node, 0, position, mixedLeft);
        writeMono (node, 1, position, wetLeft);
        writeMono (node, 2, position, mixedRight);
        writeMono (node, 3, position, wetRight);
        node.display.pushStream (mixedLeft + mixedRight);
    }
}

void publishCombResonatorDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    const auto* state = shownKindStateOf<CombResonatorPair> (module);
    // Both channels receive the same controls, so the left one stands for the pair. These are
    // targets, not the smoothed values; without a state the record gets zeros.
    record.kindValues = state != nullptr ? state->left.targets : std::array<float, 6>{};
}
} // namespace tessivane

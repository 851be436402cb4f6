/*
 * Echoes a stereo pair with the repeats transposed, optionally reversed and randomly detuned.
 * pitchRelayEffect turns parameters and controls into settings and feeds the panel.
 * PitchRelayState::process reads the delay ring through a moving head, then writes input plus
 * regenerated echo, so each repeat is shifted again on its next pass. The head plays in short
 * slices: startSlice places a new one around the set delay, and alignedLag nudges it to match the
 * outgoing head during the crossfade. Head positions count samples back from the write index, and
 * both the read and the slice change come before the write.
 */
#include "modules/effects/PitchRelay.h"

#include "catalogue/KindPositions.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace input = positions::pitch_relay::input;
namespace parameter = positions::pitch_relay::parameter;

// Live values past the parameters: the panel's readouts.
enum Readout
{
    timeReadout = 9,
    shiftReadout = 10,
    regenReadout = 11
};

// Also the shortest crossfade that startSlice will align.
constexpr int alignmentFrames = 16;
} // namespace

PitchRelayState::PitchRelayState (double rate, std::int64_t moduleId, std::int32_t voiceIndex)
    : sampleRate (rate > 0.0 ? rate : 44100.0)
{
    // The longest delay is 4 s; the rest leaves room for heads that start or drift beyond it.
    ring.allocate ((size_t)std::ceil (6.4 * sampleRate) + 4);
    // Mixing in voice and module gives them separate drift sequences. Zero is replaced because a
    // xorshift generator would never leave it.
    driftGenerator = ((std::uint32_t)voiceIndex * 0x9E3779B9u) ^ (std::uint32_t)moduleId ^ 0x794B98E3u;
    if (driftGenerator == 0)
        driftGenerator = 1;
    smoothing = (float)(1.0 - std::exp (-1.0 / (0.005 * sampleRate)));
}

PitchRelayState::Frame PitchRelayState::readAt (double position) const noexcept
{
    const auto size = (std::int64_t)ring.size();
    // Position 1 is the sample written last. The upper limit keeps the older neighbour, i + 1,
    // inside the ring.
    position = std::clamp (position, 1.0, (double)(size - 2));
    const auto i = (std::int64_t)position;
    const float f = (float)(position - (double)i);
    // The remainder is negative when `back` exceeds the write index, so size is added before the
    // second modulo.
    const auto at = [&] (std::int64_t back)
    { return ring[(size_t)((((std::int64_t)writeIndex - back) % size + size) % size)]; };
    const auto newer = at (i), older = at (i + 1);
    return {newer[0] + f * (older[0] - newer[0]), newer[1] + f * (older[1] - newer[1])};
}

// The lag that best lines the new head up with what the old one will play during the crossfade.
double PitchRelayState::alignedLag (double start, double ratio, int crossfade, double delay) const noexcept
{
    // The 16 comparison points cover at most 8 ms in the middle of the crossfade, where both heads
    // are heard. For a crossfade of 691 at 48 kHz the span is 384, the spacing 24 and the offset
    // 153.
    const int span = (int)std::min ((double)crossfade, 0.008 * sampleRate);
    const int spacing = std::max (1, span / alignmentFrames);
    const int offset = (crossfade - alignmentFrames * spacing) / 2;
    std::array<Frame, alignmentFrames> reference{};
    double energy = 0.0;
    for (int j = 0; j < alignmentFrames; ++j)
    {
        const int n = offset + j * spacing;
        // In n samples a head's distance grows by n times (1 - ratio) while the write index moves
        // on by n. Seen from the present index, it will then be reading at position - ratio * n.
        reference[(size_t)j] = readAt (previousPosition - previousRatio * n);
        energy += (double)reference[(size_t)j][0] * reference[(size_t)j][0] +
                  (double)reference[(size_t)j][1] * reference[(size_t)j][1];
    }
    const int range = (int)std::min (0.012 * sampleRate, 0.12 * delay);
    if (energy < 1.0e-8 || range == 0)
        return 0.0;

    const auto score = [&] (int lag)
    {
        double products = 0.0, candidateEnergy = 0.0;
        for (int j = 0; j < alignmentFrames; ++j)
        {
            const auto frame = readAt (start + lag - ratio * (offset + j * spacing));
            products += (double)reference[(size_t)j][0] * frame[0] + (double)reference[(size_t)j][1] * frame[1];
            candidateEnergy += (double)frame[0] * frame[0] + (double)frame[1] * frame[1];
        }
        if (candidateEnergy < 1.0e-8)
            return 0.0;
        // Correlation less up to 0.035 for the farthest lag, so of nearly equal matches the one
        // closer to the intended delay wins.
        return products / std::sqrt (energy * candidateEnergy) - std::abs (lag) * 0.035 / range;
    };
    int best = 0;
    // A lag must beat both no lag at all and a correlation of 0.55; a weak match is not worth
    // moving the echo for.
    double bestScore = std::max (score (0), 0.55);
    const auto tryLag = [&] (int lag)
    {
        if (const double s = score (lag); s > bestScore)
        {
            bestScore = s;
            best = lag;
        }
    };
    const int step = std::max (1, (int)std::round (sampleRate / 6000.0));
    // Starting at the remainder puts lag 0 on the coarse grid: range 100 with step 8 runs from -96
    // to 96. The second pass then tries the lags between the winner and its neighbours.
    for (int lag = range % step - range; lag <= range; lag += step)
        tryLag (lag);
    const int coarse = best;
    for (int lag = std::max (-range, coarse - step + 1); lag <= std::min (coarse + step - 1, range); ++lag)
        tryLag (lag);
    return (double)best;
}

void PitchRelayState::startSlice (const PitchRelaySettings& settings) noexcept
{
    // Drift moves in whole semitones, held for the length of the slice.
    const float driftSteps = std::round (settings.drift * driftValue);
    currentShift = settings.semitones + driftSteps;
    sliceReverse = settings.reverse;
    double ratio = std::exp2 ((double)currentShift / 12.0);
    // A negative ratio makes the head recede from the write index faster than time passes, which
    // plays the ring backwards.
    if (settings.reverse)
        ratio = -ratio;
    const double d = settings.delaySamples;
    // The second limit keeps the head's travel within 0.9 of the delay, so a short delay gets
    // shorter slices and the head does not run into the write index.
    const int length = std::max (1, (int)std::min (sampleRate * (settings.reverse ? 0.45 : 0.048),
                                                   0.9 * d / std::max (std::abs (ratio - 1.0), 1.0)));
    // sliceLength is still that of the outgoing slice here, so it must be read before the last
    // line replaces it. It is 0 for the first slice, which thus starts without a crossfade.
    const int crossfade = (int)(0.3 * std::min (length, sliceLength));
    crossfadeCountdown = crossfade;
    crossfadeReciprocal = crossfade > 0 ? 1.0f / (float)crossfade : 0.0f;

    previousPosition = headPosition;
    previousRatio = headRatio;
    // Places 65% of the travel before the set delay and 35% after it. With ratio 2, a delay of
    // 13440 and a length of 2304, the head goes from 14937.6 to 12633.6.
    headPosition = d + (ratio - 1.0) * 0.65 * length;
    headRatio = ratio;
    // Only two forward heads are aligned, and an unshifted one is left at the exact delay.
    if (crossfade >= alignmentFrames && ratio != 1.0 && ratio > 0.0 && previousRatio > 0.0)
        headPosition += alignedLag (headPosition, ratio, crossfade, d);
    sliceCountdown = sliceLength = length;
}

void PitchRelayState::process (const PitchRelaySettings& settings, float* samples) noexcept
{
    const double d = settings.delaySamples;
    // A phase of 1 makes a new value be drawn as soon as drift is turned up. After that one is
    // drawn per delay time, so the drift changes about once per echo.
    if (settings.drift == 0.0f)
    {
        driftPhase = 1.0;
        driftValue = 0.0f;
    }
    else
    {
        if (driftPhase >= 1.0)
        {
            auto& x = driftGenerator;
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            // The top 24 bits times 2^-23, less 1, give a value from -1 up to just below 1.
            driftValue = (float)(x >> 8) * 1.1920929e-7f - 1.0f;
            driftPhase -= 1.0;
        }
        driftPhase += 1.0 / d;
    }

    // Only before the first slice is the length 0; regen and mix then start at their settings
    // instead of gliding.
    if (sliceLength == 0)
    {
        smoothedRegen = settings.regen;
        smoothedMix = settings.mix;
    }
    for (auto [value, target] : {std::pair{&smoothedMix, settings.mix}, {&smoothedRegen, settings.regen}})
    {
        *value += smoothing * (target - *value);
        // Snapping to the target lets a mix of 0 be reached exactly, and the samples then pass
        // untouched below.
        if (std::abs (target - *value) < 1.0e-7f)
            *value = target;
    }

    // A change of direction cuts the slice short but waits for a running crossfade, since only one
    // outgoing head can be kept.
    if (sliceCountdown == 0 || (crossfadeCountdown == 0 && settings.reverse != sliceReverse))
        startSlice (settings);

    head = readAt (headPosition);
    headPosition += 1.0 - headRatio;
    if (crossfadeCountdown > 0)
    {
        const auto old = readAt (previousPosition);
        previousPosition += 1.0 - previousRatio;
        // Falls from 1, so the outgoing head is heard alone on the first sample.
        const float a = (float)crossfadeCountdown * crossfadeReciprocal;
        const float curve = a * a * (3.0f - 2.0f * a);
        head = {head[0] + (old[0] - head[0]) * curve, head[1] + (old[1] - head[1]) * curve};
        --crossfadeCountdown;
    }
    --sliceCountdown;

    auto& frame = ring[(size_t)writeIndex];
    // The limit of 16 bounds what regeneration can build up in the ring.
    for (int channel = 0; channel < 2; ++channel)
        frame[(size_t)channel] = std::clamp (samples[channel] + smoothedRegen * head[(size_t)channel], -16.0f, 16.0f);
    writeIndex = writeIndex + 1 == ring.size() ? 0 : writeIndex + 1;
    ring.reportWrittenUpTo (writeIndex);

    if (smoothedMix != 0.0f)
        for (int channel = 0; channel < 2; ++channel)
            samples[channel] += smoothedMix * (head[(size_t)channel] - samples[channel]);
}

// Must follow process, whose last `head` it measures. Peaks are capped at 1, and one RMS pair is
// pushed per 1/24 s, every 2000 samples at 48 kHz.
void PitchRelayState::recordLevels (Frame input) noexcept
{
    const auto level = [] (Frame frame)
    { return std::min (std::max (std::abs (frame[0]), std::abs (frame[1])), 1.0f); };
    const double a = level (input), b = level (head);
    inputSquares += a * a;
    echoSquares += b * b;
    if (++levelCount < std::max (1, (int)std::lround (sampleRate / 24.0)))
        return;
    scope.push ((float)std::sqrt (inputSquares / levelCount), (float)std::sqrt (echoSquares / levelCount));
    inputSquares = echoSquares = 0.0;
    levelCount = 0;
}

void makePitchRelayState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (!context.module.bypassed)
        runtime.makeKindState<PitchRelayState> (context.sampleRate, (std::int64_t)context.module.id,
                                                context.voiceIndex);
}

bool pitchRelayEffect (BlockContext& context, ModuleNode& node, int position) noexcept
{
    const auto& p = node.parameters;
    const bool synced = p[parameter::sync] > 0.5f;
    PitchRelayState::Frame input{};
    PitchRelaySettings settings;
    float timeControl = 0.0f, transpose = 0.0f;
    double seconds = 0.0;
    const bool ran = runStageEffect<PitchRelayState> (
        context, node, position,
        [&] (PitchRelayState& state, const ControlReader& control)
        {
            const auto& work = node.runtime->effectScratch;
            // Copied here for recordLevels, because the effect overwrites the samples.
            input = {finiteOrZero (work.getSample (0, 0)), finiteOrZero (work.getSample (1, 0))};
            timeControl = control (input::time);
            if (!(timeControl == node.sync.cachedControl))
            {
                node.sync.cachedControl = timeControl;
                // cachedTime holds beats when synced and seconds otherwise; the conversion below
                // must agree. One beat at 120 gives 0.5 s.
                state.cachedTime = synced ? effectTiming::syncedBeats (p[parameter::division], -10.0f * timeControl)
                                          : (double)p[parameter::time] * effectTiming::octaves ((double)timeControl);
            }
            const double tempo = std::isfinite (context.transport.blockTempo) && context.transport.blockTempo > 0.0
                                     ? context.transport.blockTempo
                                     : 120.0;
            seconds =
                std::clamp (finiteOr (synced ? state.cachedTime * 60.0 / tempo : state.cachedTime, 0.28), 0.02, 4.0);
            settings.delaySamples = seconds * state.sampleRate;
            transpose = std::clamp (p[parameter::transpose] + 12.0f * control (input::shift), -24.0f, 24.0f);
            settings.semitones = transpose + 0.01f * p[parameter::fine];
            settings.drift = p[parameter::drift];
            // Staying below 1 makes the repeats die away.
            settings.regen = std::clamp (p[parameter::regen] + control (input::regen), 0.0f, 0.95f);
            settings.mix = std::max (std::min (p[parameter::mix] + control (input::mix), 1.0f), 0.0f);
            settings.reverse = p[parameter::direction] > 0.5f;
            return settings;
        });
    if (!ran || !node.display.hasDisplay)
        return ran;
    auto& state = *kindStateOf<PitchRelayState> (node);
    state.recordLevels (input);
    // The knobs show the effective time (or synced, the division it plays), transposition, regen and
    // mix; the readouts the time in seconds, the shift now playing (drift included) and the regen.
    showEffectiveValues (
        context, node, position,
        {{parameter::time,
          synced ? (float)effectTiming::syncedIndex (p[parameter::division], -10.0f * timeControl) : (float)seconds},
         {parameter::transpose, transpose},
         {parameter::regen, settings.regen},
         {parameter::mix, settings.mix},
         {timeReadout, (float)seconds},
         {shiftReadout, state.currentShift},
         {regenReadout, settings.regen}});
    return ran;
}
} // namespace tessivane

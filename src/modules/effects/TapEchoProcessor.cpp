/*
 * Adds a tapped echo with feedback to a stereo signal, one sample per call. A parameter refresh
 * decodes the controls into the node's state, and the effect call then works out time and tail and
 * lets the sample pass write the input plus feedback into a circular history, sum the taps read
 * from it, filter the sum and mix it with the dry input. Smoothers and dirty flags in the state
 * carry changes from one sample to the next, so the costlier steps run only while something moves.
 * The display pass reads the tap meters that the samples raised since the last refresh.
 */
#include "modules/effects/TapEchoProcessor.h"

#include "catalogue/KindPositions.h"
#include "modules/effects/EffectLoops.h"
#include "modules/effects/EffectTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
using kelvane::DelayHistory;
using kelvane::StereoFrame;

namespace input = positions::tap_echo::input;
namespace parameter = positions::tap_echo::parameter;

constexpr int taps = TapEchoState::taps;

int pagesSeen (const TapEchoState& state) noexcept
{
    return state.history.getPagesMadeSeen();
}

StereoFrame mixFrames (StereoFrame a, StereoFrame b, float fraction) noexcept
{
    return {a.left + (b.left - a.left) * fraction, a.right + (b.right - a.right) * fraction};
}

// The effective time (seconds) and tail of this sample.
std::pair<double, float> timeAndTail (TapEchoState& state, ModuleNode& node, const ControlReader& control,
                                      double tempo) noexcept
{
    const auto& decoded = state.controls;
    const bool timeStatic =
        !inputPatched (node, input::time) && !inputPatched (node, input::tail) && !node.morph.isGliding();
    // With nothing patched or gliding, the values decoded at the last refresh serve the whole
    // block and the control is not read.
    if (timeStatic)
        return {(double)decoded.time, decoded.tail};
    const auto& p = node.parameters;
    const float v = control (input::time);
    // The conversion to seconds reruns only when the control value moves. Written as a negated
    // equality, the test also takes NaN as a change, because NaN equals nothing.
    if (!(v == node.sync.cachedControl))
    {
        node.sync.cachedControl = v;
        // Both branches keep at least 20 ms. A synced time may reach 32 s, a free one 4 s.
        state.modulatedTime =
            p[parameter::sync] > 0.5f
                ? std::clamp (effectTiming::syncedSeconds (p[parameter::division], 10.0f * v, tempo), 0.02, 32.0)
                : std::clamp ((double)p[parameter::time] * effectTiming::octaves (2.0 * (double)v), 0.02, 4.0);
    }
    return {state.modulatedTime, std::clamp (p[parameter::tail] + control (input::tail), 0.0f, 1.0f)};
}

// The panel's time knob shows the effective time (or synced, the division it plays after TIME), its
// tail knob the effective tail.
void showTimeAndTail (const BlockContext& context, ModuleNode& node, int position, const ControlReader& control,
                      double time, float tail) noexcept
{
    if (!context.isLastSample (position) || !node.display.hasDisplay)
        return;
    const auto& p = node.parameters;
    float shown = (float)time;
    // When synced, the knob gets a division index instead of seconds.
    if (p[parameter::sync] > 0.5f)
    {
        const float v = inputPatched (node, input::time) ? control (input::time) : 0.0f;
        shown = (float)effectTiming::syncedIndex (p[parameter::division], -10.0f * v);
    }
    showEffectiveValues (context, node, position, {{parameter::time, shown}, {parameter::tail, tail}});
}

// The parameter pass: levels, tap count and pan flips compared with what the state last took.
void takeParameters (TapEchoState& state, const TapEchoControls& decoded, double time) noexcept
{
    const int tapCount = tapEchoTapCount (decoded);
    // The first differing level retargets all the smoothers at once, so the loop can stop there.
    // Pan flips below work the same way.
    for (int k = 0; k < taps; ++k)
        if (decoded.levels[(size_t)k] != state.lastLevels[(size_t)k])
        {
            state.lastLevels = decoded.levels;
            for (int tap = 0; tap < taps; ++tap)
                state.levelSmoothers[(size_t)tap].setTargetValue (
                    std::clamp (finiteOrZero (decoded.levels[(size_t)tap]), 0.0f, 1.0f));
            state.levelsDirty = true;
            break;
        }
    if (tapCount != state.lastTapCount)
    {
        state.lastTapCount = tapCount;
        // The tap count decides which taps are active, and their order decides the sides, so both
        // levels and pans must be worked out again.
        state.levelsDirty = state.pansDirty = true;
    }
    for (int k = 0; k < taps; ++k)
        if ((std::uint8_t)decoded.panFlips[(size_t)k] != state.lastPanFlips[(size_t)k])
        {
            for (int tap = 0; tap < taps; ++tap)
                state.lastPanFlips[(size_t)tap] = (std::uint8_t)decoded.panFlips[(size_t)tap];
            state.pansDirty = true;
            break;
        }
    state.history.updateTarget (TapEchoState::neededFrames (time, tapCount, state.sampleRate));
    // Kept as a float because processSample compares it with the time cast to float. Against the
    // double, a time such as 0.1 would look new on each sample.
    state.lastTimeSeen = (float)time;
    state.parametersChanged = false;
}

// The active taps and the loudness norm, while the levels move.
void refreshLevels (TapEchoState& state, int tapCount) noexcept
{
    bool moving = false, changed = false;
    std::array<std::int32_t, taps> active{};
    int count = 0;
    double squares = 0.0;
    // Smoothers beyond the tap count advance too, so a tap that is switched on later starts from
    // an up-to-date level.
    for (int k = 0; k < taps; ++k)
    {
        auto& smoother = state.levelSmoothers[(size_t)k];
        const float level = smoother.getNextValue();
        moving = moving || smoother.isSmoothing();
        changed = changed || level != state.smoothedLevels[(size_t)k];
        state.smoothedLevels[(size_t)k] = level;
        if (k < tapCount)
        {
            squares += (double)level * level;
            if (level > 1.0e-5f)
                active[(size_t)count++] = k;
        }
    }
    // Unused entries of the fresh array stay 0, so comparing whole arrays is a true comparison of
    // the active sets.
    changed = changed || count != state.activeCount || active != state.activeTaps;
    state.activeTaps = active;
    state.activeCount = count;
    // Stays set while a smoother still moves, which brings the next sample back here. Once all
    // have settled, the calls stop.
    state.levelsDirty = moving;
    if (changed)
    {
        // Scales the sum by the root of the summed squares, but never upwards: four taps at level
        // 1 give sqrt(4) = 2 and a norm of 0.5, while one tap at 0.5 keeps a norm of 1.
        state.norm = 1.0f / (float)std::max (1.0, std::sqrt (squares));
        state.pansDirty = true;
    }
}

// Pans alternate between the active taps, a flip inverting a tap's side.
void panTargets (TapEchoState& state, bool jump) noexcept
{
    // Counts the active taps below k. With taps 0, 2 and 3 active and no flips, their targets are
    // 0, 1 and 0, where 0 is left and 1 is right. An inactive tap gets the side it would take if
    // it joined, without shifting those after it.
    int before = 0;
    for (int k = 0; k < taps; ++k)
    {
        const bool isActive = std::find (state.activeTaps.begin(), state.activeTaps.begin() + state.activeCount, k) !=
                              state.activeTaps.begin() + state.activeCount;
        float target = (float)(before % 2);
        if (state.lastPanFlips[(size_t)k] != 0)
            target = 1.0f - target;
        auto& smoother = state.panSmoothers[(size_t)k];
        jump ? smoother.setCurrentAndTargetValue (target) : smoother.setTargetValue (target);
        if (isActive)
            ++before;
    }
    state.pansDirty = false;
    // Makes advancePans run at least once, as it is what copies the smoothers' values into the
    // pans that the mix uses.
    state.pansMoving = true;
}

void advancePans (TapEchoState& state) noexcept
{
    bool moving = false;
    for (int k = 0; k < taps; ++k)
    {
        state.pans[(size_t)k] = state.panSmoothers[(size_t)k].getNextValue();
        moving = moving || state.panSmoothers[(size_t)k].isSmoothing();
    }
    state.pansMoving = moving;
}

// The history at `frames` (one read or, during a crossfade, two mixed by the fade).
struct Reader
{
    const TapEchoState& state;
    bool stereo = false;
    double sampleRate = 44100.0;
    float fade = 0.0f;
    bool fading = false;

    StereoFrame operator() (double frames, double pendingFrames) const noexcept
    {
        const auto now = readTapEchoHistory (state, stereo, frames);
        // The second position is read only during a fade, so outside one the pending delay has no
        // effect. A fade of 0 is the old position, 1 the new one.
        return fading ? mixFrames (now, readTapEchoHistory (state, stereo, pendingFrames), fade) : now;
    }
};

// Snaps the smoothers to their values so the first sample doesn't glide in from stale ones. The
// order matters: refreshLevels reads the level smoothers, and panTargets needs the active taps it
// finds and the flips copied just before.
void startOver (TapEchoState& state, const TapEchoControls& decoded, double time, float tail) noexcept
{
    state.toneSmoother.setCurrentAndTargetValue (std::clamp (finiteOrZero (decoded.tone), 0.0f, 1.0f));
    state.mixSmoother.setCurrentAndTargetValue (std::clamp (finiteOrZero (decoded.mix), 0.0f, 1.0f));
    state.tailSmoother.setCurrentAndTargetValue (tail);
    for (int k = 0; k < taps; ++k)
        state.levelSmoothers[(size_t)k].setCurrentAndTargetValue (
            std::clamp (finiteOrZero (decoded.levels[(size_t)k]), 0.0f, 1.0f));
    state.lastLevels = decoded.levels;
    refreshLevels (state, tapEchoTapCount (decoded));
    for (int k = 0; k < taps; ++k)
        state.lastPanFlips[(size_t)k] = (std::uint8_t)decoded.panFlips[(size_t)k];
    panTargets (state, true);
    advancePans (state);
    state.currentTime = state.requestedTime = state.pendingTime = std::min (time, state.maxTime);
    state.timeChangePending = false;
    state.initialised = true;
}

void processSample (TapEchoState& state, const TapEchoControls& decoded, double time, float tail,
                    float* samples) noexcept
{
    const double sampleRate = state.sampleRate;
    const int tapCount = tapEchoTapCount (decoded);
    tail = std::clamp (finiteOrZero (tail), 0.0f, 1.0f);
    if (!state.initialised)
        startOver (state, decoded, time, tail);
    if (state.parametersChanged || (float)time != state.lastTimeSeen)
        takeParameters (state, decoded, time);
    state.toneSmoother.setTargetValue (std::clamp (finiteOrZero (decoded.tone), 0.0f, 1.0f));
    state.mixSmoother.setTargetValue (std::clamp (finiteOrZero (decoded.mix), 0.0f, 1.0f));
    state.tailSmoother.setTargetValue (tail);
    // Only notes the request. A fade already running finishes first, and the next goes straight to
    // the latest request: if 0.6 s and then 0.7 s arrive during a fade, 0.6 s is never played.
    if (const double requested = std::min (time, state.maxTime); requested != state.requestedTime)
    {
        state.requestedTime = requested;
        state.timeChangePending = true;
    }

    auto& history = state.history;
    // True when the write position enters a page, before its first frame is written. The mask
    // stands for a remainder only if framesPerPage is a power of two.
    if ((state.writePosition & (DelayHistory::framesPerPage - 1)) == 0)
        history.publishPageAt (state.writePosition);

    // A new time crossfades from the old tap positions over 25 ms.
    bool fading = state.fade.isSmoothing();
    if (!fading && state.timeChangePending)
    {
        state.timeChangePending = false;
        if (state.currentTime != state.requestedTime)
        {
            state.pendingTime = state.requestedTime;
            state.fade.setCurrentAndTargetValue (0.0f);
            state.fade.setTargetValue (1.0f);
            fading = true;
        }
    }
    const float fade = fading ? state.fade.getNextValue() : 0.0f;
    const double maxDelay = (double)history.getMaxDelayFrames();
    // One frame is the shortest delay, since the newest frame readable here is the one written by
    // the previous sample.
    const double t = std::clamp (state.currentTime * sampleRate, 1.0, maxDelay);
    const double tPending = std::clamp (state.pendingTime * sampleRate, 1.0, maxDelay);

    if (const float tone = state.toneSmoother.getNextValue(); tone != state.toneValueSeen)
    {
        state.toneValueSeen = tone;
        // Tone sweeps the cutoff exponentially: 0 gives 700 Hz, 0.5 about 4.1 kHz and 1 about 24
        // kHz, held below 0.45 of the sample rate (19845 Hz at 44.1 kHz). The power and
        // exponential are worked out only when the smoothed tone has moved.
        const double cutoff = std::min (700.0 * std::pow (34.285713, (double)tone), 0.45 * sampleRate);
        state.toneCoefficient = (float)(1.0 - std::exp (-2.0 * std::numbers::pi * cutoff / sampleRate));
    }
    // These three steps must keep their order: new levels can mark the pans dirty, and new pan
    // targets start the pans moving, so a change gets through all of them within one sample.
    if (state.levelsDirty)
        refreshLevels (state, tapCount);
    if (state.pansDirty)
        panTargets (state, false);
    if (state.pansMoving)
        advancePans (state);

    const float inL = samples[0], inR = samples[1];
    // Latches on the first sample whose channels differ. Until then reads copy left to right,
    // which loses nothing because both channels were fed the same.
    if (inL != inR)
        state.stereoSeen = true;
    const Reader read{state, state.stereoSeen, sampleRate, fade, fading};

    // Feedback: the pattern's loop, twice as long on a pendulum's return.
    const float tailNow = state.tailSmoother.getNextValue();
    // Taps sit a quarter of the time apart, so a pattern of four lasts one full time: its last tap
    // falls at 1.75 t and its first repeat at 2 t.
    const double loop = tapCount * t / 4.0, loopPending = tapCount * tPending / 4.0;
    const bool swinging = decoded.pendulum && tailNow > 0.0f;
    // A full swing holds a forward and a return pass, each a tail quieter than the last. The
    // return is added per tap below, so the loop must apply the tail twice: at 0.5, the passes run
    // 1, 0.5, 0.25.
    const float gain = swinging ? tailNow * tailNow : tailNow;
    const auto back = swinging ? read (2.0 * loop, 2.0 * loopPending) : read (loop, loopPending);
    // The limit of 32 keeps the stored signal bounded when a tail near 1 lets the feedback pile
    // up.
    history.write (state.writePosition, {std::clamp (inL + gain * back.left, -32.0f, 32.0f),
                                         std::clamp (inR + gain * back.right, -32.0f, 32.0f)});

    float sumL = 0.0f, sumR = 0.0f;
    for (int n = 0; n < state.activeCount; ++n)
    {
        const int k = state.activeTaps[(size_t)n];
        const double place = 1.0 + k / 4.0;
        auto s = read (place * t, place * tPending);
        if (decoded.pendulum)
        {
            // Mirrors the pattern for the return pass. With four taps, tap 3 sounds at 1.75 t and
            // again at 2 t, while tap 0 sounds at t and again at 2.75 t.
            const double returning = (tapCount - k - 1) / 4.0 + 1.0;
            const auto r = read (returning * t + loop, returning * tPending + loopPending);
            s.left += tailNow * r.left;
            s.right += tailNow * r.right;
        }
        const float level = state.smoothedLevels[(size_t)k];
        float loudness = 0.0f;
        if (decoded.pingPong)
        {
            // Ping-pong folds the tap to mono before placing it, so its pan alone decides the
            // side.
            const float m = (s.left + s.right) * 0.5f * level;
            sumL += m * (1.0f - state.pans[(size_t)k]);
            sumR += m * state.pans[(size_t)k];
            loudness = std::abs (m);
        }
        else
        {
            sumL += s.left * level;
            sumR += s.right * level;
            loudness = std::max (std::abs (s.left), std::abs (s.right));
        }
        // The signal's loudness only opens the gate. What the meter holds is the tap's gain, its
        // level times the norm.
        if (state.displayOn && loudness > 0.005f)
            state.tapMeters[(size_t)k] = std::max (state.tapMeters[(size_t)k], state.norm * level);
    }

    // One-pole low-pass on the summed taps. It sits outside the feedback path, so repeats don't
    // get darker with each pass.
    state.toneState[0] += state.toneCoefficient * (sumL * state.norm - state.toneState[0]);
    state.toneState[1] += state.toneCoefficient * (sumR * state.norm - state.toneState[1]);
    const float mix = state.mixSmoother.getNextValue();
    const float m = std::min (mix, 1.0f);
    // Dry and wet are both full at the centre: a mix of 0.25 gives dry 1 and wet 0.5, and 0.75
    // gives dry 0.5 and wet 1.
    const float dry = mix < 0.0f ? 1.0f : std::min (1.0f, 2.0f - 2.0f * m);
    const float wet = mix < 0.0f ? 0.0f : std::min (1.0f, 2.0f * m);
    samples[0] = dry * inL + wet * state.toneState[0];
    samples[1] = dry * inR + wet * state.toneState[1];

    const std::int32_t heard = std::max (0, (pagesSeen (state) - 1) * DelayHistory::framesPerPage);
    // Advance only after the reads above, because they count back from the write position.
    if (++state.writePosition >= history.getCapacityFrames())
        state.writePosition = 0;
    state.fillFrames = std::min (heard, state.fillFrames + 1);

    // After a silence longer than the longest echo the history counts as empty.
    if (inL == 0.0f && inR == 0.0f)
    {
        state.silentFrames = std::min (heard, state.silentFrames + 1);
        // During a fade two times are being read and t covers just the old one, so the trim waits.
        if (!fading)
        {
            const double longest = ((tapCount - 1) / 4.0 + 1.0) * t + (decoded.pendulum ? loop : 0.0);
            // The extra 3 frames cover the interpolation's neighbours beyond the longest delay.
            // Echoes still circulating remain readable, as the feedback reads also stay within
            // this span. Only older frames drop out, so a later, longer time finds silence there
            // instead of old sound.
            const auto span = (std::int32_t)std::min (longest, maxDelay) + 3;
            if (state.silentFrames >= span)
                state.fillFrames = std::min (span, state.fillFrames);
        }
    }
    else
    {
        state.silentFrames = 0;
    }

    if (fading && !state.fade.isSmoothing())
    {
        // The pending time becomes the current one only after the fade's last sample, when the
        // output already comes from the new position.
        state.currentTime = state.pendingTime;
        state.fade.setCurrentAndTargetValue (0.0f);
    }
}
} // namespace

int tapEchoTapCount (const TapEchoControls& controls) noexcept
{
    // Callers use the count as a divisor-free loop length and an array bound, so it must stay
    // between 1 and the array size.
    return std::clamp (controls.tapCount, 1, taps);
}

StereoFrame readTapEchoHistory (const TapEchoState& state, bool stereo, double delay) noexcept
{
    const auto& history = state.history;
    delay = std::min (delay, (double)history.getMaxDelayFrames());
    if (delay < 1.0)
        delay = 1.0;
    // Truncation splits the delay: 2.25 becomes 2 whole frames and a fraction of 0.25, a point
    // between the frames 2 and 3 back.
    const auto e = (std::int32_t)delay;
    const float f = (float)(delay - (double)e);
    const std::int32_t capacity = history.getCapacityFrames();
    const auto frameAt = [&] (std::int32_t back) -> StereoFrame
    {
        // Anything outside the filled part reads as silence, including 0 back, the slot at the
        // write position.
        if (back < 1 || back > state.fillFrames)
            return {};
        auto position = state.writePosition - back;
        if (position < 0)
            position += capacity;
        return history.frameAt (position);
    };
    StereoFrame out;
    if (f == 0.0f)
    {
        out = frameAt (e);
    }
    else if (state.fillFrames >= e - 1)
    {
        const auto y0 = frameAt (e - 1), y1 = frameAt (e), y2 = frameAt (e + 1), y3 = frameAt (e + 2);
        const auto spline = [f] (float a, float b, float c, float d)
        {
            return 0.5f * (2.0f * b + (c - a) * f + (2.0f * a - 5.0f * b + 4.0f * c - d) * f * f +
                           (-a + 3.0f * b - 3.0f * c + d) * f * f * f);
        };
        out = {spline (y0.left, y1.left, y2.left, y3.left), spline (y0.right, y1.right, y2.right, y3.right)};
    }
    if (!stereo)
        out.right = out.left;
    return out;
}

void refreshTapEchoParameters (const BlockPreparation& block, ModuleNode& node) noexcept
{
    auto* state = kindStateOf<TapEchoState> (node);
    if (state == nullptr)
        return;
    // Decoding is repeated only when the serial has changed, but the flag below is set on each
    // refresh, so the next processed sample compares the parameters and updates the history's
    // target again.
    if (state->takenSerial != node.parameterSerial)
    {
        state->takenSerial = node.parameterSerial;
        state->controls = tapEchoControls (node.parameters, block.transport.blockTempo);
    }
    state->parametersChanged = true;
    state->nonRealtime = block.nonRealtime;
    state->history.setNonRealtime (block.nonRealtime);
    state->displayOn = node.display.hasDisplay;
    state->history.refreshPagesSeen();
    state->history.clearGrowthFailed();
    state->tapMeters.fill (0.0f);
}

bool tapEchoEffect (BlockContext& context, ModuleNode& node, int position) noexcept
{
    auto* state = kindStateOf<TapEchoState> (node);
    if (state == nullptr)
        return false;
    const ControlReader control{context, node, context.voiceFor (node), context.at (position)};
    const auto [time, tail] = timeAndTail (*state, node, control, context.transport.blockTempo);
    showTimeAndTail (context, node, position, control, time, tail);
    // Until the history has pages to play from, the input passes.
    if (pagesSeen (*state) < 2)
        return true;
    auto& work = node.runtime->effectScratch;
    // A NaN or infinity must not enter the history, where the feedback would keep it going round.
    float samples[2] = {finiteOrZero (work.getSample (0, 0)), finiteOrZero (work.getSample (1, 0))};
    processSample (*state, state->controls, time, tail, samples);
    work.setSample (0, 0, finiteOrZero (samples[0]));
    work.setSample (1, 0, finiteOrZero (samples[1]));
    return true;
}

void publishTapEchoDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    auto* runtime = module.shown != nullptr ? module.shown->runtime.get() : nullptr;
    const auto* state = runtime != nullptr ? runtime->kindStateAs<TapEchoState>() : nullptr;
    if (state == nullptr)
    {
        record.activity.fill (0.0f);
        return;
    }
    // A tap's light holds its meter and fades from there like any activity light.
    for (size_t tap = 0; tap < state->tapMeters.size(); ++tap)
    {
        auto& held = runtime->activity[tap];
        // The light jumps up to a louder meter at once, but falls only by the decay factor per
        // publication.
        held = std::max (held * module.coefficients.activityDecay, state->tapMeters[tap]);
        record.activity[tap] = held;
    }
}
} // namespace tessivane

/*
 * Turns a room's measurements into echo delays, feedback line lengths, gains and filter
 * coefficients, then runs stereo samples through them. A changed setting builds a new geometry in
 * `pending`, which moves to `next` and is blended in sample by sample before it replaces
 * `current`. Within a sample the input is high-passed, tapped for early reflections, diffused and
 * injected into eight feedback lines whose outputs form the tail. The free functions at the end
 * tie this to a module node: one makes the state, one hands over parameters, one processes a range
 * of samples.
 */
#include "modules/reverbs/RoomReverb.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "modules/ModuleNodeIo.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::room_reverb::input;
namespace parameter = positions::room_reverb::parameter;

// The feedback coefficient of the all-pass diffusers; its magnitude must stay below 1 or their
// recursion would grow.
constexpr float diffuserGain = 0.62f;
constexpr float injection = 0.26f;

constexpr std::array<std::array<float, 3>, 2> diffuserSeconds{
    {{0.0029f, 0.0047f, 0.0061f}, {0.0034f, 0.0043f, 0.0073f}}};
// Ring capacities for the late lines, which must hold the longest scaled delay plus the wobble. At
// size 14 the first line needs 0.0137 * 1.398 + 0.00032 = 0.0195 s and has 0.0202 s.
constexpr std::array<float, RoomReverb::lines> ringSeconds{0.02018f, 0.02522f, 0.02886f, 0.03446f,
                                                           0.04118f, 0.04454f, 0.05238f, 0.05966f};
constexpr std::array<float, RoomReverb::lines> modulationHz{0.17f,  0.199f, 0.228f, 0.257f,
                                                            0.286f, 0.315f, 0.344f, 0.373f};
constexpr std::array<double, RoomGeometry::lines> lateSeconds{0.0137, 0.0173, 0.0199, 0.0239,
                                                              0.0287, 0.0311, 0.0367, 0.0419};

struct Point
{
    double x, y, z;
};

// Sources and listeners as fractions of the room's length, width and height.
constexpr std::array<Point, 2> sources{{{0.30, 0.28, 0.42}, {0.68, 0.33, 0.46}}};
constexpr std::array<Point, 2> listeners{{{0.43, 0.64, 0.50}, {0.57, 0.69, 0.53}}};
// The order matters: setRoom gives the first six, reflections off one surface, a gain factor of
// 0.2 and the two-surface images after them 0.075.
constexpr std::array<std::array<int, 3>, RoomGeometry::taps> images{{{-1, 0, 0},
                                                                     {1, 0, 0},
                                                                     {0, -1, 0},
                                                                     {0, 1, 0},
                                                                     {0, 0, -1},
                                                                     {0, 0, 1},
                                                                     {-1, -1, 0},
                                                                     {1, 1, 0},
                                                                     {-1, 1, 0},
                                                                     {1, -1, 0},
                                                                     {-1, 0, -1},
                                                                     {1, 0, 1},
                                                                     {0, -1, 1},
                                                                     {0, 1, -1}}};

// Per-sample step of a one-pole low-pass: 75 Hz at 48000 gives about 0.0098. Holding the cutoff to
// 0.45 of the rate keeps low sample rates workable.
float onePoleCoefficient (double cutoff, double sampleRate) noexcept
{
    return (float)(1.0 - std::exp (-2.0 * std::numbers::pi * std::min (0.45 * sampleRate, cutoff) / sampleRate));
}

float lerp (float a, float b, float x) noexcept
{
    return a + (b - a) * x;
}

// The sum of a channel's early taps on its pre-delay ring.
float earlySum (const PowerOfTwoRing& ring, const std::array<RoomGeometry::Tap, RoomGeometry::taps>& taps) noexcept
{
    float sum = 0.0f;
    for (const auto& tap : taps)
        sum += tap.gain * ring.interpolated ((float)tap.delay - 1.0f + tap.fraction);
    return sum;
}

// Non-finite values are replaced before clamping, since a NaN would pass through the clamp and
// then never compare equal to `applied`. The ranges also bound the delays, so they fit the rings
// allocated in the constructor.
RoomSettings sanitised (RoomSettings room) noexcept
{
    room.size = std::clamp (finiteOr (room.size, 7.0f), 3.5f, 14.0f);
    room.shape = std::clamp (finiteOr (room.shape, 1.0f), 0.65f, 1.65f);
    room.height = std::clamp (finiteOr (room.height, 3.2f), 2.4f, 5.5f);
    room.decay = std::clamp (finiteOr (room.decay, 0.95f), 0.3f, 2.8f);
    room.damping = std::clamp (finiteOr (room.damping, 0.42f), 0.0f, 1.0f);
    return room;
}

// Filled by position, so this order must match the field order of RoomSettings.
RoomSettings roomOf (const std::array<float, maxParametersPerModule>& p) noexcept
{
    return {p[parameter::size], p[parameter::shape], p[parameter::height], p[parameter::decay], p[parameter::damping]};
}
} // namespace

float RoomReverb::AllPass::process (float x) noexcept
{
    // The delayed value is read before the push. A lone 1 gives -0.62 at once and stores 1 - 0.62
    // * 0.62 = 0.6156, which comes out `delay` samples later.
    const float y = ring.behind (delay) - diffuserGain * x;
    ring.push (x + diffuserGain * y);
    return y;
}

RoomGeometry RoomReverb::setRoom (const RoomSettings& settings, float rate) noexcept
{
    const auto room = sanitised (settings);
    const double sr = rate;
    RoomGeometry geometry;
    geometry.room = room;
    // Shape changes the proportions but not the floor area: size 7 with shape 1.44 gives 8.4 by
    // 5.83 metres, still 49 square metres.
    const double shapeRoot = std::sqrt ((double)room.shape);
    const Point extent{room.size * shapeRoot, room.size / shapeRoot, room.height};

    for (int channel = 0; channel < 2; ++channel)
    {
        const auto& s = sources[(size_t)channel];
        const auto& l = listeners[(size_t)channel];
        // Distance along one axis to the source mirrored in the wall at 0 (image -1) or at the far
        // end (image 1). With source 0.30, listener 0.43 and length 7 these are -5.11 m and 8.89
        // m; image 0 is the unmirrored offset.
        const auto offset = [] (int image, double source, double listener, double length)
        { return image != 0 ? (image + 1 - source - listener) * length : (source - listener) * length; };
        const double dx = (s.x - l.x) * extent.x, dy = (s.y - l.y) * extent.y, dz = (s.z - l.z) * extent.z;
        const double direct = std::sqrt (dx * dx + dy * dy + dz * dz);
        auto& taps = channel == 0 ? geometry.left : geometry.right;
        for (int i = 0; i < RoomGeometry::taps; ++i)
        {
            const auto& image = images[(size_t)i];
            const double ox = offset (image[0], s.x, l.x, extent.x);
            const double oy = offset (image[1], s.y, l.y, extent.y);
            const double oz = offset (image[2], s.z, l.z, extent.z);
            // Delays count from the direct sound's arrival. For the default room the left
            // channel's first image is 5.70 m away against 2.69 m direct, so at 48000 the delay is
            // about 422.48 samples and the gain 0.2 * 3.89 / 6.90 = 0.113.
            const double distance = std::sqrt (ox * ox + oy * oy + oz * oz);
            // Never closer than 1.5 ms after the direct sound.
            const double delay = std::max ((distance - direct) / 343.0, 0.0015) * sr + 1.0;
            auto& tap = taps[(size_t)i];
            tap.delay = (std::int32_t)delay;
            tap.fraction = (float)(delay - std::trunc (delay));
            tap.gain = (float)((i < 6 ? 0.2 : 0.075) * (1.2 + direct) / (distance + 1.2));
        }
    }

    // Late delays stay near their table values at size 7 (0.999) and run from 0.80 at size 3.5 to
    // 1.40 at size 14.
    const double scale = 0.057 * room.size + 0.6;
    for (int k = 0; k < RoomGeometry::lines; ++k)
    {
        const double seconds = lateSeconds[(size_t)k] * scale;
        geometry.lateLengths[(size_t)k] = (float)std::max (1.0, seconds * sr);
        // The exponent makes a line lose a factor of 1000 over `decay` seconds whatever its
        // length. With decay 0.95 a 13.7 ms line gets a gain of about 0.905 per pass.
        geometry.lateGains[(size_t)k] = (float)std::exp (seconds * -6.9077554 / room.decay);
    }
    // More damping lowers both cutoffs: the early one from 11000 to 3300 Hz, the late one from
    // 6700 to 1600 Hz.
    geometry.earlyCoefficient = onePoleCoefficient (11000.0 - 7700.0 * room.damping, sr);
    geometry.lateCoefficient = onePoleCoefficient (6700.0 - 5100.0 * room.damping, sr);
    geometry.dampingMix = 0.18f + 0.66f * room.damping;
    return geometry;
}

RoomReverb::RoomReverb (double rate, const RoomSettings& room, float startMix)
    : sampleRate ((float)(std::isfinite (rate) && rate > 0.0 ? rate : 48000.0))
{
    // The longest image path at the largest settings is under 26 m, or 0.076 s, so 0.16 s of ring
    // covers every tap.
    const double sr = sampleRate;
    for (auto& ring : early)
        ring.allocate (roundHalfEven (0.16 * sr));
    for (size_t channel = 0; channel < 2; ++channel)
        for (size_t i = 0; i < 3; ++i)
        {
            auto& diffuser = diffusers[channel][i];
            diffuser.delay = (std::uint32_t)std::max (1, roundHalfEven (diffuserSeconds[channel][i] * sr));
            diffuser.ring.allocate (diffuser.delay);
        }
    for (size_t k = 0; k < (size_t)lines; ++k)
    {
        late[k].allocate (roundHalfEven (ringSeconds[k] * sr));
        // Starting the lines an eighth of a cycle apart keeps their delays from swinging together.
        phase[k] = (float)k / 8.0f;
        phaseStep[k] = modulationHz[k] / sampleRate;
    }
    highPassCoefficient = onePoleCoefficient (75.0, sr);
    depth = 0.00032f * sampleRate;
    // At least 1, because process divides by it.
    crossfadeLength = std::max (1, roundHalfEven (0.055 * sr));
    applied = sanitised (room);
    current = next = pending = setRoom (applied, sampleRate);
    mixRampLength = (std::int32_t)std::floor (0.015 * sr);
    mix.jumpTo (finiteOrZero (startMix));
}

void RoomReverb::setParameters (const RoomSettings& room, float newMix) noexcept
{
    // The mix is retargeted before the comparison, so it still moves when the room itself is
    // unchanged.
    mix.retarget (finiteOrZero (newMix), mixRampLength);
    const auto held = sanitised (room);
    if (held == applied)
        return;
    applied = held;
    pending = setRoom (held, sampleRate);
    hasPending = true;
    // A change while a crossfade runs waits for its end; later changes overwrite it.
    if (crossfade <= 0)
        startCrossfade();
}

void RoomReverb::startCrossfade() noexcept
{
    next = pending;
    hasPending = false;
    // Taps depend on these three fields alone. A change of decay or damping therefore skips the
    // second read of the taps in process and blends just gains and coefficients.
    tapsDiffer = next.room.size != current.room.size || next.room.shape != current.room.shape ||
                 next.room.height != current.room.height;
    lengthsDiffer = next.lateLengths != current.lateLengths;
    crossfade = crossfadeLength;
}

void RoomReverb::advanceCrossfade() noexcept
{
    // The last step makes the new geometry current, then starts on the one that waited, so a run
    // of changes becomes a chain of full crossfades.
    if (crossfade <= 0 || --crossfade > 0)
        return;
    current = next;
    if (hasPending)
        startCrossfade();
}

void RoomReverb::advancePhases() noexcept
{
    for (size_t k = 0; k < (size_t)lines; ++k)
    {
        phase[k] += phaseStep[k];
        if (phase[k] >= 1.0f)
            phase[k] -= 1.0f;
    }
}

std::pair<float, float> RoomReverb::process (float left, float right, float mixInput) noexcept
{
    left = finiteOrZero (left);
    right = finiteOrZero (right);
    // The ramp advances before the silent return below, so a mix change also completes while
    // nothing is playing.
    const float m = std::clamp (mix.advance() + finiteOrZero (mixInput), 0.0f, 1.0f);
    if (!heardInput && left == 0.0f && right == 0.0f)
    {
        // Nothing heard yet: no reverb work, exact silence.
        advancePhases();
        advanceCrossfade();
        return {0.0f, 0.0f};
    }
    heardInput = true;

    const bool fading = crossfade > 0;
    // Runs from 0 on the first faded sample to just short of 1 on the last. Outside a fade it is
    // 0, which makes each lerp below return the current value.
    const float x = fading ? 1.0f - (float)crossfade / (float)crossfadeLength : 0.0f;
    const std::array<float, 2> in{left, right};
    // The weights sum to 1, so equal channels keep their level.
    const std::array<float, 2> spread{0.86f * left + 0.14f * right, 0.14f * left + 0.86f * right};
    std::array<float, 2> highPassed{}, diffused{};
    for (size_t c = 0; c < 2; ++c)
    {
        highPass[c] += (spread[c] - highPass[c]) * highPassCoefficient;
        highPassed[c] = spread[c] - highPass[c];
        early[c].push (highPassed[c]);

        const auto& taps = c == 0 ? &RoomGeometry::left : &RoomGeometry::right;
        float sum = earlySum (early[c], current.*taps);
        if (fading && tapsDiffer)
            sum = lerp (sum, earlySum (early[c], next.*taps), x);
        // The filter state is shared by both geometries; blending its coefficient instead of
        // running two filters keeps it continuous.
        earlyState[c] += (sum - earlyState[c]) * lerp (current.earlyCoefficient, next.earlyCoefficient, x);

        float d = highPassed[c] + 0.36f * earlyState[c];
        for (auto& diffuser : diffusers[c])
            d = diffuser.process (d);
        diffused[c] = d;
    }

    const float lateCoefficient = lerp (current.lateCoefficient, next.lateCoefficient, x);
    const float dampingMix = lerp (current.dampingMix, next.dampingMix, x);
    std::array<float, lines> o{}, q{};
    for (size_t k = 0; k < (size_t)lines; ++k)
    {
        // A triangle wave: phase 0 gives -depth, phase 0.5 gives +depth, about 15.4 samples at
        // 48000.
        const float wobble = depth * (1.0f - 4.0f * std::abs (phase[k] - 0.5f));
        o[k] = late[k].interpolated (current.lateLengths[k] + wobble);
        if (fading && lengthsDiffer)
            o[k] = lerp (o[k], late[k].interpolated (next.lateLengths[k] + wobble), x);
        lateState[k] += (o[k] - lateState[k]) * lateCoefficient;
        q[k] = lerp (current.lateGains[k], next.lateGains[k], x) * (o[k] + dampingMix * (lateState[k] - o[k]));
    }
    // The 0.35355338 below is 1/sqrt(8), which makes an eight-point Hadamard mix preserve energy,
    // so the loop's loss comes from the line gains and damping.
    const auto mixed = hadamard8 (q);
    for (size_t k = 0; k < (size_t)lines; ++k)
    {
        const float injected = (k & 1) == 0 ? diffused[0] : diffused[1];
        const float sign = k < 4 ? injection : -injection;
        // A non-finite value written here would circulate in the feedback loop for good, so it is
        // stored as zero.
        late[k].push (finiteOrZero (0.35355338f * mixed[k] + sign * injected));
    }
    advancePhases();

    // The two sign patterns are orthogonal, four agreements against four opposites, which keeps
    // the left and right tails weakly correlated.
    const float tailLeft = o[0] + o[1] - o[2] - o[3] + o[4] + o[5] - o[6] - o[7];
    const float tailRight = o[0] + o[1] + o[2] + o[3] - o[4] - o[5] - o[6] - o[7];
    // Stepped after the last use of `current` and `next`, so one sample never mixes two stages of
    // the fade.
    advanceCrossfade();
    return {(earlyState[0] + 0.36f * tailLeft) * m + in[0] * (1.0f - m),
            (earlyState[1] + 0.36f * tailRight) * m + in[1] * (1.0f - m)};
}

void makeRoomReverbState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.module.bypassed)
        return; // a bypassed module passes its input and needs no buffers
    const auto& p = context.node.parameters;
    runtime.makeKindState<RoomReverb> (context.sampleRate, roomOf (p), p[parameter::mix]);
}

void refreshRoomReverb (const BlockPreparation&, ModuleNode& node) noexcept
{
    // A module set up while bypassed has no state, hence the null test.
    if (auto* state = kindStateOf<RoomReverb> (node))
        state->setParameters (roomOf (node.parameters), node.parameters[parameter::mix]);
}

void processRoomReverb (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    const int voice = context.voiceFor (node);
    processStereoSamples<RoomReverb> (context, node, start, count, input::left, input::right,
                                      [&] (RoomReverb& state, CablePosition at, float l, float r)
                                      {
                                          const float mixIn =
                                              readInput (context.nodes, voice, node.input (input::mix), 0.0f, at);
                                          if (node.display.hasDisplay) // the panel's effective mix
                                              node.runtime->display.value =
                                                  std::clamp (state.mix.value() + mixIn, 0.0f, 1.0f);
                                          return state.process (l, r, mixIn);
                                      });
}
} // namespace tessivane

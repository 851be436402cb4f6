/*
 * Moves a puck over a unit square once per sample and outputs its x, its y and a pulse when it
 * bounces. Editor gestures arrive through one pending slot behind a try-lock: the message thread
 * fills it, and the audio thread empties it while preparing a block, without ever waiting.
 * Preparation also refreshes the friction factor that the motion uses. While the puck is held its
 * motion is skipped, so the position outputs stay where the gesture put them.
 */
#include "modules/performance/BouncePad.h"

#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace tessivane
{
namespace
{
// Speeds are in widths of the square per second, since moveAxis multiplies them by the sample's
// time step.
constexpr double speedLimit = 6.0;
constexpr double restSpeed = 0.005;
// A slower contact ends at the wall without a pulse, so a puck pressed against it does not keep
// triggering.
constexpr double hitSpeed = 0.08;
constexpr double forceAcceleration = 8.0;

bool tryLock (BouncePad& pad) noexcept
{
    // A failed exchange overwrites its expected value, so each attempt starts from a fresh local
    // 0.
    std::int32_t expected = 0;
    return pad.gestureLock.compare_exchange_strong (expected, 1);
}

// One axis over one sample; true when it hit a wall fast enough to count as a bounce.
bool moveAxis (double& p, double& v, double force, double friction, double dt, double bounce) noexcept
{
    // Only an unpushed puck is put to rest. Even full force adds just 8 / 44100 = 0.00018 of speed
    // per sample, far below restSpeed, so without the force test a resting puck could never start.
    if (force == 0.0 && std::abs (v) < restSpeed)
    {
        v = 0.0;
        return false;
    }
    v = std::clamp (friction * (v + forceAcceleration * force * dt), -speedLimit, speedLimit);
    p += v * dt;
    // Touching a wall exactly already counts as contact.
    if (p > 0.0 && p < 1.0)
        return false;
    const double wall = p <= 0.0 ? 0.0 : 1.0;
    if (std::abs (v) >= hitSpeed)
    {
        // Mirrors the overshoot back inside, scaled by the bounce: at 0.5, a puck at 1.0001 with
        // speed 2 lands at 0.99995 with speed -1.
        p = std::clamp (wall - bounce * (p - wall), 0.0, 1.0);
        v = -bounce * v;
        return true;
    }
    p = wall;
    v = 0.0;
    return false;
}
} // namespace

void makeBouncePadState (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    if (context.module.bypassed)
        return;
    auto& pad = runtime.makeKindState<BouncePad>();
    pad.timeStep = 1.0 / context.sampleRate;
    // 5 ms, an exact half sample rounding to even.
    pad.pulseLength = std::max (1, roundHalfEven (context.sampleRate * 0.005));
}

bool postBouncePadGesture (BouncePad& pad, const BouncePad::Gesture& gesture) noexcept
{
    if (!tryLock (pad))
        return false;
    // The slot holds one gesture, so a newer one replaces any the audio thread has not yet taken.
    // The flag is set before the lock is released, so it is never seen with a half-written
    // gesture.
    pad.pending = gesture;
    pad.gesturePending = true;
    pad.gestureLock.exchange (0);
    return true;
}

bool takeBouncePadGesture (const ModuleNode& node, const ModuleGesture& gesture)
{
    const auto puck = gesture.as<BouncePad::Gesture>();
    auto* pad = kindStateOf<BouncePad> (node);
    if (!puck.has_value() || pad == nullptr)
        return false;
    // The audio thread holds the puck's flag only to copy a gesture.
    while (!postBouncePadGesture (*pad, *puck))
        std::this_thread::yield();
    return true;
}

void refreshBouncePadParameters (const BlockPreparation& block, ModuleNode& node) noexcept
{
    // Multiplied over one second of samples, friction 1 leaves exp (-7), about 0.0009, of the
    // speed at any sample rate; friction 0 leaves it all.
    if (auto* pad = kindStateOf<BouncePad> (node))
        pad->friction =
            std::exp (-7.0 *
                      (double)std::clamp (finiteOrZero (node.parameters[positions::bounce_pad::parameter::friction]),
                                          0.0f, 1.0f) /
                      block.sampleRate);
}

void prepareBouncePadNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    // Done before trying the lock, so a busy lock delays only the gesture.
    refreshBouncePadParameters (block, node);
    auto* pad = kindStateOf<BouncePad> (node);
    if (pad == nullptr || !tryLock (*pad))
        return; // a busy lock leaves the gesture for the next block
    if (pad->gesturePending)
    {
        const auto& g = pad->pending;
        // Values that are not finite become the centre, or speed 0 below, because a NaN would stay
        // in the motion from then on.
        const auto position = [] (float v) { return std::isfinite (v) ? std::clamp ((double)v, 0.0, 1.0) : 0.5; };
        const auto speed = [] (float v)
        { return std::isfinite (v) ? std::clamp ((double)v, -speedLimit, speedLimit) : 0.0; };
        pad->x = position (g.x);
        pad->y = position (g.y);
        pad->velocityX = speed (g.velocityX);
        pad->velocityY = speed (g.velocityY);
        pad->held = g.held;
        pad->gesturePending = false;
    }
    pad->gestureLock.exchange (0);
}

void processBouncePad (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* pad = kindStateOf<BouncePad> (node);
    if (pad == nullptr || node.bypassed)
    {
        for (int position = start; position < start + count; ++position)
            for (int port = 0; port < 3; ++port)
                writeMono (node, port, position, 0.0f);
        return;
    }
    const int voice = context.voiceFor (node);
    const double bounce =
        std::clamp (finiteOrZero (node.parameters[positions::bounce_pad::parameter::bounce]), 0.0f, 1.0f);
    for (int position = start; position < start + count; ++position)
    {
        // The puck stays held until a gesture with held false is taken.
        if (!pad->held)
        {
            const auto at = context.at (position);
            const auto force = [&] (int input) {
                return (double)std::clamp (readInput (context.nodes, voice, node.input (input), 0.0f, at), -1.0f, 1.0f);
            };
            // Both axes are moved before the results are combined; calling them inside the ||
            // would leave y still whenever x hit.
            const bool hitX = moveAxis (pad->x, pad->velocityX, force (0), pad->friction, pad->timeStep, bounce);
            const bool hitY = moveAxis (pad->y, pad->velocityY, force (1), pad->friction, pad->timeStep, bounce);
            // A hit during a running pulse is not counted, and a corner hit on both axes starts
            // one pulse.
            if ((hitX || hitY) && pad->pulseCountdown == 0)
                pad->pulseCountdown = pad->pulseLength;
        }
        writeMono (node, 0, position, (float)pad->x);
        writeMono (node, 1, position, (float)pad->y);
        writeMono (node, 2, position, pad->pulseCountdown > 0 ? 1.0f : 0.0f);
        // Counted down after the output is written, so a pulse lasts exactly pulseLength samples.
        // It runs on while the puck is held, so a grab cannot leave the output high.
        if (pad->pulseCountdown > 0)
            --pad->pulseCountdown;
        if (context.isLastSample (position) && node.display.hasDisplay)
        {
            node.runtime->display.value = (float)pad->x;
            node.runtime->display.level = (float)pad->y;
            node.runtime->display.state = pad->held ? 1 : 0;
        }
    }
}
} // namespace tessivane

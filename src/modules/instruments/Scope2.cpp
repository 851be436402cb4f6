/*
 * Passes its Y input through and records pairs of Y and X as frames of 256 points for the display.
 * Each sample first goes to the output; capture then waits for a trigger, fills a working frame by
 * interpolation and copies it to the shown frame when full. The publishing functions read only
 * that finished copy. Capture depends on the previous sample, so it must see samples in order.
 */
#include "modules/instruments/Scope2.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
namespace input = positions::scope_2::input;

namespace parameter = positions::scope_2::parameter;
} // namespace

Scope2State::Scope2State (double rate) noexcept
    : sampleRate (rate)
    , trackerCoefficient (-std::expm1 (-2.0 * std::numbers::pi * 2.0 / rate))
{
}

// The coupling trackers run first, in both settings, so that AC coupling finds a settled average
// when it is switched on.
void Scope2State::capture (const Scope2Inputs& in) noexcept
{
    const float* p = in.parameters;
    trackerY += ((double)in.y - trackerY) * trackerCoefficient;
    trackerX += ((double)in.x - trackerX) * trackerCoefficient;
    const float coupling = finiteOrZero (p[parameter::coupling]);
    const bool dc = coupling > 0.5f;
    const auto y = dc ? in.y : (float)((double)in.y - trackerY);
    const auto x = dc ? in.x : (float)((double)in.x - trackerX);
    const float level = std::clamp (finiteOrZero (p[parameter::level]), -1.0f, 1.0f);

    // Each way out must call this: the next sample's crossing test, gate edge and interpolation
    // all start from these values.
    const auto finish = [&]
    {
        previousY = y;
        previousX = x;
        triggerHigh = in.trigger;
    };
    // Hold works only once a frame exists, so an empty screen still gets one. It drops a
    // half-filled capture and returns before the settings check, so turning a dial leaves the held
    // frame standing until hold ends.
    if (finiteOrZero (p[parameter::hold]) >= 0.5f && frameReady)
    {
        capturing = false;
        position = 0.0;
        finish();
        return;
    }

    // The frame covers ten times the sweep setting: 0.001 at 48000 Hz gives 480 samples.
    const double length =
        std::max (1.0, 10.0 * std::clamp ((double)finiteOr (p[parameter::sweep], 0.001f), 0.0001, 0.05) * sampleRate);
    const bool xy = finiteOrZero (p[parameter::mode]) > 0.5f;
    // A frame taken under other settings would be misleading, so it is discarded at once. The
    // starting length of -1 makes the first sample pass through here.
    if (length != frameLength || xy != lastXy || coupling != lastCoupling || level != lastLevel)
    {
        capturing = frameReady = false;
        position = sinceFrame = 0.0;
        index = 0;
        frameLength = length;
        lastXy = xy;
        lastCoupling = coupling;
        lastLevel = level;
    }

    const bool levelCrossing = !in.triggerPatched && previousY <= level && y > level;
    const bool triggered = in.triggerPatched ? in.trigger && !triggerHigh : levelCrossing;
    if (!capturing)
    {
        // X-Y frames start without a trigger. Otherwise a frame starts by itself after twice its
        // length without one, 960 samples for a length of 480, so a steady signal still shows.
        bool start = triggered || xy;
        if (!start)
            start = ++sinceFrame >= 2.0 * length;
        // With previousY -0.25, y 0.75 and level 0, position starts at -0.25 / 1 + 1 = 0.75, the
        // time since the crossing. The divisor is positive because the crossing test demands y >
        // level >= previousY.
        if (start)
        {
            capturing = true;
            index = 0;
            sinceFrame = 0.0;
            // An internal level trigger aligns the frame with the crossing inside this sample interval.
            position = levelCrossing && !xy ? (double)(previousY - level) / (double)(y - previousY) + 1.0 : 0.0;
        }
    }
    if (capturing)
    {
        // Points lie length / 255 samples apart, so a short frame can take several from one sample
        // and a long one none. In the example above, point 0 gets fraction 0 + 1 - 0.75 = 0.25 and
        // the value -0.25 + 0.25 * 1 = 0, exactly the level.
        while (index < points && (double)index * length / (points - 1) <= position)
        {
            const double fraction = std::clamp ((double)index * length / (points - 1) + 1.0 - position, 0.0, 1.0);
            captureY[(size_t)index] = (float)(previousY + fraction * (double)(y - previousY));
            captureX[(size_t)index] = (float)(previousX + fraction * (double)(x - previousX));
            ++index;
        }
        position += 1.0;
        if (index >= points)
        {
            // Copying only full frames keeps a partly drawn one off the display.
            frameX = captureX;
            frameY = captureY;
            frameReady = true;
            capturing = false;
        }
    }
    finish();
}

void publishScope2Frame (const Scope2State& state, ModulePreviewRecord& record) noexcept
{
    // The waveform area must hold 512 values. The frame is copied even when it is not ready, and
    // the flag tells the reader whether to use it.
    std::copy (state.frameX.begin(), state.frameX.end(), record.waveform.begin());
    std::copy (state.frameY.begin(), state.frameY.end(), record.waveform.begin() + Scope2State::points);
    record.waveformReady = state.frameReady ? 1 : 0;
}

void makeScope2State (NodeRuntime& runtime, const RuntimeSetUpContext& context)
{
    runtime.makeKindState<Scope2State> (context.sampleRate);
}

void processScope2 (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<Scope2State> (node);
    const int voice = context.voiceFor (node);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        const auto y = readControlInput (context.nodes, node, input::y, voice, 0.0f, at);
        // Written before the check below, so the through output works in bypass, without a state
        // and with the display hidden.
        writeSample (node, 0, position, y.value, y.second, y.flag);
        if (state == nullptr || node.bypassed || !node.display.hasDisplay)
            continue;
        Scope2Inputs in;
        in.parameters = node.parameters.data();
        // The trackers are recursive, so one non-finite sample would stay in them.
        in.y = finiteOrZero (y.value);
        in.x = readInput (context.nodes, voice, node.input (input::x), 0.0f, at);
        in.triggerPatched = inputPatched (node, input::trigger);
        in.trigger = readGateInput (context.nodes, voice, node.input (input::trigger), at).value > 0.5f;
        state->xPatched = inputPatched (node, input::x);
        state->capture (in);
    }
}

void publishScope2Display (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    // With no shown node or no state, the record is left untouched.
    const auto* state = module.shown != nullptr ? kindStateOf<Scope2State> (*module.shown) : nullptr;
    if (state == nullptr)
        return;
    publishScope2Frame (*state, record);
    record.liveValues[0] = state->xPatched ? 1.0f : 0.0f;
}
} // namespace tessivane

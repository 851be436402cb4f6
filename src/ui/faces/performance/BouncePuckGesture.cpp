/*
 * Carries the puck from press to throw. A press offers the puck to the engine first and creates
 * the gesture only if it is taken; from then on drag and release both go through follow, which
 * checks the module and updates position and speed. Every ending runs through letGo, which tells
 * the engine once and marks the gesture as over. Positions run 0..1 with y upwards; held may leave
 * that range, and is limited only for the engine and for repainting.
 */
#include "ui/faces/performance/BouncePuckGesture.h"

#include "canvasgeometry/PanelGeometry.h"
#include "model/Module.h"
#include "modules/performance/BouncePad.h"

namespace tessivane
{
namespace
{
constexpr float puckInset = 15.0f, puckOrigin = 14.0f, puckTop = 54.0f, puckBox = 26.0f;

juce::Point<float> limited (juce::Point<float> p) noexcept
{
    return {juce::jlimit (0.0f, 1.0f, p.x), juce::jlimit (0.0f, 1.0f, p.y)};
}

// Holds, moves or lets go of the puck in the engine: positions normalised to the pad, velocities in pad
// widths a second. False when the engine did not take it.
bool movePuck (FaceGestureHost& host, int moduleId, std::uint64_t token, juce::Point<float> position,
               juce::Point<float> velocity, bool held)
{
    const BouncePad::Gesture puck{
        .x = position.x, .y = position.y, .velocityX = velocity.x, .velocityY = velocity.y, .held = held};
    return host.sendModuleGesture (moduleId, token, ModuleGesture::of (puck));
}

// The token must match as well as the id, so a gesture never carries on with another instance
// found under the same id.
bool isPlayable (const Module* module, std::uint64_t token) noexcept
{
    return module != nullptr && module->instanceToken == token && !module->bypassed && !module->minimized;
}
} // namespace

FacePressResult pressBouncePuck (const FacePress& press)
{
    const auto pad = displayBounds (press.module);
    if (!press.plain || !pad.contains (press.local))
        return FacePressResult::notTaken();
    const auto innerWidth = std::max (pad.getWidth() - 2.0f * puckInset, 0.0f);
    const auto innerHeight = std::max (pad.getHeight() - 2.0f * puckInset, 0.0f);
    // The puck's centre travels inside a 15 pixel inset. On a pad 230 wide the inner width is 200,
    // so a press 115 from the left edge gives x = 0.5, and one within the inset is limited to 0 or
    // 1.
    const juce::Point<float> grabbed{
        juce::jlimit (0.0f, 1.0f, (press.local.x - (pad.getX() + puckInset)) / innerWidth),
        juce::jlimit (0.0f, 1.0f, (pad.getY() + puckInset + innerHeight - press.local.y) / innerHeight)};
    if (!movePuck (press.host, press.module.id, press.module.instanceToken, grabbed, {}, true))
        return FacePressResult::click(); // the engine did not take the puck
    return FacePressResult::start (std::make_unique<BouncePuckGesture> (press, grabbed));
}

// Speed starts at zero, so a press released without movement throws nothing. A finger of -1 stands
// for a press that is not a touch, and makes ownsPointer false.
BouncePuckGesture::BouncePuckGesture (const FacePress& press, juce::Point<float> grabbed)
    : FaceGesture (press.host, press.module)
    , held (grabbed)
    , lastMoveTime (press.pointer.time)
    , pointerFinger (press.touch ? press.pointer.finger : -1)
{
    host.setCursor (juce::MouseCursor::CrosshairCursor);
    host.showStatus ("Drag the puck and release to make it bounce.");
}

// Uses the fixed pad origin and padSize where pressBouncePuck uses displayBounds; the two have to
// describe the same square, or the puck would jump on the first drag.
juce::Point<float> BouncePuckGesture::padPoint (const Module& module, juce::Point<float> position) const
{
    const auto innerSide = std::max (module.padSize - 2.0f * puckInset, 0.0f);
    const juce::Point<float> inner{puckOrigin + puckInset, puckTop + puckInset};
    const auto local = host.facePoint (module, position);
    return {(local.x - inner.x) / innerSide, (inner.y + innerSide - local.y) / innerSide};
}

void BouncePuckGesture::repaintPuck (const Module& module, juce::Point<float> at)
{
    const auto innerSide = std::max (module.padSize - 2.0f * puckInset, 0.0f);
    const auto p = limited (at);
    const juce::Point<float> centre{puckOrigin + puckInset + p.x * innerSide,
                                    puckTop + puckInset + innerSide - p.y * innerSide};
    host.repaintFace (module, juce::Rectangle<float> (puckBox, puckBox).withCentre (centre));
}

void BouncePuckGesture::letGo (juce::Point<float> throwVelocity)
{
    // Setting the flag before sending makes a second ending, such as a cancel after the release,
    // do nothing.
    if (std::exchange (over, true))
        return;
    movePuck (host, moduleId, token, limited (held), throwVelocity, false);
}

const Module* BouncePuckGesture::follow (const FacePointer& pointer)
{
    if (over)
        return nullptr;
    const auto* module = host.moduleNow (moduleId);
    if (!isPlayable (module, token))
    {
        letGo ({});
        return nullptr;
    }
    // An event without movement leaves lastMoveTime alone, which is how release can tell how long
    // the pointer rested.
    if (const auto e = padPoint (*module, pointer.position); e != held)
    {
        const auto dt = (pointer.time - lastMoveTime) / 1000.0;
        // The 8 ms floor keeps events with equal or nearly equal times from giving a huge or
        // infinite speed. A move of 0.02 in 10 ms is 2 pad widths a second; after a speed of 1 the
        // blend gives 0.65 * 2 + 0.35 * 1 = 1.65. After a gap above 80 ms the old speed no longer
        // counts.
        const auto v = (e - held) / (float)std::max (dt, 0.008);
        speed = dt > 0.08 ? v : v * 0.65f + speed * 0.35f;
        held = e;
        lastMoveTime = pointer.time;
    }
    return module;
}

void BouncePuckGesture::drag (const FacePointer& pointer)
{
    const auto previous = held;
    const auto* module = follow (pointer);
    if (module == nullptr)
        return;
    movePuck (host, moduleId, token, limited (held), {}, true);
    // Both the old and the new place need repainting. Movement that stays beyond an edge can leave
    // the limited point, and so the picture, unchanged.
    if (limited (held) != limited (previous))
        for (const auto& p : {previous, held})
            repaintPuck (*module, p);
}

void BouncePuckGesture::release (const FacePointer& pointer)
{
    // Must come before the rest is measured: a release that also moved the pointer resets
    // lastMoveTime, so its rest is 0.
    const auto* module = follow (pointer);
    if (module == nullptr)
        return;
    // A puck let go after a rest keeps less of its speed, none after 120 ms.
    const auto rest = pointer.time - lastMoveTime;
    // A rest of 90 ms gives (0.12 - 0.09) / 0.075 = 0.4 of the speed.
    const auto factor = juce::jlimit (0.0f, 1.0f, (float)((0.12 - rest / 1000.0) / 0.075));
    letGo (speed * factor);
    host.repaintFace (*module, {puckOrigin, puckTop, module->padSize, module->padSize});
}

void BouncePuckGesture::cancel()
{
    letGo ({});
}

// Ends the hold without waiting for another pointer event.
void BouncePuckGesture::documentChanged()
{
    // A throw on a module that went, or cannot be played, ends for the engine.
    if (!over && !isPlayable (host.moduleNow (moduleId), token))
        letGo ({});
}

std::optional<juce::Point<float>> BouncePuckGesture::heldPoint() const
{
    return over ? std::nullopt : std::optional (held);
}
} // namespace tessivane

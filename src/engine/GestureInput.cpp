/*
 * Passes gestures and controller values to the engine through mailboxes and exchange slots in
 * `block`. The posting methods write their data first and call block.posted() last; a value that
 * is turned away touches neither. Motion readings are published without that call.
 */
#include "engine/GraphEngine.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tessivane
{
namespace
{
// Valid indices run from 0 to 5; postModulePosition turns away the rest.
constexpr int springCount = 6;
} // namespace

void GraphEngine::postModuleSwitch (std::int32_t moduleId, bool on, std::uint64_t token) noexcept
{
    block.switchMailbox.write (moduleId, on ? 1u : 0u, token);
    block.posted();
}

void GraphEngine::postModuleReset (std::int32_t moduleId, std::uint64_t token) noexcept
{
    block.resetMailbox.write (moduleId, 0u, token);
    block.posted();
}

bool GraphEngine::postModuleValue (std::int32_t moduleId, float value, std::uint64_t token) noexcept
{
    // std::clamp would let NaN through, so it has to be refused here.
    if (!std::isfinite (value))
        return false;
    // The mailbox carries raw bits: 1.5 is clamped to 1.0 and travels as 0x3f800000.
    block.valueMailbox.write (moduleId, std::bit_cast<std::uint32_t> (std::clamp (value, 0.0f, 1.0f)), token);
    block.posted();
    return true;
}

bool GraphEngine::postModulePosition (std::int32_t moduleId, int index, float position, std::uint64_t token) noexcept
{
    if (index < 0 || index >= springCount || !std::isfinite (position))
        return false;
    block.positionMailbox.write (moduleId, packGesturePosition (index, position), token);
    block.posted();
    return true;
}

bool GraphEngine::postPadTap (std::int32_t moduleId, bool variant, std::uint64_t token) noexcept
{
    // block.posted() follows even when the push fails; the caller learns of that from the result.
    const bool queued = block.padTaps.push (moduleId, variant, token);
    block.posted();
    return queued;
}

void GraphEngine::setPitchWheel (int value) noexcept
{
    block.pitchWheel.exchange (std::clamp (value, 0, 16383));
    block.posted();
}

void GraphEngine::setModulationWheel (int value) noexcept
{
    block.modulationWheel.exchange (std::clamp (value, 0, 127));
    block.posted();
}

void GraphEngine::publishMotionReading (const MotionReading& reading) noexcept
{
    block.motion.publish (reading);
}
} // namespace tessivane

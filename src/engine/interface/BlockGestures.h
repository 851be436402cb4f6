#pragma once

#include <array>
#include <cstdint>

namespace tessivane
{
// A gesture taken from a mailbox: the module it names, its payload and the module's instance token.
struct TakenGesture
{
    bool present = false;
    std::int32_t moduleId = 0;
    std::uint32_t payload = 0;
    std::uint64_t token = 0;

    bool names (std::int32_t id, std::uint64_t instanceToken) const noexcept
    {
        return present && moduleId == id && token == instanceToken;
    }
};

// The gestures the block took from the mailboxes, for the modules they name.
struct BlockGestures
{
    TakenGesture moduleSwitch;   // Sample Player play (payload 1) or stop (0)
    TakenGesture moduleValue;    // Sample Player position: float bits of 0..1
    TakenGesture modulePosition; // Spring Reverb excitation: round(position x 1000) x 8 + spring
    TakenGesture moduleReset;    // counts as a RESET rise on the block's first sample
};

// The device's motion sensors: tilt, acceleration and rotation (radians), three axes each.
struct MotionReading
{
    std::array<float, 3> tilt{};
    std::array<float, 3> acceleration{};
    std::array<float, 3> rotation{};
};
} // namespace tessivane

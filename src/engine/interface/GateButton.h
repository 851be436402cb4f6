#pragma once

#include <atomic>
#include <cstdint>

namespace tessivane
{
// One button of a Gate Buttons module. The editor counts presses and holds the button down through
// the atomics; the audio thread turns them into the output gate. Shared from graph to graph while the
// button's mode stays, so a press in flight survives an edit.
struct GateButton
{
    enum Mode : std::int32_t
    {
        momentary = 0,
        toggle = 1,
        trigger = 2
    };

    GateButton (std::int32_t buttonMode, std::int32_t pulseSamples) noexcept
        : mode (buttonMode)
        , triggerLength (pulseSamples)
    {
    }

    const std::int32_t mode;
    const std::int32_t triggerLength; // samples of a trigger pulse
    std::atomic<std::int32_t> pendingPresses{0};
    std::atomic<bool> held{false};
    bool outputHigh = false;
    std::int32_t countdown = 0;
};
} // namespace tessivane

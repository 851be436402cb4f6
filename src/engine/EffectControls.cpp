/*
 * Unpacks a module's flat parameter array into the typed control record of its kind and stamps the
 * result with a fresh serial. Parameters are found by position, so a change to a kind's parameter
 * order has to be followed here.
 */
#include "engine/interface/EffectControls.h"

#include "base/FiniteValues.h"
#include "catalogue/Kinds.h"
#include "catalogue/SyncParameters.h"
#include "base/Rounding.h"
#include "engine/TapEchoState.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace tessivane
{
namespace
{

using Values = std::array<float, maxParametersPerModule>;

// One counter for every node of every engine, so that a node of a new graph never repeats the serial
// that a runtime it takes over has already seen.
std::atomic<std::uint64_t> lastSerial{0};
// With a lock behind the counter, drawing a serial could make a thread wait; the build stops on
// such a platform.
static_assert (std::atomic<std::uint64_t>::is_always_lock_free);

bool isOn (float value) noexcept
{
    return value > 0.5f;
}

TapEchoControls tapEchoControls (const Values& p, double tempo) noexcept
{
    TapEchoControls echo;
    echo.time = (float)tapEchoTime (p, tempo);
    echo.tail = p[1];
    echo.tone = p[2];
    echo.mix = p[3];
    echo.tapCount = roundHalfEven (p[4]);
    echo.pingPong = isOn (p[5]);
    echo.pendulum = isOn (p[6]);
    // Levels start at position 8 and pan flips at 26, so tap 3 reads p[11] and p[29].
    for (size_t tap = 0; tap < (size_t)TapEchoControls::taps; ++tap)
    {
        echo.levels[tap] = p[8 + tap];
        echo.panFlips[tap] = isOn (p[26 + tap]);
    }
    return echo;
}
} // namespace

void updateEffectControls (EffectControls& controls, Kind kind, const Values& p, double tempo) noexcept
{
    switch (kind)
    {
        case kinds::tapEcho:
            controls.tapEcho = tapEchoControls (p, tempo);
            break;
        case kinds::waveshaper:
            controls.waveshaper = {p[0], p[1], p[2], p[3], isOn (p[4])};
            break;
        case kinds::resonator:
            controls.resonator = {p[0], p[1], p[2], p[3], roundHalfEven (p[4]), isOn (p[6]), isOn (p[7])};
            break;
        case kinds::springReverb:
            controls.spring = springParameterRecord (p);
            break;
        default:
            // Any other kind leaves without drawing a serial, so its controls stay untouched.
            return;
    }
    // fetch_add returns the value before the addition, so the first serial is 1. Relaxed order is
    // enough, because only uniqueness matters.
    controls.serial = lastSerial.fetch_add (1, std::memory_order_relaxed) + 1;
}
} // namespace tessivane

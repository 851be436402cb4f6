/*
 * Turns an effect's flat parameter array into the typed control values it runs on. Switch
 * parameters count as on above 0.5, and stepped ones are rounded to whole numbers. Nothing is kept
 * between calls, so equal arguments give equal controls.
 */
#include "modules/effects/EffectControls.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
#include "catalogue/KindPositions.h"
#include "catalogue/SyncParameters.h"
#include "modules/effects/TapEchoState.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
bool isOn (float value) noexcept
{
    return value > 0.5f;
}
} // namespace

TapEchoControls tapEchoControls (const EffectParameters& p, double tempo) noexcept
{
    namespace parameter = positions::tap_echo::parameter;
    TapEchoControls echo;
    echo.time = (float)tapEchoTime (p, tempo);
    echo.tail = p[parameter::tail];
    echo.tone = p[parameter::tone];
    echo.mix = p[parameter::mix];
    echo.tapCount = roundHalfEven (p[parameter::length]);
    echo.pingPong = isOn (p[parameter::routing]);
    echo.pendulum = isOn (p[parameter::repeat]);
    // Both per-tap tables are read by position: levels from 8 to 23 and pan flips from 26 to 41,
    // so tap 3 takes positions 11 and 29. The parameter order has to keep each run unbroken.
    for (size_t tap = 0; tap < (size_t)TapEchoControls::taps; ++tap)
    {
        echo.levels[tap] = p[8 + tap];
        echo.panFlips[tap] = isOn (p[26 + tap]);
    }
    return echo;
}

WaveshaperControls waveshaperControls (const EffectParameters& p) noexcept
{
    namespace parameter = positions::waveshaper::parameter;
    return {p[parameter::drive], p[parameter::fold], p[parameter::tone], p[parameter::mix],
            isOn (p[parameter::asymmetric])};
}

ResonatorControls resonatorControls (const EffectParameters& p) noexcept
{
    namespace parameter = positions::resonator::parameter;
    // Filled in member order, so the chorus switch lands in `swirl`.
    return {p[parameter::size],
            p[parameter::density],
            p[parameter::brightness],
            p[parameter::mix],
            roundHalfEven (p[parameter::material]),
            isOn (p[parameter::transient]),
            isOn (p[parameter::chorus])};
}
} // namespace tessivane

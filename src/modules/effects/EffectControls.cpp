#include "modules/effects/EffectControls.h"

#include "base/FiniteValues.h"
#include "base/Rounding.h"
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
    TapEchoControls echo;
    echo.time = (float)tapEchoTime (p, tempo);
    echo.tail = p[1];
    echo.tone = p[2];
    echo.mix = p[3];
    echo.tapCount = roundHalfEven (p[4]);
    echo.pingPong = isOn (p[5]);
    echo.pendulum = isOn (p[6]);
    for (size_t tap = 0; tap < (size_t)TapEchoControls::taps; ++tap)
    {
        echo.levels[tap] = p[8 + tap];
        echo.panFlips[tap] = isOn (p[26 + tap]);
    }
    return echo;
}

WaveshaperControls waveshaperControls (const EffectParameters& p) noexcept
{
    return {p[0], p[1], p[2], p[3], isOn (p[4])};
}

ResonatorControls resonatorControls (const EffectParameters& p) noexcept
{
    return {p[0], p[1], p[2], p[3], roundHalfEven (p[4]), isOn (p[6]), isOn (p[7])};
}
} // namespace tessivane

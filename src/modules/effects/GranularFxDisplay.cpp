#include "modules/effects/GranularFx.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/GrainDisplay.h"
#include "modules/LiveValues.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
namespace parameter = positions::granular_fx::parameter;
constexpr int envelopePoints = 128;

// The envelope's time span in ms: the shortest of 250, 500, 1000 and 2000 that holds `span`.
float envelopeWindow (double span) noexcept
{
    for (const float window : {250.0f, 500.0f, 1000.0f})
        if (span <= window)
            return window;
    return 2000.0f;
}

// The captured audio's peaks over the last `windowMs`, newest point last: each point is the largest
// display entry (and running peak) overlapping its span of ages.
void drawEnvelope (const GranularFx& fx, float windowMs, GrainDisplayArea& area) noexcept
{
    const double pointLength = windowMs * 0.001 * fx.sampleRate / envelopePoints; // in samples
    const double running = fx.pointCounter;                                       // ages of the running point
    const double interval = std::max (1, fx.pointInterval);
    for (int j = 0; j < envelopePoints; ++j)
    {
        const double from = j * pointLength, to = (j + 1) * pointLength;
        float value = running > from ? fx.runningPeak : 0.0f;
        // Entry u (0 the newest) covers the ages running + u x interval up to running + (u + 1) x interval.
        const auto first = (int)std::max (0.0, std::floor ((from - running) / interval));
        const auto last = std::min ((int)std::ceil ((to - running) / interval) - 1, fx.displayCount - 1);
        for (int u = first; u <= last; ++u)
            value = std::max (value, fx.display[(size_t)((fx.displayWrite - 1 - u + 2 * GranularFx::displayPoints) %
                                                         GranularFx::displayPoints)]);
        area.envelope[(size_t)(envelopePoints - 1 - j)] = value;
    }
}
} // namespace

void prepareGranularFxBlock (const BlockPreparation&, ModuleNode& node) noexcept
{
    wantGrainDisplay (node);
}

void publishGranularFxGrains (const DisplayPublication& module, GrainDisplayArea& area, bool forced) noexcept
{
    if (module.voiceCount < 1)
        return;
    const auto& node = module.voices[0]; // the effect runs once per patch
    const auto* fx = kindStateOf<GranularFx> (node);
    if (fx == nullptr || node.runtime == nullptr)
        return;

    namespace slot = live_values::granular_fx;
    const auto& shown = *node.runtime;
    const float lookback = shownLiveValue (shown, slot::lookback), size = shownLiveValue (shown, slot::size);
    const float scaledSize = size * std::exp2 (shownLiveValue (shown, slot::tune) / 12.0f);
    const std::uint8_t frozen = shownLiveValue (shown, slot::frozen) > 0.5f ? 1 : 0;
    const double scatter = std::clamp (finiteOrZero (node.parameters[parameter::scatter]), 0.0f, 1.0f);
    const float window = envelopeWindow (scatter * 250.0 + lookback + size + scaledSize);
    const auto runtime = (std::int64_t)node.runtime->serial;
    // The captured count moves with every recorded sample and with a restart, so a frozen ring keeps
    // its envelope.
    const auto engine = (std::int64_t)fx->captured;
    const bool sourceMoved =
        area.windowSource[0] != lookback || area.windowSource[1] != scaledSize || area.frozen != frozen;
    const bool envelopeStale =
        forced || area.windowMs != window || area.envelopeRuntime != runtime || area.envelopeEngine != engine;
    if (!forced && !sourceMoved && !envelopeStale && fx->active == 0 && area.entryCount == 0)
        return;

    const double msPerSample = 1000.0 / fx->sampleRate;
    const int count = std::min (fx->active, grainDisplayLimit (module.quality));
    for (int g = 0; g < count; ++g)
    {
        const auto& grain = fx->grains[(size_t)g];
        const double delay = grain.readDelay, rate = grain.rate, age = grain.counter;
        area.entries[(size_t)g] = {(float)(msPerSample * (delay + age * rate)), (float)(msPerSample * delay),
                                   (float)(msPerSample * (delay - rate * (grain.length - age))),
                                   grain.right - grain.left, (float)tableAt (*fx->hann, age * grain.windowIncrement)};
    }
    if (envelopeStale)
    {
        drawEnvelope (*fx, window, area);
        area.windowMs = window;
        area.envelopeRuntime = runtime;
        area.envelopeEngine = engine;
        ++area.envelopeCounter;
    }
    area.windowSource = {lookback, scaledSize};
    area.frozen = frozen;
    area.totalGrains = fx->active;
    area.entryCount = count;
}
} // namespace tessivane

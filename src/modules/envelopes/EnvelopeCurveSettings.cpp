/*
 * Gives an envelope node its curve tables, reusing what it can from the previous node of the same
 * kind. When no amount changed, both nodes share one settings object. Otherwise a copy of the
 * earlier tables, or a fresh set, has just the differing curves refilled before the node receives
 * it.
 */
#include "modules/envelopes/EnvelopeCurveSettings.h"

#include "catalogue/Kinds.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace tessivane
{
namespace
{
float curveAmount (float parameter) noexcept
{
    // NaN has to become 0 here: it never equals itself, so the comparisons below would find a
    // change on every call.
    return std::isfinite (parameter) ? std::clamp (parameter, -1.0f, 1.0f) : 0.0f;
}
} // namespace

void configureEnvelopeCurves (ModuleNode& node, const SettingsContext& context)
{
    // The ADSR's amounts are parameters 4, 5 and 6, the DAHD's 3 and 4.
    const int firstParameter = node.kind == kinds::adsrEnvelope ? 4 : 3;
    const int curves = node.kind == kinds::adsrEnvelope ? 3 : 2;
    const auto* previous = context.previous;
    const auto* earlier =
        previous != nullptr && previous->kind == node.kind ? previous->settingsAs<EnvelopeCurveSettings>() : nullptr;
    const auto amountOf = [&node, firstParameter] (int i)
    { return curveAmount (node.parameters[(size_t)(firstParameter + i)]); };

    if (earlier != nullptr)
    {
        bool same = true;
        for (int i = 0; i < curves; ++i)
            same = same && earlier->curves[(size_t)i].amount == amountOf (i);
        if (same)
        {
            node.settings = previous->settings;
            return;
        }
    }

    // The earlier tables may be playing: changes go into a copy.
    auto made = earlier != nullptr ? std::make_shared<EnvelopeCurveSettings> (*earlier)
                                   : std::make_shared<EnvelopeCurveSettings>();
    for (int i = 0; i < curves; ++i)
    {
        auto& curve = made->curves[(size_t)i];
        if (const float amount = amountOf (i); amount != curve.amount)
            fillEnvelopeCurve (curve, amount);
    }
    node.settings = std::move (made);
}
} // namespace tessivane

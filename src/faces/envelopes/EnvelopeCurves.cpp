/*
 * Turns envelope times into points of a drawn curve. Each time is scaled logarithmically over its
 * parameter's catalogue range, and the stages are then laid end to end across the plot area.
 */
#include "faces/envelopes/EnvelopeCurves.h"

#include "catalogue/DefinitionLookup.h"
#include "faces/FaceGrid.h"

#include <cmath>

namespace tessivane
{
juce::Rectangle<float> envelopePlotArea (Kind kind) noexcept
{
    const auto display = displayBoundsForKind (kind, 2, 4);
    return {display.getX() + 8.0f, display.getY() + 8.0f, std::max (display.getWidth() - 16.0f, 0.0f),
            std::max (display.getHeight() - 16.0f, 0.0f)};
}

float envelopeTimeFraction (float time, float minimum, float maximum, float knee) noexcept
{
    // The logarithm gives short times more room: over 0 to 8 with a knee of 0.08, a time of 0.8
    // lands at about 0.52 instead of 0.1.
    const auto span = std::log1p ((maximum - minimum) / knee);
    // Written as a negation so that a NaN span also returns 0, as an empty range does.
    if (!(span > 0.0f))
        return 0.0f;
    // A NaN would pass through the clamp, so non-finite times become the minimum first.
    const auto clamped = juce::jlimit (minimum, maximum, std::isfinite (time) ? time : minimum);
    return std::log1p ((clamped - minimum) / knee) / span;
}

EnvelopeRange envelopeParameterRange (Kind kind, int parameter)
{
    const auto& parameters = findModuleDefinition (kind, 0, false).parameters;
    if (parameter < 0 || (size_t)parameter >= parameters.size())
        return {};
    return {parameters[(size_t)parameter].minimum, parameters[(size_t)parameter].maximum};
}

AhdEnvelopeLayout ahdEnvelopeLayout (float delay, float attack, float hold, float decay,
                                     juce::Rectangle<float> area) noexcept
{
    namespace dahd = positions::dahd::parameter;
    constexpr float knee = 0.08f;
    const auto fraction = [] (float value, int parameter)
    {
        const auto range = envelopeParameterRange (kinds::dahdEnvelope, parameter);
        return envelopeTimeFraction (value, range.minimum, range.maximum, knee);
    };
    const auto x = area.getX(), y = area.getY(), w = area.getWidth(), h = area.getHeight();

    AhdEnvelopeLayout layout;
    layout.startPoint = {x, y + h};
    const auto& [lead, span] = ahdStageShares;
    // Each stage starts where the last ended. It keeps its lead share even at the minimum time, so
    // handles stay apart there when that share is positive. All shares together must not exceed 1,
    // or decayEnd leaves the area.
    const auto after = [&] (float previousX, size_t stage, float value, int parameter)
    { return previousX + (lead[stage] + span[stage] * fraction (value, parameter)) * w; };
    layout.delayEnd = {after (x, 0, delay, dahd::delay), y + h};
    layout.attackPeak = {after (layout.delayEnd.x, 1, attack, dahd::attack), y};
    layout.holdEnd = {after (layout.attackPeak.x, 2, hold, dahd::hold), y};
    layout.decayEnd = {after (layout.holdEnd.x, 3, decay, dahd::decay), y + h};
    return layout;
}
} // namespace tessivane

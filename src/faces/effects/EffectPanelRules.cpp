// The effects' panels and value texts: the Feedback Delay's time in milliseconds and its delay in samples
// up to two seconds at the engine's rate, and the Tap Echo's dice and taps.

#include "base/CompactNumber.h"
#include "faces/ControlValues.h"
#include "faces/effects/EffectControls.h"

#include <cmath>

namespace tessivane
{
namespace
{
std::optional<juce::String> feedbackDelayValueText (int control, float value)
{
    if (control == 0)
        return formatCompactNumber ((double)value * 1000.0) + " ms";
    if (control == 2)
    {
        const auto samples = std::isfinite (value) ? std::round ((double)value) : 0.0;
        return juce::String ((juce::int64)juce::jlimit (-1.0e15, 1.0e15, samples));
    }
    return std::nullopt;
}
} // namespace

void addEffectPanelRules (ControlFaceTable& table) noexcept
{
    auto& feedbackDelay = table[kinds::feedbackDelay].text;
    feedbackDelay.valueText = &feedbackDelayValueText;
    feedbackDelay.rangeFollowsRate = &controlIs<2>;

    // The Tap Echo's taps (8 on) are drawn and set in its tap columns.
    auto& tapEcho = table[kinds::tapEcho];
    tapEcho.panel.headerDice = true;
    tapEcho.panel.diceHint = "Randomize active, unlocked tap levels";
    tapEcho.text.drawnElsewhere = &controlsFrom<8>;
    tapEcho.text.untyped = &controlsFrom<8>;
}
} // namespace tessivane

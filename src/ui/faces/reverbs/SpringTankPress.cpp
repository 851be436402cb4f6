/*
 * Turns a press on the spring tank into an excitation of the spring under the pointer, at the
 * struck place as a fraction of that spring's length. A press between springs still counts as a
 * click and shows the hint.
 */
#include "ui/faces/reverbs/SpringTankPress.h"

#include "catalogue/KindPositions.h"
#include "model/Module.h"

namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

const Rect tankArea{12.0f, 48.0f, 392.0f, 176.0f};

// The spring under a point of the tank, -1 for none; `left` and `width` give the springs' span.
int springAt (float springCount, float length, juce::Point<float> p, float& left, float& width) noexcept
{
    // The span stays centred on x = 208: a length of 24 gives a width of 0.67 * 368 = 246.56 and a
    // left edge of 84.72.
    width = ((length - 8.0f) * 0.5f * 0.03125f + 0.42f) * 368.0f;
    left = (368.0f - width) / 2.0f + 24.0f;
    if (!Rect{left, 58.0f, width, 156.0f}.contains (p))
        return -1;
    const auto n = juce::jlimit (1, 6, juce::roundToInt (springCount));
    const auto row = 156.0f / (float)n;
    const auto m = (int)std::floor ((p.y - 58.0f) / row);
    // With six springs a row is 26 high and the reach 12.1, just under half a row, so neighbours
    // never overlap.
    const auto reach = std::max (std::min (9.36f, 0.35f * row) + 3.0f, 7.0f);
    return std::abs (p.y - (((float)m + 0.5f) * row + 58.0f)) <= reach ? m : -1;
}
} // namespace

FacePressResult pressSpringTank (const FacePress& press)
{
    if (!tankArea.contains (press.local))
        return FacePressResult::notTaken();
    using namespace positions::spring_reverb;
    const auto& module = press.module;
    float left = 0.0f, width = 0.0f;
    const auto spring = springAt (module.parameters[parameter::springs], module.parameters[parameter::length],
                                  press.local, left, width);
    // A hit means the point lies inside the span, so width is above zero in this division.
    if (spring >= 0)
        press.host.excite (module.id, spring, juce::jlimit (0.0f, 1.0f, (press.local.x - left) / width),
                           module.instanceToken);
    press.host.showStatus (
        "Click a spring to excite the tank. Length sets its decay. You can modulate dispersion and damping.");
    return FacePressResult::click();
}
} // namespace tessivane

#pragma once

#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The displays of the tilt, motion and bounce-pad kinds: a static face cached with the panel and the
// moving parts (device drawing, value bars, puck) drawn over it on every repaint of the display.
namespace tessivane::ui::colours
{
// The fill of the motion faces and the bounce-pad area, a colour of the product's palette kept with
// the faces that use it.
inline const juce::Colour bouncePadFill{0xff151d24};
} // namespace tessivane::ui::colours

namespace tessivane
{
struct LiveModuleFacts;

// The display split into the device panel on the left and the value areas on the right (`lower` is
// empty for the tilt kind).
struct SplitDisplayLayout
{
    juce::Rectangle<float> bounds, side, upper, lower;
};
SplitDisplayLayout layoutSplitDisplay (Kind kind, juce::Rectangle<float> display) noexcept;

// The six motion values a panel shows (ax, ay, az, rx, ry, rz): none while bypassed, the live ones
// as they come, else the manual values times the depth, held to -1..1.
std::array<float, 6> motionValues (const Module& module, const LiveModuleFacts* live);

// Where the bounce pad's puck sits (0..1, y upwards): the dragged position, the live one, else the
// centre.
struct PadDrag
{
    bool active = false;
    std::int32_t module = 0;
    std::uint64_t token = 0;
    juce::Point<float> position; // 0..1, y upwards
};
juce::Point<float> bouncePadPuck (const Module& module, const PadDrag& drag, const LiveModuleFacts* live);

void paintMotionFace (juce::Graphics& g, const SplitDisplayLayout& layout, const Module& module);
void paintBouncePadFace (juce::Graphics& g, bool dragging, bool hovered, bool bypassed, juce::Rectangle<float> display);
// The still face of any of the three kinds, cached with the panel (`hovered`: the pointer is over the display).
void paintMotionStillFace (juce::Graphics& g, const Module& module, juce::Rectangle<float> display, bool dragging,
                           bool hovered);
// The moving parts over the face of any of the three kinds.
void paintMotionLive (juce::Graphics& g, const Module& module, juce::Rectangle<float> display,
                      const std::array<float, 6>& values, juce::Point<float> puck, bool dragging);
// The same, with the values and the puck as the module's live facts and the canvas's drag give them.
void paintMotionLive (juce::Graphics& g, const Module& module, juce::Rectangle<float> display, const PadDrag& drag,
                      const LiveModuleFacts* live, bool dragging);
} // namespace tessivane

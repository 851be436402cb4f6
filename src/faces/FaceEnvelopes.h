#pragma once

#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// How a kind whose display plots an envelope with draggable handles places them and finds the stage
// under a point (canvasgeometry/EnvelopeHandles.h says what each answer means).
namespace tessivane
{
// What a stage rule reads: the instance, the point, its display, its handles and the canvas's control
// rectangles on the instance (its area and its bounds), which the canvas fills.
struct EnvelopeStageSlot
{
    const Module& module;
    juce::Point<float> point;
    juce::Rectangle<float> display;
    std::array<juce::Point<float>, 4> handles;
    juce::Rectangle<float> (*controlArea) (const Module& module, int control) noexcept = nullptr;
    juce::Rectangle<float> (*controlBounds) (const Module& module, int control) noexcept = nullptr;
};

struct EnvelopeFace
{
    int handles = 0;   // how many of the four points are handles
    int tieWinner = 0; // the handle that wins a tie while it lies left of the point
    std::array<juce::Point<float>, 4> (*points) (const Module& module) noexcept = nullptr;
    int (*stageAt) (const EnvelopeStageSlot& slot) noexcept = nullptr; // the curve parameter, -1 for none
};
} // namespace tessivane

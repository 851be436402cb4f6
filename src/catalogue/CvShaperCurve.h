#pragma once

#include "catalogue/KindPositions.h"
#include "catalogue/ModuleDefinition.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tessivane::cvShaper
{
inline constexpr int maxPoints = 9;
inline constexpr int rangeParameter = positions::cv_shaper::parameter::range;
inline constexpr int presetParameter = positions::cv_shaper::parameter::preset;
inline constexpr int pointCountParameter = positions::cv_shaper::parameter::pointCount;
inline constexpr int customPreset = 5;

// The transfer curve: points (input x, output y) in 0..1 with rising x, of which the first `count`
// are in use. A bipolar curve maps -1..1 through it; a pass-through curve (the Linear preset) shapes
// nothing and only limits its input to the range.
struct Curve
{
    std::array<juce::Point<float>, maxPoints> points{};
    int count = 2;
    bool bipolar = false;
    bool passThrough = false;
};

// The range and pass-through switches as the parameters set them; the points stay as they are.
void setCurveFlags (Curve& curve, const std::array<float, maxParametersPerModule>& parameters) noexcept;

// The curve of the chosen preset, or of the custom points held to a rising order inside the square.
Curve curveFromParameters (const std::array<float, maxParametersPerModule>& parameters) noexcept;
} // namespace tessivane::cvShaper

#pragma once

#include "ui/displays/DisplayPainters.h"

#include <juce_graphics/juce_graphics.h>

// The performance controls' displays: the pads and the gate buttons.
namespace tessivane
{
// ---- Pads and gate buttons (PadDisplays.cpp) --------------------------------------------------------------

// Pad `index` of a pad kind with `count` pads (16 and 8 in four columns, 4 in two), in panel
// coordinates.
juce::Rectangle<float> padBounds (Kind kind, int count, int index) noexcept;

// Button `index` of a Gate Buttons module with `count` buttons, in panel coordinates.
juce::Rectangle<float> gateButtonBounds (int count, int index) noexcept;

// The pad or button under the point (left and top edges inclusive, right and bottom exclusive), -1 for
// none.
int padAt (Kind kind, int count, juce::Point<float> point) noexcept;
int gateButtonAt (int count, juce::Point<float> point) noexcept;

template <int count>
void paintPadsDisplay (const DisplayPaint& paint);
template <int count>
int padTargetAt (const DisplayHit& hit);
void paintGateButtonsDisplay (const DisplayPaint& paint);
int gateButtonTargetAt (const DisplayHit& hit);
} // namespace tessivane

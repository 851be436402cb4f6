#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

// The utilities' displays: the VCA and the rectifier.
namespace tessivane
{
// ---- Signal processors (VcaDisplay.cpp) -------------------------------------------------------------------

void paintVcaDisplay (const DisplayPaint& paint);

// ---- Note and logic utilities (RectifierDisplay.cpp) ------------------------------------------------------

// The rectifier's transfer curve over input -1..1, with a dot at the current input when `live` is
// given.
void paintRectifierTransfer (juce::Graphics& g, const Module& module, const LiveModuleData* live,
                             juce::Rectangle<float> area);

// The rectifier's output for an input sample in its mode (the identity while bypassed).
float rectifierOutput (const Module& module, float input) noexcept;
void paintRectifierDisplay (const DisplayPaint& paint);

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void vcaLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

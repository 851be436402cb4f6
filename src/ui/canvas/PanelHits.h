#pragma once

// Face-coordinate tests of the panel's click targets (PatchCanvasHitTests.cpp,
// PatchCanvasPointerModules.cpp): which option, selector position or move handle a point lies on.

#include "catalogue/Kinds.h"

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
struct Module;

// The option of an option control under a face point, -1 none; `inputs` is the module's input count.
int choiceOptionAt (Kind kind, int control, int inputs, juce::Point<float> local);
// The marked position of a test-equipment rotary selector whose scale label lies under a face point, -1 none.
int dialPositionAt (Kind kind, int control, juce::Point<float> local);
// The header's move handle of a module whose panel is `width` wide (face units); empty for kinds without one.
juce::Rectangle<float> moveHandleBounds (const Module& module, float width) noexcept;
} // namespace tessivane

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
struct Patch;
}

namespace tessivane::ui
{
// The patch's modules as boxes in their kinds' colours, fitted into a square of `size` units drawn at
// twice as many pixels; a null image for a patch without modules.
juce::Image drawPatchPreview (const Patch& patch, int size);
} // namespace tessivane::ui

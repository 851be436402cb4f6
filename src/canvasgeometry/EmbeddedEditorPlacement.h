#pragma once

#include "model/Module.h"
#include "model/ModuleGeometry.h"

#include <juce_graphics/juce_graphics.h>

// Where the components that live inside the canvas over a module go: a hosted plug-in's editor view in
// a Host module's panel.
namespace tessivane
{
// The editor view of a Host module whose display box is `box`: x from 16 to W - 16 and y from 47 to
// H - 150 of the panel, mapped through face scale, position and the view (component pixel = canvas
// point x zoom + offset), each edge taken to the nearest pixel.
juce::Rectangle<int> hostEditorBounds (const Module& module, BoxSize box, juce::Point<float> viewOffset, float zoom);
} // namespace tessivane

#pragma once

#include "canvasgeometry/HostPanels.h"

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// The part of `cover`'s panel that hides a cable with one end under it: the panel on the covered end's
// side of a cut line across the cable's main axis. The cut lies midway along the stretch where the
// cable leaves the panel and comes back over it, or where the cable enters `otherEnd`'s panel when
// that module is drawn above `cover` (pass null otherwise). An empty path means the whole panel hides
// the cable.
juce::Path hiddenPartOfPanel (const juce::Path& cable, bool endIsCovered, const Module& cover, const Module* otherEnd,
                              const HostPluginFacts* plugins);
} // namespace tessivane

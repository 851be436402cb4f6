#pragma once

#include "model/DocumentState.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace tessivane
{
// A canvas view: the origin and the zoom factor the document state keeps as panX, panY and zoom.
struct View
{
    float x = 0.0f;
    float y = 0.0f;
    float zoom = 1.0f;

    bool operator== (const View&) const = default;
};

inline const char* const wiringChangedMessage = "The patch changed. Preview the wiring again.";
inline const char* const starterPatchChangedMessage = "The patch changed. Preview the starter patch again.";

// The live patch with the proposed cables added after the old ones, when they are still exactly what
// the analysis proposes for it and the result keeps the patch rules; otherwise the message to show.
juce::Result prepareSuggestedWiring (const Patch& live, const std::vector<Cable>& cables, Patch& prepared);

// Moves the starter patch's modules and cables into the state's (empty) patch, keeping every other
// patch setting, and frames it with the view.
void takeStarterPatch (DocumentState& state, Patch starter, View view);
} // namespace tessivane

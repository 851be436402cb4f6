#pragma once

#include "model/DocumentState.h"

#include <juce_core/juce_core.h>

// What the top bar and the toolbar read of a document state, and the status lines of a preset load.
namespace tessivane::editor
{
// "Voices: Mono" for one voice, else "Voices: Poly " and the count.
juce::String voicesText (int voices);

// The zoom as the toolbar's readout shows it: the nearest whole percent, "123%".
juce::String zoomText (float zoom);

// The warnings a freshly read preset gets, one per line, empty when there are none: a member module
// outside its group's inner area, and sample modules whose sample is named but not loaded.
juce::String presetLoadWarnings (const DocumentState& state);
} // namespace tessivane::editor

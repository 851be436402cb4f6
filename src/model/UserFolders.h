#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// "Orvanta" in the user's data folder ($XDG_DATA_HOME, ~/.local/share when unset): the home of the
// product's libraries that users fill themselves (samples, presets, wavetables, saved groups).
juce::File productDataFolder();
} // namespace tessivane

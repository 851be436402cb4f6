#pragma once

#include <juce_core/juce_core.h>

// The natural order of names and paths in the preset library: runs of digits compare by value, runs of
// white space are skipped, letters compare by their upper-case form. It gives exactly the framework's
// compareNatural ignoring case, but skips the start two texts share and tests plain ASCII without the C
// library, which matters when ten thousand paths with one long common start are sorted.
namespace tessivane::presets
{
int compareNaturalIgnoringCase (const juce::String& a, const juce::String& b) noexcept;

// The same, with an exact comparison last, so the order is total.
int compareNaturally (const juce::String& a, const juce::String& b) noexcept;
} // namespace tessivane::presets

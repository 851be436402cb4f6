#pragma once

#include <juce_graphics/juce_graphics.h>

namespace velmor
{
// The two faces compiled into the program (Open Sans Regular and Bold). Each is made once, on first
// use from any thread, and shared until the program exits.
juce::Typeface::Ptr regularTypeface();
juce::Typeface::Ptr boldTypeface();

// The CJK family that stands in for each platform family that labels ask for: the Noto CJK family
// covering the same script. Empty when the text holds no CJK code point; the first CJK code point of
// the text decides.
juce::String cjkFamilyFor (const juce::String& text);

// A system typeface of the given CJK family and style. The Noto CJK faces ship as font collections,
// which the framework's font list does not open, so they are looked up in the collections directly;
// a family found nowhere gets the platform's own substitute.
juce::Typeface::Ptr cjkTypeface (const juce::String& family, int styleFlags);
} // namespace velmor

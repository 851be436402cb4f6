#pragma once

#include <juce_core/juce_core.h>

namespace tessivane
{
// C atoi rules: leading white space, an optional sign, then digits; 0 without digits. Values beyond
// the int range stop at its ends instead of overflowing or wrapping round (the framework's own integer
// reader wraps: "99999999999" reads as 1215752191).
int leadingInteger (const juce::String& text);
} // namespace tessivane

/*
 * Builds a font on the look and feel's typeface, then restores the clamped height, since a
 * typeface carries no size.
 */
#include "ui/velmor/MakeFont.h"

namespace tessivane::ui
{
juce::Font makeFont (juce::LookAndFeel& lookAndFeel, int styleFlags, float height)
{
    const float clamped = juce::jlimit (0.1f, 10000.0f, height);
    const juce::Font request (clamped, styleFlags);
    return juce::Font (lookAndFeel.getTypefaceForFont (request)).withHeight (clamped);
}
} // namespace tessivane::ui

#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// Each of red, green and blue replaced by the integer part of 255 - (255 - channel) x factor; alpha kept.
juce::Colour lightenedChannels (juce::Colour colour, float factor) noexcept;
} // namespace tessivane

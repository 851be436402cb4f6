#pragma once

#include "catalogue/ModuleDefinition.h"

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// The colour of a signal type (audio, control, anything else: events), opaque; painters choose the alpha.
inline juce::Colour signalColour (SignalType type) noexcept
{
    switch (type)
    {
        case SignalType::audio:
            return juce::Colour (0xffefb082);
        case SignalType::control:
            return juce::Colour (0xffbca5eb);
        default:
            return juce::Colour (0xff8dd5bd);
    }
}
} // namespace tessivane

/*
 * Draws one dot for each of six inputs of a module. The palette parameter is looked up by its id
 * and reduced to a scheme from 0 to 3; scheme and input index then give a colour, which is dimmed
 * on a bypassed module and filled as a circle where the socket geometry puts it.
 */
#include "ui/faces/instruments/VisualizerDisplay.h"

#include "canvasgeometry/SocketGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "model/Module.h"

#include <cmath>

// The Visualizer's input colour marks beside its sockets, in the colours its palette gives its curves.
namespace tessivane
{
void paintVisualizerMarkers (juce::Graphics& g, const Module& module)
{
    static const juce::Colour standard[] = {juce::Colour (0xff80e5cf), juce::Colour (0xfff5b57e),
                                            juce::Colour (0xffb9a0ff), juce::Colour (0xffed83b6),
                                            juce::Colour (0xffe8dc70), juce::Colour (0xff70b6ff)};
    const auto& parameters = findModuleDefinition (module.kind, 0, false).parameters;
    auto scheme = 0;
    // The definition's list and module.parameters share one index. A value that isn't finite
    // leaves scheme 0.
    for (size_t index = 0; index < parameters.size(); ++index)
        if (parameters[index].id == "palette" && std::isfinite (module.parameters[index]))
            scheme = juce::jlimit (0, 3, juce::roundToInt (module.parameters[index]));

    for (int input = 0; input < 6; ++input)
    {
        const auto hueStart = scheme == 1 ? 0.48f : scheme == 2 ? 0.02f : 0.54f;
        const auto hue = hueStart + (float)input / 6.0f;
        // Taking off the whole part wraps the hue: scheme 3, input 3 gives 0.54 + 0.5 = 1.04, used
        // as 0.04.
        auto colour = scheme == 0
                          ? standard[input]
                          : juce::Colour::fromHSV (hue - std::floor (hue), scheme == 3 ? 0.5f : 0.72f, 1.0f, 1.0f);
        // An opaque colour drops from alpha 255 to 102.
        if (module.bypassed)
            colour = colour.withAlpha ((juce::uint8)std::min (255, juce::roundToInt (colour.getAlpha() * 0.4f)));
        g.setColour (colour);
        const auto corner = visualizerMarkerPosition (module, input);
        g.fillEllipse (corner.x, corner.y, 7.0f, 7.0f);
    }
}
} // namespace tessivane

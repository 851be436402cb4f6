#include "canvas/PatchCanvas.h"

#include "velmor/Palette.h"

namespace tessivane
{

// The plain drawing of the canvas: its background, each module's panel outline and the cables as laid
// out. The full painters (cached panels, controls, sockets, live displays) replace it.
void PatchCanvas::paint (juce::Graphics& g)
{
    g.fillAll (ui::colours::background);
    layoutCables (false);

    const auto v = view();
    const juce::AffineTransform toScreen = juce::AffineTransform::scale (v.zoom).translated (v.offset);
    for (const auto& module : state.patch.modules)
    {
        const auto bounds = moduleScreenBounds (state.patch, module.id, v, &pluginFacts);
        const auto radius = 8.0f * faceScale (module.kind) * v.zoom;
        g.setColour (ui::colours::surface);
        g.fillRoundedRectangle (bounds, radius);
        g.setColour (selection.count (module.id) != 0 ? ui::colours::accent : ui::colours::outline);
        g.drawRoundedRectangle (bounds.reduced (0.5f), radius, 1.0f);
    }

    const auto width = 3.0f * cableStyle.thickness * v.zoom;
    for (const auto& cable : cableLayout.cableGeometries)
    {
        g.setColour (juce::Colour (cable.colour).withMultipliedAlpha (juce::jlimit (0.0f, 1.0f, cableStyle.opacity)));
        g.strokePath (cable.path, juce::PathStrokeType (cable.voices > 1 ? width * 1.65f : width), toScreen);
    }
}
} // namespace tessivane

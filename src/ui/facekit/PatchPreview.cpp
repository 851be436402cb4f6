/*
 * Draws a small picture of a patch by going over its modules twice. The first pass joins their
 * boxes into one bounding rectangle, from which a single scale and offset are worked out; the
 * second draws each box through that mapping. Both passes take their boxes from previewBox, so the
 * fit and the drawing agree.
 */
#include "ui/facekit/PatchPreview.h"

#include "canvasgeometry/HostPanels.h"
#include "catalogue/DefinitionLookup.h"
#include "model/ModuleGeometry.h"
#include "model/Patch.h"

#include <algorithm>

namespace tessivane::ui
{
namespace
{
constexpr juce::uint32 boxFill = 0xff1d232b, bypassedColour = 0xff6e7884;

juce::Rectangle<float> previewBox (const Module& module)
{
    const auto size = moduleDisplaySize (module);
    const float scale = faceScale (module.kind);
    return {module.x, module.y, size.width * scale, size.height * scale};
}
} // namespace

juce::Image drawPatchPreview (const Patch& patch, int size)
{
    if (patch.modules.empty())
        return {};
    juce::Rectangle<float> bounds;
    // Boxes without area are left out so that they cannot stretch the bounds.
    for (const auto& module : patch.modules)
        if (const auto box = previewBox (module); box.getWidth() > 0.0f && box.getHeight() > 0.0f)
            bounds = bounds.isEmpty() ? box : bounds.getUnion (box);

    // Cleared to transparent, with 2 * size pixels a side; the transform below lets the rest of
    // the code work in `size` units.
    juce::Image image (juce::Image::ARGB, 2 * size, 2 * size, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (2.0f));

    float k = 1.0f, dx = 0.0f, dy = 0.0f;
    if (bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f)
    {
        // Keeps a margin of 5 units on every side. With size 100 and bounds of 300 x 150 at (50,
        // 20), k = min (0.3, 0.6) = 0.3, dx = -10 and dy = 21.5, so the boxes fill x 5..95 and y
        // 27.5..72.5.
        const float space = std::max ((float)size - 10.0f, 0.0f);
        k = std::min (space / bounds.getWidth(), space / bounds.getHeight());
        dx = (space - bounds.getWidth() * k) / 2.0f + 5.0f - bounds.getX() * k;
        dy = (space - bounds.getHeight() * k) / 2.0f + 5.0f - bounds.getY() * k;
    }
    // Patch order is painting order: where modules overlap, the later one covers the earlier.
    for (const auto& module : patch.modules)
    {
        const auto raw = previewBox (module);
        const juce::Rectangle<float> box (raw.getX() * k + dx, raw.getY() * k + dy, raw.getWidth() * k,
                                          raw.getHeight() * k);
        const auto colour = module.bypassed ? juce::Colour (bypassedColour)
                                            : juce::Colour (findModuleDefinition (module.kind, 0, false).colour);
        g.setColour (juce::Colour (boxFill).interpolatedWith (colour, 0.25f));
        g.fillRoundedRectangle (box, 1.5f);
        g.setColour (colour.withAlpha ((juce::uint8)0xd9));
        // A header strip of 3 units, or the whole box when that is shorter.
        g.fillRect (box.withHeight (std::max (std::min (box.getHeight(), 3.0f), 0.0f)));
        g.setColour (colour.withAlpha ((juce::uint8)0x99));
        g.drawRoundedRectangle (box, 1.5f, 0.7f);
    }
    return image;
}
} // namespace tessivane::ui

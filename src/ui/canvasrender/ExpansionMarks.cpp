/*
 * Draws two orange marks for modules that can grow. paintExpansionPreview outlines the size a
 * module takes while it is being expanded, with a count badge in the bottom right corner;
 * paintExpansionHint shows, for a kind being dragged in, the area its next larger size would add.
 * Both take their box from expansionPreviewSize, but the preview works in the module's own
 * coordinates while the hint applies zoom and face scale itself.
 */
#include "ui/canvasrender/CanvasRenderer.h"

#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/RenderGeometry.h"
#include "catalogue/KindTraits.h"
#include "model/ModuleLookup.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/facekit/MacroDrawing.h"
#include "ui/faces/FaceRows.h"
#include "ui/velmor/MakeFont.h"
#include "ui/velmor/Palette.h"

namespace tessivane
{
namespace
{
const juce::Colour& expansionColour = ui::colours::highlightOrange;
const juce::Colour& badgeFill = ui::colours::surface;

// Pads are tested first, so a kind with pads never reaches its row's cornerAdds; a null cornerAdds
// falls back to "inputs".
juce::String dragHintText (Kind kind)
{
    if (kindTraits (kind).pads)
        return "Drag corner to add pads";
    const auto* adds = facePanelOf (kind).cornerAdds;
    return "Drag corner to add " + juce::String (adds != nullptr ? adds : "inputs");
}
} // namespace

void CanvasRenderer::paintExpansionPreview (juce::Graphics& g, const CanvasPaintState& state) const
{
    if (state.expansionDragModule == 0 || state.expansionDragCount == 0 || state.patch == nullptr)
        return;
    const auto* module = findModule (*state.patch, state.expansionDragModule);
    if (module == nullptr || expansionCount (*module) == 0)
        return;

    const auto zoom = state.view.zoom;
    const auto size = expansionPreviewSize (module->kind, state.expansionDragCount);
    const juce::Point<float> corner (module->x, module->y);
    const auto box = juce::Rectangle<float> (corner, corner + size);

    g.setColour (expansionColour.withAlpha ((juce::uint8)0x1a));
    g.fillRoundedRectangle (box, 8.0f);
    g.setColour (expansionColour);
    // Dividing by zoom keeps the line the same thickness on screen: at zoom 2 the stroke is 1 unit
    // wide. The inset of half a stroke keeps its outer edge on the box's edge.
    g.drawRoundedRectangle (box.getX() + 1.0f / zoom, box.getY() + 1.0f / zoom,
                            std::max (0.0f, box.getWidth() - 2.0f / zoom),
                            std::max (0.0f, box.getHeight() - 2.0f / zoom), 8.0f, 2.0f / zoom);

    // The badge sits 6 units in from the right and bottom edges and shrinks with a small box. A
    // 200 by 100 box leaves 188 by 88 inside, so an 86 by 24 badge starts at 108, 70 from the
    // box's corner and ends at 194, 94.
    const auto innerWidth = std::max (box.getWidth() - 12.0f, 0.0f);
    const auto innerHeight = std::max (box.getHeight() - 12.0f, 0.0f);
    const auto badgeWidth = std::min (innerWidth, 86.0f);
    const auto badgeHeight = std::min (innerHeight, 24.0f);
    const juce::Rectangle<float> badge{box.getX() + 6.0f + innerWidth - badgeWidth,
                                       box.getY() + 6.0f + innerHeight - badgeHeight, badgeWidth, badgeHeight};
    g.setColour (badgeFill);
    g.fillRoundedRectangle (badge, 4.0f);

    g.setColour (expansionColour);
    g.setFont (ui::makeFont (panelLookAndFeel (state.lookAndFeel), juce::Font::bold, 18.2f));
    // A squeezed badge can be lower than the 18.2 font, so the text area grows around the same
    // centre.
    const auto textBox = badge.withSizeKeepingCentre (badge.getWidth(), std::max (18.2f, badge.getHeight()));
    g.drawFittedText (expansionCountText (module->kind, state.expansionDragCount),
                      textBox.getSmallestIntegerContainer(), juce::Justification::centred, 1, 0.75f);
}

void CanvasRenderer::paintExpansionHint (juce::Graphics& g, const CanvasPaintState& state) const
{
    if (!state.dragInActive)
        return;
    const auto kind = state.dragInKind;
    const auto steps = expansionSteps (kind);
    if (steps.empty())
        return;
    const auto start = expansionDefaultCount (kind);
    // Taking the first larger count gives the next size only if the steps ascend: with 4, 8, 16
    // and a default of 8 it finds 16. A default at the largest step gets no hint.
    const auto next = std::find_if (steps.begin(), steps.end(), [start] (int count) { return count > start; });
    if (next == steps.end())
        return;

    const auto k = state.view.zoom * faceScale (kind);
    const auto corner = state.dragInCorner;
    const juce::Rectangle<float> current (corner, corner + expansionPreviewSize (kind, start) * k);
    const juce::Rectangle<float> grown (corner, corner + expansionPreviewSize (kind, *next) * k);
    {
        const juce::Graphics::ScopedSaveState saved (g);
        // Cutting out the current size leaves only the added area painted. The saved state ends
        // with this block, otherwise the label below would be clipped too.
        g.excludeClipRegion (current.getSmallestIntegerContainer());
        g.setColour (expansionColour.withAlpha ((juce::uint8)0x0e));
        g.fillRoundedRectangle (grown, 8.0f * k);
        g.setColour (expansionColour.withAlpha ((juce::uint8)0xd9));
        fillSoftRoundedRectangle (
            g, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
            grown.getPosition() + juce::Point<float> (0.75f, 0.75f),
            {std::max (0.0f, grown.getWidth() - 1.5f), std::max (0.0f, grown.getHeight() - 1.5f)}, 8.0f * k, 6.0f,
            5.0f);
    }

    const auto text = dragHintText (kind);
    const auto font = ui::makeFont (panelLookAndFeel (state.lookAndFeel), juce::Font::plain, 12.0f);
    // The width is measured with the same font that draws the text, and the view's size is passed
    // along for placing the label.
    const auto label =
        expansionHintLabelBounds (current, font.getStringWidthFloat (text), (float)state.width, (float)state.height);
    g.setColour (badgeFill);
    g.fillRoundedRectangle (label, 4.0f);
    g.setColour (expansionColour);
    g.setFont (font);
    g.drawText (text, label, juce::Justification::centred, true);
}
} // namespace tessivane

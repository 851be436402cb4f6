#include "canvas/PatchCanvas.h"

namespace tessivane
{

CanvasPaintState PatchCanvas::makePaintState()
{
    // The cable records and module covers are read through spans: lay out first, so the pass's own
    // call finds nothing to do and the spans stay valid.
    layoutCables (false);

    CanvasPaintState paintState;
    paintState.patch = &state.patch;
    paintState.selection = &selection;
    paintState.view = view();
    paintState.width = getWidth();
    paintState.height = getHeight();
    paintState.lookAndFeel = &getLookAndFeel();
    paintState.plugins = &pluginFacts;
    paintState.preview = &preview;

    paintState.selectionTool = effectivePointerTool() == selectionTool;
    paintState.hoveredModule = std::max (hoveredModule, 0);

    paintState.labelStyle = (PatchLabelStyle)juce::jlimit (0, 2, patchLabelStyle);
    paintState.renderQuality = renderQuality;
    paintState.cables = {cableStyle.thickness, cableStyle.opacity, cableStyle.slack};
    paintState.now = now();

    paintState.moduleCovers = cableLayout.moduleOccluders;
    paintState.cableRecords = cableLayout.cableGeometries;

    ghostPaint.suggestionCardShown = wiringCard.isVisible();
    ghostPaint.suggestionPreviewShown = wiringPreviewShown;
    ghostPaint.suggestionPreview = starterPatchOffered ? &starterPatch : nullptr;
    if (ghostPaint.suggestedCables != suggestedCables)
        ghostPaint.suggestedCables = suggestedCables;
    ghostPaint.topInset = (float)topInset;
    ghostPaint.cardTop = wiringCard.isVisible() ? (float)wiringCard.getY() : (float)getHeight();
    paintState.ghosts = &ghostPaint;
    return paintState;
}

void PatchCanvas::paint (juce::Graphics& g)
{
    renderer.paint (g, makePaintState(), paintLayers);
}

void PatchCanvas::PaintLayers::layoutCables()
{
    canvas.layoutCables (false);
}

// The cables as laid out, plain strokes in their signal colours, until the cable layer's own painter
// takes this step over.
void PatchCanvas::PaintLayers::paintCables (juce::Graphics& g, bool, bool pickerOnly)
{
    if (pickerOnly)
        return;
    const auto v = canvas.view();
    const auto toScreen = juce::AffineTransform::scale (v.zoom).translated (v.offset);
    const auto width = 3.0f * canvas.cableStyle.thickness * v.zoom;
    const auto opacity = juce::jlimit (0.0f, 1.0f, canvas.cableStyle.opacity);
    for (const auto& cable : canvas.cableLayout.cableGeometries)
    {
        g.setColour (juce::Colour (cable.colour).withMultipliedAlpha (opacity));
        g.strokePath (cable.path, juce::PathStrokeType (cable.voices > 1 ? width * 1.65f : width), toScreen);
    }
}
} // namespace tessivane

/*
 * Shows a badge that says what releasing a dragged module would connect, and keeps it in step with
 * the planned insertion. The drop state owns the plan; the badge reads it on each paint and holds
 * no copy. Clearing the plan also discards the cached cable picture, and a separate update step
 * decides whether the badge is visible.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "browserlibrary/ModuleBrowserCatalogue.h"
#include "catalogue/DefinitionLookup.h"
#include "ui/facekit/MacroDrawing.h"
#include "ui/velmor/MakeFont.h"

namespace tessivane
{
namespace
{
const juce::Colour backgroundColour (0xff15191f);
const juce::Colour panelColour (0xff1d232b);
const juce::Colour textColour (0xffece8df);
const juce::Colour accentColour (0xfff2ce7c);
constexpr float cornerSize = 14.0f;
} // namespace

// Builds the lower line of the badge; an empty plan gives empty text. The first entry decides
// between inserting and connecting for the whole plan, so two entries that replace a cable read
// "Insert stereo - " followed by the module's title.
juce::String PatchCanvas::CableInsertionBadge::describePlan (const CableInsertionPlan& plan, Kind kind,
                                                             int patchLabelStyle)
{
    if (plan.empty())
        return {};
    // A splice into a cable (two for a stereo pair), or a connection to free sockets.
    const juce::String prefix = plan.front().replace ? (plan.size() >= 2 ? "Insert stereo - " : "Insert ") : "Connect ";
    return prefix + moduleTileTitle (findModuleDefinition (kind, 0, false), (PatchLabelStyle)patchLabelStyle);
}

PatchCanvas::CableInsertionBadge::CableInsertionBadge (const PatchCanvas& canvasToRead)
    : canvas (canvasToRead)
{
    // The pointer passes through the badge, so it cannot get in the way of the drag it describes.
    setInterceptsMouseClicks (false, false);
    setAlwaysOnTop (true);
}

void PatchCanvas::CableInsertionBadge::paint (juce::Graphics& g)
{
    const auto& preview = canvas.parts->drop.preview();
    if (!preview.has_value() || preview->insertions.empty())
        return;

    const auto w = (float)getWidth();
    // The body is 4 pixels shorter than the component to make room for the shadow. At height 80
    // the body covers 0 to 76 and the shadow 4 to 80.
    const auto bodyHeight = std::max (0.0f, (float)getHeight() - 4.0f);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0x40));
    g.fillRoundedRectangle (0.0f, 4.0f, w, bodyHeight, cornerSize);
    g.setColour (panelColour.interpolatedWith (backgroundColour, 0.35f));
    g.fillRoundedRectangle (0.0f, 0.0f, w, bodyHeight, cornerSize);
    g.setColour (accentColour.withAlpha ((juce::uint8)0xd9));
    // The outline lies 1 pixel inside the body: height 80 gives 74, from 1 to 75.
    fillSoftRoundedRectangle (
        g, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded), {1.0f, 1.0f},
        {std::max (0.0f, w - 2.0f), std::max (0.0f, (float)getHeight() - 6.0f)}, cornerSize, 7.0f, 5.0f);

    // 18 pixels stay free on both sides, hence 36.
    const auto textWidth = std::max (0, getWidth() - 36);
    g.setColour (textColour);
    g.setFont (ui::makeFont (getLookAndFeel(), juce::Font::bold, 23.0f));
    g.drawText ("Release to patch", 18, 13, textWidth, 30, juce::Justification::centred, true);

    g.setColour (accentColour);
    g.setFont (ui::makeFont (getLookAndFeel(), juce::Font::plain, 13.5f));
    g.drawText (describePlan (preview->insertions, preview->module.kind, canvas.settings().patchLabelStyle), 18, 49,
                textWidth, 22, juce::Justification::centred, true);
}

void PatchCanvas::clearInsertionPlan()
{
    const bool hadPlan = parts->drop.clearPlan();
    if (hadPlan)
    {
        parts->cableLayerState.forgetImage();
        repaint();
    }
    // A badge still on screen without a plan also has to be updated, or it would stay there.
    if (hadPlan || parts->insertionBadge.isVisible())
        insertionBadgeChanged();
}

void PatchCanvas::updateInsertionBadge()
{
    const bool shown = !cablesLocked() && isInsertionBadgeShown();
    // Raised without taking the keyboard focus, so the drag keeps its keys.
    if (shown && parts->insertionBadge.getParentComponent() != nullptr)
        parts->insertionBadge.toFront (false);
    parts->insertionBadge.setVisible (shown);
    if (shown)
        parts->insertionBadge.repaint();
}
} // namespace tessivane

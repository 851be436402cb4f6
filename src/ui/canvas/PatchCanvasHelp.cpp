/*
 * Runs the help panel's connection previews from choice to outcome. showModuleHelp ties the panel
 * to one module by id, instance token and document version, and a chosen connection is resolved
 * against that target, previewed by the document and stored in parts->help.
 * finishHelpConnectionPreview ends the stored preview and either drops or applies it, or unlocks
 * the cables first when they are locked. While a preview is stored, fillHelpPreviewGhosts copies
 * it to the ghost layer, and the view is moved only when part of it would be hidden.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "browserlibrary/HelpConnections.h"
#include "canvasgeometry/HostPanels.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"

#include <algorithm>

// The module help on the canvas: opening the panel for a module, previewing a suggested connection
// with the view brought to it, and applying or cancelling it.
namespace tessivane
{
namespace
{
constexpr double lockTransitionMs = 750.0;

// Values other than 1 fall back to the hardware style.
PatchLabelStyle labelStyleOf (int style)
{
    return style == 1 ? PatchLabelStyle::descriptive : PatchLabelStyle::hardware;
}
} // namespace

void PatchCanvas::installHelpPanelCallbacks()
{
    parts->help.panel()->onConnectionSelected = [this] (ui::HelpConnection connection)
    { previewSuggestedConnection (connection); };
    parts->help.panel()->onPendingConnectionFinished = [this] (bool apply) { finishHelpConnectionPreview (apply); };
    parts->help.panel()->onClose = [this]
    {
        // Read before hiding, since a hidden panel can no longer hold the focus; the canvas takes
        // it over only if the panel or a child had it.
        const bool hadFocus = parts->help.panel()->hasKeyboardFocus (true);
        parts->help.panel()->setVisible (false);
        if (hadFocus && isShowing())
            grabKeyboardFocus();
        repaint();
    };
    parts->help.panel()->onBoundsChanged = [this]
    {
        // The panel's place moved: keep the plug-in editors' visible regions clear of it.
        if (parts->help.panel()->isVisible())
            repaint();
    };
    parts->help.panel()->onLayoutChanged = [this] { layoutModuleHelpPanel(); };
}

void PatchCanvas::showModuleHelp (int moduleId)
{
    const auto* module = findModule (state.patch, moduleId);
    if (parts->help.panel() == nullptr || module == nullptr)
        return;
    // A matching id is not enough: the live instance must carry the same token.
    const auto liveToken = document.moduleInstanceToken (moduleId);
    if (!liveToken.has_value() || *liveToken != module->instanceToken)
        return; // the canvas copy is stale

    parts->help.panel()->moduleId = moduleId;
    parts->help.panel()->instanceToken = module->instanceToken;
    parts->help.panel()->documentVersion = document.generation.load();
    finishHelpConnectionPreview (false);
    parts->help.panel()->clearPendingConnection();
    parts->help.panel()->showKind (module->kind, labelStyleOf (parts->userSettings.patchLabelStyle), true);
    if (refreshHelpConnections())
        finishHelpConnectionPreview (false);

    layoutModuleHelpPanel();
    parts->help.panel()->setVisible (true);
    parts->help.panel()->toFront (false);
    updateHostEditors();
    repaint();
}

// False also stands for having no panel, so callers then skip ending the preview.
bool PatchCanvas::refreshHelpConnections()
{
    return parts->help.panel() != nullptr && parts->help.panel()->refreshConnections (state.patch);
}

void PatchCanvas::setPatchLabelStyle (int style)
{
    if (style == parts->userSettings.patchLabelStyle)
        return;
    parts->userSettings.patchLabelStyle = style;
    if (auto* helpPanel = parts->help.panel())
    {
        // Compared as label styles, not numbers: going from 0 to 2 keeps the hardware style, so
        // the panel is not filled again.
        if (labelStyleOf (style) != helpPanel->shownLabelStyle())
            helpPanel->showKind (helpPanel->shownKind(), labelStyleOf (style), false);
        if (helpPanel->isVisible())
        {
            finishHelpConnectionPreview (false);
            if (refreshHelpConnections())
                finishHelpConnectionPreview (false);
            layoutModuleHelpPanel();
        }
    }
    parts->renderer.moduleImages().clear();
    repaint();
}

//==============================================================================
void PatchCanvas::previewSuggestedConnection (ui::HelpConnection connection)
{
    changeListenerCallback (nullptr);
    if (!parts->help.isShown())
        return;
    if (cablesLocked())
    {
        // Confirming this comes back through finishHelpConnectionPreview (true), which unlocks the
        // cables and previews the selected connection.
        parts->help.panel()->setPendingConnection ("Your cables are locked.", "Unlock to preview");
        return;
    }

    const ui::HelpTarget target{parts->help.panel()->moduleId, parts->help.panel()->instanceToken,
                                parts->help.panel()->documentVersion};
    SuggestedConnectionRequest request;
    if (connection.completeVoice)
        request = VoiceSuggestionRequest{target.moduleId, target.instanceToken, target.documentVersion};
    else
    {
        const auto resolved = ui::resolveHelpConnection (state.patch, target, connection);
        // A connection that does not resolve or is already made leaves nothing to preview, so an
        // older preview is ended as well.
        if (!resolved.has_value() || ui::isHelpConnectionMade (state.patch, target, connection))
        {
            finishHelpConnectionPreview (false);
            return;
        }
        request = *resolved;
    }

    Patch result;
    SuggestedConnectionPreview preview;
    if (const auto outcome = document.previewSuggestedConnection (request, result, preview); outcome.failed())
    {
        finishHelpConnectionPreview (false);
        parts->help.panel()->setPendingConnection (outcome.getErrorMessage(), {});
        showStatus (outcome.getErrorMessage());
        dialogs().showConnectionMessage (outcome.getErrorMessage());
        return;
    }
    if (preview.newCables.empty())
    {
        finishHelpConnectionPreview (false);
        return;
    }
    showHelpPreview (std::move (preview));
}

void PatchCanvas::showHelpPreview (SuggestedConnectionPreview preview)
{
    // The wiring preview is ended first so that the two are not shown together.
    if (parts->guide.previewShown())
        endWiringPreview();

    parts->help.startPreview (std::move (preview));
    parts->help.panel()->setPendingConnection ({}, "Apply");
    // The view must not shift under a cable being dragged.
    if (!cableDragActive())
        bringHelpPreviewIntoView (*parts->help.preview());
    repaint();
}

void PatchCanvas::previewSelectedHelpConnection()
{
    if (parts->help.isShown())
        if (const auto selected = parts->help.panel()->selectedConnection())
            previewSuggestedConnection (*selected);
}

void PatchCanvas::finishHelpConnectionPreview (bool apply)
{
    // Confirming while locked applies nothing: it unlocks, starts the preview, and leaves a second
    // confirmation to apply it.
    if (apply && cablesLocked())
    {
        // The confirm button read "Unlock to preview".
        editorCommands().onUnlockCables();
        // An editor that keeps no lock of its own leaves the canvas to unlock its copy.
        if (cablesLocked())
        {
            parts->model.setCablesLocked (false);
            updateHints();
            updateHostEditors();
            flashCableLock (now() + lockTransitionMs);
        }
        if (!cablesLocked())
            previewSelectedHelpConnection();
        repaint();
        return;
    }

    // Taken out of parts->help before the document changes, so the preview is over whether or not
    // applying succeeds.
    auto stored = parts->help.endPreview();
    if (parts->help.panel() != nullptr)
        parts->help.panel()->clearPendingConnection();
    if (!apply || !stored.has_value())
    {
        repaint();
        return;
    }

    const auto result = document.applySuggestedConnection (*stored);
    if (result.wasOk())
        flashCables (now() + cableFlashMs);
    changeListenerCallback (nullptr);
    if (result.failed() && parts->help.isShown())
        parts->help.panel()->setPendingConnection (result.getErrorMessage(), {});
    const auto outcome = result.wasOk() ? juce::String ("Connected.") : result.getErrorMessage();
    showStatus (outcome);
    dialogs().showConnectionMessage (outcome);
    updateHints();
    repaint();
}

//==============================================================================
void PatchCanvas::bringHelpPreviewIntoView (const SuggestedConnectionPreview& preview)
{
    const auto current = view();
    auto toScreen = [&current] (juce::Rectangle<float> r)
    {
        return juce::Rectangle<float> (r.getX() * current.zoom, r.getY() * current.zoom, r.getWidth() * current.zoom,
                                       r.getHeight() * current.zoom) +
               current.offset;
    };

    // A list, because cutting the panel out of the canvas can leave several rectangles.
    juce::RectangleList<int> visible;
    // With a height of 600 and a top inset of 40 this runs from 52 for 536 pixels, leaving 12 free
    // at the bottom.
    const juce::Rectangle<int> inner (12, parts->topInset + 12, getWidth() - 24,
                                      std::max (getHeight(), parts->topInset) - parts->topInset - 24);
    if (inner.getWidth() > 0 && inner.getHeight() > 0)
        visible.add (inner);
    if (parts->help.isShown())
        visible.subtract (parts->help.panel()->getBounds().expanded (8));

    // Cuts the visible rectangles out of the area; nothing left over means it is covered, even
    // where it spans several of them.
    auto covers = [&visible] (juce::Rectangle<float> area)
    {
        const auto whole = area.getSmallestIntegerContainer();
        juce::RectangleList<int> rest (whole);
        for (const auto& r : visible)
            rest.subtract (r);
        return rest.isEmpty();
    };

    juce::Rectangle<float> content;
    for (const auto& module : preview.newModules)
    {
        const auto size = moduleDisplaySize (module, &parts->pluginFacts);
        const auto scale = faceScale (module.kind);
        const juce::Rectangle<float> box (module.x, module.y, size.width * scale, size.height * scale);
        content = content.isEmpty() ? box : content.getUnion (box);
    }
    bool allVisible = content.isEmpty() || covers (toScreen (content).expanded (8.0f));

    for (const auto& cable : preview.newCables)
        for (const auto& end : {cable.from, cable.to})
        {
            // An end on a module that is not yet in the patch is skipped; the boxes of new modules
            // were counted above.
            const auto* module = findModule (state.patch, end.module);
            if (module == nullptr)
                continue;
            const auto point = juce::Point<float> (module->x, module->y) +
                               socketPosition (*module, end.port, end.output) * faceScale (module->kind);
            const auto square = juce::Rectangle<float> (2.0f, 2.0f).withCentre (point);
            content = content.isEmpty() ? square : content.getUnion (square);
            // The margin is 32 screen pixels at any zoom. The content keeps growing after the
            // first hidden end, since the fit below needs its full extent.
            if (allVisible)
                allVisible = covers (juce::Rectangle<float> (32.0f, 32.0f).withCentre (toScreen (square).getCentre()));
        }

    if (allVisible || content.isEmpty() || visible.isEmpty())
        return;

    float bestZoom = -1.0f;
    juce::Rectangle<int> bestArea;
    for (const auto& area : visible)
    {
        const float spareWidth = (float)area.getWidth() - 36.0f;
        const float spareHeight = (float)area.getHeight() - 36.0f;
        if (spareWidth <= 0.0f || spareHeight <= 0.0f)
            continue;
        // Fits both dimensions but never zooms in. A 436 by 336 area leaves 400 by 300, so content
        // of 800 by 300 at zoom 1 gives 0.5; the small floors avoid dividing by zero.
        const float zoom = std::min ({spareWidth / std::max (content.getWidth(), 1.0e-6f),
                                      spareHeight / std::max (content.getHeight(), 1.0e-6f), current.zoom});
        const auto size = (double)area.getWidth() * (double)area.getHeight();
        // Ties arise when the current zoom is the limit in several rectangles; the larger one then
        // wins.
        if (zoom > bestZoom || (zoom == bestZoom && size > (double)bestArea.getWidth() * (double)bestArea.getHeight()))
        {
            bestZoom = zoom;
            bestArea = area;
        }
    }
    if (bestZoom < 0.0f)
        return;
    // At the 0.1 floor the content may still overflow the area; it is centred all the same.
    const float zoom = std::max (bestZoom, 0.1f);
    // Screen position is canvas position times zoom plus offset, so a content centre of (400, 150)
    // at 0.5 and an area centre of (300, 200) give (100, 125).
    const auto offset = bestArea.toFloat().getCentre() - content.getCentre() * zoom;
    document.setViewTransform (false, offset, zoom);
    changeListenerCallback (nullptr);
}

void PatchCanvas::fillHelpPreviewGhosts()
{
    // The ghost layer draws a help preview the way it draws an auto-patch drop; a drop in progress wins.
    if (!parts->helpGhostsShown && parts->ghostPaint.autoPatchActive)
        return;
    // Remembers that the layer's contents came from help, so that the next call may replace or
    // clear them although autoPatchActive is set.
    parts->helpGhostsShown = parts->help.isPreviewing();
    parts->ghostPaint.autoPatchActive = parts->helpGhostsShown;
    if (!parts->helpGhostsShown)
    {
        parts->ghostPaint.autoPatchModules.clear();
        parts->ghostPaint.autoPatchCables.clear();
        return;
    }
    const auto& previewed = *parts->help.preview();
    if (parts->ghostPaint.autoPatchCables != previewed.newCables)
        parts->ghostPaint.autoPatchCables = previewed.newCables;
    // Sizes are compared first because std::equal reads as many elements of the second range as
    // the first has. Only id, kind and position count as a change, so a preview differing in other
    // module fields keeps the old copy.
    if (parts->ghostPaint.autoPatchModules.size() != previewed.newModules.size() ||
        !std::equal (parts->ghostPaint.autoPatchModules.begin(), parts->ghostPaint.autoPatchModules.end(),
                     previewed.newModules.begin(),
                     [] (const Module& a, const Module& b)
                     { return a.id == b.id && a.kind == b.kind && a.x == b.x && a.y == b.y; }))
        parts->ghostPaint.autoPatchModules = previewed.newModules;
}
} // namespace tessivane

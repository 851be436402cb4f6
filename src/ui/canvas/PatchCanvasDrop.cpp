/*
 * Plans where a module or saved group dragged from the browser would land, and adds it when it is
 * dropped. Each move of a module builds its plan afresh from the current patch and stores it
 * together with the module as one preview, which the insertion badge and the status line describe.
 * The drop runs the move once more for the final pointer, copies what it needs from the plan, ends
 * the preview and only then edits the document. Saved groups take their own path: their file is
 * read into a preview, whose cables are laid out in the group's own coordinates.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/ViewReveal.h"

#include "browserlibrary/ModuleBrowserCatalogue.h"
#include "browserlibrary/SavedGroupFile.h"
#include "browserlibrary/SavedGroupLibrary.h"
#include "canvasgeometry/CableLayout.h"
#include "canvasgeometry/CablePath.h"
#include "canvasgeometry/HitTesting.h"
#include "canvasgeometry/HostPanels.h"
#include "canvasgeometry/RenderGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "catalogue/ModuleSize.h"
#include "catalogue/SocketLabels.h"
#include "model/CableInsertion.h"
#include "model/DefaultPatches.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

// Modules and saved groups dragged in from the module browser: where they would land, how a module
// would be wired in (spliced into the nearest cable it covers, or connected to a neighbour), and the
// drop that adds them.
namespace tessivane
{
namespace
{
constexpr float dropGrid = 16.0f;
// A multiple of the grid step (6250 * 16), so clamping a snapped position leaves it on the grid.
constexpr float dropLimit = 100000.0f;

// A module kind named by a drag description (the catalogue also knows the kinds' former ids); none for
// anything else.
const ModuleDefinition* draggedDefinition (const juce::String& description)
{
    return findModuleDefinitionById (description);
}

// With a step of 16, 24 gives 1.5, rounds to 2 and becomes 32, and -24 becomes -32, so both sides
// of the origin behave alike. The step must not be zero.
float snapAwayFromZero (float value, float step)
{
    return std::round (value / step) * step; // std::round takes halves away from zero
}

bool isSavedGroupDescription (const juce::String& description)
{
    return description.startsWith (PatchCanvas::savedGroupDragPrefix);
}

// "~/Groups/a" becomes "Groups/a" below the home directory. The leading slash has to go, because
// getChildFile() would take the rest as an absolute path. Any other path must already be absolute,
// as juce::File expects.
juce::File savedGroupFile (const juce::String& path)
{
    if (path.startsWith ("~"))
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory)
            .getChildFile (path.substring (1).trimCharactersAtStart ("/"));
    return juce::File (path);
}
} // namespace

// Puts the middle of the module's top edge at the pointer, which then lies 16 face units below
// that edge, and snaps the corner. At zoom 1, offset 0 and scale 1, a pointer at (200, 100) and a
// width of 120 give (140, 84), which snaps to (144, 80). The preview, the dragged image and the
// drop all use this, so they agree.
juce::Point<float> PatchCanvas::plannedDropPosition (Kind kind, juce::Point<float> pointer) const
{
    const auto v = view();
    const auto scale = faceScale (kind);
    const auto width = (float)moduleSize (kind).first;
    auto p = (pointer - v.offset) / v.zoom - juce::Point<float> (scale * width * 0.5f, 16.0f * scale);
    p = {snapAwayFromZero (p.x, dropGrid), snapAwayFromZero (p.y, dropGrid)};
    return {juce::jlimit (-dropLimit, dropLimit, p.x), juce::jlimit (-dropLimit, dropLimit, p.y)};
}

bool PatchCanvas::isInterestedInDragSource (const SourceDetails& details)
{
    const auto description = details.description.toString();
    return isSavedGroupDescription (description) || draggedDefinition (description) != nullptr;
}

// The drag image stays over the canvas only while a saved group has a path but no patch read from
// it.
bool PatchCanvas::shouldDrawDragImageWhenOver()
{
    return parts->drop.savedGroupPath().isNotEmpty() && !parts->drop.savedGroup().has_value();
}

void PatchCanvas::itemDragEnter (const SourceDetails& details)
{
    // Comes before the move, which makes no plan as long as planSuppressed() holds.
    parts->drop.allowPlan();
    endWiringPreview();
    itemDragMove (details);
    updateHints();
}

// Also called by itemDropped(), so whatever is planned here for the last position is what the drop
// carries out.
void PatchCanvas::itemDragMove (const SourceDetails& details)
{
    const auto description = details.description.toString();
    const auto pointer = details.localPosition.toFloat();
    if (isSavedGroupDescription (description))
    {
        const auto path = savedGroupPathFromDrag (description);
        if (path.isEmpty())
            return;
        const auto file = savedGroupFile (path);
        // Paths are compared as the file system compares them: exactly.
        if (parts->drop.moveSavedGroup (file.getFullPathName(), pointer))
            loadSavedGroupPreview (file);
        repaint();
        return;
    }

    const auto* definition = draggedDefinition (description);
    if (definition == nullptr)
    {
        repaint();
        return;
    }
    // The image is rendered only when moveKind() answers true, not on each move.
    if (parts->drop.moveKind (definition->kind, pointer))
        parts->drop.showModuleImage (renderModuleImage (definition->kind));
    // The free id, the cable search and the neighbours below are all read from state.patch, so it
    // is brought up to date first.
    syncCanvasState();

    // The preview module takes the lowest id not in the patch: with 1, 2 and 4 in use it gets 3. A
    // clash would make its endpoints look like those of an existing module. The drop does not use
    // this id, as the document returns its own.
    auto module = makeCatalogueModule (0, definition->kind, 0.0f, 0.0f);
    for (std::int32_t id = 1;; ++id)
        if (findModule (state.patch, id) == nullptr)
        {
            module.id = id;
            break;
        }
    const auto position = plannedDropPosition (definition->kind, pointer);
    module.x = position.x;
    module.y = position.y;

    // Read before showPreview() replaces the plan, so that the status can report that a plan has
    // just been lost.
    const bool hadPlan = parts->drop.hasPlan();
    CableInsertionPlan plan;
    // The modifier source is a callback that may be unset, which counts as Alt not held.
    const bool altHeld = parts->currentModifiers ? parts->currentModifiers().isAltDown() : false;
    if (!altHeld && !cablesLocked() && !parts->drop.planSuppressed())
    {
        // The cable records read below come from this layout, so it has to run first.
        layoutCables (false);
        const auto scale = faceScale (module.kind);
        const auto box = moduleBoxSize (module);
        // The box is shrunk by 10 units on each side, so a cable that only grazes the module's
        // edge is not spliced. A box of 200 by 100 at (160, 48) gives a core of 180 by 80 at (170,
        // 58). Small boxes end at size 0, not below.
        const juce::Rectangle<float> core{module.x + 10.0f, module.y + 10.0f,
                                          std::max (0.0f, box.width * scale - 20.0f),
                                          std::max (0.0f, box.height * scale - 20.0f)};
        const auto centre = core.getCentre();
        const auto& records = parts->cableLayerState.layout().cableGeometries;
        const auto& modules = state.patch.modules;
        auto best = std::numeric_limits<float>::max();
        // Records and cables are matched by index, and the loop stops at the end of the shorter
        // list.
        for (size_t i = 0; i < state.patch.cables.size() && i < records.size(); ++i)
        {
            const auto& record = records[i];
            if (!pathReachesArea (record.path, core))
                continue;
            juce::Point<float> nearest;
            record.path.getNearestPoint (centre, nearest);
            // Tests the path's nearest point against a module of the patch. An index past the end
            // counts as not on it.
            const auto onModule = [&] (size_t index)
            { return index < modules.size() && moduleContains (modules[index], nearest, &parts->pluginFacts); };
            // A cable flagged as ending under a module is considered only if its nearest point
            // lies on that covering module.
            if (record.endUnderModule && !onModule (record.coveringModule))
                continue;
            // A nearest point hidden by an occluder rules the cable out. An occluder with an empty
            // shape stands for the whole module it names.
            const bool covered = std::any_of (record.occluders.begin(), record.occluders.end(),
                                              [&] (const CableOccluder& occluder) {
                                                  return occluder.shape.isEmpty() ? onModule (occluder.moduleIndex)
                                                                                  : occluder.shape.contains (nearest);
                                              });
            if (covered)
                continue;
            // Squared distances order the cables just as true distances would. On a tie the
            // earlier cable stays.
            const auto distance = nearest.getDistanceSquaredFrom (centre);
            if (distance >= best)
                continue;
            auto result = matchInsertionSockets (state.patch, module, state.patch.cables[i], true);
            // The best distance moves only when the sockets match, so a close cable that does not
            // fit cannot shut out a farther one: with 400 unmatched and 900 matched, the second is
            // spliced.
            if (!result.empty())
            {
                plan = std::move (result);
                best = distance;
            }
        }
        // Neighbours are tried only when no cable can be spliced.
        if (plan.empty())
            plan = planCableInsertion (state.patch, module);
    }

    if (!plan.empty())
    {
        const auto& first = plan.front();
        const auto& moduleDefinition = definitionOf (module);
        const auto name = dropModuleName (module.kind);
        juce::String detail;
        const auto inputs = moduleDefinition.inputs.size(), outputs = moduleDefinition.outputs.size();
        // The socket names are added only when both ports exist. A plan that links to a neighbour
        // has a negative inputPort and shows just the module's name.
        if (first.inputPort >= 0 && (size_t)first.inputPort < inputs && first.outputPort >= 0 &&
            (size_t)first.outputPort < outputs)
        {
            const auto style = (PatchLabelStyle)parts->userSettings.patchLabelStyle;
            detail = " (" +
                     getSocketShortLabel (moduleDefinition, moduleDefinition.inputs[(size_t)first.inputPort], style) +
                     " -> " +
                     getSocketShortLabel (moduleDefinition, moduleDefinition.outputs[(size_t)first.outputPort], style) +
                     (plan.size() >= 2 ? ", stereo" : "") + ")";
        }
        showStatus ((first.replace ? "Drop to insert " : "Drop to connect ") + name + detail +
                    ". Hold Alt/Option to move without patching.");
    }
    else if (hadPlan)
        showStatus ("Auto-patching cancelled. Drop to place the module.");

    // Lists the existing modules the plan touches, each with its present instanceToken. The
    // preview module is not in the patch and so is skipped, and a module on two planned cables
    // appears twice. This must be done before the plan is moved away below.
    std::vector<std::pair<std::int32_t, std::uint64_t>> wired;
    for (const auto& entry : plan)
        for (const auto id : {entry.cable.from.module, entry.cable.to.module})
            if (const auto* existing = findModule (state.patch, id); existing != nullptr)
                wired.emplace_back (id, existing->instanceToken);
    // Stored even when the plan is empty, so that an older plan does not outlive the position it
    // was made for.
    parts->drop.showPreview (DropPreview{std::move (plan), std::move (module), std::move (wired)});
    parts->cableLayerState.forgetImage();
    insertionBadgeChanged();
    repaint();
}

juce::String PatchCanvas::dropModuleName (Kind kind) const
{
    return moduleTileTitle (findModuleDefinition (kind, 0, false),
                            (PatchLabelStyle)parts->userSettings.patchLabelStyle);
}

bool PatchCanvas::isInsertionBadgeShown() const noexcept
{
    return parts->drop.badgeShown();
}

juce::String PatchCanvas::insertionBadgeText() const
{
    if (!isInsertionBadgeShown())
        return {};
    return CableInsertionBadge::describePlan (parts->drop.preview()->insertions, parts->drop.preview()->module.kind,
                                              parts->userSettings.patchLabelStyle);
}

juce::Rectangle<int> PatchCanvas::insertionBadgeBounds() const
{
    // Below, preview() is read without a test and relies on the badge being shown.
    if (!isInsertionBadgeShown())
        return {};
    const auto v = view();
    const auto moduleTop = parts->drop.preview()->module.y * v.zoom + v.offset.y;
    juce::Rectangle<int> badge (insertionBadgeWidth, insertionBadgeHeight);
    // Only the x of this centre counts; the next line sets y so that the badge ends 12 pixels
    // above the module's top.
    badge.setCentre (juce::roundToInt (parts->drop.point().x), 0);
    badge.setY (juce::roundToInt (moduleTop) - insertionBadgeHeight - 12);
    // Inside the canvas and below the toolbox band, as far as the canvas is large enough.
    const auto free =
        getLocalBounds().withTrimmedTop (std::min (parts->topInset, std::max (0, getHeight() - insertionBadgeHeight)));
    return badge.constrainedWithin (free);
}

void PatchCanvas::insertionBadgeChanged()
{
    updateInsertionBadge();
}

void PatchCanvas::itemDragExit (const SourceDetails&)
{
    parts->drop.endSavedGroup();
    // Asked before endKind() ends the module drag the plan belongs to.
    if (parts->drop.hasPlan())
        showStatus ("Auto-patching cancelled.");
    parts->drop.endKind();
    parts->cableLayerState.forgetImage();
    insertionBadgeChanged();
    updateHints();
    repaint();
}

void PatchCanvas::itemDropped (const SourceDetails& details)
{
    const auto description = details.description.toString();
    const auto pointer = details.localPosition.toFloat();
    if (isSavedGroupDescription (description))
    {
        // Clears the preview and the hints the same way as when a drag leaves, before the file is
        // inserted.
        itemDragExit (details);
        if (const auto path = savedGroupPathFromDrag (description); path.isNotEmpty())
            insertSavedGroupFile (savedGroupFile (path), pointer, true);
        return;
    }

    // Plans again for the final pointer, with the modifiers as they are at the drop.
    itemDragMove (details);
    // At most one of these is set: splice holds a copy of the cable to cut, connect asks for a
    // link to a neighbour. Both are taken before endKind() below, and without a plan the module is
    // simply placed.
    std::optional<Cable> splice;
    bool connect = false;
    if (parts->drop.hasPlan())
    {
        const auto& first = parts->drop.preview()->insertions.front();
        if (first.replace)
            splice = first.cable;
        else
            connect = true;
    }
    parts->drop.endKind();
    parts->cableLayerState.forgetImage();
    insertionBadgeChanged();

    const auto* definition = draggedDefinition (description);
    if (definition == nullptr)
    {
        updateHints();
        repaint();
        return;
    }
    const auto kind = definition->kind;
    const auto position = plannedDropPosition (kind, pointer);
    const auto groupId = groupAt (pointer); // the later of two overlapping frames

    const auto id = document.add (kind, position, splice, false, groupId, connect);
    selectOnly (id);
    // The new module has to be in state.patch before the view and the status text below look for
    // it there.
    syncCanvasState();
    // The placement stays; the view follows where the module would lie hidden.
    if (const auto revealing = viewRevealingModule (state.patch, id, &parts->pluginFacts, shownView(), viewRoom()))
        showView (*revealing);

    // An id of 0 means that the document did not add the module.
    if (id == 0)
        showStatus ("This patch has reached the 128-module limit.");
    else
    {
        // Looks at the cables the patch now has, not at the plan, so the message tells what really
        // happened.
        const bool patched =
            std::any_of (state.patch.cables.begin(), state.patch.cables.end(),
                         [id] (const Cable& cable) { return cable.from.module == id || cable.to.module == id; });
        showStatus (definition->name + (patched ? " added and patched." : " added."));
    }
    updateHints();
    repaint();
}

void PatchCanvas::setSavedGroupPreview (Patch patch)
{
    // Measured before the patch is moved into the preview on the next line.
    const auto bounds = savedGroupBounds (patch);
    parts->drop.showSavedGroup (SavedGroupPreview{std::move (patch), {}, bounds});
    updatePreviewCableGeometry();
    repaint();
}

juce::Point<float> PatchCanvas::savedGroupPreviewOffset() const
{
    if (!parts->drop.savedGroup().has_value())
        return {};
    return savedGroupInsertionOffset (parts->drop.point(), view().offset, view().zoom,
                                      parts->drop.savedGroup()->bounds);
}

// Lays the cables out at the group's own coordinates. The pointer plays no part, so moving the
// drag does not call for a new layout.
void PatchCanvas::updatePreviewCableGeometry()
{
    auto* read = parts->drop.savedGroupToLayOut();
    if (read == nullptr)
        return;
    auto& preview = *read;
    preview.cables.clear();
    CablePathOptions options;
    options.slack = parts->userSettings.cableStyle.slack;
    options.plugins = &parts->pluginFacts;
    for (const auto& cable : preview.patch.cables)
    {
        const auto* from = findModule (preview.patch, cable.from.module);
        const auto* to = findModule (preview.patch, cable.to.module);
        if (from == nullptr || to == nullptr)
        {
            // An empty entry keeps cables[i] in step with patch.cables[i] when a module is
            // missing.
            preview.cables.emplace_back();
            continue;
        }
        // A socket at (10, 20) on a face of scale 0.5, with the module at (100, 40), starts its
        // cable at (105, 50).
        const auto start = juce::Point<float> (from->x, from->y) +
                           socketPosition (*from, cable.from.port, true) * faceScale (from->kind);
        const auto end =
            juce::Point<float> (to->x, to->y) + socketPosition (*to, cable.to.port, false) * faceScale (to->kind);
        preview.cables.push_back (makeCablePath (preview.patch, from->id, to->id, start, end, options));
    }
}

void PatchCanvas::PaintLayers::paintDragInModule (juce::Graphics& g)
{
    const auto& drop = canvas.parts->drop;
    if (!drop.draggedKind().has_value() || !drop.moduleImage().getImage().isValid())
        return;
    const auto v = canvas.view();
    // The snapped corner is turned into view pixels, as the image is already scaled: (144, 80) at
    // zoom 0.5 and offset (10, 10) is painted at (82, 50). The image therefore jumps from grid
    // step to grid step with the planned module.
    const auto corner = canvas.plannedDropPosition (*drop.draggedKind(), drop.point()) * v.zoom + v.offset;
    const auto& image = drop.moduleImage();
    const auto bounds = image.getScaledBounds().toFloat(); // the image's scale follows the zoom
    g.drawImage (image.getImage(), bounds.withPosition (corner));
}
} // namespace tessivane

#include "catalogue/KindPositions.h"
#include "catalogue/KindTraits.h"
#include "catalogue/Kinds.h"
#include "ui/canvas/CableDrag.h"
#include "ui/canvas/LayoutGestures.h"
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"
#include "ui/canvas/RubberBand.h"

#include "canvasgeometry/SocketGeometry.h"
#include "faces/FaceControls.h"
#include "model/AudioEquivalence.h"
#include "model/ControllerShapes.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"
#include "ui/displays/DisplayKinds.h"
#include "ui/displays/DrumOutlineSound.h"
#include "ui/faces/FaceRows.h"

#include <cmath>

namespace tessivane
{

namespace
{
bool isShownLive (const Module& module) noexcept
{
    return !module.bypassed && !module.minimized;
}

bool containsCable (const std::vector<Cable>& cables, const Cable& cable) noexcept
{
    return std::find (cables.begin(), cables.end(), cable) != cables.end();
}

bool occupied (const DocumentState& state, size_t slot) noexcept
{
    return state.snapshots[slot] != nullptr;
}
} // namespace

void removeCablesToAbsentInputs (DocumentState& state, const HostPluginFacts* plugins)
{
    auto& patch = state.patch;
    const bool anyHiding = std::any_of (patch.modules.begin(), patch.modules.end(),
                                        [] (const Module& module)
                                        {
                                            // A face that shows only some of its inputs.
                                            const auto& panel = controlFaceOf (module.kind).panel;
                                            return panel.inputShown != nullptr || panel.hostsPlugin;
                                        });
    if (!anyHiding)
        return;
    std::erase_if (patch.cables,
                   [&patch, plugins] (const Cable& cable)
                   {
                       const auto* module = findModule (patch, cable.to.module);
                       return module != nullptr && !isSocketShown (*module, cable.to.port, false, plugins);
                   });
}

bool PatchCanvas::isStillThere (int moduleId, std::uint64_t token, const DocumentState& previous) const
{
    const auto* now = findModule (state.patch, moduleId);
    const auto* before = findModule (previous.patch, moduleId);
    return now != nullptr && before != nullptr && now->instanceToken == token && before->instanceToken == token;
}

PatchCanvas::DocumentMark PatchCanvas::documentMark() const noexcept
{
    return {document.changeCount.load(), document.getViewChangeCount()};
}

void PatchCanvas::followOwnEdits()
{
    changeListenerCallback (&document);
}

void PatchCanvas::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The message of an edit the canvas followed at once (a control drag follows each of its steps)
    // finds nothing new: the copy is taken once per edit.
    const auto mark = documentMark();
    if (source == &document && mark == parts->followedDocument)
        return;
    parts->followedDocument = mark;

    // 1 and 2. The new copy (the selected cable follows its ends below).
    auto fresh = document.currentState();
    removeCablesToAbsentInputs (fresh, &parts->pluginFacts);
    DocumentState previous = parts->model.takeCopy (std::move (fresh));
    const auto version = document.generation.load();
    const bool viewChanged =
        previous.panX != state.panX || previous.panY != state.panY || !(previous.zoom == state.zoom);
    // A change of values alone (a knob, a macro, host automation) repaints the panels that show them
    // and does nothing for the whole canvas.
    bool valuesOnly = false;
    const auto changedRegion =
        viewChanged || parts->help.isPreviewing() ? std::nullopt : patchChangeRegion (previous.patch, &valuesOnly);
    valuesOnly = valuesOnly && changedRegion.has_value();

    const auto stillThere = [this, &previous] (int moduleId)
    {
        const auto* before = findModule (previous.patch, moduleId);
        return before != nullptr && isStillThere (moduleId, before->instanceToken, previous);
    };

    // 3. The cable picker.
    if (parts->cablePicker.hasEntries())
        followPickerAcrossChange (previous);

    // 5. The module help panel.
    if (auto* helpPanel = parts->help.isShown() ? parts->help.panel() : nullptr)
    {
        const auto* shown = findModule (state.patch, helpPanel->moduleId);
        const bool current =
            version == helpPanel->documentVersion &&
            (helpPanel->moduleId == 0 || (shown != nullptr && shown->instanceToken == helpPanel->instanceToken));
        if (current)
        {
            if (helpPanel->refreshConnections (state.patch))
                finishHelpConnectionPreview (false);
            layoutModuleHelpPanel();
        }
        else
        {
            const bool hadFocus = helpPanel->hasKeyboardFocus (true);
            helpPanel->setVisible (false);
            helpPanel->moduleId = 0;
            if (parts->help.isPreviewing())
                finishHelpConnectionPreview (false);
            if (hadFocus && isShowing())
                grabKeyboardFocus();
            repaint();
        }
    }

    // 6. Gestures on modules that went away end.
    const auto staleCable = [this, &stillThere] (const Cable& cable)
    {
        return !stillThere (cable.from.module) || !stillThere (cable.to.module) ||
               !containsCable (state.patch.cables, cable);
    };
    const auto* drag = runningCableDrag();
    bool stale = drag != nullptr && (!stillThere (drag->source().module) || drag->anyHeldCable (staleCable));
    if (const auto* move = parts->gestures.find<ModuleMove>())
        for (const auto& [moduleId, start] : move->startPositions())
            stale = stale || !stillThere (moduleId);
    if (stale)
        resetInteractionState ({.picker = true});

    // 7. A face gesture hears of the change: a throw on a module that went, or cannot be played, ends.
    if (auto* face = runningFaceGesture())
    {
        face->documentChanged();
        dropFaceIfOver();
    }

    // 8. Transient marks.
    if (parts->resetFlash.module != 0 && !stillThere (parts->resetFlash.module))
        parts->resetFlash.module = 0;
    if (parts->flashedParameter.module != 0 && !stillThere (parts->flashedParameter.module))
        parts->flashedParameter = {};

    // 10. Lock marks.
    updateUnlockMarks (previous);

    // 11. The plug-in panel of a Host module that was replaced or removed.
    parts->hostPanels.closeIfGone (state.patch);

    // 12. Cached panels of modules that went or sound different (a panel with a second image keeps it).
    parts->renderer.moduleImages().eraseIf (
        [this] (int moduleId, const ModuleImageCache::ModuleImage& entry)
        {
            const auto* module = findModule (state.patch, moduleId);
            return module == nullptr || (!entry.bodyImage.isValid() && !isAudioEquivalent (entry.module, *module));
        });

    // 13. Held pads.
    releaseStalePads (previous);

    // 14 and 15. The selected cable, found again by its ends; selection and focus.
    parts->model.followPatchChange (previous.patch.cables, state.patch);
    const auto exists = [this] (int moduleId) { return findModule (state.patch, moduleId) != nullptr; };
    if (auto* band = parts->gestures.find<RubberBand>())
        band->forgetModules ([&exists] (int moduleId) { return !exists (moduleId); });

    // 16. A cable drag whose source socket went.
    if (cableDragActive())
    {
        const auto source = *cableDragSource();
        const auto* module = findModule (state.patch, source.module);
        if (module == nullptr || socketDefinition (*module, source) == nullptr ||
            !isSocketShown (*module, source.port, source.output, &parts->pluginFacts))
            cancelCableDrag (true);
    }

    // 18. Display states.
    pruneDisplayStates (previous);

    // 19 and 20. Drum outlines of the drums on screen (of the drums that changed, for values), and the
    // displays on screen (values move none).
    if (valuesOnly)
    {
        updateChangedDrumOutlines (previous.patch);
        parts->renderer.moduleImages().widenPendingRefreshes (&parts->pluginFacts);
    }
    else
    {
        updateDrumOutlines (true);
        updateVisibleDisplays();
    }

    // 21. Repaint.
    repaintRegion (changedRegion);

    // 22 and 23. Snapshot slots, and the morph weights of a recall.
    repaintSnapshotChanges (previous);
    refreshSnapshotWeights();

    // 24. The embedded editors follow their modules and groups, or close when they went; the radar
    // follows the patch. Values move none of them.
    if (!valuesOnly)
        updateEmbeddedEditors();

    // 25.
    if (!parts->highlightedMacroTargets.empty())
        repaintChangedControls();

    // The guidance cards follow the new copy.
    updateHints();
}

void PatchCanvas::followPickerAcrossChange (const DocumentState& previous)
{
    const auto& cables = state.patch.cables;
    bool keep =
        cables == previous.patch.cables && document.generation.load() == parts->cablePicker.openedAtGeneration();
    if (keep)
    {
        const auto centre =
            socketCanvasPosition (state.patch, parts->cablePicker.shownSocket(), &parts->pluginFacts) * state.zoom +
            view().offset;
        const auto found = socketUnderPointer (centre);
        keep = found.has_value() && *found == parts->cablePicker.shownSocket();
    }
    if (!keep)
    {
        parts->cablePicker.dismiss();
        return;
    }

    const auto& before = previous.patch.modules;
    const auto& after = state.patch.modules;
    bool moved = before.size() != after.size();
    for (size_t i = 0; !moved && i < after.size(); ++i)
    {
        const auto& a = before[i];
        const auto& b = after[i];
        const auto boxA = moduleDisplaySize (a, &parts->pluginFacts);
        const auto boxB = moduleDisplaySize (b, &parts->pluginFacts);
        moved = a.id != b.id || a.x != b.x || a.y != b.y ||
                boxA.width * faceScale (a.kind) != boxB.width * faceScale (b.kind) ||
                boxA.height * faceScale (a.kind) != boxB.height * faceScale (b.kind);
    }
    if (moved)
        parts->cablePicker.updatePreviewCables();
}

void PatchCanvas::updateUnlockMarks (const DocumentState& previous)
{
    parts->model.followLockChanges (previous.patch, state.patch, now(), unlockMarkMs);
}

void PatchCanvas::releaseStalePads (const DocumentState& previous)
{
    parts->playPadsOff (parts->padsHeld.releaseUnless (
        [&] (const HeldPads::Pad& held)
        {
            const auto* module = findModule (state.patch, held.moduleId);
            bool keep = module != nullptr && isStillThere (held.moduleId, held.token, previous) &&
                        isShownLive (*module) && held.pad >= 0 &&
                        held.pad < controllerButtonCount (*module).value_or (0);
            if (keep && !kindTraits (module->kind).pads) // a Gate Button lets go when its value changes
            {
                const auto* before = findModule (previous.patch, held.moduleId);
                keep =
                    before != nullptr && before->parameters[(size_t)held.pad] == module->parameters[(size_t)held.pad];
            }
            return keep;
        }));
}

void PatchCanvas::pruneDisplayStates (const DocumentState& previous)
{
    // What the live displays keep of each module: all of it while the module is the same instance,
    // the analysers only while the module still shows them.
    class Survivors final : public LiveDisplays::Survivors
    {
    public:
        Survivors (const PatchCanvas& owner, const DocumentState& before) noexcept
            : canvas (owner)
            , previous (before)
        {
        }
        bool stillThere (int moduleId) const override
        {
            const auto* before = findModule (previous.patch, moduleId);
            return before != nullptr && canvas.isStillThere (moduleId, before->instanceToken, previous);
        }
        bool keepsMarker (int moduleId) const override
        {
            const auto* module = shown (moduleId);
            return module != nullptr && isShownLive (*module) && faceRows()[module->kind].live.markerRelease != nullptr;
        }
        // A filter's analyser outlives a bypass or a minimised panel: it resumes where it stopped.
        bool keepsSpectrum (int moduleId) const override
        {
            const auto* module = shown (moduleId);
            return module != nullptr && drawsSingleSpectrum (module->kind);
        }
        bool keepsQuadSpectrum (int moduleId) const override
        {
            const auto* module = shown (moduleId);
            return module != nullptr && !module->eqSliders;
        }

    private:
        const Module* shown (int moduleId) const { return findModule (canvas.shownPatch(), moduleId); }
        const PatchCanvas& canvas;
        const DocumentState& previous;
    };

    const Survivors survivors{*this, previous};
    // What the display painters keep of modules that left or were replaced goes too.
    std::vector<int> gone;
    for (const auto& module : previous.patch.modules)
        if (!survivors.stillThere (module.id))
            gone.push_back (module.id);
    parts->live.keepOnly (survivors, gone);
}

void PatchCanvas::updateDrumOutlines (bool onScreenOnly)
{
    const auto canvasArea = getLocalBounds().toFloat();
    for (const auto& module : state.patch.modules)
    {
        if (!kindTraits (module.kind).drumOutline || !isShownLive (module))
            continue;
        if (onScreenOnly)
        {
            const auto bounds = moduleScreenBounds (state.patch, module.id, view(), &parts->pluginFacts);
            if (!(bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f && bounds.getX() < canvasArea.getWidth() &&
                  bounds.getY() < canvasArea.getHeight() && bounds.getRight() > 0.0f && bounds.getBottom() > 0.0f))
                continue;
        }
        updateDrumOutline (module);
    }
}

void PatchCanvas::updateChangedDrumOutlines (const Patch& previous)
{
    for (const auto& module : state.patch.modules)
        if (kindTraits (module.kind).drumOutline && isShownLive (module))
            if (const auto* before = findModule (previous, module.id);
                before == nullptr || !isAudioEquivalent (*before, module))
                updateDrumOutline (module);
}

void PatchCanvas::updateDrumOutline (const Module& module)
{
    updateDrumWaveform (parts->live.drumWaveformFor (module.id), module);
}

void PatchCanvas::repaintSnapshotChanges (const DocumentState& previous)
{
    bool setChanged = false;
    for (size_t slot = 0; slot < (size_t)snapshotSlotsPerDocument && !setChanged; ++slot)
        setChanged = previous.snapshotNames[slot] != state.snapshotNames[slot] ||
                     occupied (previous, slot) != occupied (state, slot);

    const auto canvasArea = getLocalBounds();
    for (const auto& module : state.patch.modules)
    {
        if (module.minimized)
            continue;
        // A face that shows what the snapshots set repaints on every change of them, one that shows
        // their slots when the set changed.
        const auto shows = faceRows()[module.kind].live.snapshots;
        if (shows == FaceLiveRules::Snapshots::values || (setChanged && shows == FaceLiveRules::Snapshots::slotRows))
        {
            const auto area = moduleScreenBounds (state.patch, module.id, view(), &parts->pluginFacts)
                                  .getSmallestIntegerContainer()
                                  .getIntersection (canvasArea);
            if (!area.isEmpty())
                repaint (area);
        }
    }

    if (!setChanged && previous.selectedSnapshot != state.selectedSnapshot)
    {
        repaintSnapshotSlotRows (previous.selectedSnapshot);
        repaintSnapshotSlotRows (state.selectedSnapshot);
    }
}
} // namespace tessivane

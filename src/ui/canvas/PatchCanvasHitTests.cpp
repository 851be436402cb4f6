/*
 * Answers what lies under a pointer position: a module, a panel element, a cable, a group, a
 * control or empty background. Positions arrive in canvas component pixels; removing the view's
 * offset and zoom gives patch coordinates, and facePoint goes on to a module's own face
 * coordinates, in which its elements are laid out. Overlaps are mostly settled by the order of the
 * tests: panel elements come before cables, and later modules and groups before earlier ones.
 * Misses are reported as -1 for indices, 0 for ids and an empty optional for areas.
 */
#include "ui/canvas/PatchCanvas.h"
#include "ui/canvas/PatchCanvasParts.h"

#include "catalogue/KindPositions.h"
#include "catalogue/KindTraits.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/FaceRows.h"
#include "ui/faces/drums/DrumDisplays.h"
#include "ui/faces/midi/MidiDisplays.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/EnvelopeHandles.h"
#include "canvasgeometry/Expansion.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/DefinitionLookup.h"
#include "catalogue/Kinds.h"
#include "catalogue/ModuleSize.h"
#include "catalogue/SyncParameters.h"
#include "model/KindRoles.h"
#include "model/MixerShapes.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

namespace tessivane
{
namespace
{
using Rect = juce::Rectangle<float>;

constexpr float resizeSquare = 20.0f;
constexpr float mouseSocketRadius = 12.0f;
constexpr float touchSocketRadius = 22.0f;
constexpr float touchDragSocketRadius = 28.0f;
constexpr float cableHitFloor = 10.0f;
constexpr float cableHitFactor = 2.4f;
constexpr float polyphonicCableWidth = 1.65f;
constexpr float selectedCableWidth = 1.4f;
constexpr float groupCorner = 14.0f;

const FacePointerRules& pointerRulesOf (const Module& module) noexcept
{
    return faceRows()[module.kind].pointer;
}

// Whether a readout also answers on its control's face (some faces press a control there for itself).
bool readoutTakesDialFace (const Module& module, int control) noexcept
{
    const auto onlyInField = pointerRulesOf (module).readoutOnlyInField;
    return onlyInField == nullptr || !onlyInField (control);
}

// Faces without their own test give no element; the pass tells the others which stage of
// panelElementAt is asking.
std::optional<juce::Rectangle<float>> faceElementAt (const Module& module, juce::Point<float> local, FacePass pass,
                                                     const HostPluginFacts* plugins, bool mpeEnabled)
{
    const auto elementAt = pointerRulesOf (module).elementAt;
    if (elementAt == nullptr)
        return std::nullopt;
    return elementAt ({module, local, pass, plugins, mpeEnabled});
}

} // namespace

// Grows the area by 2 on each side in face units, then maps it to patch coordinates: x 10 and
// width 20 become 8 and 24 before the module's scale and position are applied.
Rect highlightBoundsToCanvas (const Module& module, Rect area)
{
    const Rect grown{area.getX() - 2.0f, area.getY() - 2.0f, std::max (0.0f, area.getWidth() + 4.0f),
                     std::max (0.0f, area.getHeight() + 4.0f)};
    const auto scale = faceScale (module.kind);
    return grown.transformedBy (juce::AffineTransform::scale (scale).translated (module.x, module.y));
}

int drumFaceButtonAt (Kind kind, juce::Point<float> local) noexcept
{
    return kindTraits (kind).drumOutline ? drumButtonAt (kind, local) : -1;
}

// The handle position is the square's top left corner.
bool isOnResizeSquare (const Module& module, juce::Point<float> local, const HostPluginFacts* plugins) noexcept
{
    const auto corner = resizeHandlePosition (module, plugins);
    return Rect{corner.x, corner.y, resizeSquare, resizeSquare}.contains (local);
}

// Tests the options in order and gives -1 for a point between them, so being inside the control's
// cell does not imply a hit.
int choiceOptionAt (Kind kind, int control, int inputs, juce::Point<float> local)
{
    // Every control drawn as option buttons, the icon and check-box options as well as the panel buttons.
    if (!isButtonControl (kind, control))
        return -1;
    const auto& parameters = parameterDefinitionForKind (kind, control);
    const int choices = parameters.choices.size();
    for (int option = 0; option < choices; ++option)
        if (controlOptionBounds (kind, control, option, inputs).contains (local))
            return option;
    return -1;
}

//==============================================================================
float PatchCanvas::socketSearchRadius (bool touch, bool dragging) const
{
    if (!touch)
        return mouseSocketRadius;
    // Touch radii are divided by the display scale, so at scale 2 the 22 becomes 11; the mouse
    // radius is used as it stands.
    return (dragging ? touchDragSocketRadius : touchSocketRadius) / approximateDisplayScale();
}

int PatchCanvas::moduleIdAt (juce::Point<float> position) const
{
    const auto v = view();
    const auto q = (position - v.offset) / v.zoom;
    const auto& modules = state.patch.modules;
    const auto boxes = moduleBoxes();
    // Runs from the last module to the first so that the later one wins an overlap; the boxes
    // share the modules' indices. The comparison uses the index before its decrement, so the loop
    // ends after 0 and an empty patch skips it.
    for (auto index = modules.size(); index-- > 0;)
        if (moduleContains (modules[index], boxes[index], q))
            return modules[index].id;
    return 0;
}

ModuleBoxes PatchCanvas::moduleBoxes() const
{
    return parts->model.moduleBoxes (state.patch, &parts->pluginFacts);
}

juce::Point<float> PatchCanvas::facePoint (const Module& module, juce::Point<float> position) const
{
    const auto v = view();
    // With offset 100, zoom 2, a module at x 50 and face scale 1, position 300 becomes (300 - 100)
    // / 2 - 50 = 50.
    return ((position - v.offset) / v.zoom - juce::Point<float> (module.x, module.y)) / faceScale (module.kind);
}

// Finds the area to highlight, in patch coordinates, for the first element that contains the
// position. Elements tested above the minimised or bypassed check can still answer on such a
// panel, so moving a test across that check changes where it responds.
std::optional<Rect> PatchCanvas::panelElementAt (juce::Point<float> position) const
{
    if (cableDragActive())
        return std::nullopt;

    // A socket hides every element but the resize corner of a resizable panel.
    if (const auto socket = socketAt (state.patch, std::nullopt, view(), position,
                                      socketSearchRadius (parts->cableLayerState.pointer().touch, false),
                                      &parts->pluginFacts, moduleBoxes()))
    {
        // The corner exception holds only for the hand tool; with any other tool or the temporary
        // selection tool the socket hides everything.
        if (parts->temporarySelectionTool || parts->userSettings.pointerTool != handTool)
            return std::nullopt;
        const auto* owner = findModule (state.patch, socket->module);
        if (owner == nullptr || !kindTraits (owner->kind).cornerResized || owner->minimized ||
            !isOnResizeSquare (*owner, facePoint (*owner, position), &parts->pluginFacts))
            return std::nullopt;
    }

    const auto* found = findModule (state.patch, moduleIdAt (position));
    if (found == nullptr)
        return std::nullopt;
    const auto& module = *found;
    const auto kind = module.kind;
    const auto local = facePoint (module, position);
    const auto display = moduleDisplaySize (module, &parts->pluginFacts);
    const auto result = [&module] (Rect area) { return std::optional<Rect> (highlightBoundsToCanvas (module, area)); };

    // Header and elements a minimised or bypassed panel still shows.
    if (!module.minimized && (kindTraits (kind).cornerResized || expansionCount (module) != 0))
    {
        // Corner-resized kinds measure from the box, others with expansion from the display size;
        // a 300 by 200 size puts the square at (280, 180).
        const auto box = kindTraits (kind).cornerResized ? moduleBoxSize (module) : display;
        const Rect corner{box.width - resizeSquare, box.height - resizeSquare, resizeSquare, resizeSquare};
        if (corner.contains (local))
            return result (corner);
    }
    if (!module.minimized && hasStereoForm (kind))
        for (const bool stereo : {false, true})
            if (const auto button = mixerModeButtonBounds (module, stereo); button.contains (local))
                return result (button);
    if (const auto toggle = faceAreas::headerButton (viewToggleButtonPosition (module, &parts->pluginFacts).x);
        toggle.contains (local))
        return result (toggle);
    // The sign tells the two buttons apart, and zero means neither was hit.
    if (faceRows()[kind].panel.form == FacePanel::Form::notes && !module.minimized)
        if (const auto button = textSizeButtonAt (module, local); button != 0)
            return result (textSizeButtonBounds (module, button > 0));
    if (const auto bypass = faceAreas::headerButton (bypassButtonPosition (module, &parts->pluginFacts).x);
        bypass.contains (local))
        return result (bypass);
    if (kindTraits (kind).pads)
        if (const auto lock = padNoteButtonBoundsForKind (kind); lock.contains (local))
            return result (lock);
    if (const auto help = helpButtonHit (module, local, &parts->pluginFacts))
        return result (*help);
    if (!module.minimized)
        if (const auto randomise = randomiseButtonBounds (kind); randomise.contains (local))
            return result (randomise);
    {
        const ControlMarkFacts marks{0, now(), &parts->unlockReveals};
        if (const auto control = padlockBadgeAt (state.patch.cables, module, local, marks); control >= 0)
            return result (controlHitBounds (module, control).expanded (2.0f));
    }
    const auto element = [&] (FacePass pass)
    { return faceElementAt (module, local, pass, &parts->pluginFacts, editorCommands().isMpeEnabled()); };
    // Asked before the check below, so a face's header elements stay reachable on a minimised or
    // bypassed module.
    if (const auto header = element (FacePass::header))
        return result (*header);

    if (module.minimized || module.bypassed)
        return std::nullopt;

    // Face elements.
    if (editorCommands().canShowSnapshots() && snapshotsButtonHit (module, local))
        return result (snapshotsButtonBounds());
    if (const auto face = element (FacePass::face))
        return result (*face);
    if (const auto cell = expansionCellAt (kind, expansionCount (module), local); cell >= 0)
        return result (expansionCellBounds (kind, cell, expansionCount (module)));
    if (const auto button = drumFaceButtonAt (kind, local); button >= 0)
        return result (drumButtonBounds (kind, button));
    if (const auto randomise = sequencerRandomiseButtonBounds (kind); randomise.contains (local))
        return result (randomise);
    if (const auto reset = resetButtonBounds (kind); reset.contains (local))
        return result (reset);

    const auto& definition = definitionOf (module);
    ControlActivityFacts activity;
    activity.voiceCount = state.patch.voices;
    for (int control = 0; control < (int)definition.parameters.size(); ++control)
    {
        if (!isControlShown (state.patch.cables, module, control) || !isControlActive (module, control, activity))
            continue;
        auto area = controlBounds (module, control);
        // From three choices on, a switch's dial and caption may lie outside its cell, so the
        // union is both the hit area and the highlight.
        if (isSwitchControl (kind, control) && definition.parameters[(size_t)control].choices.size() >= 3)
            area = area.getUnion (moduleControlDialGeometry (module, control))
                       .getUnion (moduleControlCaptionBounds (module, control));
        if (area.contains (local))
            return result (area);
    }

    // The last pass lets a face claim only what the controls left free.
    if (const auto after = element (FacePass::afterControls))
        return result (*after);
    return std::nullopt;
}

//==============================================================================
int PatchCanvas::cableAt (juce::Point<float> position)
{
    if (panelElementAt (position).has_value())
        return -1;
    layoutCables (false);
    const auto& records = parts->cableLayerState.layout().cableGeometries;
    if (records.empty())
        return -1;

    const auto v = view();
    const auto q = (position - v.offset) / v.zoom;
    const auto& modules = state.patch.modules;
    const auto onPanel = [&] (size_t index, juce::Point<float> p)
    { return index < modules.size() && moduleContains (modules[index], p, &parts->pluginFacts); };
    // An occluder with a shape hides just that shape; an empty shape stands for the whole module
    // panel.
    const auto underCover = [&] (const CableGeometry& record, juce::Point<float> p)
    {
        for (const auto& cover : record.occluders)
            if (cover.shape.isEmpty() ? onPanel (cover.moduleIndex, p) : cover.shape.contains (p))
                return true;
        return false;
    };

    auto best = std::numeric_limits<float>::max();
    int result = -1;
    const auto selected = parts->model.selectedCableIndex();
    const auto thickness = parts->userSettings.cableStyle.thickness;
    // Distance decides, not order; the strict comparison lets the higher index win a tie because
    // it is met first.
    for (int i = (int)records.size() - 1; i >= 0; --i)
    {
        const auto& record = records[(size_t)i];
        const auto width = record.voices >= 2 ? polyphonicCableWidth : 1.0f;
        const auto emphasis = i == selected ? selectedCableWidth : 1.0f;
        // In screen pixels. At thickness 4 and zoom 1 a plain cable gives 4 * 2.4 = 9.6, raised to
        // the floor of 10; selected it gives 13.44, and with two voices as well about 22.18.
        const auto threshold = std::max (cableHitFloor, width * thickness * emphasis * cableHitFactor * v.zoom);
        // A point farther from the cable's bounds than its reach cannot be nearer the cable itself.
        if (!record.path.getBounds().expanded (threshold / v.zoom).contains (q))
            continue;
        // A cable with an end under a module answers only over that covering panel.
        if (record.endUnderModule && !onPanel (record.coveringModule, q))
            continue;
        if (underCover (record, q))
            continue;
        juce::Point<float> nearest;
        record.path.getNearestPoint (q, nearest);
        // The nearest point is tested as well as the pointer, so a pointer beside a panel does not
        // catch cable hidden under its edge.
        if ((record.endUnderModule && !onPanel (record.coveringModule, nearest)) || underCover (record, nearest))
            continue;
        // Back to screen pixels, so that it compares with the threshold at any zoom.
        const auto distance = q.getDistanceFrom (nearest) * v.zoom;
        if (distance < threshold && distance < best)
        {
            result = i;
            best = distance;
        }
    }
    return result;
}

int PatchCanvas::groupAt (juce::Point<float> position) const
{
    const auto v = view();
    const auto q = (position - v.offset) / v.zoom;
    const auto& groups = state.patch.groups;
    // The last group wins an overlap, and the path test leaves out the slivers outside the rounded
    // corners.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group)
    {
        juce::Path frame;
        frame.addRoundedRectangle (group->x, group->y, group->width, group->height, groupCorner);
        if (frame.contains (q))
            return group->id;
    }
    return 0;
}

// Background means no module, socket, cable or group. A resize corner under a socket is let
// through here under the same conditions as in panelElementAt, leaving the cable and group tests
// to decide.
bool PatchCanvas::isEmptyBackgroundAt (juce::Point<float> position)
{
    if (moduleIdAt (position) != 0)
        return false;
    if (const auto socket = socketAt (state.patch, std::nullopt, view(), position,
                                      socketSearchRadius (parts->cableLayerState.pointer().touch, false),
                                      &parts->pluginFacts, moduleBoxes()))
    {
        const auto* owner = findModule (state.patch, socket->module);
        const bool corner = !cableDragActive() && parts->userSettings.pointerTool == handTool &&
                            !parts->temporarySelectionTool && owner != nullptr &&
                            kindTraits (owner->kind).cornerResized && !owner->minimized &&
                            isOnResizeSquare (*owner, facePoint (*owner, position), &parts->pluginFacts);
        if (!corner)
            return false;
    }
    if (cableAt (position) >= 0)
        return false;
    return groupAt (position) == 0;
}

//==============================================================================
int dialPositionAt (Kind kind, int control, juce::Point<float> local)
{
    if (!isInstrumentSelector (kind, control))
        return -1;
    const auto& parameters = findModuleDefinition (kind, 0, false).parameters;
    // An index past the definition's parameters is answered as a miss instead of read.
    if (control >= (int)parameters.size())
        return -1;
    const auto steps = (int)parameters[(size_t)control].choices.size();
    if (steps < 2)
        return -1;
    for (int step = 0; step < steps; ++step)
        if (selectorScaleLabelBounds (kind, control, step, steps).contains (local))
            return step;
    return -1;
}

// Takes controls in parameter order and, for each, the value field before the dial face, so an
// earlier control's face wins over a later control's field. A control without a field is passed
// over entirely, and its face is not tested either.
int PatchCanvas::valueReadoutAt (const Module& module, bool includeDials, juce::Point<float> position) const
{
    const auto kind = module.kind;
    const auto local = facePoint (module, position);
    const auto controls = (int)definitionOf (module).parameters.size();
    for (int control = 0; control < controls; ++control)
    {
        const auto field = parameterValueFieldBounds (state, module, control);
        if (!(field.getWidth() > 0.0f && field.getHeight() > 0.0f))
            continue;
        if (field.contains (local))
            return control;
        if (!includeDials || !readoutTakesDialFace (module, control))
            continue;
        const auto face = isTestEquipmentKind (kind) ? controlLabelAnchor (kind, control)
                                                     : knobFaceBounds (controlBounds (module, control));
        if (face.contains (local))
            return control;
    }
    return -1;
}

// Tries in turn the face's own rule, scale keys, pads, the sync toggle and rate knob, stepped dial
// labels and last the plain control cells. Each stage falls through on a miss except pads, which
// always return.
int PatchCanvas::controlAt (const Module& module, juce::Point<float> position) const
{
    if (module.bypassed || module.minimized)
        return -1;
    const auto kind = module.kind;
    const auto local = facePoint (module, position);

    const auto& rules = pointerRulesOf (module);
    if (rules.controlAt != nullptr)
        if (const auto spot = rules.controlAt (module, local); spot >= 0)
            return spot;

    // The note tools' keys answer where the display draws them, turned by the Quantizer's root.
    if (const auto key = scaleKeyControl (module, scaleKeyAt (local)); key >= 0)
        return key;

    if (kindTraits (kind).pads)
    {
        const auto count = expansionCount (module);
        const auto cell = expansionCellAt (kind, count, local);
        if (cell < 0 || module.padNotesLocked)
            return -1;
        // False is passed because the lock was tested just above; the cell number doubles as the
        // control index.
        return padNoteLabelHit (kind, false, cell, local) ? cell : -1;
    }

    if (const auto sync = syncParameterIndex (kind); sync >= 0)
    {
        // The toggle and the rate knob it switches, where the painter draws them.
        if (syncToggleBounds (kind).contains (local))
            return sync;
        const auto cell = knobRowCell (kind);
        // The one knob cell serves two parameters. With the sync parameter at index 3, a value of
        // 1 gives control 4 and a value of 0 gives control 0.
        if (cell.contains (local))
            return module.parameters[(size_t)sync] > 0.5f ? sync + 1 : 0;
    }

    const auto& definition = definitionOf (module);
    ControlActivityFacts activity;
    activity.voiceCount = state.patch.voices;
    const auto inputs = moduleInputCount (module);
    const auto usable = [&] (int control)
    { return isControlShown (state.patch.cables, module, control) && isControlActive (module, control, activity); };
    // A stepped dial's scale labels reach beyond its cell.
    for (int control = 0; control < (int)definition.parameters.size(); ++control)
        if (isInstrumentSelector (kind, control) && usable (control) && dialPositionAt (kind, control, local) >= 0)
            return control;
    for (int control = 0; control < (int)definition.parameters.size(); ++control)
    {
        // Scale keys were tested above where they are drawn, so their plain cells must not answer
        // here.
        if (!usable (control) || scaleKeyOfControl (module, control) >= 0)
            continue;
        if (!controlBounds (module, control).contains (local))
            continue;
        // A gap between option buttons is no hit, and the search goes on with the next control.
        if (isButtonControl (kind, control) && choiceOptionAt (kind, control, inputs, local) < 0)
            continue;
        // A switch answers only on its dial geometry, not its whole cell; controlOf may then
        // redirect the hit to another control.
        if (!isSwitchControl (kind, control) || moduleControlDialGeometry (module, control).contains (local))
            return rules.controlOf != nullptr ? rules.controlOf (module, control) : control;
    }
    return -1;
}

// Lets a pad's note label answer only while notes are unlocked; a negative pad, such as a miss
// from expansionCellAt, is refused before any bounds are computed.
bool padNoteLabelHit (Kind kind, bool notesLocked, int pad, juce::Point<float> local) noexcept
{
    if (notesLocked || !kindTraits (kind).pads || pad < 0)
        return false;
    // The note label is the pad's control cell.
    return controlBoundsForKind (kind, pad, 32, 4, 0).contains (local);
}
} // namespace tessivane

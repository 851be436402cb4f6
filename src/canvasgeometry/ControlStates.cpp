#include "canvasgeometry/ControlStates.h"
#include "catalogue/KindTraits.h"
#include "catalogue/Kinds.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "catalogue/SyncParameters.h"
#include "faces/ControlValues.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"
#include "model/SequenceTransport.h"
#include "model/SocketLookup.h"

#include <cmath>

namespace tessivane
{
namespace
{
bool hasChoices (Kind kind, int control) noexcept
{
    return !parameterDefinitionForKind (kind, control).choices.isEmpty();
}

int syncDivisionOf (Kind kind) noexcept
{
    const auto sync = syncParameterIndex (kind);
    return sync >= 0 ? sync + 1 : -1;
}

// The kind's own answer to a yes-or-no question about a control, or none.
FaceRule ruleOf (ControlRule rule, int control) noexcept
{
    return rule != nullptr ? rule (control) : FaceRule::general;
}
} // namespace

SequencerSwitches sequencerSwitches (Kind kind) noexcept
{
    const auto transport = transportSwitches (kind);
    return {transport.run, transport.clockSource};
}

bool isSequencerSwitch (Kind kind, int control) noexcept
{
    const auto switches = sequencerSwitches (kind);
    return control >= 0 && (control == switches.run || control == switches.hostSync);
}

bool isInstrumentSelector (Kind kind, int control) noexcept
{
    const auto selector = controlFaceOf (kind).selector;
    return selector != nullptr && selector (control);
}

bool isControlShown (const std::vector<Cable>& cables, const Module& module, int control) noexcept
{
    // Controls a kind hides by its own settings (a mode, a sync switch, a patched input); others always show.
    const auto shown = controlFaceOf (module.kind).shown;
    return shown == nullptr || shown (module, cables, control);
}

bool isControlActive (const Module& module, int control, const ControlActivityFacts& facts) noexcept
{
    // Controls a kind greys out by its own settings or live state; others are always active.
    const auto active = controlFaceOf (module.kind).active;
    return active == nullptr || active (module, control, facts);
}

bool isSwitchControl (Kind kind, int control) noexcept
{
    if (kindTraits (kind).pads)
        return true;
    // A kind whose face draws its own controls as switches, or keeps named steps on a dial, says so.
    if (const auto rule = ruleOf (controlFaceOf (kind).switchRule, control); rule != FaceRule::general)
        return rule == FaceRule::yes;
    // The division that follows a Free/Sync switch is a dial even though it has named steps.
    return hasChoices (kind, control) && control != syncDivisionOf (kind);
}

bool isSegmentedControl (Kind kind, int control) noexcept
{
    if (control >= 0 && control == sequencerSwitches (kind).hostSync)
        return true;
    const auto segmented = controlFaceOf (kind).segmented;
    return segmented != nullptr && segmented (control);
}

bool isOptionControl (Kind kind, int control) noexcept
{
    // A kind whose face draws its own controls as separate option buttons, or as keys or a row of its
    // own, says so.
    if (const auto rule = ruleOf (controlFaceOf (kind).optionRule, control); rule != FaceRule::general)
        return rule == FaceRule::yes;
    if (isSegmentedControl (kind, control))
        return true;
    // The instruments and the step sequencers keep their two-way controls as switches on their faces.
    if (faceTraits (kind).style != FaceStyle::ordinary)
        return false;
    if (control >= 0 && control == syncParameterIndex (kind))
        return false;
    return parameterDefinitionForKind (kind, control).choices.size() == 2 &&
           controlBoundsForKind (kind, control, 32, 4, 0).getHeight() >= 76.0f;
}

bool isButtonControl (Kind kind, int control) noexcept
{
    if (isOptionControl (kind, control))
        return true;
    // A kind whose face draws its own controls as buttons says so.
    const auto button = controlFaceOf (kind).button;
    return button != nullptr && button (control);
}

int activeStep (const Module& module, bool running, int step, bool transportRunning, std::uint8_t liveFlags) noexcept
{
    if (!running || module.bypassed)
        return -1;
    const auto switches = sequencerSwitches (module.kind);
    if (switches.run >= 0 && !(isFaceSwitchOn (module, switches.run)))
        return -1;
    if (transportRunning)
        return step;
    if (switches.hostSync >= 0 && faceParameter (module, switches.hostSync) < 0.5f)
        return step;
    return (liveFlags & 1) != 0 ? step : -1;
}

bool isArmedGestureModule (const ArmedValueGesture& gesture, const Module* module, int badgeViewMode,
                           std::uint64_t documentRevision) noexcept
{
    if (!gesture.armed || module == nullptr || module->id != gesture.moduleId ||
        module->instanceToken != gesture.instanceToken || module->bypassed || module->minimized || badgeViewMode != 0 ||
        documentRevision != gesture.documentRevision)
        return false;
    const auto armable = controlFaceOf (module->kind).armable;
    return armable == nullptr || armable (*module, gesture.control);
}

bool isControlMarked (const std::vector<Cable>& cables, const Module& module, int control,
                      const ControlMarkFacts& facts) noexcept
{
    if (module.minimized || module.padNotesLocked)
        return false;
    if (!isControlShown (cables, module, control))
        return false;

    const auto kind = module.kind;
    const auto cell = controlArea (module, control);
    if (cell.getWidth() <= 0.0f || cell.getHeight() <= 0.0f)
        return false;

    // A synced control shows its division instead, and the other way round.
    const auto sync = syncParameterIndex (kind);
    if (sync >= 0)
    {
        const auto synced = isFaceSwitchOn (module, sync);
        if ((control == 0 && synced) || (control == sync + 1 && !synced))
            return false;
    }

    if ((control >= 0 && control < maxParametersPerModule && module.locks[(size_t)control]) || facts.badgeViewMode == 1)
        return true;
    return facts.reveals != nullptr && facts.reveals->revealedUntil (module.id, control) > facts.now;
}

int padlockBadgeAt (const std::vector<Cable>& cables, const Module& module, juce::Point<float> local,
                    const ControlMarkFacts& facts) noexcept
{
    const auto controls = (int)definitionOf (module).parameters.size();
    for (int control = 0; control < controls; ++control)
    {
        if (!isControlMarked (cables, module, control, facts))
            continue;
        const auto badge = controlHitBounds (module, control);
        const juce::Rectangle<float> grown{badge.getX() - 2.0f, badge.getY() - 2.0f,
                                           std::max (0.0f, badge.getWidth() + 4.0f),
                                           std::max (0.0f, badge.getHeight() + 4.0f)};
        if (grown.contains (local))
            return control;
    }
    return -1;
}
} // namespace tessivane

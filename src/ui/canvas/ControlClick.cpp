/*
 * Settles a click on a module's control when the pointer is released. The factories only record
 * what was pressed; release() looks the module up again, converts the pointer to face coordinates
 * and passes both to the handler for that target. The handlers test the release point before they
 * edit the document or ask the host for help, so a release elsewhere changes nothing.
 */
#include "ui/canvas/ControlClick.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlStates.h"
#include "catalogue/SyncParameters.h"
#include "model/Module.h"
#include "model/ModuleGeometry.h"
#include "model/PatchDocument.h"
#include "model/SocketLookup.h"
#include "ui/canvas/PanelHits.h"
#include "ui/faces/FaceRows.h"

namespace tessivane
{
namespace
{
constexpr float headerHeight = 37.0f;
const char* const syncMessage =
    "Sync: musical divisions use the DAW tempo. Free Rate/Time and division are stored separately.";
} // namespace

ControlClick::ControlClick (ControlClickHost& clickHost, Target pressed) noexcept
    : host (clickHost)
    , target (pressed)
{
}

// The -1 values mark the control and option as unused for this target.
std::unique_ptr<ControlClick> ControlClick::syncToggle (ControlClickHost& host, int moduleId)
{
    return std::unique_ptr<ControlClick> (new ControlClick (host, {What::syncToggle, moduleId, -1, -1}));
}

std::unique_ptr<ControlClick> ControlClick::choice (ControlClickHost& host, int moduleId, int control, int option)
{
    return std::unique_ptr<ControlClick> (new ControlClick (host, {What::choice, moduleId, control, option}));
}

std::unique_ptr<ControlClick> ControlClick::moveHandle (ControlClickHost& host, int moduleId)
{
    return std::unique_ptr<ControlClick> (new ControlClick (host, {What::moveHandle, moduleId, -1, -1}));
}

bool ControlClick::release (const GesturePointer& pointer)
{
    // The target keeps an id rather than a pointer because the module can go between press and
    // release; the click then ends without an edit.
    const auto* module = host.moduleNow (target.moduleId);
    if (module == nullptr)
        return true;
    const auto local = host.facePoint (*module, pointer.position);
    switch (target.what)
    {
        case What::syncToggle:
            if (host.moduleUnder (pointer.position) == module->id)
                clickSync (*module, local);
            break;
        // No moduleUnder test here: clickChoice compares the point with the pressed control's own
        // geometry.
        case What::choice:
            clickChoice (*module, local);
            break;
        // A press that turned into a movement opens no help.
        case What::moveHandle:
            if (!pointer.moved && host.moduleUnder (pointer.position) == module->id)
                clickMoveHandle (*module, local);
            break;
    }
    return true;
}

void ControlClick::clickSync (const Module& module, juce::Point<float> local)
{
    // Only a release on the button's own square toggles it (not anywhere on its knob's cell).
    const auto sync = syncParameterIndex (module.kind);
    // The sign test comes first, since a negative index must not reach the parameter access below.
    if (sync < 0 || module.bypassed || !syncToggleBounds (module.kind).contains (local))
        return;
    host.document().setParameter (module.id, sync, module.parameters[(size_t)sync] > 0.5f ? 0.0f : 1.0f);
    host.showStatus (syncMessage);
}

void ControlClick::clickChoice (const Module& module, juce::Point<float> local)
{
    // Switches and buttons count where press and release agree.
    const auto kind = module.kind;
    const auto control = target.control;
    const auto option = target.option;
    // Keeps the control index within the definition's parameters before it is used as an index or
    // for geometry.
    if (module.bypassed || control < 0 || control >= (int)definitionOf (module).parameters.size())
        return;
    auto& document = host.document();
    const auto& rules = faceRows()[kind].pointer;
    if (isInstrumentSelector (kind, control))
    {
        // A press on position 2 released on position 3 changes nothing, and a press that found no
        // option (-1) never matches.
        if (option >= 0 && dialPositionAt (kind, control, local) == option)
            document.setParameter (module.id, control, (float)option);
    }
    else if (isButtonControl (kind, control))
    {
        // The order matters: chooseOption gets the document and may act on it, so it is asked only
        // once press and release agree. When it returns true the plain parameter write is skipped.
        if (option >= 0 && choiceOptionAt (kind, control, moduleInputCount (module), local) == option &&
            (rules.chooseOption == nullptr ||
             !rules.chooseOption (document, module, control, option, host.sampleRate())))
            document.setParameter (module.id, control, (float)option);
    }
    else
    {
        // A two-way control flips where the click ended on it (a keyboard face's key, else its dial).
        const auto faceHit = rules.toggleHit != nullptr ? rules.toggleHit (module, control, local) : std::nullopt;
        // An answer from toggleHit is final, even false; the dial's area decides only when there
        // is no hook or it returns no value.
        if (faceHit.value_or (moduleControlDialGeometry (module, control).contains (local)))
        {
            // A stored value of exactly 0.5 counts as off and flips to 1. A face with its own
            // toggledValue replaces this result.
            const auto flipped = module.parameters[(size_t)control] > 0.5f ? 0.0f : 1.0f;
            document.setParameter (module.id, control,
                                   rules.toggledValue != nullptr ? rules.toggledValue (module, control) : flipped);
        }
    }
}

void ControlClick::clickMoveHandle (const Module& module, juce::Point<float> local)
{
    // The release must lie in the top 37 units of the face as well as inside the handle's bounds,
    // which depend on the panel's current width.
    if (local.y >= 0.0f && local.y < headerHeight &&
        moveHandleBounds (module, host.panelWidth (module)).contains (local))
        host.showModuleHelp (module.id);
}
} // namespace tessivane

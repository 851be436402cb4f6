/*
 * Changes how many pads or buttons a controller module has and keeps the rest of the patch
 * pointing at the right outputs. remapControllerOutput holds the renumbering rule; the disconnect
 * check, the cable rewrite and the performance bindings go through it, so the check and the change
 * agree on which cables are lost. setControllerCount edits in place: it notes the old kind and
 * count, switches the module, then updates parameters, cables, bindings, macro targets and the
 * group in turn.
 */
#include "model/ControllerShapes.h"

#include "catalogue/KindPositions.h"
#include "model/GroupGeometry.h"
#include "model/IndexRepair.h"
#include "model/ModuleGeometry.h"
#include "model/ModuleLookup.h"
#include "model/SocketLookup.h"

#include <algorithm>
#include <limits>

namespace tessivane
{
namespace
{
// NOTE, GATE and TRIG come before the per-pad outputs.
constexpr int sharedPadOutputs = positions::pads::output::count;

Kind padKindForCount (int count) noexcept
{
    return count == 4 ? kinds::pads4 : (count == 8 ? kinds::pads8 : kinds::pads);
}

// A meter bound to a pad that goes falls back to its other side, or lets go of the module.
void remapPerformanceBinding (PerformanceConnection& connection, Kind kind, int oldCount, int newCount)
{
    const auto remap = [&] (int port)
    { return port < 0 ? -1 : remapControllerOutput (kind, oldCount, newCount, port); };

    // Noted before the result is used, since an unset port and a removed one both come out of the
    // remapping as -1.
    const bool hadPort = connection.sourcePort >= 0;
    const auto port = remap (connection.sourcePort);
    const auto rightPort = remap (connection.sourceRightPort);

    if (!hadPort || port >= 0)
    {
        connection.sourcePort = port;
        connection.sourceRightPort = rightPort;
    }
    else if (rightPort >= 0)
    {
        // Going from 8 pads to 4, a left port 8 disappears while a right port 4 stays, so 4
        // becomes the main port and the right side is left unset.
        connection.sourcePort = rightPort;
        connection.sourceRightPort = -1;
    }
    else
    {
        connection = {-1, -1, -1};
    }
}
} // namespace

std::optional<int> controllerButtonCount (const Module& module) noexcept
{
    // The pads have a fixed button count by kind; the Gate Buttons store theirs.
    switch (module.kind)
    {
        case kinds::pads4:
            return 4;
        case kinds::pads8:
            return 8;
        case kinds::pads:
            return 16;
        case kinds::gateButtons:
            return module.buttons;
        default:
            return std::nullopt;
    }
}

bool isValidControllerButtonCount (const Module& module, int count) noexcept
{
    if (isPadKind (module.kind))
        return count == 4 || count == 8 || count == 16;
    if (module.kind == kinds::gateButtons)
        return count >= 1 && count <= 8;
    return false;
}

int remapControllerOutput (Kind kind, int oldCount, int newCount, int output) noexcept
{
    if (output < 0)
        return -1;

    if (!isPadKind (kind))
        return output < newCount ? output : -1;

    if (output < sharedPadOutputs)
        return output;

    // Triggers follow the note outputs, so their numbers depend on the count. With 4 pads the
    // notes are 3 to 6 and the triggers 7 to 10; with 8 pads the triggers start at 11, so output 7
    // becomes 7 + (8 - 4) = 11.
    const auto firstTrigger = sharedPadOutputs + oldCount;
    if (output < firstTrigger)
        return output - sharedPadOutputs < newCount ? output : -1;

    const auto pad = output - firstTrigger;
    return pad < std::min (oldCount, newCount) ? output + (newCount - oldCount) : -1;
}

bool controllerCountDisconnects (const Patch& patch, const Module& module, int newCount)
{
    const auto oldCount = controllerButtonCount (module).value_or (0);
    return std::any_of (patch.cables.begin(), patch.cables.end(),
                        [&] (const Cable& cable)
                        {
                            return cable.from.module == module.id &&
                                   remapControllerOutput (module.kind, oldCount, newCount, cable.from.port) < 0;
                        });
}

// Expects a count that isValidControllerButtonCount accepts. An unknown id or a module without a
// count leaves the patch as it is.
void setControllerCount (Patch& patch, int moduleId, int newCount)
{
    auto* module = findModule (patch, moduleId);
    if (module == nullptr || !controllerButtonCount (*module).has_value())
        return;

    // Read before the module changes, because the cables and bindings are still numbered for the
    // old kind and count.
    const auto oldKind = module->kind;
    const auto oldCount = *controllerButtonCount (*module);

    if (isPadKind (oldKind))
    {
        module->kind = padKindForCount (newCount);
        module->instanceToken = 0; // a new kind needs a new runtime
    }
    else
    {
        module->buttons = newCount;
    }

    // Looked up after the switch, so added slots take the new definition's defaults. Going from 4
    // to 8 sets slots 4 to 7 to their defaults; going back clears the same slots to 0. Lower slots
    // keep their values.
    const auto& definition = definitionOf (*module);
    for (int index = std::min (oldCount, newCount); index < std::max (oldCount, newCount); ++index)
    {
        const bool kept = index < newCount && index < (int)definition.parameters.size();
        resetParameterSlot (*module, index, kept ? definition.parameters[(size_t)index].defaultValue : 0.0f);
    }

    // Renumbering leaves -1 in cables whose output is gone, and the erase below finds them by that
    // mark.
    for (auto& cable : patch.cables)
        if (cable.from.module == moduleId)
            cable.from.port = remapControllerOutput (oldKind, oldCount, newCount, cable.from.port);
    std::erase_if (patch.cables,
                   [moduleId] (const Cable& cable) { return cable.from.module == moduleId && cable.from.port < 0; });

    for (auto& element : patch.performanceElements)
        if (element.connection.sourceModule == moduleId)
            remapPerformanceBinding (element.connection, oldKind, oldCount, newCount);

    removeMacroTargets (patch, moduleId, {newCount, std::numeric_limits<int>::max()}, 0);
    growGroupToFitModule (patch, moduleId);
}
} // namespace tessivane

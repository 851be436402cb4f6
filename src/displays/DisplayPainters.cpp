/*
 * Looks up a module's kind in the painter table and forwards painting, hit testing and state
 * creation to the functions found there, treating a null function as a feature the kind lacks.
 */
#include "displays/DisplayPainters.h"

#include "model/Module.h"

namespace tessivane
{
DisplayState* DisplayStates::stateFor (const DisplayPainterTable& table, const Module& module)
{
    const auto makeState = table[module.kind].makeState;
    if (makeState == nullptr)
    {
        // Drops state left from an earlier kind under the same id.
        states.erase (module.id);
        return nullptr;
    }
    auto& entry = states[module.id];
    // True for a new entry and after a kind change. The returned pointer stays owned by the entry,
    // so a replacement or erase ends its life.
    if (entry.state == nullptr || entry.kind != module.kind)
    {
        entry.kind = module.kind;
        entry.state = makeState();
    }
    return entry.state.get();
}

void paintModuleDisplay (const DisplayPainterTable& table, const DisplayPaint& paint)
{
    const auto painter = table[paint.module.kind].paint;
    if (painter == nullptr || paint.area.isEmpty())
        return;
    painter (paint);
}

int displayTargetAt (const DisplayPainterTable& table, const DisplayHit& hit)
{
    const auto hitTest = table[hit.module.kind].hitTest;
    if (hitTest == nullptr)
        return -1;
    return hitTest (hit);
}
} // namespace tessivane

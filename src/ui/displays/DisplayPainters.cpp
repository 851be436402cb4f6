/*
 * Looks up the module's kind in the row table and calls the function its row supplies, with a
 * fixed answer where the row has none: no state, nothing drawn, target -1, or the whole display
 * area repainted. The FaceLiveChange tests are there for the rows' live area functions, which
 * compare the record last painted with the current one.
 */
#include "ui/displays/DisplayPainters.h"

#include "model/Module.h"
#include "ui/displays/LiveModuleData.h"

#include <cmath>

namespace tessivane
{
DisplayState* DisplayStates::stateFor (const DisplayPainterTable& table, const Module& module)
{
    const auto makeState = table[module.kind].makeState;
    if (makeState == nullptr)
    {
        states.erase (module.id);
        return nullptr;
    }
    auto& entry = states[module.id];
    // Replacing the state destroys the old one, so a pointer returned earlier for this module must
    // not outlive a change of kind.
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

bool FaceLiveChange::sameModule() const noexcept
{
    return current.moduleId == previous.moduleId;
}

bool FaceLiveChange::moved (float distance) const noexcept
{
    const auto travelled = std::abs (distance);
    // The negated comparisons make NaN count as moved. At 1.5 pixels per unit, 0.3 units is 0.45
    // pixels and still, while 0.4 units is 0.6 and moved.
    return visibleMovesOnly ? !(travelled * pixelsPerUnit < 0.5f) : !(travelled == 0.0f);
}

bool FaceLiveChange::inputMoved (int input) const noexcept
{
    // A value that is not a number always counts as moved.
    const auto moved = [this, input]
    { return !(live::inputValue (current, input) == live::inputValue (previous, input)); };
    // Values are compared only while the record is live; going live or stale counts as a move by
    // itself.
    return patched (input) && (liveChanged() || !sameModule() || (live && moved()));
}

void liveAreasOf (const FaceRowTable& table, const FaceLiveChange& change, FaceLiveAreas& areas)
{
    if (const auto liveAreas = table[change.module.kind].liveAreas)
        return liveAreas (change, areas);
    areas.add (change.area);
}

int displayTargetAt (const DisplayPainterTable& table, const DisplayHit& hit)
{
    const auto hitTest = table[hit.module.kind].hitTest;
    if (hitTest == nullptr)
        return -1;
    return hitTest (hit);
}
} // namespace tessivane

// Where the performance faces depart from the ordinary panel for the pointer: the Snapshot Switch's
// list rows and the Bounce Pad's pad.

#include "canvas/geometry/PanelGeometry.h"
#include "faces/ui/FamilyFaceRows.h"
#include "model/Module.h"

namespace tessivane
{
namespace
{
using Element = std::optional<juce::Rectangle<float>>;

Element snapshotRowElementAt (const FaceElementAsk& ask)
{
    if (ask.pass == FacePass::face)
        if (const auto row = snapshotRowAt (ask.module.snapshotSlotMask, ask.module.snapshotSlotCount, ask.local))
            return row->second;
    return std::nullopt;
}

Element bouncePadElementAt (const FaceElementAsk& ask)
{
    if (ask.pass == FacePass::afterControls)
        if (const auto pad = displayBounds (ask.module); pad.contains (ask.local))
            return pad;
    return std::nullopt;
}
} // namespace

void addPerformancePointerRules (FaceRowTable::Rows& rows) noexcept
{
    rows[kinds::snapshotSwitch].pointer.elementAt = &snapshotRowElementAt;
    rows[kinds::bouncePad].pointer.elementAt = &bouncePadElementAt;
}
} // namespace tessivane

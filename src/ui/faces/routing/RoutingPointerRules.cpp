// Where the routing panels depart from the ordinary panel for the pointer: the host panel's footer
// buttons and own size, the External module's header, the XY Mixer's pad.

#include "canvasgeometry/HostPanels.h"
#include "canvasgeometry/PanelGeometry.h"
#include "model/Module.h"
#include "ui/faces/FaceElementAreas.h"
#include "ui/faces/FamilyFaceRows.h"

namespace tessivane
{
namespace
{
using Element = std::optional<juce::Rectangle<float>>;

Element hostElementAt (const FaceElementAsk& ask)
{
    if (ask.pass == FacePass::face)
        if (const auto button = hostButtonAt (ask.module, ask.local, ask.plugins); button >= 0)
            return hostButtonBounds (ask.module, button, ask.plugins);
    return std::nullopt;
}

FaceDoubleClick hostDoubleClick (const FaceElementAsk& ask)
{
    return {.facePart = hostButtonAt (ask.module, ask.local, ask.plugins) >= 0};
}

Element xyPadElementAt (const FaceElementAsk& ask)
{
    if (ask.pass == FacePass::afterControls && faceAreas::xyPadReach().contains (ask.local))
        return juce::Rectangle<float>{124.0f, 72.0f, 264.0f, 192.0f};
    return std::nullopt;
}

// A double click on the pad centres it.
FaceDoubleClick xyPadDoubleClick (const FaceElementAsk& ask)
{
    if (ask.module.bypassed || !faceAreas::xyPadReach().contains (ask.local))
        return {};
    return {.resets = 2, .values = {{{0, 0.5f}, {1, 0.5f}}}};
}
} // namespace

void addRoutingPointerRules (FaceRowTable::Rows& rows) noexcept
{
    auto& host = rows[kinds::host].pointer;
    host.elementAt = &hostElementAt;
    host.doubleClick = &hostDoubleClick;
    host.resizedToOwnSize = true;
    rows[kinds::external].pointer.moveHandle = false;
    auto& xy = rows[kinds::xyMixer].pointer;
    xy.elementAt = &xyPadElementAt;
    xy.doubleClick = &xyPadDoubleClick;
}
} // namespace tessivane

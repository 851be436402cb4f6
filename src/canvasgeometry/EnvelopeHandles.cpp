/*
 * Finds the envelope handle or stage under a point, and places the mixers' mode buttons. The
 * envelope functions take their geometry from the kind's envelope face, so hit tests use the same
 * points that envelopePoints returns.
 */
#include "canvasgeometry/EnvelopeHandles.h"

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/KindTraits.h"
#include "faces/FaceControls.h"
#include "model/KindRoles.h"
#include "model/ModuleGeometry.h"

namespace tessivane
{
namespace
{
const EnvelopeFace& envelopeFaceOf (Kind kind) noexcept
{
    return controlFaceOf (kind).envelope;
}
} // namespace

std::array<juce::Point<float>, 4> envelopePoints (const Module& module) noexcept
{
    const auto points = envelopeFaceOf (module.kind).points;
    // A kind without an envelope yields four points at the origin; they mean nothing unless the
    // face also reports handles.
    return points != nullptr ? points (module) : std::array<juce::Point<float>, 4>{};
}

EnvelopeHandleHit envelopePointAt (const Module& module, juce::Point<float> point, float maxDistance) noexcept
{
    const auto points = envelopePoints (module);
    const auto& face = envelopeFaceOf (module.kind);
    EnvelopeHandleHit hit;
    // A handle must be strictly nearer than maxDistance to be hit. The loop indexes the point
    // array directly, so a face may have at most four handles.
    auto best = maxDistance;
    for (int i = 0; i < face.handles; ++i)
    {
        const auto distance = points[(size_t)i].getDistanceFrom (point);
        const bool closer = distance < best;
        // When handles coincide, the earlier one normally keeps the hit. The face's tieWinner
        // takes it over only if the point lies to its right, so the side of the pointer decides
        // which one is grabbed.
        const bool tieFromRight =
            distance == best && hit.handle >= 0 && i == face.tieWinner && points[(size_t)i].x < point.x;
        if (closer || tieFromRight)
        {
            hit = {i, distance};
            best = distance;
        }
    }
    return hit;
}

int envelopeStageAt (const Module& module, juce::Point<float> point) noexcept
{
    const auto stageAt = envelopeFaceOf (module.kind).stageAt;
    if (stageAt == nullptr || module.bypassed || module.minimized)
        return -1;
    return stageAt ({.module = module,
                     .point = point,
                     .display = displayBoundsForKind (module.kind, 2, 4),
                     .handles = envelopePoints (module),
                     .controlArea = &controlArea,
                     .controlBounds = &controlBounds});
}

juce::Rectangle<float> mixerModeButtonBounds (const Module& module, bool right) noexcept
{
    // The plain mixers carry their mono/stereo buttons on the top row, the advanced ones below their extra
    // controls; the CV Mixer has none.
    const bool topRow = controlFaceOf (module.kind).panel.modeButtonsOnTopRow;
    const bool bottomRow = kindTraits (module.kind).twoColumnStrips;
    if ((!topRow && !bottomRow) || module.minimized)
        return {};
    const auto rows = socketRowAreas (module.kind, false, moduleInputCount (module), module.submixes, 4, {});
    // The buttons align with the output row, or with the input row when there are no outputs. With
    // that row ending at x 300, the right button starts at 244 and the left at 188.
    const auto row = rows.outputs.isEmpty() ? rows.inputs : rows.outputs;
    const auto rightEdge = row.getX() + row.getWidth();
    return {rightEdge - (right ? 56.0f : 112.0f), topRow ? 158.0f : 284.0f, 56.0f, 24.0f};
}
} // namespace tessivane

/*
 * Builds the bit mask of live streams for a face, from its row's own rule or else from its kind
 * and what is in view.
 */
#include "ui/displays/FaceStreams.h"

#include "faces/FaceGrid.h"
#include "model/Module.h"
#include "ui/displays/DisplayKinds.h"

namespace tessivane
{
std::int32_t historyStreamsOf (const FaceStreamAsk& ask) noexcept
{
    const auto& module = ask.module;
    return !module.eqSliders && ask.view.visible (liveHistoryDisplayArea (module.kind)) ? faceStreams::history : 0;
}

std::int32_t faceStreamsOf (const FaceRow& row, const FaceStreamAsk& ask) noexcept
{
    // The rule's answer is final: the panel bit is not added, so 0 stays possible.
    if (row.streams != nullptr)
        return row.streams (ask);
    const auto kind = ask.module.kind;
    // In view this gives 1 | 2 = 3, out of view 1.
    if (drawsSingleSpectrum (kind))
        return faceStreams::panel | (ask.view.visible (displayBoundsForKind (kind, 2, 4)) ? faceStreams::spectrum : 0);
    if (drawsHistorySpectra (kind))
        return faceStreams::panel | historyStreamsOf (ask);
    return faceStreams::panel;
}
} // namespace tessivane

#include "displays/DisplayLayers.h"

#include "displays/EffectDisplays.h"
#include "displays/ResponseDisplays.h"

namespace tessivane
{
namespace
{
// Displays are painted on the message thread only.
DisplayLayer askedLayer = DisplayLayer::whole;
} // namespace

bool drawsInLayers (const FaceRow& row) noexcept
{
    // The tape deck (face / spools) and the filters' response (frame, grid and labels / spectrum,
    // curves and handles).
    return row.paint == &paintTapeEchoDisplay || row.paint == &paintMultimodeFilterDisplay ||
           row.paint == &paintIronFilterDisplay;
}

DisplayLayer paintedDisplayLayer() noexcept
{
    return askedLayer;
}

ScopedDisplayLayer::ScopedDisplayLayer (DisplayLayer layer) noexcept
    : previous (askedLayer)
{
    askedLayer = layer;
}

ScopedDisplayLayer::~ScopedDisplayLayer()
{
    askedLayer = previous;
}
} // namespace tessivane

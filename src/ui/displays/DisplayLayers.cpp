#include "ui/displays/DisplayLayers.h"

namespace tessivane
{
namespace
{
// Displays are painted on the message thread only.
DisplayLayer askedLayer = DisplayLayer::whole;
} // namespace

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

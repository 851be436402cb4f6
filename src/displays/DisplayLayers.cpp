#include "displays/DisplayLayers.h"

#include "displays/EffectDisplays.h"
#include "displays/ModuleDisplays.h"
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
    // The tape deck (face / spools), the filters' response (frame, grid and labels / spectrum, curves
    // and handles) and the oscillator's and LFO's wave (frame and grid / the wave).
    return row.paint == &paintTapeEchoDisplay || row.paint == &paintMultimodeFilterDisplay ||
           row.paint == &paintIronFilterDisplay || row.paint == &paintOscillatorDisplay ||
           row.paint == &paintLfoDisplay;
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

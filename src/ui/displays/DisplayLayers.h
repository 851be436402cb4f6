#pragma once

// Displays that draw their fixed and their moving parts apart. A panel refreshed inside its image on
// every frame starts each refresh from a copy of its body; where the module's row draws in layers,
// that copy also holds the display's fixed layer (frame, artwork, grid, labels) and a refresh draws
// only the moving layer over it. The fixed layer with the moving layer drawn over it gives the pixels
// the whole display gives.
//
// A row says that its painter draws in layers (`FaceRow::drawsInLayers`). The layer is asked for around
// a paint of one module (`ScopedDisplayLayer`, message thread only, as every paint); painters of rows
// that draw in layers read it with `paintedDisplayLayer`.

#include "ui/displays/DisplayPainters.h"

namespace tessivane
{
enum class DisplayLayer
{
    whole,
    fixed,
    moving
};

// The layer the display being painted draws: the whole display unless a `ScopedDisplayLayer` asks.
DisplayLayer paintedDisplayLayer() noexcept;

inline bool drawsFixedLayer (DisplayLayer layer) noexcept
{
    return layer != DisplayLayer::moving;
}

inline bool drawsMovingLayer (DisplayLayer layer) noexcept
{
    return layer != DisplayLayer::fixed;
}

// Asks the displays painted while it lives for one layer; the one asked for before comes back after.
class ScopedDisplayLayer
{
public:
    explicit ScopedDisplayLayer (DisplayLayer layer) noexcept;
    ~ScopedDisplayLayer();
    ScopedDisplayLayer (const ScopedDisplayLayer&) = delete;
    ScopedDisplayLayer& operator= (const ScopedDisplayLayer&) = delete;

private:
    DisplayLayer previous;
};
} // namespace tessivane

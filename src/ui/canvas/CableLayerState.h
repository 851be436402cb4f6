#pragma once

#include "model/Cable.h"
#include "ui/canvasrender/CablePainting.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

// The records the cable layer keeps between paints and what one paint of it works out.
namespace tessivane
{
// The view the signal-flow runs were laid out for; a different view lays them out again.
struct FlowViewKey
{
    juce::Point<float> offset;
    float zoom = 1.0f;
    juce::Rectangle<int> bounds;
    std::optional<Cable> liftedCable;
    float dotCount = 0.0f;        // visible dots of the last layout
    juce::Image flowLayer;        // the dense dots, drawn here and composited at once
    OccupiedTiles flowLayerTiles; // where flowLayer holds cables or dots

    bool sameView (const FlowViewKey& other) const noexcept
    {
        return offset == other.offset && zoom == other.zoom && bounds == other.bounds &&
               liftedCable == other.liftedCable;
    }
};

// The cached images of one patched socket's lit jack, kept in step with the layout's socket list.
struct SocketJackCache
{
    juce::Image jack;
    juce::Point<float> offset; // sub-pixel offset the jack was drawn for
    float scale = 0.0f;        // device pixels per canvas unit of the jack image
    juce::Image glow;          // the jack with its activity glow
    int glowLevel = 0;
};

// The pointer as the cable painters see it.
struct CablePointer
{
    juce::Point<float> position{-1.0e6f, -1.0e6f}; // component coordinates
    bool touch = false;                            // the press came from a finger
    std::optional<Endpoint> hoveredSocket;
};

// One paint of the cable layer: what `paintCables` works out once and every cable reads.
struct CablePaintContext
{
    std::optional<Cable> liftedCable;
    bool pickerOnly = false;
    float flash = 0.0f; // 1 at the flash's start, 0 once it is over
    float zoom = 1.0f;
    int topCable = -1;
    int pickedCable = -1;
    std::optional<juce::Rectangle<float>> targetArea;
    bool flat = false;
    juce::Rectangle<float> clip;      // the graphics clip at the start, canvas coordinates
    std::span<const int> pickerSlots; // cable index -> picker entry, -1 for none
};
} // namespace tessivane

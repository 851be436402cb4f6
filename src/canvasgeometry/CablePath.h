#pragma once

#include "canvasgeometry/CableRoutes.h"
#include "canvasgeometry/HostPanels.h"
#include "model/Patch.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tessivane
{
// A module drawn above one end of a cable, and the part of its panel that hides the cable there.
struct CableOccluder
{
    size_t moduleIndex = 0;
    juce::Path shape; // empty: the whole panel hides the cable
};

// The drawable record of one cable, in patch coordinates. The canvas adds what it draws on top.
struct CableGeometry
{
    juce::Path path;
    std::uint32_t colour = 0;    // ARGB of the source socket's signal type; 0 when unknown
    std::int32_t signalType = 0; // the source socket's signal type: 0 audio, 1 control, 2 and up events
    std::int32_t voices = 1;
    std::vector<CableOccluder> occluders;
    size_t coveringModule = 0;       // the upper module of the two, valid while endUnderModule is set
    bool endUnderModule = false;     // drawn as a stub: one end lies under the other end's module
    std::optional<CableRoute> route; // the signal-flow route; built while the flow shows, dropped by every layout
};

// What shapes a cable besides its ends.
struct CablePathOptions
{
    float slack = 1.0f;    // the user's cable sag factor
    float margin = 9.0f;   // how far a stub reaches beyond the panel that hides its socket
    float extraSag = 0.0f; // added sag of animated preview cables
    const HostPluginFacts* plugins = nullptr;
};

// The sagging curve from `start` to `end`: one cubic whose control points hang by
// |dx| x min(0.2 x length x slack, 64 x slack) / max(length, 1), plus `extraSag` x min(slack, 1).
juce::Path makeSaggingCablePath (juce::Point<float> start, juce::Point<float> end, float slack, float extraSag = 0.0f);

// The cable from `start` (a socket of module `sourceId`) to `end` (a socket of `destinationId`), in
// patch coordinates: a sagging curve, or a short stub when one end lies under the other end's module;
// with the modules drawn above either end that hide part of it. Linear in the module count.
CableGeometry makeCablePath (const Patch& patch, std::int32_t sourceId, std::int32_t destinationId,
                             juce::Point<float> start, juce::Point<float> end, const CablePathOptions& options);
} // namespace tessivane

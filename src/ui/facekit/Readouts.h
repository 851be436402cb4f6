#pragma once

#include "canvasgeometry/HostPanels.h"
#include "engine/LatencyReport.h"

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
struct PreviewState;

// The host module's latency line and whether it needs attention (drawn in the accent colour).
struct LatencyReadout
{
    juce::String text;
    bool warning = false;
};

// "Latency · Rack 5.33 ms · Host 1.33 ms" and what the compensation is doing. A report whose status
// reads "off" while the patch has compensation on is one the engine has not rebuilt yet: "Updating".
LatencyReadout formatLatencyReadout (const Module& module, const LatencyReport& report, bool compensationOn,
                                     double sampleRate);

// The latency line of a host module in the band above its sockets; the report is copied under the
// preview state's lock and drawn from the copy.
void paintLatencyReadout (juce::Graphics& g, const Module& module, PreviewState& preview, bool compensationOn,
                          const HostPluginFacts* plugins = nullptr);
} // namespace tessivane

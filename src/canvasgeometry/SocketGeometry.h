#pragma once

#include "canvasgeometry/HostPanels.h"

#include <juce_graphics/juce_graphics.h>

// Where a socket's label and the visualizer's input markers sit, and which sockets a panel shows.
// Module coordinates, before the face scale. The painters and the tooltips read these; hit testing
// shows and hides the same sockets.
namespace tessivane
{
// Whether a socket is drawn and can be hit: the snapshot switch shows the trigger inputs of its
// used slots only, a host module its sidechain inputs only for a plug-in that takes a sidechain.
bool isSocketShown (const Module& module, int port, bool output, const HostPluginFacts* plugins = nullptr);

// The 14-high label box under a socket.
juce::Rectangle<float> socketLabelBounds (const Module& module, int port, bool output,
                                          const HostPluginFacts* plugins = nullptr);

// The bands of the host module's three section captions above its socket rows ("INPUTS", the
// parameter modulation caption, "OUTPUTS"): the columns of its sockets, 12 high.
struct HostCaptionBands
{
    juce::Rectangle<float> inputs;
    juce::Rectangle<float> parameters;
    juce::Rectangle<float> outputs;
};
HostCaptionBands hostCaptionBands (BoxSize panel, bool sidechain) noexcept;

// The height the snapshot switch's socket band hangs from: it grows with the listed rows.
float snapshotSwitchSectionHeight (const Module& module) noexcept;

// The top-left corner of the 7 x 7 colour marker above visualizer input `input`.
juce::Point<float> visualizerMarkerPosition (const Module& module, int input);
} // namespace tessivane

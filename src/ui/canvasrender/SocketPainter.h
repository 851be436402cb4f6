#pragma once

#include "ui/canvasrender/CanvasPaintState.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <span>

// The socket band at the bottom of a module panel: section lines and captions, and the jacks with
// their labels. Jack centres come from the same function as hit testing and cable ends, so a jack is
// drawn where it is clicked.
namespace tessivane
{
// What the socket painters of one panel share.
struct SocketRowContext
{
    const Module& module;
    const juce::Rectangle<int>* dirtyArea;
    juce::Graphics& g;
    const CanvasPaintState& state;
    const ModuleDefinition& definition;
    bool instrumentFace; // a test-equipment face: dark labels and lines
};

// What a jack shows besides its body: the hover ring, and its hole lit in the jack's colour.
struct JackLook
{
    bool ring = false;
    bool lit = false;
};

// The jack glyph: shadow, rim, bevelled body in `colour`, the socket face and hole, as `look` says.
void paintSocketJack (juce::Graphics& g, juce::Colour colour, JackLook look, juce::Point<float> centre);

// The jacks and labels of the inputs (`output` false) or outputs of a panel.
void paintSocketRow (const SocketRowContext& context, const std::vector<SocketDefinition>& sockets, bool output);

// Separator, divider and section captions above the socket rows, by kind.
void paintSocketSections (const SocketRowContext& context, BoxSize panel);

// Where a socket's label text is drawn, in module coordinates before the face scale; empty for a
// socket the panel does not show.
juce::Rectangle<float> socketLabelTextArea (const Module& module, int index, bool output,
                                            juce::LookAndFeel* lookAndFeel, PatchLabelStyle labelStyle,
                                            const HostPluginFacts* plugins);

// Takes the visible socket label texts in `area` (canvas coordinates) out of the clip, so cables drawn
// next pass under the labels and leave them readable: a cable that sags past its neighbour's socket,
// or hangs from its own, would otherwise run over a label of its colour. `toGraphics` maps canvas
// coordinates to the graphics' own.
void excludeSocketLabels (juce::Graphics& g, std::span<const Module> modules, juce::Rectangle<float> area,
                          juce::LookAndFeel* lookAndFeel, PatchLabelStyle labelStyle, const HostPluginFacts* plugins,
                          const juce::AffineTransform& toGraphics = {});
} // namespace tessivane

#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

namespace tessivane
{
// Width and height of a module panel in module coordinates (before the face scale).
struct BoxSize
{
    float width = 0.0f;
    float height = 0.0f;

    bool operator== (const BoxSize&) const = default;
};

// The input and output socket strips of a panel; an empty rectangle where a side has no row.
struct SocketRows
{
    juce::Rectangle<float> inputs;
    juce::Rectangle<float> outputs;
};

// What a Host module's socket layout needs from its plug-in: the box fitted to the plug-in's editor
// and whether the plug-in takes a sidechain.
struct HostPanelFacts
{
    BoxSize displaySize;
    bool hasSidechain = false;
};

// The three pad kinds (4, 8 and 16 pads).
bool isPadKind (Kind kind) noexcept;

// The test-equipment kinds: laboratory-instrument faces drawn 8 % larger, with light ink.
bool isTestEquipmentKind (Kind kind) noexcept;

// The face traits of the kind's catalogue entry (an ordinary face for a number that names no kind).
const FaceTraits& faceTraits (Kind kind) noexcept;

// The factor by which a kind's panel is drawn about its top-left corner: the test-equipment faces are
// larger, the Euclidean sequencer's smaller.
float faceScale (Kind kind) noexcept;

// The width of one channel strip of a mixer kind's panel.
float mixerChannelWidth (Kind kind) noexcept;

// Height of a minimised panel.
int minimizedHeight (int kind) noexcept;

// Sockets on the module's input side: extraInputs + 2 (+ 4 for the Sequential Switch).
int moduleInputCount (const Module& module) noexcept;

// The module's panel for its kind and instance state (sized kinds, resizable kinds, minimised).
BoxSize moduleBoxSize (const Module& module);

// The module's box on the canvas: its position and its panel times the face scale.
juce::Rectangle<float> moduleBox (const Module& module);

// The socket strips of a kind. A `box` component that is not above zero is taken from the catalogue.
SocketRows socketRowAreas (int kind, bool minimized, int inputCount, bool submixes, int buttons, BoxSize box);

// What a kind's socket layout depends on besides the kind: the instance's shape.
struct PanelShape
{
    bool minimized = false;
    int inputCount = 2;
    bool submixes = false;
    BoxSize box; // a component that is not above zero is taken from the catalogue
    int buttons = 0;
};
// The module's own shape, with `box` for its size.
PanelShape panelShapeOf (const Module& module, BoxSize box) noexcept;

// The cell of one socket in module coordinates; an empty rectangle at the origin when the kind's
// layout has no such cell.
juce::Rectangle<float> socketPositionForKind (int kind, int port, bool output, const PanelShape& shape);

// The centre of a socket in module coordinates: the one place every painter, hit test and cable
// reads a socket from. Host modules are placed as if their plug-in had reported no editor size and
// no sidechain; callers that know the plug-in pass its facts.
juce::Point<float> socketPosition (const Module& module, int port, bool output);
juce::Point<float> socketPosition (const Module& module, int port, bool output, const HostPanelFacts& host);

// A Host module's stored box fitted to its plug-in editor's reported size (not positive: not reported).
BoxSize fitHostDisplaySize (const Module& module, int editorWidth, int editorHeight);
} // namespace tessivane

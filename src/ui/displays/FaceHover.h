#pragma once

// What the pointer's cursor tells of a face while no button is held: which of the face's own parts a
// press at the point would grab. A row whose face has parts of its own to drag (a band handle, a loop
// boundary, a grain position) answers through its `hover`; the canvas asks it after the displays that
// every editable face shares and before the controls.
//
// Runs on the message thread, inside the canvas's mouse-move handler.

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace tessivane
{
struct Module;

enum class FaceHover : std::uint8_t
{
    none,
    display,    // a crosshair: the display is edited by dragging
    horizontal, // a loop boundary, the sample's waveform, the wavetable scrub
    continuous, // a dial or slider
    vertical,   // the granular pan axis
};

// What a face's hover rule looks at. Coordinates are the module's local panel coordinates.
struct FaceHoverAsk
{
    const Module& module;
    juce::Point<float> local;
    juce::Rectangle<float> display; // the module's display rectangle
    bool cableDragActive = false;   // a cable is being dragged or tapped to connect
    bool plainTool = true;          // the hand tool is in effect (no selection or zoom tool)
};
} // namespace tessivane

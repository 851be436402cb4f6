#pragma once

#include "catalogue/SocketLabels.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// How the canvas builds a kind's panel where it departs from the ordinary one: a knob face over its
// sockets, cached as an image, titled with the kind's name. A face row's `panel` carries it; every
// default is the ordinary panel, so a family names only what its kinds' panels do differently.
namespace tessivane
{
struct Module;

struct FacePanel
{
    // What fills the panel below its header.
    enum class Form : std::uint8_t
    {
        ordinary,     // the display, the controls and the socket rows
        hostedPlugin, // the hosted plug-in's well with its name and status, its own socket band
        snapshotList, // the snapshot rows (or the button that opens the snapshots), numbered sockets
        notes,        // the note's text well, no bypass button, the text size buttons, no sockets
        external,     // an outside module's status over one rule above its sockets
    };
    // The title the panel shows for this module in place of the kind's name; null: the kind's name.
    using Title = const char* (*)(const Module& module, PatchLabelStyle style);
    // Draws over the panel once its sockets are drawn (local panel coordinates).
    using Marks = void (*) (juce::Graphics& g, const Module& module);

    Form form = Form::ordinary;
    // Never drawn from a cached panel image: the face changes with state the image key cannot see.
    bool paintedDirectly = false;
    // The display is drawn only where the dirty area of the paint reaches it (a costly display).
    bool displayOnlyWhereDirty = false;
    // The face can show its display alone: the minimise button then shows the restore glyph.
    bool hasGraphOnlyView = false;
    Title title = nullptr;
    // The input whose label reads "FREQ" (the socket's name in place of its short label); null: none.
    const char* frequencyInput = nullptr;
    // The rule above an instrument's sockets spans the panel as an ordinary face's does while it is open.
    bool ordinarySocketRuleWhenOpen = false;
    // How far above the bottom of the socket section its rule runs.
    float socketRuleRise = 78.0f;
    // What dragging the panel's corner adds, for its hint ("Drag corner to add ..."); null: inputs.
    const char* cornerAdds = nullptr;
    // The marks the face puts beside its sockets (the Visualizer's input colours); null: none.
    Marks socketMarks = nullptr;
};
} // namespace tessivane

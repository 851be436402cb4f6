#pragma once

#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>

// What a kind's face says about the fixed elements of its panel beside the controls: its header buttons,
// its transport strip, where its live display sits on an instance and its sample file areas. Module
// coordinates, as the face grid's (faces/FaceGrid.h). Every field is optional: its default is the panel
// every kind has (canvasgeometry/PanelGeometry.h says what each element is).
namespace tessivane
{
// A kind's own display rectangle on an instance (one that sizes its display from its own stored size).
using InstanceDisplayRule = juce::Rectangle<float> (*) (const Module& module) noexcept;
// A kind's own face button `button` inside the column its drum display keeps for buttons.
using DrumButtonRule = juce::Rectangle<float> (*) (juce::Rectangle<float> column, int button) noexcept;
// The top left of a kind's transport strip on its catalogue panel, `panelWidth` wide.
using TransportOriginRule = juce::Point<float> (*) (float panelWidth) noexcept;
// Whether an instance shows input `port`.
using InputShownRule = bool (*) (const Module& module, int port) noexcept;
// A kind's own label rectangle of a socket.
using SocketLabelRule = juce::Rectangle<float> (*) (const Module& module, int port, bool output);
// A question about an instance.
using InstanceQuestion = bool (*) (const Module& module) noexcept;

struct PanelFace
{
    // The header.
    bool noHelpButton = false;       // the kind has no help page
    bool headerDice = false;         // a randomise button left of the minimise button
    bool textSizeButtons = false;    // "A-" and "A+" buttons that keep their place from the right edge
    bool viewToggleAtBypass = false; // the minimise button takes the bypass button's place

    // The transport strip: where its Play button sits (the Reset and clock-source buttons follow it),
    // and the wide Randomise button at the strip's right.
    TransportOriginRule transportOrigin = nullptr;
    bool transportRandomise = false;

    // The Snapshots button of a kind that lists snapshots, offered until its first slot is taken.
    bool snapshotsButton = false;

    InstanceDisplayRule display = nullptr;
    DrumButtonRule drumButton = nullptr;

    // The file areas of a kind that plays a sample: its "Load..." button shows before a file is chosen,
    // the drop zone while none is, and where a chosen file that is missing is reported (none: the
    // display's upper lane).
    bool loadButtonBeforeFile = false;
    std::optional<juce::Rectangle<float>> emptyDropZone;
    std::optional<juce::Rectangle<float>> missingFileArea;

    // The sockets: the kind hosts a plug-in, whose panel and socket rows follow the plug-in (the
    // canvas's host panels place them); which inputs an instance shows; a kind's own socket labels; how
    // much narrower than its cell an output's label is; labels that hang 46 below their socket's top
    // instead of above the panel's bottom; and how far above the bottom the socket rows' separator sits.
    bool hostsPlugin = false;
    InputShownRule inputShown = nullptr;
    SocketLabelRule socketLabel = nullptr;
    float outputLabelInset = 4.0f;
    bool labelsBelowSocket = false;
    float socketSeparatorAboveBottom = 78.0f;

    // An instance whose sockets take the kind's second layout.
    InstanceQuestion secondLayout = nullptr;
    // A mixer whose mono/stereo buttons sit on its top row, not below its extra controls.
    bool modeButtonsOnTopRow = false;

    // The hints the pointer shows over the panel: the header randomise button's, which sockets carry a
    // hint, and the snapshot slot whose name an input's hint adds (-1: none).
    enum class SocketHints : std::uint8_t
    {
        all,
        outputsOnly,
        none
    };
    const char* diceHint = nullptr;
    SocketHints socketHints = SocketHints::all;
    int (*snapshotOfInput) (int port) noexcept = nullptr;
};
} // namespace tessivane

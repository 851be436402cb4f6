#pragma once

#include "canvasgeometry/HostPanels.h"
#include "canvasgeometry/LiveModuleFacts.h"
#include "catalogue/SocketLabels.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// A kind's own panel elements around its controls (buttons, dividers, captions, hints) and over them
// (a sequencer's steps), which a face row's `extras` and `overControls` draw. The canvas gives them what
// it knows of the module and the few panel painters a face shares with the rest of the panel.
namespace tessivane
{
struct Module;
struct DisplayState;

// How a labelled panel button is drawn: laid across (in a row of buttons) or down, which of its ends
// are rounded, how far it blends towards its colour (0..1), and the pointer's state.
struct PanelButtonLook
{
    bool horizontal = false;
    bool roundStart = false;
    bool roundEnd = false;
    float highlight = 0.0f;
    bool hovered = false;
    bool pressed = false;
    bool enabled = true;
};

// The canvas's panel painters a face's extras draw with, so a face's buttons look like the panel's own.
class FacePanelKit
{
public:
    virtual ~FacePanelKit() = default;
    // A labelled panel button (as the mode pairs and the snapshot rows are drawn), in the panel's colour.
    virtual void panelButton (const juce::String& label, juce::Rectangle<float> bounds, PanelButtonLook look) const = 0;
    // The module's live display, drawn into `area` of its face.
    virtual void display (juce::Rectangle<float> area) const = 0;
    // False when the paint reaches nothing of `area` (its dirty area or clip miss it).
    virtual bool needsPainting (juce::Rectangle<float> area) const = 0;
};

// What a face's extras draw from. Coordinates are the module's local panel coordinates.
struct FaceExtrasPaint
{
    juce::Graphics& g;
    const Module& module;
    const FacePanelKit& kit;
    juce::Point<float> pointer;        // the pointer over this module, or (-1, -1)
    juce::Colour body;                 // the panel body's colour (grey while bypassed)
    LiveModuleFacts live;              // the canvas's copy of the module's live values
    bool liveDataCurrent = false;      // the engine runs and published lately
    bool transportRunning = false;     // the host's transport runs
    std::uint32_t connectedInputs = 0; // bit q: input q carries a cable
    PatchLabelStyle labelStyle = PatchLabelStyle::notChosen;
    int voiceCount = 1;                       // the patch's voices
    const HostPluginFacts* plugins = nullptr; // the hosted plug-ins' state, when the canvas has one
    // The parameter of this module a note typed on the keyboard goes to, -1 for none; the on-screen
    // keyboard is shown for it.
    int noteEntryParameter = -1;
    bool noteKeyboardShown = false;
    // What the kind's row keeps for this module between paints (its `makeState`), when it keeps anything.
    DisplayState* state = nullptr;
};
} // namespace tessivane

#pragma once

#include "ui/displays/DisplayPainters.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// How a kind's face draws one of its controls where it departs from the ordinary panel: a knob with its
// caption and value box, a selector, or a row of option buttons. A face row's `controlLook` answers it per
// control; every default is the ordinary drawing, so a family names only what its face does differently.
namespace tessivane
{
struct ControlLook
{
    // What stands in the control's place.
    enum class Widget : std::uint8_t
    {
        ordinary,          // a knob, selector or options, as the control's type says
        processingReadout, // a line telling how long the chosen processing mode takes
        glyphToggle,       // a toggle glyph at `glyphAt`, hovered while the pointer is right of its left edge
    };
    // How a selector (a drop-down or two-way switch) is drawn.
    enum class Selector : std::uint8_t
    {
        ordinary,     // framed text, a triangle unless it has two choices
        accentButton, // a button in the kind's colour with the parameter's name on it
        bandPower,    // the power icon of an equaliser band's switch (`band`; on: the band is off)
        chainIcon,    // a chain link, closed while on
    };
    // How option buttons are drawn.
    enum class Options : std::uint8_t
    {
        ordinary,   // the choices' names in capitals
        icons,      // each choice its own icon
        loopModes,  // the loop modes' pictures
        waveShapes, // the wave shape `waveShapeOf` gives each choice
    };

    Widget widget = Widget::ordinary;
    juce::Point<float> glyphAt;
    Selector selector = Selector::ordinary;
    Options options = Options::ordinary;

    // The caption over the control.
    const char* caption = nullptr; // shown in place of the parameter's name
    bool captionLastWord = false;  // only the last word of the parameter's name
    bool captionOnCell = false;    // the caption sits on top of the control's own cell

    // Knobs.
    int band = -1;             // the equaliser band (0..3) whose colour the knob takes, -1 for none
    int bandOffParameter = -1; // the switch that turns the knob's band off
    bool dialFromFace = false; // the dial sits where the face's geometry puts it, not centred in its cell
    bool bipolar = false;      // drawn from its centre whatever its range

    // Selectors.
    juce::String (*selectorText) (float value) = nullptr; // the text for a value, else the parameter's own
    float selectorTextInset = 0.0f;                       // room kept free left of the text
    float selectorFontHeight = 19.6f;

    // Option buttons.
    int (*waveShapeOf) (int option) = nullptr;    // the wave shape of a choice, -1 for text
    const std::uint32_t* optionColours = nullptr; // one colour per choice (ARGB), else the panel's body colour
    bool optionTextInOptionColour = false;        // unselected text in the choice's colour too
    bool optionLabelsNamed = false;               // each option button reads the parameter's name first

    // The tint of the control's tempo-sync toggle (ARGB), 0 for the kind's colour.
    std::uint32_t syncTint = 0;
    // A finger turning the control shows its value in a readout beside it (not over a sequencer's steps or
    // an echo's taps, which show their values in place).
    bool touchReadout = true;
};

// The wave switches whose choices are the wave shapes in their own order.
inline int waveShapeInOptionOrder (int option) noexcept
{
    return option;
}

// The look of one control of a kind's face: the row's answer, or the ordinary drawing.
inline ControlLook controlLookOf (const FaceRow& row, int control)
{
    return row.controlLook != nullptr ? row.controlLook (control) : ControlLook{};
}
} // namespace tessivane

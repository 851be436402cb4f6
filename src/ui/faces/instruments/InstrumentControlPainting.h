#pragma once

#include "catalogue/ModuleDefinition.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

// The controls of the test-equipment kinds, drawn as the hardware of a laboratory instrument: caption
// in capitals, then a knob, turning dial, lever, key or option keys, and a readout key under most
// knobs. Module coordinates (after the face scale); every painter leaves the graphics state as it
// found it. Angles run clockwise from twelve o'clock.
namespace tessivane
{
// Draws one control of a test-equipment module. `liveValue` is the value the control shows (measured
// or modulated where the canvas has one); `generatorFrequency` the signal generator's output frequency
// (its control 0 only).
void paintInstrumentControl (juce::Graphics& g, const Module& module, int control, bool hovered, bool modulated,
                             bool pressed, float liveValue, float generatorFrequency);

// The light key used as switch body, option key and readout background.
void paintInstrumentKeyCap (juce::Graphics& g, bool hovered, juce::Rectangle<float> area);

// The accent of selected positions and choice readouts.
juce::Colour instrumentAccentColour (bool bypassed) noexcept;

// The caption printed above a control, empty where it has none.
juce::String instrumentCaption (Kind kind, int control);

// The word of the four-position mode knob that lights for a value, -1 for none.
int modeKnobLitWord (float value) noexcept;

// How an instrument knob is drawn: hovered, with the marker of its live value, on a dark face.
struct InstrumentKnobLook
{
    bool hovered = false;
    bool showMarker = false;
    bool darkFace = false;
};

// The knob styles.
void paintInstrumentKnob (juce::Graphics& g, const Parameter& parameter, InstrumentKnobLook look,
                          juce::Rectangle<float> face, float value, float markerValue, float sweep);
void paintLockInKnob (juce::Graphics& g, const Parameter& parameter, int control, bool hovered,
                      juce::Rectangle<float> face, float value);
void paintAnalyzerKnob (juce::Graphics& g, const Parameter& parameter, bool hovered, bool lightForm,
                        juce::Rectangle<float> face, float value);
void paintBarKnobSelector (juce::Graphics& g, const Parameter& parameter, bool hovered, float value);
void paintGeneratorFrequencyDial (juce::Graphics& g, const Parameter& parameter, bool hovered,
                                  juce::Rectangle<float> face, float value);
void paintDecadeFrequencyDial (juce::Graphics& g, const Parameter& parameter, bool hovered, juce::Rectangle<float> face,
                               float value);
void paintFilterFrequencyDial (juce::Graphics& g, const Parameter& parameter, bool hovered, juce::Rectangle<float> face,
                               float value);
void paintInstrumentOptionList (juce::Graphics& g, const Module& module, int control, bool hovered);
void paintSelectorScale (juce::Graphics& g, const Module& module, int control);

// The pin sequencer's and the Geiger counter's own controls.
void paintPinSequencerControl (juce::Graphics& g, const Module& module, int control, bool hovered, bool pressed);
void paintGeigerCounterControl (juce::Graphics& g, const Module& module, int control, bool hovered, bool modulated,
                                float liveValue);

// The parameter of a control in the module's definition (a parameter without choices beyond it).
const Parameter& instrumentParameter (const Module& module, int control);

// Shared by the instrument painters: the point at `angle` (radians, clockwise from twelve o'clock)
// and `radius` from `centre`, and a radial stroke between two radii.
juce::Point<float> pointAtAngle (juce::Point<float> centre, float radius, float angle) noexcept;
void strokeRadial (juce::Graphics& g, juce::Point<float> centre, float angle, float from, float to, float width);
// The caption ink of an instrument face: light on the scope's dark face, dark elsewhere, half alpha
// while bypassed.
juce::Colour instrumentCaptionColour (Kind kind, bool bypassed) noexcept;
} // namespace tessivane

#pragma once

#include "catalogue/ModuleDefinition.h"
#include "faces/GainText.h"
#include "faces/sequencing/SequencingControls.h"
#include "model/Module.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <vector>

// The texts and numbers the control painters show, apart from any drawing: a control's value text,
// the value a test-equipment control shows, captions in the chosen label style, note names, the
// scales printed on instrument knobs and the small per-kind texts of the panel faces. Pure functions.
namespace tessivane
{
struct LiveModuleFacts;

// The parameter as one module instance uses it: a pack module's own definition, the gate-buttons
// definition for the module's button count, else the catalogue's for its kind and size. The feedback
// delay's sample count reaches two seconds at `sampleRate` (2 .. 2^24 samples).
Parameter parameterDefinitionFor (const Module& module, int index, double sampleRate);

// The value text under a knob. `secondary` is the panel's second value the text depends on (the VCA's
// gain mode).
juce::String formatControlValue (Kind kind, int index, float secondary, float value);
// The value text of a module's control, with the module's own second value.
juce::String formatControlValue (const Module& module, int index, float value);

// How many of a test-equipment kind's first controls show a measured value.
int measuredControlCount (Kind kind);

// Whether a control's maximum is two seconds of samples at the engine's rate (parameterDefinitionFor
// applies it).
bool rangeFollowsRate (Kind kind, int control) noexcept;

// Whether a dial reads the signal generator's output frequency (displayedGeneratorFrequency).
bool showsGeneratorFrequency (Kind kind, int control) noexcept;

// Whether a control is a gain shown in the panel's gain unit (formatGainText) and typed in percent or
// decibels.
bool isGainControl (Kind kind, int control) noexcept;

// The value a test-equipment control shows: its measured value while the engine reports a positive,
// finite one for this non-bypassed module, else the stored value. The signal generator's measured
// frequency is divided by its range factor.
float displayedControlValue (const Module& module, int index, const LiveModuleFacts* live, bool liveDataCurrent);

// The signal generator's output frequency in Hz: the measured one when current, else its dial times
// its range factor, held to min(0.45 x sample rate, 20 kHz) and at least 0.1 Hz.
float displayedGeneratorFrequency (const Module& module, const LiveModuleFacts* live, bool liveDataCurrent,
                                   double sampleRate);

// A caption in the label style (1 descriptive): "CV" reads "Control" in the descriptive style.
juce::String captionForLabelStyle (const juce::String& caption, int labelStyle);

// The multimode filter's mode selector text for a value (rounded, held to the last mode).
juce::String filterModeText (float value);

// The nearest note of a frequency and its deviation: "A4 +0c", "C-1 +0c", "A4 +20c". Frequencies
// below 0.001 Hz count as 0.001 Hz.
juce::String noteNameWithCents (double hz);

// The five characters a pin sequencer time counter shows for a value in milliseconds.
juce::String pinSequencerTimeDigits (float value);

// The six numbers printed around a large instrument knob for the parameter's range.
std::array<double, 6> instrumentKnobScale (const Parameter& parameter) noexcept;

// A scale number: the value in its shortest form, or thousands followed by "k" from 1000 up.
juce::String scaleNumberText (double value);

// Whether step i of a Euclidean pattern of n steps (counted up to 32), k hits and rotation r is a hit.
bool isEuclideanHit (int step, int steps, int hits, int rotation) noexcept;

// The sequential switch's hint under its step strip, empty when there is nothing to say. Bits 4 and 6
// of `connectedInputs` are its clock and select inputs.
juce::String sequentialSwitchHint (const Module& module, std::uint32_t connectedInputs, int labelStyle);

// The sample player's "Load..." button inside a display: right-aligned 8 inside, 6 below the top, at
// most 94 wide.
juce::Rectangle<float> sampleButtonBounds (juce::Rectangle<float> display) noexcept;

// The transport strip of a clocked kind: play, reset and clock-source buttons and the notes-randomise
// button; empty rectangles where the kind has none.
struct TransportStrip
{
    juce::Rectangle<float> play, reset, clockSource, randomise;
    juce::Rectangle<float> all() const noexcept;
};
TransportStrip transportStripBounds (Kind kind) noexcept;

// The parameter that says a clocked kind is running and the one that picks its clock source (-1 none).
int transportRunParameter (Kind kind) noexcept;
int transportClockParameter (Kind kind) noexcept;

// The parameter a control shows: a synced rate knob shows the sync division that follows the kind's
// Free/Sync switch; every other control its own parameter.
int shownControlParameter (const Module& module, int control) noexcept;

// The controls the panel's controls pass leaves to other painters (sequencer transport and steps, pad
// faces, note keys drawn by displays, the graphic EQ's sliders).
bool isControlDrawnElsewhere (Kind kind, int control) noexcept;
} // namespace tessivane

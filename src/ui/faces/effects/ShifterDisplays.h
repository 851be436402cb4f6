#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/ResponsePlots.h"

#include <juce_graphics/juce_graphics.h>

// The Frequency and Pitch Shifters' spectrum displays, on the plots of displays/ResponsePlots.h.
namespace tessivane
{
// ---- Frequency and Pitch Shifters (ShifterDisplay.cpp) ------------------------------------------------

// The Frequency and Pitch Shifters' input and output spectra over a hertz axis (frequency shifter) or a
// keyboard with its Cs labelled (pitch shifter); "No signal" without analyser data.
enum class ShifterAxis
{
    hertz,
    keyboard
};
void paintShifterDisplay (juce::Graphics& g, ShifterAxis axis, juce::Colour outputColour, QuadSpectrum* spectrum,
                          juce::Rectangle<float> area);
// The label of a C on the pitch shifter's keyboard: "C4" for note 60, "C-1" for note 0.
juce::String shifterNoteLabel (int note);
void paintFrequencyShifterDisplay (const DisplayPaint& paint);
void paintPitchShifterDisplay (const DisplayPaint& paint);

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void shifterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void pitchShifterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/facekit/CurveHelpers.h"

#include <juce_graphics/juce_graphics.h>

#include <memory>

// The oscillators' displays: their waves and the noise.
namespace tessivane
{
// ---- Oscillators and noise (OscillatorDisplays.cpp) -------------------------------------------------------

// What the wave displays draw: the Oscillator's pulse width (the one in effect whenever live values
// count), the LFO's amount and offset (those in effect while their inputs have cables), the Complex
// Oscillator's shape (the one in effect whenever live values count).
float oscillatorShownPulseWidth (const DisplayPaint& paint) noexcept;
struct LfoShownLevels
{
    float amount = 0.0f, offset = 0.0f;
};
LfoShownLevels lfoShownLevels (const DisplayPaint& paint) noexcept;
ComplexShapeParameters complexOscillatorShownShape (const DisplayPaint& paint) noexcept;

void paintOscillatorDisplay (const DisplayPaint& paint);
void paintLfoDisplay (const DisplayPaint& paint);
void paintSimpleOscillatorDisplay (const DisplayPaint& paint);
void paintComplexOscillatorDisplay (const DisplayPaint& paint);
void paintNoiseDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeComplexOscillatorDisplayState();
// The oscillator's and the LFO's kept wave.
std::unique_ptr<DisplayState> makeWaveDisplayState();

// The simple oscillator's four rows and the noise display, from plain values.
void paintSimpleOscillatorWaves (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> area, float phase);
void paintNoiseWave (juce::Graphics& g, int colourIndex, juce::Rectangle<float> area, float amplitude, float phase);

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void oscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void complexOscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void phaseLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

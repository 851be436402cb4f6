#pragma once

#include "ui/displays/DisplayPainters.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

// The sequencers' displays: the Pattern Builder's steps and the pin sequencer's counters and pins.
namespace tessivane
{
// ---- Pin sequencer and Geiger counter (PinSequencerDisplay.cpp) -------------------------------------------

// The four characters a cycle counter shows for a count: zero-padded, the first four digits.
juce::String cycleCounterText (int count);

// Segments a through g (bits 0..6) of a seven-segment digit; 0 for a character that is no digit.
std::uint8_t sevenSegmentBits (juce::juce_wchar character) noexcept;

// The pin a row highlights for its published step: -1 for a negative step, else 0..15.
int pinSequencerHighlightedPin (float step) noexcept;

// The counters, the pin panel, the row letters and the step highlights.
void paintPinSequencerDisplay (const DisplayPaint& paint);

// ---- Modulation sources (PatternBuilderDisplay.cpp) -------------------------------------------------------

// The Pattern Builder's step columns: the column and value box under a point (-1 for none).
int patternStepBarAt (juce::Point<float> point) noexcept;
int patternValueBoxAt (juce::Point<float> point) noexcept;
void paintPatternBuilderDisplay (juce::Graphics& g, const Module& module, juce::Point<float> pointer);
void paintPatternBuilderKindDisplay (const DisplayPaint& paint);

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void pinSequencerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void patternLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/DrumOutlineSound.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <memory>

// The drums' displays: the outlines of their hits and their face buttons.
namespace tessivane
{
// ---- Drums (DrumDisplays.cpp) -----------------------------------------------------------------------------

// The face button of a drum kind under a panel point (0 the trigger or "CLOSED", 1 "OPEN"), -1 for
// none; left and top edges inclusive.
int drumButtonAt (Kind kind, juce::Point<float> point) noexcept;

// What a drum display shows of its sound: the outline of each hit, rendered offline with the drum's
// own voice (at most ten seconds of it) (x 0..1 over the rendered length, y -1..1, upwards negative), and that length
// in seconds. The second outline is the Glintra's open hit.
struct DrumDisplayState final : DisplayState
{
    DrumWaveformCache waveform;
    std::array<float, 2> duration{};
};
std::unique_ptr<DisplayState> makeDrumDisplayState();

// Brings the outlines up to date with the drum's values: renders its sound offline only when a
// sound value changed; a level change alone rescales.
void refreshDrumDisplay (DrumDisplayState& state, const Module& drum);

void paintDrumKindDisplay (const DisplayPaint& paint);
int drumTargetAt (const DisplayHit& hit);

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void drumLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

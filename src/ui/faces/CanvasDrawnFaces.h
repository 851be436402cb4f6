#pragma once

#include "ui/displays/DisplayPainters.h"

// The live areas of the faces the canvas draws itself, from their controls and its own gestures: the
// step sequencers, the motion sources, the Snapshot Switch and the External modules.
namespace tessivane
{
// The Euclidean Sequencer's ring of steps.
juce::Rectangle<float> euclideanRingArea() noexcept;
// The centre of the ring, and where its playhead ends: on the circle of the step dots, at the playing
// step advanced by its phase (0..1) of a step.
inline constexpr juce::Point<float> euclideanRingCentre{252.0f, 276.0f};
juce::Point<float> euclideanPlayheadEnd (const Module& module, int step, float phase) noexcept;

void stepSequencerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void euclideanLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void motionLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void externalLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void snapshotSwitchLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

#pragma once

#include "ui/displays/DisplayPainters.h"

// The Euclidean Sequencer's ring over its controls: its steps, the hits among them, each step's note,
// the playing step and the playhead turning through it.
namespace tessivane
{
struct FaceExtrasPaint;

void paintEuclideanRing (const FaceExtrasPaint& frame);

// What the ring keeps between paints: its fixed layers as images.
std::unique_ptr<DisplayState> makeEuclideanRingState();

// Whether the ring's state holds its fixed layers (drawn from them since its look last changed).
bool keepsRingLayers (const DisplayState* state) noexcept;
} // namespace tessivane

#pragma once

#include "ui/displays/FaceGesture.h"

// The Trio Generator's frequency dial tunes in semitones: a drag right or up raises the note a semitone
// per few pixels, held to whole notes; with Shift it tunes continuously, a cent per pixel. The range
// selector's octave multiplies what the dial sets.
namespace tessivane
{
FacePressResult pressGeneratorTune (const FacePress& press);
} // namespace tessivane

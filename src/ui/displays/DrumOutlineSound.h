#pragma once

#include "ui/displays/DrumWaveformCache.h"

// What a drum's outline is rendered from: the module's sound values, and how much of the sound it
// covers.
namespace tessivane
{
struct Module;

// The longest stretch of a drum's sound an outline shows, in seconds: a longer decay is cut there.
inline constexpr float longestDrumOutline = 10.0f;

// The seconds an outline of a sound of `seconds` covers: held to 0..10, 0 for no number.
float drumOutlineSeconds (float seconds) noexcept;

// Brings the outlines up to date for a drum module: its sound at full level, scaled by its level.
// Returns whether the kind has a second outline.
bool updateDrumWaveform (DrumWaveformCache& cache, const Module& drum);
} // namespace tessivane

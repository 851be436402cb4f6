#pragma once

namespace tessivane
{
// The cutoffs that FREQ values[i] (+1: four octaves up) move `cutoff` to, as the glide's targets in
// octaves, in place of the values: log2 of the raised cutoff held within 20 Hz .. `limit` and then within
// lower .. upper, worked out in octaves (within a float step or two of multimodeCutoffOctaves of
// modulatedCutoffBelow).
void cutoffOctavesOf (float cutoff, float lower, float upper, float limit, float* values, int count) noexcept;
} // namespace tessivane

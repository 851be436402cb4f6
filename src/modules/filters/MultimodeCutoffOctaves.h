#pragma once

namespace tessivane
{
// The cutoffs that FREQ values[i] (+1: four octaves up) move `cutoff` to, as the glide's targets in
// octaves, in place of the values: log2 of the raised cutoff held within 20 Hz .. `limit` and then within
// lower .. upper, the same to the bit as multimodeCutoffOctaves of modulatedCutoffBelow for any cutoff of
// the parameter's range. `values` has room for `count` rounded up to a multiple of 8.
void cutoffOctavesOf (float cutoff, float lower, float upper, float limit, float* values, int count) noexcept;
} // namespace tessivane

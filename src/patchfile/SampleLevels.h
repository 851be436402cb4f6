#pragma once

#include "model/SampleData.h"

namespace tessivane
{
// The half-band low-pass of the half-rate levels: 63 taps, t = -31..31 at index t + 31, summing to 1.
const std::array<double, 63>& halfBandTaps();

// Replaces `data.levels` with the half-rate copies of `data.audio`: each level half the previous
// length (rounded up), down to one sample. A one-sample buffer has no levels.
void buildHalfRateLevels (SampleData& data);

// Raises each of the 192 overview bins to the largest absolute sample of its share of the length.
void measurePeaks (SampleData& data);
} // namespace tessivane

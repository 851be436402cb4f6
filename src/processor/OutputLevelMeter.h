#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace tessivane
{
struct PreviewState;

// Audio thread: the editor's output meter after one block of `output` (left = channel 0, right =
// channel 1, or channel 0 again for mono). Peaks decay with a 0.18 s time constant, the RMS rises with
// 0.018 s and falls with 0.1 s; no level exceeds 4.0. Only while the editor asks for it; the first
// block after the request ends switches the meter off and zeroes it.
void meterOutput (PreviewState& preview, const juce::AudioBuffer<float>& output, double sampleRate) noexcept;
} // namespace tessivane

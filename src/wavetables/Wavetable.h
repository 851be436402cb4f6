#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace tessivane
{
// An immutable band-limited wavetable. Everything the players need is derived once, in the
// constructor; afterwards the object never changes, so it is shared as
// std::shared_ptr<const Wavetable> and read from the audio thread without locks.
struct Wavetable
{
    static constexpr int frameLength = 2048;
    static constexpr int levelCount = 11;
    static constexpr int formantTapCount = 64;
    // One guard sample before each frame and three after it, so a four-point read never wraps.
    static constexpr int guardSamples = 4;

    struct Level
    {
        // frameCount × (samplesPerFrame + 4) floats: y(n-1), y(0) .. y(n-1), y(0), y(1), y(2) per frame.
        std::vector<float> data;
        int samplesPerFrame = 0;
    };

    // Builds the levels and formant responses of every whole 2048-sample frame. Callers hand over
    // at least one whole frame of finite samples within ±1; nothing is validated here.
    Wavetable (juce::String tableName, std::vector<float> frameSamples);

    juce::String name;
    std::vector<float> samples;
    std::array<Level, levelCount> levels;
    std::vector<std::array<float, formantTapCount>> formants;

    int frameCount() const noexcept { return static_cast<int> (samples.size() / frameLength); }

    // One interpolated sample of level 0 at the middle frame position, phase in [0, 1).
    float readCubic (double phase) const noexcept;

    // The four-point read every player uses: level `level`, frame `frame` blended with the next
    // frame by `blend` (0 reads `frame` alone), at `phase` of the cycle. Real-time safe.
    float readLevel (int level, int frame, float blend, double phase) const noexcept;

    // Harmonic limit and samples per frame of a level (0 to 10).
    static int harmonicLimit (int level) noexcept;
    static int levelSamplesPerFrame (int level) noexcept;
};

using WavetablePtr = std::shared_ptr<const Wavetable>;

// The one way producers create tables: heavy work, message thread only.
WavetablePtr makeWavetable (juce::String name, std::vector<float> samples);

// Catmull–Rom through y1..y2 with the outer points y0 and y3, at fraction t.
inline float catmullRom (float y0, float y1, float y2, float y3, float t) noexcept
{
    return y1 +
           0.5f * t * ((y2 - y0) + t * (2.0f * y0 - 5.0f * y1 + 4.0f * y2 - y3 + t * (3.0f * (y1 - y2) + y3 - y0)));
}
} // namespace tessivane

#pragma once

#include "engine/interface/DrumVoice.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace tessivane
{
// The outline a drum's panel shows: the drum voice rendered offline with the drum's own DSP at
// 48 kHz, reduced to 256 bins of minima and maxima and kept until the drum's sound changes. The
// A drum with an open hit keeps a second outline for it. Paths are normalised to 1 x 2 around y = 0: the
// upper half from the maxima, the lower from the minima, on a square-root amplitude curve.
class DrumWaveformCache
{
public:
    static constexpr int bins = 256;
    static constexpr double renderRate = 48000.0;

    // Brings the outlines up to date for the drum's values (in the voice's order) and display gain.
    // A gain change alone rescales the paths without rendering. Returns whether the kind has a second
    // outline.
    bool update (Kind kind, const DrumVoice::Parameters& values, float gain);

    // How many samples an outline of `seconds` renders: at least one per bin.
    static int renderLength (float seconds) noexcept;

    DrumVoice::Parameters values{};
    bool rendered = false;
    std::array<juce::Path, 2> outlines; // the second is the open hit of a drum that has one
    Kind kind = kinds::kick;
    bool valid = false;
    float gain = -1.0f; // no outline yet
    std::array<std::array<float, bins>, 2> minima{};
    std::array<std::array<float, bins>, 2> maxima{};
    int renders = 0; // offline renders so far

private:
    void render (int outline, float seconds);
    void rebuildPath (int outline);
};
} // namespace tessivane

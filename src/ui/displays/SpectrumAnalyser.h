#pragma once

#include "engine/interface/DisplayStream.h"

#include <array>
#include <cstdint>
#include <span>

namespace juce::dsp
{
class FFT;
}

// The spectra the module faces draw. The engine only publishes the latest raw samples of a signal in a
// display stream (a ring of 2048 samples under its own sequence word); the canvas turns them into 128
// logarithmically spaced band levels from 20 Hz to 20 kHz and smooths them over time (25 ms rising,
// 180 ms falling). Message thread only; nothing here allocates once an analyser exists.
namespace tessivane
{
inline constexpr int spectrumBands = 128;
inline constexpr int spectrumFrameLength = displayStreamLength; // 2048
// A displayed level above this (about -84 dB) keeps an analyser active.
inline constexpr float spectrumActiveLevel = 6.31e-5f;

// A copy of one ring, oldest sample first, newest last; positions without data are 0.
struct SpectrumFrame
{
    std::array<float, spectrumFrameLength> samples{};
    std::int32_t sequence = 0;
    std::int64_t source = 0;
};

// Copies a ring that is consistent (even and unchanged sequence word around the copy) and belongs to
// the module's instance; two tries. False leaves `out` untouched.
[[nodiscard]] bool readSampleMailbox (const DisplayStream& ring, std::int32_t moduleId, SpectrumFrame& out,
                                      std::uint64_t ownerToken) noexcept;

// One analyser.
struct SpectrumDisplay
{
    struct Band
    {
        int firstBin = 0, lastBin = 0, lowBin = 0, highBin = 0;
        float fraction = 0.0f;
        bool inRange = false;
    };

    std::array<Band, spectrumBands> bands{};
    const juce::dsp::FFT* transform = nullptr; // the shared 2048-point transform, once looked up
    SpectrumFrame frame;
    std::array<float, 2 * spectrumFrameLength> work{};
    std::array<float, spectrumBands> levels{};  // displayed, linear amplitude
    std::array<float, spectrumBands> targets{}; // measured from the last frame
    double lastSampleRate = 0.0;
    double lastUpdateTime = -1.0;
    std::int64_t lastSource = 0;
    std::int32_t lastSequence = 0;
    bool active = false;
};

// Advances an analyser by one step: from a new frame of `given` (or of the first ring among `rings`
// that carries the module) while `live`, else towards silence. True when a displayed level changed or
// a new source or sample rate cleared a non-zero level.
bool updateSpectrumDisplay (SpectrumDisplay& analyser, std::span<const DisplayStream> rings, std::int32_t moduleId,
                            bool live, const DisplayStream* given, std::uint64_t ownerToken, double sampleRate,
                            double now) noexcept;
} // namespace tessivane

#pragma once

#include "ui/displays/GrainSnapshots.h"
#include "ui/displays/SpectrumAnalyser.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>

// What the canvas keeps per module between paints, each kind of state in its own map keyed by module
// id (PatchCanvas); the panel images are its renderer's module image cache. The canvas creates and
// prunes the entries as modules come and go (the change callback); the painters and the live-data
// passes fill them. Erasing an entry frees it at once.
namespace tessivane
{
// The input and output spectra of the shifters and equalisers: analysers 0 and 1 are the input pair,
// 2 and 3 the output pair, each fed from its own stream of the module's stream group.
struct QuadSpectrumDisplay
{
    std::array<SpectrumDisplay, 4> analysers;
    std::array<const DisplayStream*, 4> rings{};
};

// The granular faces' copy of their grain block.
struct DisplayAnimation
{
    GrainSnapshot grains;
};

// The Visualizer's analysis on the canvas: one analyser per input A to F, the motion phase and the
// scrolling spectrogram (192 columns of 128 bands, written one column at a time).
struct VisualizerView
{
    static constexpr int spectrogramColumns = 192;

    std::array<SpectrumDisplay, 6> analysers;
    juce::Image spectrogram;
    double motionPhase = 0.0;
    double lastTick = -1.0;
    double lastColumnTime = -1.0; // when the spectrogram last took a column (milliseconds)
    std::array<std::uint8_t, 8> painterState{};
    std::int32_t column = 0;
    std::uint32_t inputMask = 0;
    std::int32_t analysisTicks = 0;
    bool held = false;

    // Starts the spectrogram again at its first column.
    void resetSpectrogram()
    {
        spectrogram = {};
        column = 0;
        lastColumnTime = -1.0;
        painterState = {};
    }
};
} // namespace tessivane

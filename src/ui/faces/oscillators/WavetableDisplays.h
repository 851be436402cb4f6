#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/ResponsePlots.h"
#include "ui/facekit/WavetablePreview.h"
#include "wavetables/Wavetable.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

// The Wavetable Oscillator's and the Wavetable Filter's displays.
namespace tessivane
{
// ---- Wavetable Oscillator and Wavetable Filter (WavetableDisplays.cpp) ---------------------------------

// The table a module plays: its imported table, else its built-in one.
const WavetablePtr& moduleWavetable (const Module& module);
// "1 frame" for a table of one whole frame, "n frames" otherwise.
juce::String wavetableFrameCountText (const Wavetable& table);
// The selector strip's hover zone (x 20..428, y 54..83, right and bottom edges excluded).
bool isOnWavetableSelector (juce::Point<float> point) noexcept;
// The strip naming the module's table, its frame count and the browse glyph.
void paintWavetableSelector (juce::Graphics& g, const Module& module, bool hovered);

struct WavetableOscillatorDisplayState : DisplayState
{
    ui::WavetablePreviewCache previewCache;
};

// The Wavetable Filter's grid and labels at pixel scales 1, 2 and 4, each rendered once, shared by every
// Wavetable Filter display alive.
struct WavetableFilterBackground
{
    std::array<juce::Image, 3> images;
    std::array<std::once_flag, 3> once;
    int renders = 0; // how many images were rendered (for the tests of the sharing)

    const juce::Image& imageFor (int slot);

private:
    void renderImage (int slot);
};

// One Wavetable Filter's response curve: the magnitude of the current frame's kernel (frames blended by
// the position), warped so the chosen frequency lands on a quarter of the kernel's band, and mixed with
// the dry signal.
struct WavetableFilterDisplayState : DisplayState
{
    WavetableFilterDisplayState();

    void paint (juce::Graphics& g, const WavetablePtr& table, SpectrumTrace* spectrum, float position, float frequency,
                float mix, double sampleRate);

    std::int64_t pointCount = 0;
    std::array<double, 257> warpTangents{}, warpCosines{}, warpNegSines{};
    std::shared_ptr<WavetableFilterBackground> background;
    juce::Path strokePath, curvePath;
    float cachedScale = 0.0f;
    std::weak_ptr<const Wavetable> cachedTable;
    float cachedPosition = 0.0f, cachedFrequency = 0.0f, cachedMix = 0.0f;
    double cachedSampleRate = 0.0;
    int evaluations = 0; // how often the curve was evaluated (for the tests of the cache)

private:
    void rebuild (const WavetablePtr& table, float position, float frequency, float mix, double sampleRate);
};

// What the wavetable displays draw: the oscillator's position, the filter's position, frequency and
// mix (each the one in effect while its input has a cable).
float wavetableOscillatorShownPosition (const DisplayPaint& paint) noexcept;
struct WavetableFilterShownValues
{
    float position = 0.0f, frequency = 0.0f, mix = 0.0f;
};
WavetableFilterShownValues wavetableFilterShownValues (const DisplayPaint& paint) noexcept;
void paintWavetableOscillatorDisplay (const DisplayPaint& paint);
void paintWavetableFilterDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeWavetableOscillatorDisplayState();
std::unique_ptr<DisplayState> makeWavetableFilterDisplayState();

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void wavetableOscillatorLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void wavetableFilterLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

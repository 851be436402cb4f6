#pragma once

#include "ui/displays/DisplayPainters.h"
#include "ui/displays/LiveModuleData.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <memory>

// The modulation sources' displays: the random source, the slopes and the Advanced LFO's drawn wave.
namespace tessivane
{
// ---- Signal processors (ContourDisplays.cpp) --------------------------------------------------------------

void paintSlewDisplay (const DisplayPaint& paint);
void paintSlopePairDisplay (const DisplayPaint& paint);

// ---- Modulation sources (AdvancedLfoDisplay.cpp, RandomDisplay.cpp) ---------------------------------------

void paintRandomDisplay (juce::Graphics& g, const LiveModuleData& live, juce::Rectangle<float> area);
void paintRandomKindDisplay (const DisplayPaint& paint);

// What the Advanced LFO's display keeps between paints: the curve built for a table, amount and offset
// in a plot, and its stroked outline at one pixel scale.
struct AdvancedLfoDisplayState final : DisplayState
{
    juce::Path curvePath;
    juce::Path fillPath;
    juce::Path strokePath;
    std::array<float, 128> points{};
    juce::Rectangle<float> bounds;
    float strokeScale = 0.0f;
    float amount = 1.0f;
    float offset = 0.0f;
    bool valid = false;
    int rebuilds = 0; // how often the curve was built (the tests watch the cache)
};

// The plot, the y of a value in it (held to the plot) and the x of a point index.
juce::Rectangle<float> advancedLfoPlotBounds() noexcept;
float advancedLfoValueY (float value) noexcept;

// The preset buttons 0..6 under the plot.
juce::Rectangle<float> advancedLfoPresetBounds (int preset) noexcept;

// `connectedInputs`: the module's input mask while live values count, else 0; `drawing`: the user draws
// the waveform, so the raw table shows.
// The amount and offset the Advanced LFO's curve is drawn with: those in effect while AMT and OFFSET
// have cables (`connectedInputs` 0 without live values), the knobs' otherwise, and the bare table while
// the user draws it.
struct AdvancedLfoShownLevels
{
    float amount = 1.0f, offset = 0.0f;
};
AdvancedLfoShownLevels advancedLfoShownLevels (const Module& module, const LiveModuleData& live,
                                               std::uint64_t connectedInputs, bool drawing) noexcept;
void paintAdvancedLfoDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& live,
                              AdvancedLfoDisplayState& state, std::uint64_t connectedInputs, bool drawing);
void paintAdvancedLfoKindDisplay (const DisplayPaint& paint);
std::unique_ptr<DisplayState> makeAdvancedLfoDisplayState();

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void advancedLfoLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane

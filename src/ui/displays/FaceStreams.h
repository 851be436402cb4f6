#pragma once

#include "ui/displays/DisplayPainters.h"

#include <cstdint>

// The streams of live data a face asks the engine for while it is on screen: its panel's own record and,
// while the parts that show them are in view, the analysers' spectra and histories, the grain clouds and
// a Visualizer's input curves. The canvas gathers them into the table of visible displays it hands the
// engine.
namespace tessivane
{
namespace faceStreams
{
inline constexpr std::int32_t panel = 1;         // the panel's own live record
inline constexpr std::int32_t spectrum = 1 << 1; // a filter's response and spectrum
inline constexpr int inputCurvesShift = 2;       // the Visualizer's six input curves, bits 2..7
inline constexpr std::int32_t grains = 1 << 8;   // the granular displays' grain clouds
inline constexpr std::int32_t history = 1 << 9;  // the shifters' and equalisers' running curves
} // namespace faceStreams

// Which parts of a module's panel are in view (local panel coordinates).
class FaceView
{
public:
    virtual ~FaceView() = default;
    virtual bool visible (juce::Rectangle<float> area) const = 0;
};

// What a face's streams rule looks at: an open, enabled module whose panel is in view.
struct FaceStreamAsk
{
    const Module& module;
    std::uint32_t connectedInputs = 0; // bit q: input q carries a cable
    const FaceView& view;
};

// The running curves of a face that draws its input and output spectra over its live history area:
// while that area is in view and the face shows no sliders over it.
std::int32_t historyStreamsOf (const FaceStreamAsk& ask) noexcept;

// The streams the module's face asks for: its row's rule, else the general one (the panel's record, a
// filter's spectrum while its display is in view, the history of a kind whose processor publishes one).
// 0: the face shows nothing live where it is in view.
std::int32_t faceStreamsOf (const FaceRow& row, const FaceStreamAsk& ask) noexcept;
} // namespace tessivane

#pragma once

// Strokes whose outlines are kept from paint to paint. Stroking a path (making the outline that the
// renderer then fills) costs about as much as the fill itself, and most strokes of a frame are the
// strokes of the frame before: a knob's track and value arcs, a value box's rounded edge, a wave painted
// again for a second part of the same refresh. `strokeKept` paints exactly what
// `juce::Graphics::strokePath` paints (the framework strokes the path with the context's pixel scale as
// its accuracy, then fills the outline), but makes the outline only when no kept outline has the same
// path, stroke and pixel scale. The thread that paints first (the message thread) keeps a few
// outlines, the one used longest ago going first; strokes painted on other threads are made afresh.

#include <juce_graphics/juce_graphics.h>

#include <cstdint>

namespace tessivane
{
// What `g.strokePath (path, stroke)` paints. Nothing is stroked where the clip cannot reach the stroke.
void strokeKept (juce::Graphics& g, const juce::Path& path, const juce::PathStrokeType& stroke);

// What `g.drawRoundedRectangle (area, cornerSize, thickness)` paints.
void drawRoundedRectangleKept (juce::Graphics& g, juce::Rectangle<float> area, float cornerSize, float thickness);

// The kept outlines, as the calling thread sees them: how many are kept and how many outlines were
// made and strokes painted from a kept one since the first paint (all 0 on a thread that keeps none).
struct KeptStrokeCounts
{
    int kept = 0;
    std::uint64_t made = 0;
    std::uint64_t reused = 0;
};
KeptStrokeCounts keptStrokeCounts() noexcept;

// The most outlines kept.
inline constexpr int keptStrokeCapacity = 64;
} // namespace tessivane

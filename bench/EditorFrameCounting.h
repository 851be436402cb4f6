#pragma once

// What the editor benchmarks measure of the real window: the processor time of the calling thread, and
// the frames the window's repaint path paints.
#include "processor/ui/TessivaneLookAndFeel.h"

#include <cstdint>
#include <ctime>
#include <memory>

namespace tessivane::bench
{
// The processor time of the calling thread, in seconds.
inline double threadSeconds() noexcept
{
    timespec now{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1.0e-9;
}

// The editor's look, counting what the window's repaint path hands it: one context per frame, made
// for the rectangles that frame repaints.
struct FrameCountingLookAndFeel final : TessivaneLookAndFeel
{
    using TessivaneLookAndFeel::TessivaneLookAndFeel;

    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& target, juce::Point<int> origin,
                                                                          const juce::RectangleList<int>& clip) override
    {
        ++frames;
        rectangles += clip.getNumRectangles();
        for (const auto& area : clip)
            pixels += (std::int64_t)area.getWidth() * area.getHeight();
        return TessivaneLookAndFeel::createGraphicsContext (target, origin, clip);
    }

    std::int64_t frames = 0, rectangles = 0, pixels = 0;
};
} // namespace tessivane::bench

#pragma once

// What the editor benchmarks share: the processor time of the calling thread, the frames the real
// window's repaint path paints, and the program's entry.
#include "processor/TessivaneAudioProcessor.h"
#include "settings/ProductFolders.h"
#include "support/TestEnvironment.h"
#include "ui/processor/TessivaneLookAndFeel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <functional>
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

    std::unique_ptr<juce::LowLevelGraphicsContext> createGraphicsContext (const juce::Image& target,
                                                                          juce::Point<int> origin,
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

// The standalone's processor for a returning user (the first-run question about patch labels is
// answered), showing its editor with a look that counts the frames; `look` is set to that look.
inline std::unique_ptr<TessivaneAudioProcessor> makeCountedStandalone (FrameCountingLookAndFeel*& look)
{
    const ProductFolders folders (Edition::standalone);
    const juce::File settings (folders.getProductSettingsFile());
    settings.getParentDirectory().createDirectory();
    settings.replaceWithText ("<" + settings.getFileNameWithoutExtension() +
                              "_GLOBAL_SETTINGS PatchLabels=\"descriptive\"/>");
    auto processor = std::make_unique<TessivaneAudioProcessor> (juce::File(), Edition::standalone);
    auto counting = std::make_unique<FrameCountingLookAndFeel> (Edition::standalone);
    look = counting.get();
    processor->adoptLookAndFeel (std::move (counting));
    return processor;
}

// Runs the program's benchmarks, after `registerBenchmarks` added those that need the framework
// running. No run fetches the maker's news, and the program's files stay in a home of its own.
inline int runEditorBenchmarks (int argc, char** argv, const std::function<void()>& registerBenchmarks = {})
{
    ::setenv ("TESSIVANE_NEWS_ENDPOINT", "", 1);
    test::testHome();
    juce::ScopedJuceInitialiser_GUI juce;
    if (registerBenchmarks)
        registerBenchmarks();
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
} // namespace tessivane::bench

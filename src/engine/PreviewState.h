#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace tessivane
{
// The live data a processor publishes for its editor. Every field is read without a lock except the
// hosted plug-in status, which is copied under `previewLock`.
//
// This holds what the processor itself writes (levels, keyboard, wheels, sample rate); the engine's
// per-module display records join it as the displays that read them are built.
struct PreviewState
{
    // Raised by the editor while it is open.
    std::atomic<bool> editorAttached{true};
    std::atomic<bool> audioRunning{false};
    std::atomic<double> sampleRate{48000.0};
    std::atomic<std::uint64_t> morphProgress{0};

    std::atomic<float> bypassLevel{1.0f};
    std::atomic<float> modWheel{0.0f};
    std::atomic<float> pitchWheel{0.0f};
    std::atomic<std::uint32_t> modWheelChanges{0};
    std::atomic<double> hostTempo{0.0};

    std::atomic<bool> outputMeterRequested{false};
    std::atomic<bool> outputMeterActive{false};
    std::atomic<float> outputPeak[2]{0.0f, 0.0f};
    std::atomic<float> outputRms[2]{0.0f, 0.0f};

    std::atomic<std::int32_t> keyboardHeldCount{0};
    std::atomic<std::int32_t> lastKeyboardNote{60};
    std::atomic<float> lastKeyboardVelocity{0.0f};
    std::atomic<std::int32_t> lastKeyboardNoteOn{0};

    // Total latency of the hosted plug-ins in samples, first field of the status the editor shows.
    std::recursive_mutex previewLock;
    std::int32_t hostedLatencySamples = 0;

    void switchOutputMeterOff() noexcept
    {
        outputMeterActive.store (false);
        for (int channel = 0; channel < 2; ++channel)
        {
            outputPeak[channel].store (0.0f);
            outputRms[channel].store (0.0f);
        }
    }
};
} // namespace tessivane

#pragma once

#include <array>
#include <cstdint>

// What a module's processor leaves in its runtime for the editor besides its live values and activity
// lights; the publication copies it into the module's preview record at the end of every block. The
// kinds say what each field means for them.
namespace tessivane
{
inline constexpr int scopeHistoryLength = 48;

struct RuntimeDisplay
{
    double phase = 0.0;
    double secondPhase = 0.0;
    float lfoValue = 0.0f;
    std::int32_t note = 0;
    std::int32_t state = 0;
    float level = 0.0f;
    float value = 0.0f;
    float gain = 0.0f;

    // Two scope histories sharing one write index; the publication copies them oldest first.
    std::array<std::array<float, scopeHistoryLength>, 2> scopeHistory{};
    std::int32_t historyWrite = 0;

    // The output kinds' bus meters, carried from block to block: a held peak pair and a mean-square pair.
    std::array<float, 2> busPeak{};
    std::array<float, 2> busMeanSquare{};

    // Appends one value to each scope history.
    void pushScopeHistory (float first, float second) noexcept
    {
        scopeHistory[0][(size_t)historyWrite] = first;
        scopeHistory[1][(size_t)historyWrite] = second;
        historyWrite = (historyWrite + 1) % scopeHistoryLength;
    }

    // Both scope histories empty, the next value written first.
    void clearScopeHistory() noexcept
    {
        for (auto& history : scopeHistory)
            history.fill (0.0f);
        historyWrite = 0;
    }
};

// The random step values of the sequencer kinds whose RANDOM input rewrites their steps; the document
// reads them through the preview.
struct RandomStepValues
{
    std::uint64_t revision = 0;      // the step data they were drawn over
    std::uint64_t changeCounter = 0; // counts every redraw
    std::array<float, 32> values{};
    std::array<std::uint8_t, 32> locked{};
    std::uint8_t lastTrigger = 0; // the RANDOM input's state at the last sample
};
} // namespace tessivane

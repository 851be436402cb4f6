#pragma once

// Kinds whose inner maths was made cheaper with an approximation still sound as they did: the outputs
// of a small patch stay within -100 dB of full scale of what they played before the change, kept in a
// fixture file of tests/fixtures. A change that alters such a kind's sound on purpose records its
// fixture again: run the test with TESSIVANE_RECORD_PREVIOUS_OUTPUT=1 (and TESSIVANE_FIXTURES pointing
// at tests/fixtures).

#include "PatchPlayer.h"

#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tessivane::test
{
struct Probe
{
    std::int32_t module;
    int port;
};

inline constexpr float fullScaleTolerance = 1.0e-5f; // -100 dB

// Plays the started patch of `player` for `samples` samples and holds each probe's output to the
// fixture's (or records the fixture).
inline void expectRecordedOutput (PatchPlayer& player, const std::vector<Probe>& probes, const char* fixture,
                                  int samples)
{
    for (const auto& probe : probes)
        player.watch (probe.module, probe.port);
    player.start();
    player.record (probes.front().module, probes.front().port, samples);

    std::vector<float> rendered;
    for (const auto& probe : probes)
    {
        const auto& heard = player.heard (probe.module, probe.port, 0);
        ASSERT_EQ (heard.size(), (size_t)samples);
        ASSERT_GT (peakOf (heard), 0.01f) << "module " << probe.module << " is silent";
        rendered.insert (rendered.end(), heard.begin(), heard.end());
    }

    const auto file = fixturesFolder().getChildFile (fixture);
    if (std::getenv ("TESSIVANE_RECORD_PREVIOUS_OUTPUT") != nullptr)
    {
        file.deleteFile();
        ASSERT_TRUE (file.appendData (rendered.data(), rendered.size() * sizeof (float)));
        return;
    }
    juce::MemoryBlock recorded;
    ASSERT_TRUE (file.loadFileAsData (recorded));
    ASSERT_EQ (recorded.getSize(), rendered.size() * sizeof (float));
    const auto* previous = static_cast<const float*> (recorded.getData());
    for (size_t p = 0; p < probes.size(); ++p)
    {
        float worst = 0.0f;
        size_t worstAt = 0;
        for (size_t i = 0; i < (size_t)samples; ++i)
        {
            const size_t at = p * (size_t)samples + i;
            const float difference = std::abs (rendered[at] - previous[at]);
            if (!(difference <= worst))
            {
                worst = difference;
                worstAt = i;
            }
        }
        EXPECT_LE (worst, fullScaleTolerance)
            << "module " << probes[p].module << " port " << probes[p].port << " at sample " << worstAt;
    }
}
} // namespace tessivane::test

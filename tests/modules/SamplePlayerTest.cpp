// The Sample Player in the engine with samples made or written by the tests, and the windowed-sinc read
// it shares with the sample loader.

#include "PatchPlayer.h"

#include "dsp/SincInterpolation.h"
#include "model/SampleData.h"
#include "support/TestEnvironment.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <cmath>

namespace tessivane::test::sample_player
{
namespace
{
constexpr double rate = 48000.0;
constexpr std::int32_t playerId = 2;
constexpr double twoPi = 6.283185307179586;

// A mono sample at `sampleRate` whose frame i is `frame (i)`.
template <typename Frame>
std::shared_ptr<SampleData> sampleOf (int frames, Frame frame, double sampleRate = rate)
{
    auto data = std::make_shared<SampleData>();
    data->audio.setSize (1, frames);
    for (int i = 0; i < frames; ++i)
        data->audio.setSample (0, i, frame (i));
    data->sampleRate = sampleRate;
    return data;
}

PatchPlayer& playing (PatchPlayer& player, std::shared_ptr<SampleData> data)
{
    player.add (playerId, kinds::samplePlayer).sampleData = std::move (data);
    player.set (playerId, "level", 1.0f);
    return player;
}

TEST (SampleInterpolation, TheUnitStepPathPassesBandLimitedSignalsAndSumsToOne)
{
    std::vector<float> constant (200, 0.5f), sine (200);
    for (size_t i = 0; i < sine.size(); ++i)
        sine[i] = (float)std::sin (twoPi * 0.05 * (double)i); // a tenth of the Nyquist frequency
    const SincKernel unit;                                    // 28 taps, one frame per zero crossing
    for (const double position : {100.0, 100.25, 100.5, 100.875})
    {
        EXPECT_NEAR (processSamplePlayback (unit, constant.data(), constant.data(), 0, 200, -1, position).left, 0.5f,
                     1e-6f);
        EXPECT_NEAR (processSamplePlayback (unit, sine.data(), sine.data(), 0, 200, -1, position).left,
                     std::sin (twoPi * 0.05 * position), 2e-3);
    }
}

TEST (SamplePlayer, AStartAtTheEndAndAnEndAtZeroStillPlayOneFrame)
{
    PatchPlayer player (rate);
    playing (player, sampleOf (100, [] (int i) { return (float)i / 100.0f; }));
    player.set (playerId, "start", 0.99f);
    player.set (playerId, "end", 0.0f);
    player.start();
    const auto out = player.record (playerId, 0, 64);
    EXPECT_FLOAT_EQ (out[0], 0.99f); // TRIG unpatched: it starts by itself, once
    EXPECT_EQ (peakOf (out, 1), 0.0f);
}

TEST (SamplePlayer, AWavFileWrittenHerePlaysBackSampleExactAtRateOne)
{
    const auto file = makeTemporaryFolder ("sample-player").getChildFile ("ramp.wav");
    juce::AudioBuffer<float> written (2, 500);
    for (int i = 0; i < 500; ++i)
    {
        written.setSample (0, i, std::sin ((float)i * 0.05f) * 0.5f);
        written.setSample (1, i, (float)(i % 50) / 50.0f - 0.5f);
    }
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (new juce::FileOutputStream (file), rate, 2, 32, {}, 0));
        ASSERT_NE (writer, nullptr);
        writer->writeFromAudioSampleBuffer (written, 0, 500);
    }
    // Decoded as the sample loader does, by the framework's WAV reader.
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::FileInputStream (file), true));
    ASSERT_NE (reader, nullptr);
    auto data = std::make_shared<SampleData>();
    data->audio.setSize ((int)reader->numChannels, (int)reader->lengthInSamples);
    ASSERT_TRUE (reader->read (&data->audio, 0, (int)reader->lengthInSamples, 0, true, true));
    data->sampleRate = reader->sampleRate;

    PatchPlayer player (rate);
    playing (player, data);
    player.start();
    const auto left = player.record (playerId, 0, 512);
    for (int i = 0; i < 500; ++i)
        ASSERT_EQ (left[(size_t)i], written.getSample (0, i)) << i;
    EXPECT_EQ (peakOf (left, 500), 0.0f) << "a one-shot stops at the end";
}

TEST (SamplePlayer, TwiceTheSourceRateReadsTheHalfRateCopyWithTheUnitStepKernel)
{
    // A slow sine and its half-rate copy (every other frame: the sine is far below the copy's Nyquist
    // frequency).
    auto data = sampleOf (4000, [] (int i) { return (float)std::sin (twoPi * 0.01 * i); });
    juce::AudioBuffer<float> half (1, 2000);
    for (int i = 0; i < 2000; ++i)
        half.setSample (0, i, data->audio.getSample (0, 2 * i));
    data->levels.push_back (half);

    PatchPlayer player (rate);
    playing (player, data);
    player.set (playerId, "tune", 12.0f); // an octave up: two source frames per sample
    player.start();
    const auto out = player.record (playerId, 0, 1024);

    const auto& copy = data->levels[0];
    const SincKernel unit;
    for (const int k : {40, 100, 500, 1000})
    {
        // Far enough from the region's edges, frame 2k is read as frame k of the copy.
        const auto expected = processSamplePlayback (unit, copy.getReadPointer (0), copy.getReadPointer (0), 0,
                                                     copy.getNumSamples(), -1, k);
        EXPECT_EQ (out[(size_t)k], expected.left) << k;
    }
    EXPECT_NEAR (zeroCrossingFrequency (out, rate, 64), 0.02 * rate, 1.0);
}
} // namespace
} // namespace tessivane::test::sample_player

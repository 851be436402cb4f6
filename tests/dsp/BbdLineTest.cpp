// The bucket-brigade line: N stages at clock f delay by N / (2 f), held to the ring and to one sample;
// its filters follow the clock between 20 Hz and 0.49 of the rate; its output saturates toward +-1.

#include "dsp/BbdLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace tessivane::bbd_line_test
{
namespace
{
// The line's output for `input` pushed sample by sample on channel 0.
std::vector<float> run (BbdLine& line, const std::vector<float>& input)
{
    std::vector<float> out;
    for (const float x : input)
    {
        line.setDelay();
        out.push_back (line.processSample (0));
        line.push (0, x);
    }
    return out;
}

std::vector<float> impulse (int length, float height = 0.01f)
{
    std::vector<float> signal ((size_t)length, 0.0f);
    signal[0] = height;
    return signal;
}

double amplitudeOfSine (BbdLine& line, double frequency, double rate)
{
    std::vector<float> input;
    for (int i = 0; i < (int)rate; ++i)
        input.push_back (0.1f * (float)std::sin (2.0 * std::numbers::pi * frequency * i / rate));
    const auto out = run (line, input);
    float peak = 0.0f;
    for (size_t i = out.size() * 3 / 4; i < out.size(); ++i) // after the delay and the filters' onset
        peak = std::max (peak, std::abs (out[i]));
    return peak / 0.1;
}

TEST (BbdLine, StagesAndClockSetTheDelay)
{
    struct Case
    {
        int stages;
        double clock, rate;
        float delay;
        int holdPeriod;
    };
    const Case cases[] = {
        {256, 128000.0, 48000.0, 48.0f, 1},       // N / (2 f) = 1 ms
        {2048, 3413.3333, 48000.0, 14400.0f, 14}, // 300 ms of an echo
        {256, 1.0e9, 48000.0, 1.0f, 1},           // never below one sample
        {2048, 10.0, 48000.0, 20000.0f, 100},     // held to the ring (capacity 20000), held at most 100 samples
    };
    for (const auto& c : cases)
    {
        BbdLine line (20000);
        line.stages = c.stages;
        line.prepare (1, c.rate);
        line.clock = c.clock;
        line.setDelay();
        EXPECT_NEAR (line.delay(), c.delay, 0.01f) << c.clock;
        EXPECT_EQ (line.holdPeriod(), c.holdPeriod) << c.clock;
    }

    // The delay is heard: an impulse comes out 48 samples later, exactly when unfiltered.
    BbdLine line (1000);
    line.stages = 256;
    line.filtersOn = false;
    line.prepare (1, 48000.0);
    line.clock = 128000.0;
    const auto out = run (line, impulse (200));
    for (size_t i = 0; i < out.size(); ++i)
        if (i != 48)
        {
            EXPECT_EQ (out[i], 0.0f) << i;
        }
    EXPECT_NEAR (out[48], std::atan (0.01f * std::numbers::pi_v<float> / 2.0f) * 2.0f / std::numbers::pi_v<float>,
                 1e-7f);
}

TEST (BbdLine, FractionalDelaysInterpolateBetweenNeighbours)
{
    BbdLine line (100);
    line.stages = 100;
    line.filtersOn = false;
    line.prepare (1, 1000.0);
    line.clock = 100.0 / (2.0 * 20.5 / 1000.0); // 20.5 samples
    std::vector<float> ramp;
    for (int i = 0; i < 60; ++i)
        ramp.push_back (0.001f * (float)i);
    const auto out = run (line, ramp);
    // A straight line is interpolated exactly: the output is the input 20.5 samples ago.
    EXPECT_NEAR (line.delay(), 20.5f, 1e-5f);
    EXPECT_NEAR (out[50], std::atan (0.001f * 29.5f * 1.5707964f) * 0.63661975f, 1e-6f);
}

TEST (BbdLine, FiltersFollowTheClockWithinTheirLimits)
{
    struct Case
    {
        float factor;
        double clock;
        float cutoff;
    };
    const double rate = 48000.0;
    const Case cases[] = {
        {1.0f, 3413.3333, 1706.6667f},      // half the clock
        {1.35f, 20.0, 20.0f},               // never below 20 Hz
        {1.1f, 200000.0, 0.49f * 48000.0f}, // never above 0.49 of the rate
        {0.0f, 1000.0, 0.49f * 48000.0f},   // no factor: the highest cutoff at every clock
    };
    for (const auto& c : cases)
    {
        BbdLine line (48000);
        line.stages = 2048;
        line.antiAliasFactor = c.factor;
        line.prepare (2, rate);
        line.clock = c.clock;
        line.setDelay();
        EXPECT_NEAR (line.cutoff(), c.cutoff, 0.01f) << c.clock;
    }

    // Heard: at a 300 ms echo (cutoff 1.7 kHz) 200 Hz passes and 8 kHz is gone.
    BbdLine line (24000);
    line.stages = 2048;
    line.antiAliasFactor = 1.0f;
    line.holdAmount = 0.0f;
    line.prepare (1, rate);
    line.clock = 2048.0 / (2.0 * 0.01); // 10 ms, cutoff 51.2 kHz -> 0.49 x rate
    EXPECT_NEAR (amplitudeOfSine (line, 200.0, rate), 1.0, 0.05);
    line.reset();
    line.clock = 2048.0 / (2.0 * 0.3);
    EXPECT_NEAR (amplitudeOfSine (line, 200.0, rate), 1.0, 0.05);
    line.reset();
    EXPECT_LT (amplitudeOfSine (line, 8000.0, rate), 1.0e-3);
}

TEST (BbdLine, ALinePreparedAgainStartsOverAndANewSizeStartsSilent)
{
    const auto made = [] (int channels)
    {
        BbdLine line (2400);
        line.stages = 512;
        line.prepare (channels, 48000.0);
        line.clock = 512.0 / (2.0 * 0.02);
        return line;
    };
    auto fresh = made (1);
    const auto expected = run (fresh, impulse (3000, 0.5f));

    for (const int channelsBefore : {1, 2}) // the same rings cleared, or new rings
    {
        auto used = made (channelsBefore);
        std::vector<float> noise;
        for (int i = 0; i < 1777; ++i)
            noise.push_back (0.4f * std::sin (0.9f * (float)i));
        run (used, noise);
        used.prepare (1, 48000.0);
        EXPECT_EQ (run (used, impulse (3000, 0.5f)), expected) << channelsBefore;
    }
}

TEST (BbdLine, OutputSaturatesTowardOneAndSilenceStaysSilent)
{
    BbdLine line (100);
    line.stages = 256;
    line.prepare (1, 48000.0);
    line.clock = 256.0 / (2.0 * 0.001);
    const auto quiet = run (line, std::vector<float> (2000, 0.0f));
    for (const float y : quiet)
        EXPECT_EQ (y, 0.0f);
    const auto loud = run (line, std::vector<float> (20000, 50.0f));
    for (const float y : loud)
        EXPECT_LE (std::abs (y), 1.0f);
    EXPECT_GT (loud.back(), 0.95f);
}
} // namespace
} // namespace tessivane::bbd_line_test

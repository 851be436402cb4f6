// The Wave Analyzer 3581A: its band passes the tuning and falls by 3 dB half a bandwidth away; the
// sweep runs once, repeats with its retrace pause or follows the vernier; the AFC walks the tuning to
// a nearby component no faster than its slew limit and no further than 800 Hz; choices that index
// its tables are held to them; and the engine shows its tuning and passes IN when bypassed.

#include "PatchPlayer.h"
#include "SignalMeasures.h"

#include "modules/instruments/WaveAnalyzer3581A.h"

#include <gtest/gtest.h>

#include <limits>
#include <numbers>
#include <ostream>
#include <vector>

namespace tessivane::test::wave_analyzer3581_a
{
namespace
{
constexpr double rate = 48000.0;

enum Parameter
{
    frequency = 0,
    bandwidth = 1,
    smoothing = 3,
    sweepMode = 7,
    span = 8,
    sweepTime = 9,
    vernier = 10,
    afc = 11,
    retrace = 12
};

struct Analyzer
{
    // frequency, bandwidth ("100 Hz"), range, smoothing ("Med"), scale, level, tracking, sweepMode ("Off"),
    // span, sweepTime, vernier, afc, retrace (on), relay
    std::array<float, 14> parameters{1000.0f, 3.0f,    0.0f, 1.0f, 0.0f, 0.0f, 0.5f,
                                     0.0f,    1000.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.25f};
    WaveAnalyzer3581AState state{rate};
    int played = 0;
    bool reset = false; // the RESET input

    // Plays `samples` of a sine at `hz` (amplitude 0.5; 0 Hz: silence) and returns every output.
    std::vector<WaveAnalyzer3581AOutputs> play (int samples, double hz = 0.0)
    {
        std::vector<WaveAnalyzer3581AOutputs> outputs;
        for (int i = 0; i < samples; ++i, ++played)
        {
            WaveAnalyzer3581AInputs in;
            in.parameters = parameters.data();
            in.in = hz > 0.0 ? 0.5f * measures::sineAt (hz, rate, played) : 0.0f;
            in.reset = reset;
            outputs.push_back (state.process (in));
        }
        return outputs;
    }
};

std::vector<float> bandOf (const std::vector<WaveAnalyzer3581AOutputs>& outputs, size_t from)
{
    std::vector<float> band;
    for (size_t i = from; i < outputs.size(); ++i)
        band.push_back (outputs[i].band);
    return band;
}

// The band's gain in dB for a sine at `hz` with the analyser tuned to 1 kHz.
double bandGainDb (float bandwidthChoice, double hz)
{
    Analyzer analyzer;
    analyzer.parameters[bandwidth] = bandwidthChoice;
    const auto out = analyzer.play ((int)(3.0 * rate), hz);
    return measures::decibels (measures::amplitudeAt (bandOf (out, (size_t)(2.0 * rate)), hz, rate) / 0.5);
}

struct BandCase
{
    float choice;
    double width; // Hz
};

void PrintTo (const BandCase& c, std::ostream* os)
{
    *os << c.width << " Hz";
}

class WaveAnalyzerBand : public ::testing::TestWithParam<BandCase>
{
};

TEST_P (WaveAnalyzerBand, PassesTheTuningAndFallsByThreeDecibelsHalfABandwidthAway)
{
    const auto& c = GetParam();
    EXPECT_NEAR (bandGainDb (c.choice, 1000.0), 0.0, 0.1);
    EXPECT_NEAR (bandGainDb (c.choice, 1000.0 + c.width / 2.0), -3.0, 0.5);
    EXPECT_NEAR (bandGainDb (c.choice, 1000.0 - c.width / 2.0), -3.0, 0.5);
    EXPECT_LT (bandGainDb (c.choice, 1000.0 + 5.0 * c.width), -40.0);
}

INSTANTIATE_TEST_SUITE_P (Widths, WaveAnalyzerBand,
                          ::testing::Values (BandCase{1.0f, 10.0}, BandCase{3.0f, 100.0}, BandCase{4.0f, 300.0}));

TEST (WaveAnalyzer3581A, ASingleSweepRunsOnceFromTheDialAcrossTheSpanWithOneCyclePulse)
{
    Analyzer analyzer;
    analyzer.parameters[sweepMode] = 2.0f; // "Single", TRIG unpatched: it starts at once
    analyzer.parameters[frequency] = 500.0f;
    analyzer.parameters[sweepTime] = 0.1f;
    const auto out = analyzer.play ((int)(0.3 * rate));

    const int pulse = (int)(0.001 * rate);
    for (int i = 0; i < (int)out.size(); ++i)
        ASSERT_EQ (out[(size_t)i].cycle, i < pulse ? 1.0f : 0.0f) << i;
    const int sweepSamples = (int)(0.1 * rate);
    EXPECT_NEAR (out[(size_t)sweepSamples / 2].sweep, 0.5f, 1e-3f);
    for (size_t i = (size_t)sweepSamples; i < out.size(); ++i)
        ASSERT_EQ (out[i].sweep, 1.0f) << i;
    EXPECT_FALSE (analyzer.state.sweep.running);
    EXPECT_NEAR (analyzer.state.tunedFrequency, 1500.0, 1e-6);
}

TEST (WaveAnalyzer3581A, ResetHoldsTheSweepAtItsStartAndItsFallStartsASingleSweepAgain)
{
    Analyzer analyzer;
    analyzer.parameters[sweepMode] = 2.0f; // "Single"
    analyzer.parameters[sweepTime] = 0.1f;
    analyzer.play ((int)(0.15 * rate)); // done: at the top
    ASSERT_TRUE (analyzer.state.sweep.done);

    analyzer.reset = true;
    for (const auto& out : analyzer.play (480))
        ASSERT_EQ (out.sweep, 0.0f);
    analyzer.reset = false;
    const auto restarted = analyzer.play ((int)(0.05 * rate));
    EXPECT_EQ (restarted.front().cycle, 1.0f);
    EXPECT_NEAR (restarted.back().sweep, 0.5f, 1e-3f);
}

TEST (WaveAnalyzer3581A, RepeatingSweepsPauseForTheRetraceTimeOfTheBandwidth)
{
    // 0.1 s sweeps; at 100 Hz the retrace pause is 0.2 s, and none without retrace.
    for (const auto& [retraceOn, period] : {std::pair{1.0f, 0.3}, std::pair{0.0f, 0.1}})
    {
        SCOPED_TRACE (retraceOn);
        Analyzer analyzer;
        analyzer.parameters[sweepMode] = 1.0f; // "Repeat"
        analyzer.parameters[sweepTime] = 0.1f;
        analyzer.parameters[retrace] = retraceOn;
        const auto out = analyzer.play ((int)(1.0 * rate));
        std::vector<int> starts;
        for (size_t i = 0; i < out.size(); ++i)
            if (out[i].cycle > 0.5f && (i == 0 || out[i - 1].cycle < 0.5f))
                starts.push_back ((int)i);
        ASSERT_GE (starts.size(), 3u);
        for (size_t k = 1; k < starts.size(); ++k)
            EXPECT_NEAR (starts[k] - starts[k - 1], period * rate, 2.0);
    }
}

TEST (WaveAnalyzer3581A, ManualModeFollowsTheVernier)
{
    Analyzer analyzer;
    analyzer.parameters[sweepMode] = 4.0f; // "Manual"
    for (const float position : {0.3f, 0.8f})
    {
        analyzer.parameters[vernier] = position;
        const auto out = analyzer.play (480);
        EXPECT_FLOAT_EQ (out.back().sweep, position);
        EXPECT_NEAR (analyzer.state.tunedFrequency, 1000.0 + position * 1000.0, 1e-3);
    }
}

struct AfcCase
{
    const char* name;
    float bandwidthChoice;
    double signal;          // Hz, the analyser tuned to 1 kHz
    double seconds;         // played
    double lowest, highest; // where the offset ends (Hz)
    bool locked;
};

void PrintTo (const AfcCase& c, std::ostream* os)
{
    *os << c.name;
}

class WaveAnalyzerAfc : public ::testing::TestWithParam<AfcCase>
{
};

TEST_P (WaveAnalyzerAfc, WalksTheTuningTowardTheComponentWithinItsLimits)
{
    const auto& c = GetParam();
    Analyzer analyzer;
    analyzer.parameters[bandwidth] = c.bandwidthChoice;
    analyzer.parameters[afc] = 1.0f;
    analyzer.play ((int)(c.seconds * rate), c.signal);
    EXPECT_GE (analyzer.state.afc.offset, c.lowest);
    EXPECT_LE (analyzer.state.afc.offset, c.highest);
    EXPECT_EQ (analyzer.state.afc.locked, c.locked);
}

INSTANTIATE_TEST_SUITE_P (Cases, WaveAnalyzerAfc,
                          ::testing::Values (
                              // 30 Hz off with a 100 Hz bandwidth: locked on the component.
                              AfcCase{"locks", 3.0f, 1030.0, 1.0, 29.0, 31.0, true},
                              // 5 Hz off with a 3 Hz bandwidth: it moves at most 0.4 Hz a second.
                              AfcCase{"slewLimited", 0.0f, 1005.0, 2.0, 0.5, 0.8 + 1e-6, false},
                              // 850 Hz off with a 300 Hz bandwidth: at most 400 Hz a second, and never past 800 Hz.
                              AfcCase{"slewLimitedWide", 4.0f, 1850.0, 1.0, 300.0, 400.0 + 1e-6, false},
                              AfcCase{"stopsAt800Hz", 4.0f, 1850.0, 3.0, 800.0, 800.0, false}),
                          [] (const auto& info) { return std::string (info.param.name); });

struct ClampCase
{
    int parameter;
    float raw, equivalent; // a value outside the choices, and the choice it must act as
};

void PrintTo (const ClampCase& c, std::ostream* os)
{
    *os << "parameter " << c.parameter << " at " << c.raw;
}

class WaveAnalyzerChoices : public ::testing::TestWithParam<ClampCase>
{
};

// Sweeping and seeking, so every table the choices index is read: widths, retrace pauses, slew limits
// and envelope times.
TEST_P (WaveAnalyzerChoices, OutOfRangeChoicesActAsTheNearestChoice)
{
    const auto& c = GetParam();
    Analyzer raw, clamped;
    for (auto* analyzer : {&raw, &clamped})
    {
        analyzer->parameters[sweepMode] = 1.0f;
        analyzer->parameters[sweepTime] = 0.1f;
        analyzer->parameters[span] = 50.0f;
        analyzer->parameters[afc] = 1.0f;
    }
    raw.parameters[(size_t)c.parameter] = c.raw;
    clamped.parameters[(size_t)c.parameter] = c.equivalent;
    const auto a = raw.play ((int)(0.5 * rate), 1020.0);
    const auto b = clamped.play ((int)(0.5 * rate), 1020.0);
    for (size_t i = 0; i < a.size(); ++i)
    {
        ASSERT_EQ (a[i].band, b[i].band) << i;
        ASSERT_EQ (a[i].envelope, b[i].envelope) << i;
        ASSERT_EQ (a[i].sweep, b[i].sweep) << i;
    }
    EXPECT_EQ (raw.state.afc.offset, clamped.state.afc.offset);
}

INSTANTIATE_TEST_SUITE_P (Indices, WaveAnalyzerChoices,
                          ::testing::Values (ClampCase{bandwidth, -3.0f, 0.0f}, ClampCase{bandwidth, 9.0f, 4.0f},
                                             ClampCase{bandwidth, 1.0e9f, 4.0f},
                                             ClampCase{bandwidth, std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                             ClampCase{smoothing, -1.0f, 0.0f}, ClampCase{smoothing, 7.0f, 2.0f},
                                             ClampCase{smoothing, std::numeric_limits<float>::infinity(), 0.0f},
                                             ClampCase{sweepMode, 12.0f, 4.0f}));

TEST (WaveAnalyzer3581A, TheEngineShowsTheTuningAndSweepAndABypassedAnalyzerPassesItsInput)
{
    constexpr std::int32_t inputId = 1, analyzerId = 2;
    PatchPlayer player (rate, 32);
    player.add (inputId, kinds::audioInput);
    player.add (analyzerId, kinds::waveAnalyzer3581a);
    player.connect (inputId, 0, analyzerId, 0);
    player.set (analyzerId, "frequency", 1000.0f);
    player.set (analyzerId, "sweepMode", 4.0f); // "Manual"
    player.set (analyzerId, "vernier", 0.25f);
    player.start();
    player.showPanels();
    for (int i = 0; i < 4800; ++i)
        player.hostLeft.push_back (0.5f * measures::sineAt (1250.0, rate, i));

    const auto band = player.record (analyzerId, 0, 4800);
    const auto& panel = player.panelOf (analyzerId);
    EXPECT_NEAR (panel.liveValues[0], 1250.0f, 1e-3f); // the dial plus a quarter of the 1 kHz span
    EXPECT_FLOAT_EQ (panel.liveValues[2], 0.25f);
    EXPECT_EQ (panel.liveValues[3], 0.0f);                              // not running
    const std::vector<float> settled (band.begin() + 2880, band.end()); // 50 whole cycles
    EXPECT_NEAR (measures::amplitudeAt (settled, 1250.0, rate), 0.5, 0.01);

    player.module (analyzerId).bypassed = true;
    player.rebuild();
    const auto bypassed = player.record (analyzerId, 0, 480);
    for (int i = 0; i < 480; ++i)
        ASSERT_EQ (bypassed[(size_t)i], player.hostLeft[(size_t)i]) << i;
    const auto sweep = player.record (analyzerId, 3, 32);
    EXPECT_EQ (measures::peak (sweep), 0.0f);
}
} // namespace
} // namespace tessivane::test::wave_analyzer3581_a

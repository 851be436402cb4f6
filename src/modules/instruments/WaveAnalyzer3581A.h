#pragma once

#include "dsp/InstrumentSmoother.h"
#include "dsp/TptSection.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>

// The Wave Analyzer 3581A: a heterodyne selective analyser. The input is mixed down by a local
// oscillator at the tuned frequency, its I and Q products are low-passed to half the selected bandwidth
// and mixed back up, so only a narrow band around the tuned frequency remains. The tuning can be swept
// and corrected by a harmonic-seeking automatic frequency control (AFC).
namespace tessivane
{
// The sweep: where it is (0..1 of the span), whether it runs, and its start pulse and retrace pause.
struct AnalyzerSweep
{
    enum Mode
    {
        off = 0,
        repeat = 1,
        single = 2,
        resetMode = 3,
        manual = 4
    };

    struct Controls
    {
        int mode = off;
        bool trigger = false, triggerPatched = false, reset = false, retrace = true;
        double vernier = 0.0;
        double sweepSeconds = 1.0;   // 0.1 .. 2000
        double retraceSeconds = 0.2; // the pause after a repeating sweep, by bandwidth
    };

    double position = 0.0;
    bool running = false, done = false;
    int cycleSamples = 0;     // samples left of the CYCLE pulse
    int retraceCountdown = 0; // samples left of the pause between repeating sweeps
    int previousMode = -1;    // none yet: the first sample acts as a change of mode
    bool triggerHigh = false, resetHigh = false;

    // One sample of sweep control; true when the relay restarts (a sweep started, or a repeat wrapped).
    bool step (const Controls& controls, double sampleRate) noexcept;

private:
    void stop() noexcept;
};

// The harmonic-seeking AFC: it measures how fast the phase of the mixed-down band turns and walks the
// tuning toward the component it finds, no faster than the bandwidth's slew limit.
struct AnalyzerAfc
{
    std::array<std::array<double, 3>, 2> lowPass{}; // three one-poles each for I and Q
    double designedWidth = -1.0, coefficient = 0.0; // the one-poles' coefficient for the search width
    int interval = 1;                               // samples between measurements (about 4000 a second)
    double errorCoefficient = 0.0;                  // the error's 20 ms smoothing per measurement
    double offset = 0.0;                            // Hz, -800 .. 800
    double smoothedError = 0.0;
    int counter = 0;
    double previousI = 0.0, previousQ = 0.0, previousPower = 0.0;
    bool enabled = false, locked = false, inputHigh = false;

    void prepare (double sampleRate) noexcept;
    void clear() noexcept;
    // One sample of the raw products; `bandwidth` is the selected one, `slewLimit` in Hz per second.
    void step (double i, double q, double bandwidth, double slewLimit, double sampleRate) noexcept;
};

struct WaveAnalyzer3581AInputs
{
    // frequency, bandwidth, range, smoothing, scale, level, tracking, sweepMode, span, sweepTime,
    // vernier, afc, retrace, relay
    const float* parameters = nullptr;
    float in = 0.0f;
    float pitch = 60.0f; // note number
    float fm = 0.0f;     // octaves / 4
    bool trigger = false, triggerPatched = false, reset = false, afc = false;
};

struct WaveAnalyzer3581AOutputs
{
    float band = 0.0f, track = 0.0f, envelope = 0.0f, sweep = 0.0f, cycle = 0.0f, relay = 0.0f;
};

struct WaveAnalyzer3581AState : RuntimeState
{
    explicit WaveAnalyzer3581AState (double sampleRate) noexcept;

    WaveAnalyzer3581AOutputs process (const WaveAnalyzer3581AInputs& inputs) noexcept;

    double sampleRate = 44100.0;
    AnalyzerSweep sweep;
    AnalyzerAfc afc;
    double phase = 0.0;
    double tunedFrequency = 440.0;
    InstrumentSmoother frequency;                                // 0.5 ms
    InstrumentSmoother bandwidth, range, level, tracking, relay; // 5 ms
    double lastExponent = 0.0, multiplier = 1.0;
    float lastRangeDb = 0.0f, lastLevelDb = 0.0f;
    double rangeGain = 1.0, levelGain = 1.0;

    // The selective path, designed for `designedBandwidth`.
    double designedBandwidth = -1.0;
    double onePole = 0.0;
    std::array<std::array<double, 3>, 2> chains{}; // three one-poles each for I and Q
    std::array<TptSection, 2> sections;            // then a state-variable low-pass each
    std::array<double, 3> envelopeCoefficients{};  // by smoothing choice
    double meanSquare = 0.0;

    double relayAmplitude = 0.0, relayPhase = 0.0, relayStep = 0.0, relayDecay = 0.0;

private:
    // The input range and band level gains, recomputed when their dB values change.
    double rangeGainOf (const float* parameters) noexcept;
    double levelGainOf (const float* parameters) noexcept;
};

void makeWaveAnalyzer3581AState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processWaveAnalyzer3581A (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
} // namespace tessivane

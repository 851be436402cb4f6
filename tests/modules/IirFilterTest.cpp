// The shared filter blocks measured with sines: every designed IIR response at the points its
// design fixes, the ramps of SmoothedValueArray, and the multimode state-variable filter's all-pass and
// unity-peak band-pass.

#include "SignalMeasures.h"

#include "dsp/IirFilter.h"

#include <gtest/gtest.h>

namespace tessivane::iir_filter_test
{
namespace
{
using namespace measures;

// Runs filters and checks the level that comes out: designed builds a mono IirFilter, gainAt plays
// a sine through it, and a test compares the result with the design's figure. gainAt needs only
// processSample (channel, sample), so the multimode filter uses it too. The remaining tests read
// coefficients, states and ramp values directly. Fields are set before prepare; a later change to
// an IirFilter takes effect through design.
constexpr double rate = 48000.0;

// Gain on channel 0 in decibels, 0 meaning unchanged. The filter's states are not cleared, so a
// second call on one filter starts from what the first left behind.
template <typename Filter>
double gainAt (Filter& filter, double frequency)
{
    std::vector<float> out;
    for (int i = 0; i < (int)rate / 2; ++i)
        out.push_back (filter.processSample (0, 0.5f * sineAt (frequency, rate, i)));
    // Drops 6000 of the 24000 samples, 0.125 s for the transient (or an earlier call's remains) to
    // die away, and measures the other 0.375 s.
    out.erase (out.begin(), out.begin() + (long)(rate / 8));
    return decibels (amplitudeAt (out, frequency, rate) / 0.5);
}

// The default q is 1 / sqrt 2, which puts a second-order low-pass or high-pass at -3.01 dB at its
// own frequency.
IirFilter designed (std::uint32_t type, float frequency, float q = 0.70710677f, float gain = 1.0f)
{
    IirFilter filter;
    filter.type = type;
    filter.frequency = frequency;
    filter.q = q;
    filter.gain = gain;
    filter.prepare (1, rate);
    return filter;
}

TEST (IirFilter, EveryResponseMeetsItsDesignPoints)
{
    struct Case
    {
        std::uint32_t type;
        float gain;
        double frequency;
        double decibels;
    };
    const double plus6 = decibels (2.0);
    // Points away from 1 kHz lie far enough out for the 0.1 dB tolerance: a first-order low-pass
    // at 50 Hz loses 10 log10 (1 + 0.05^2) = 0.011 dB. The tilt applies its gain at the top and
    // the inverse at the bottom.
    for (const auto c : {Case{IirFilter::firstOrderLowPass, 1.0f, 1000.0, -3.01},
                         Case{IirFilter::firstOrderLowPass, 1.0f, 50.0, 0.0},
                         Case{IirFilter::firstOrderHighPass, 1.0f, 1000.0, -3.01},
                         Case{IirFilter::firstOrderHighPass, 1.0f, 15000.0, 0.0},
                         Case{IirFilter::firstOrderAllPass, 1.0f, 300.0, 0.0},
                         Case{IirFilter::firstOrderAllPass, 1.0f, 9000.0, 0.0},
                         Case{IirFilter::lowPass, 1.0f, 1000.0, -3.01},
                         Case{IirFilter::lowPass, 1.0f, 100.0, 0.0},
                         Case{IirFilter::bandPass, 1.0f, 1000.0, 0.0},
                         Case{IirFilter::highPass, 1.0f, 1000.0, -3.01},
                         Case{IirFilter::highPass, 1.0f, 12000.0, 0.0},
                         Case{IirFilter::allPass, 1.0f, 700.0, 0.0},
                         Case{IirFilter::allPass, 1.0f, 5000.0, 0.0},
                         Case{IirFilter::peak, 2.0f, 1000.0, plus6},
                         Case{IirFilter::peak, 2.0f, 20.0, 0.0},
                         Case{IirFilter::lowShelf, 2.0f, 20.0, plus6},
                         Case{IirFilter::lowShelf, 2.0f, 20000.0, 0.0},
                         Case{IirFilter::highShelf, 2.0f, 20000.0, plus6},
                         Case{IirFilter::highShelf, 2.0f, 20.0, 0.0},
                         Case{IirFilter::tiltShelf, 2.0f, 20000.0, plus6},
                         Case{IirFilter::tiltShelf, 2.0f, 20.0, -plus6}})
    {
        auto filter = designed (c.type, 1000.0f, 0.70710677f, c.gain);
        EXPECT_NEAR (gainAt (filter, c.frequency), c.decibels, 0.1)
            << "type " << c.type << ", " << c.frequency << " Hz";
    }
    // An ideal notch has no output at its centre, minus infinity in decibels, so only an upper
    // bound can be tested.
    auto notch = designed (IirFilter::notch, 1000.0f);
    EXPECT_LT (gainAt (notch, 1000.0), -40.0);
}

TEST (IirFilter, ResponsesOfGainUseAtLeastTwoHertz)
{
    for (const auto type : {IirFilter::peak, IirFilter::lowShelf, IirFilter::highShelf, IirFilter::tiltShelf})
    {
        // Exact equality needs 0.5 Hz raised to 2 Hz before any coefficient is computed.
        const auto low = designed (type, 0.5f, 0.7f, 3.0f), two = designed (type, 2.0f, 0.7f, 3.0f);
        EXPECT_EQ (low.a, two.a) << type;
        EXPECT_EQ (low.b, two.b) << type;
    }
}

TEST (IirFilter, AChangeOfOrderZeroesTheStatesAndTheSameOrderKeepsThem)
{
    auto filter = designed (IirFilter::lowPass, 500.0f);
    (void)filter.processSample (0, 1.0f);
    // A copy, not a reference, so that design cannot change it.
    const auto before = filter.states[0];
    filter.frequency = 800.0f;
    filter.design();
    EXPECT_EQ (filter.states[0], before);
    filter.type = IirFilter::firstOrderLowPass;
    filter.design();
    // The comparison covers the vector's length too: one state is left, and it is zero.
    EXPECT_EQ (filter.states[0], std::vector<float> (1, 0.0f));
}

TEST (SmoothedValueArray, RampsOverFiftyMillisecondsAndJumpsWithoutARamp)
{
    SmoothedValueArray ramps;
    ramps.reset (2, 1000.0); // 50 steps
    ramps.setTarget (1, 5.0f);
    float value = 0.0f;
    for (int i = 0; i < 49; ++i)
        value = ramps.getNextValue (1);
    EXPECT_LT (value, 5.0f);
    EXPECT_NEAR (ramps.getNextValue (1), 5.0f, 1.0e-4f); // the last step, by accumulation
    EXPECT_EQ (ramps.getNextValue (1), 5.0f);            // then the target itself
    EXPECT_EQ (ramps.getNextValue (0), 0.0f);

    // Setting the present target again leaves a running ramp alone.
    ramps.setTarget (0, 1.0f);
    (void)ramps.getNextValue (0);
    ramps.setTarget (0, 1.0f);
    // 50 steps less the one taken; a restarted ramp would read 50.
    EXPECT_EQ (ramps.countdown[0], 49);

    SmoothedValueArray slow;
    // 0.05 s at 10 Hz is half a step.
    slow.reset (1, 10.0); // below 20 Hz: no ramp
    slow.setTarget (0, 3.0f);
    EXPECT_EQ (slow.getNextValue (0), 3.0f);
}

TEST (MultiModeFilter, AllPassIsFlatAndBandPassHasUnityPeak)
{
    MultiModeFilter filter;
    filter.mode = MultiModeFilter::allPass;
    filter.cutoff = 1500.0f;
    filter.prepare (1, rate);
    for (const double frequency : {100.0, 1500.0, 9000.0})
        EXPECT_NEAR (gainAt (filter, frequency), 0.0, 0.05) << frequency << " Hz";

    MultiModeFilter band;
    band.mode = MultiModeFilter::bandPass;
    band.cutoff = 1500.0f;
    band.q = 4.0f;
    band.prepare (1, rate);
    EXPECT_NEAR (gainAt (band, 1500.0), 0.0, 0.05);
    // Two octaves up, a second-order band-pass with q 4 gives about 1 / sqrt (1 + (4 x 3.75)^2),
    // or -23.5 dB.
    EXPECT_LT (gainAt (band, 6000.0), -20.0);
}
} // namespace
} // namespace tessivane::iir_filter_test

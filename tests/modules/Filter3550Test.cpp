// The Filter 3550 measured with sines: its four-pole sections are -3 dB at their frequencies (maximally
// flat), the HP and LP inputs move them four octaves per unit, and the functions combine them.

#include "SignalMeasures.h"

#include "modules/filters/Filter3550.h"

#include <gtest/gtest.h>

namespace tessivane::filter3550_test
{
namespace
{
using namespace measures;

constexpr double rate = 48000.0;
constexpr float lowPass = 0.0f, highPass = 1.0f, bandPass = 2.0f, bandReject = 3.0f;

double gainAt (const Filter3550Parameters& parameters, double frequency, float hp = 0.0f, float lp = 0.0f)
{
    Filter3550Channel channel{rate};
    std::vector<float> out;
    for (int i = 0; i < (int)rate; ++i)
        out.push_back (processFilter3550 (channel, parameters, 0.5f * sineAt (frequency, rate, i), hp, lp));
    out.erase (out.begin(), out.begin() + (long)(rate / 4));
    return decibels (amplitudeAt (out, frequency, rate) / 0.5);
}

TEST (Filter3550, MaxFlatSectionsAreThreeDecibelsDownAtTheirFrequencies)
{
    struct Case
    {
        float function;
        double frequency;
        double expected;
    };
    const Filter3550Parameters base{200.0f, 2000.0f, 0.0f, 0.0f, 0.0f};
    for (const auto c : {Case{highPass, 200.0, -3.01}, Case{highPass, 1000.0, 0.0}, Case{highPass, 50.0, -48.2},
                         Case{lowPass, 2000.0, -3.01}, Case{lowPass, 400.0, 0.0}, Case{lowPass, 8000.0, -48.2}})
    {
        auto parameters = base;
        parameters.function = c.function;
        EXPECT_NEAR (gainAt (parameters, c.frequency), c.expected, 0.3)
            << "function " << c.function << ", " << c.frequency << " Hz";
    }
}

TEST (Filter3550, HighPassInputOfOneRaisesTheHighPassFourOctaves)
{
    Filter3550Parameters parameters{100.0f, 2000.0f, highPass, 0.0f, 0.0f};
    EXPECT_NEAR (gainAt (parameters, 1600.0, 1.0f), -3.01, 0.3); // 100 Hz x 2^4
    EXPECT_NEAR (gainAt (parameters, 1600.0, 0.0f), 0.0, 0.3);
    parameters.function = lowPass;
    EXPECT_NEAR (gainAt (parameters, 125.0, 0.0f, -1.0f), -3.01, 0.3); // 2 kHz / 2^4
}

TEST (Filter3550, BandPassAndRejectCombineTheSections)
{
    // High-pass above low-pass: the band-pass's series sections cut deep, the band-reject passes.
    const Filter3550Parameters crossedPass{4000.0f, 250.0f, bandPass, 0.0f, 0.0f};
    EXPECT_LT (gainAt (crossedPass, 1000.0), -40.0);
    const Filter3550Parameters crossedReject{4000.0f, 250.0f, bandReject, 0.0f, 0.0f};
    EXPECT_GT (gainAt (crossedReject, 60.0), -1.0);
    EXPECT_GT (gainAt (crossedReject, 12000.0), -1.0);
    // A band between them passes its middle.
    const Filter3550Parameters band{200.0f, 5000.0f, bandPass, 0.0f, 0.0f};
    EXPECT_NEAR (gainAt (band, 1000.0), 0.0, 0.3);
}

TEST (Filter3550, FunctionValuesRoundToTheNearestAndAreClamped)
{
    EXPECT_EQ (filter3550Function (2.5f), 2);
    EXPECT_EQ (filter3550Function (0.6f), 1);
    EXPECT_EQ (filter3550Function (-3.0f), 0);
    EXPECT_EQ (filter3550Function (9.0f), 3);
}
} // namespace
} // namespace tessivane::filter3550_test

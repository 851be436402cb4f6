/*
 * Checks how a Parameter converts between plain values, positions from 0 to 1 and text.
 * toPlainValue and toNormalisedValue form the general pair; proportionToValue and
 * valueToProportion serve sliders, with curves of their own for centred decibels and morph time,
 * and otherwise agree with the general pair. formatValue and parseValue carry plain values to text
 * and back. The factory functions at the top supply the records, and the tests send them through
 * exact points, round trips, non-finite input, empty ranges and text.
 */
#include "catalogue/ModuleDefinition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::parameter_values_test
{
namespace
{
// Hand-made records, one per mapping branch, so these tests do not follow catalogue edits.
Parameter frequency() // logarithmic, positive range
{
    return {.id = "cutoff",
            .unit = "Hz",
            .minimum = 20.0f,
            .maximum = 20000.0f,
            .defaultValue = 1000.0f,
            .logarithmic = true};
}

Parameter shift() // bipolar logarithmic
{
    // The range crosses zero, where a plain logarithm has no value, so each side gets its own
    // curve outwards from the middle.
    return {.id = "shift",
            .unit = "Hz",
            .minimum = -5000.0f,
            .maximum = 5000.0f,
            .defaultValue = 0.0f,
            .logarithmic = true};
}

Parameter decay() // logarithmic from 0
{
    // Starting at 0 rules out the ratio maximum / minimum that an ordinary logarithmic range
    // relies on.
    return {.id = "decay", .unit = "s", .minimum = 0.0f, .maximum = 10.0f, .defaultValue = 0.5f, .logarithmic = true};
}

Parameter gain() // centred dB
{
    // The two sides are uneven on purpose: linearly 0 dB sits at 60/66, about 0.91, while the
    // slider has to put it at 0.5.
    return {.id = "gain", .unit = "dB", .minimum = -60.0f, .maximum = 6.0f, .defaultValue = 0.0f};
}

Parameter morphTime()
{
    // Not flagged logarithmic, so the normalised mapping stays linear and only the slider spreads
    // the short times.
    return {.id = "morphTime", .unit = "ms", .minimum = 0.0f, .maximum = 60000.0f, .defaultValue = 250.0f};
}

Parameter semitones() // linear integer
{
    return {
        .id = "transpose", .unit = "st", .minimum = -48.0f, .maximum = 48.0f, .defaultValue = 0.0f, .integer = true};
}

Parameter steps() // linear with choices
{
    // Seventeen names for the values 0 to 16. The integer flag is left unset, so the choices alone
    // have to make the parameter discrete.
    juce::StringArray names;
    for (int i = 0; i <= 16; ++i)
        names.add ("Step " + juce::String (i));
    return {.id = "steps", .minimum = 0.0f, .maximum = 16.0f, .defaultValue = 4.0f, .choices = names};
}

Parameter mix() // linear
{
    return {.id = "mix", .unit = "%", .minimum = 0.0f, .maximum = 1.0f, .defaultValue = 0.5f};
}

Parameter channel()
{
    // With "Omni" in place 0, each channel number is also its index among the choices and its
    // plain value.
    juce::StringArray names{"Omni"};
    for (int i = 1; i <= 16; ++i)
        names.add (juce::String (i));
    return {
        .id = "channel", .minimum = 0.0f, .maximum = 16.0f, .defaultValue = 0.0f, .choices = names, .integer = true};
}

Parameter note()
{
    // The unit "note" is what makes the text a note name such as C4 instead of a number.
    return {.id = "root", .unit = "note", .minimum = 0.0f, .maximum = 127.0f, .defaultValue = 60.0f, .integer = true};
}

Parameter wholeNumbers (float minimum, float maximum)
{
    return {.id = "count", .minimum = minimum, .maximum = maximum, .integer = true};
}

// ---------------------------------------------------------------------------------------------
// Mapping: values the formulas must give.

TEST (ParameterMapping, LogarithmicRangeUsesTheGeometricMiddle)
{
    // The geometric middle is the square root of 20 * 20000, about 632.46; a linear range would
    // give 10010.
    EXPECT_NEAR (frequency().toPlainValue (0.5f), 632.4555f, 1.0e-3f);
    EXPECT_FLOAT_EQ (frequency().toNormalisedValue (20000.0f), 1.0f);
    EXPECT_FLOAT_EQ (frequency().toNormalisedValue (5.0f), 0.0f) << "below the range clamps to the minimum";
}

TEST (ParameterMapping, BipolarLogarithmicRangeIsSymmetricAboutZero)
{
    const auto p = shift();
    EXPECT_EQ (p.toPlainValue (0.5f), 0.0f);
    EXPECT_EQ (p.toPlainValue (0.0f), -5000.0f) << "the ends are exact, not through expm1";
    EXPECT_EQ (p.toPlainValue (1.0f), 5000.0f);
    EXPECT_FLOAT_EQ (p.toNormalisedValue (-5000.0f), 0.0f);
    // The positive half runs from 0.5 to 1 along log1p: log1p(50) is about 3.93 and log1p(5000)
    // about 8.52, so 50 Hz lands at 0.5 + 0.5 * 0.46. The value -50 mirrors it below the middle.
    EXPECT_NEAR (p.toNormalisedValue (50.0f), 0.5 + 0.5 * std::log1p (50.0) / std::log1p (5000.0), 1.0e-6);
    EXPECT_NEAR (p.toNormalisedValue (50.0f), 0.7308f, 1.0e-4f);
    EXPECT_NEAR (p.toNormalisedValue (-50.0f), 1.0f - 0.7308f, 1.0e-4f);
}

TEST (ParameterMapping, LogarithmicRangeFromZeroReachesBothEndsExactly)
{
    // Compared exactly, because a tiny rounding error from the exponential would put the top of
    // the range just off 10.
    EXPECT_EQ (decay().toPlainValue (1.0f), 10.0f);
    EXPECT_EQ (decay().toPlainValue (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (decay().toNormalisedValue (0.0f), 0.0f);
}

TEST (ParameterMapping, DiscreteValuesRoundHalvesAwayFromZero)
{
    EXPECT_EQ (steps().toPlainValue (0.5f), 8.0f);
    EXPECT_EQ (steps().toPlainValue (0.53f), 8.0f);
    // 0.55 * 16 is 8.8 and rounds to 9, while 0.53 * 16 is 8.48 and stays at 8.
    EXPECT_EQ (steps().toPlainValue (0.55f), 9.0f);
    EXPECT_EQ (semitones().toPlainValue (0.25f), -24.0f);
    // Ranges whose middle is an exact half.
    EXPECT_EQ (wholeNumbers (0.0f, 5.0f).toPlainValue (0.5f), 3.0f);
    // The middle is -2.5. Adding a half and rounding down would give -2, so the negative range
    // tells the two ways of rounding apart.
    EXPECT_EQ (wholeNumbers (-5.0f, 0.0f).toPlainValue (0.5f), -3.0f);
    EXPECT_EQ (wholeNumbers (0.0f, 1.0f).toPlainValue (0.5f), 1.0f);
}

TEST (ParameterMapping, NormalisedInputIsClampedToTheUnitRange)
{
    EXPECT_EQ (semitones().toPlainValue (-3.0f), -48.0f);
    EXPECT_EQ (semitones().toPlainValue (7.0f), 48.0f);
    EXPECT_EQ (frequency().toPlainValue (2.0f), frequency().toPlainValue (1.0f));
}

TEST (ParameterSlider, CentredDecibelsPutZeroInTheMiddle)
{
    const auto p = gain();
    const auto middle = p.proportionToValue (0.5f);
    EXPECT_EQ (middle, 0.0f);
    // The comparison above cannot see the sign, since -0 equals 0, so the sign bit is checked by
    // itself.
    EXPECT_TRUE (std::signbit (middle)) << "(1 - 2 * 0.5) * -60 is a negative zero";
    EXPECT_EQ (p.proportionToValue (0.0f), -60.0f);
    EXPECT_EQ (p.proportionToValue (1.0f), 6.0f);
    // Each side is linear within its half: -30 is halfway from -60 to 0, and 3 is halfway from 0
    // to 6.
    EXPECT_FLOAT_EQ (p.valueToProportion (-30.0f), 0.25f);
    EXPECT_FLOAT_EQ (p.valueToProportion (3.0f), 0.75f);
    EXPECT_FLOAT_EQ (p.toNormalisedValue (0.0f), 60.0f / 66.0f) << "macros keep the linear mapping";
}

TEST (ParameterSlider, CentredDecibelsNeedAContinuousRangeAcrossZero)
{
    // Either change is enough to leave the centred curve: whole-number steps, or a range that no
    // longer reaches below zero. The slider then has to agree with the normalised mapping.
    auto integerGain = gain();
    integerGain.integer = true;
    auto positiveGain = gain();
    positiveGain.minimum = 0.0f;
    for (const auto& p : {integerGain, positiveGain})
        EXPECT_FLOAT_EQ (p.valueToProportion (0.0f), p.toNormalisedValue (0.0f)) << p.minimum;
}

TEST (ParameterSlider, MorphTimeSpreadsMillisecondsLogarithmically)
{
    const auto p = morphTime();
    EXPECT_EQ (p.proportionToValue (1.0f), 60000.0f);
    EXPECT_EQ (p.proportionToValue (0.0f), 0.0f);
    // The curve takes the milliseconds times ten before log1p, hence 6000 and 600000. That puts
    // 600 ms at about 0.65 of the travel, where a linear slider would put it at 0.01.
    EXPECT_NEAR (p.valueToProportion (600.0f), std::log1p (6000.0) / std::log1p (600000.0), 1.0e-6);
    EXPECT_FLOAT_EQ (p.toNormalisedValue (30000.0f), 0.5f) << "macros keep the linear mapping";

    // A record flagged integer still gets fractions from this slider curve, so a caller that needs
    // whole milliseconds has to round them itself.
    auto integerMorph = p;
    integerMorph.integer = true;
    const auto unrounded = integerMorph.proportionToValue (0.3f);
    EXPECT_NE (unrounded, std::round (unrounded)) << "the slider branch never rounds";
}

// ---------------------------------------------------------------------------------------------
// Round trips through every branch.

struct RoundTripCase
{
    const char* branch;
    Parameter parameter;
    float plain;
    bool throughSlider; // proportion instead of normalised value
};

void PrintTo (const RoundTripCase& c, std::ostream* os)
{
    *os << c.branch << " at " << c.plain;
}

class ParameterRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P (ParameterRoundTrip, PlainValueSurvivesTheTrip)
{
    const auto& c = GetParam();
    const auto& p = c.parameter;
    // Both directions have to come from the same pair; mixing them would fail for gain and morph
    // time, whose two mappings differ.
    const auto form = c.throughSlider ? p.valueToProportion (c.plain) : p.toNormalisedValue (c.plain);
    // Checked before going back, because the way back clamps its input and could hide a position
    // outside 0 to 1.
    ASSERT_GE (form, 0.0f);
    ASSERT_LE (form, 1.0f);
    const auto back = c.throughSlider ? p.proportionToValue (form) : p.toPlainValue (form);
    // The tolerance is absolute near zero and relative further out, switching at a magnitude of 5:
    // 3 Hz may be off by 0.0001, 8000 Hz by 0.16.
    EXPECT_NEAR (back, c.plain, std::max (1.0e-4f, std::abs (c.plain) * 2.0e-5f));
}

INSTANTIATE_TEST_SUITE_P (
    EveryBranch, ParameterRoundTrip,
    ::testing::Values (
        RoundTripCase{"linear", mix(), 0.37f, false}, RoundTripCase{"linear", mix(), 1.0f, false},
        RoundTripCase{"integer", semitones(), -17.0f, false}, RoundTripCase{"integer", semitones(), 48.0f, false},
        RoundTripCase{"choices", steps(), 11.0f, false}, RoundTripCase{"logarithmic", frequency(), 440.0f, false},
        RoundTripCase{"logarithmic", frequency(), 20.0f, false}, RoundTripCase{"log from zero", decay(), 0.25f, false},
        RoundTripCase{"log from zero", decay(), 0.0f, false}, RoundTripCase{"bipolar log", shift(), -1234.5f, false},
        RoundTripCase{"bipolar log", shift(), 3.0f, false}, RoundTripCase{"bipolar log", shift(), 0.0f, false},
        RoundTripCase{"centred dB", gain(), -42.5f, true}, RoundTripCase{"centred dB", gain(), 4.25f, true},
        RoundTripCase{"morph time", morphTime(), 1500.0f, true}, RoundTripCase{"morph time", morphTime(), 0.0f, true},
        RoundTripCase{"slider falls back to normalised", frequency(), 8000.0f, true}));

// ---------------------------------------------------------------------------------------------
// Inputs that are not numbers never become plain values that are not numbers.

struct BranchCase
{
    const char* branch;
    Parameter parameter;
};

void PrintTo (const BranchCase& c, std::ostream* os)
{
    *os << c.branch;
}

class NonFiniteInput : public ::testing::TestWithParam<BranchCase>
{
};

TEST_P (NonFiniteInput, NaNLandsOnTheDefaultAndInfinitiesClamp)
{
    const auto& p = GetParam().parameter;
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();

    // NaN never equals anything, itself included, so these equalities also prove that the answers
    // are numbers. The defaults of the records used here lie inside their ranges, and the integer
    // one is whole, so they come back unchanged.
    EXPECT_EQ (p.toPlainValue (nan), p.defaultValue);
    EXPECT_EQ (p.proportionToValue (nan), p.defaultValue);
    EXPECT_EQ (p.toNormalisedValue (nan), p.toNormalisedValue (p.defaultValue));
    EXPECT_EQ (p.valueToProportion (nan), p.valueToProportion (p.defaultValue));
    EXPECT_EQ (p.formatValue (nan), p.formatValue (p.defaultValue));

    // Infinities are held at the ends and do not fall back to the default as NaN does.
    EXPECT_EQ (p.toPlainValue (inf), p.toPlainValue (1.0f));
    EXPECT_EQ (p.toPlainValue (-inf), p.toPlainValue (0.0f));
    EXPECT_EQ (p.proportionToValue (inf), p.proportionToValue (1.0f));
    EXPECT_FLOAT_EQ (p.toNormalisedValue (inf), 1.0f);
    EXPECT_FLOAT_EQ (p.toNormalisedValue (-inf), 0.0f);
    EXPECT_FLOAT_EQ (p.valueToProportion (inf), 1.0f);
}

INSTANTIATE_TEST_SUITE_P (EveryBranch, NonFiniteInput,
                          ::testing::Values (BranchCase{"linear", mix()}, BranchCase{"integer", semitones()},
                                             BranchCase{"logarithmic", frequency()},
                                             BranchCase{"log from zero", decay()}, BranchCase{"bipolar log", shift()},
                                             BranchCase{"centred dB", gain()}, BranchCase{"morph time", morphTime()}));

TEST (NonFiniteInput, UnusableDefaultFallsBackToTheMinimum)
{
    auto p = frequency();
    p.defaultValue = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ (p.toPlainValue (std::numeric_limits<float>::quiet_NaN()), 20.0f);
    // A finite default outside the range is still used, but clamped: 1.0e9 becomes the maximum of
    // 20000, not the minimum.
    p.defaultValue = 1.0e9f;
    EXPECT_EQ (p.toPlainValue (std::numeric_limits<float>::quiet_NaN()), 20000.0f) << "the default is held in range";
}

TEST (NonFiniteInput, EmptyRangeGivesFiniteAnswers)
{
    // Definitions read from outside could carry minimum == maximum; the formulas would divide by 0.
    for (auto p : {mix(), frequency(), decay(), morphTime()})
    {
        // The default stays as it was and now lies outside the range (0.5 for a mix of 0 to 0), so
        // an answer equal to the minimum cannot have come from it.
        p.maximum = p.minimum;
        EXPECT_EQ (p.toPlainValue (0.5f), p.minimum) << p.id;
        EXPECT_EQ (p.proportionToValue (0.5f), p.minimum) << p.id;
        EXPECT_EQ (p.toNormalisedValue (p.minimum), 0.0f) << p.id;
        EXPECT_EQ (p.valueToProportion (p.minimum), 0.0f) << p.id;
    }
}

// ---------------------------------------------------------------------------------------------
// Text.

struct FormatCase
{
    Parameter parameter;
    float plain;
    const char* text;
};

void PrintTo (const FormatCase& c, std::ostream* os)
{
    *os << c.parameter.id << " " << c.plain << " -> " << c.text;
}

class ParameterFormat : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P (ParameterFormat, ShowsTheExpectedText)
{
    EXPECT_EQ (GetParam().parameter.formatValue (GetParam().plain), juce::String (GetParam().text));
}

Parameter withUnit (const char* unit, const char* id = "value")
{
    // The range is wide enough to hold the plain values the text tests expect, so its limits play
    // no part in them.
    return {.id = id, .unit = unit, .minimum = -100000.0f, .maximum = 100000.0f};
}

Parameter threeChoices()
{
    // The minimum is left to its initial value; the plain values 0, 1 and 2 pick the three names
    // in order.
    return {.id = "mode", .maximum = 2.0f, .choices = {"Momentary", "Toggle", "Trigger"}};
}

// The number is scaled before it is printed: 0.15 shows as 15%, 19000 Hz as 19 kHz and 2500 ms as
// 2.5 s. Halves in whole-number text go to the even neighbour, so 2.5 shows 2 and 3.5 shows 4,
// unlike toPlainValue, which rounds them away from zero. A value that rounds to zero loses its
// minus sign. 2.675 shows 2.67 because the nearest float lies slightly below it.
INSTANTIATE_TEST_SUITE_P (
    Units, ParameterFormat,
    ::testing::Values (FormatCase{withUnit ("%"), 0.15f, "15%"}, FormatCase{withUnit ("Hz"), 19000.0f, "19 kHz"},
                       FormatCase{withUnit ("Hz"), -2500.0f, "-2.5 kHz"},
                       FormatCase{withUnit ("Hz"), 999.5f, "999.5 Hz"}, FormatCase{withUnit ("s"), 0.02f, "20 ms"},
                       FormatCase{withUnit ("s"), 1.0f, "1 s"}, FormatCase{withUnit ("x"), 1.65f, "1.65x"},
                       FormatCase{withUnit ("dB"), -0.001f, "0 dB"}, FormatCase{withUnit (""), 2.675f, "2.67"},
                       FormatCase{withUnit ("s", "sweep"), 0.0005f, "500 us"},
                       FormatCase{withUnit ("s", "sweep"), 0.5f, "500 ms"}, FormatCase{semitones(), 12.0f, "12 st"},
                       FormatCase{semitones(), -3.0f, "-3 st"}, FormatCase{semitones(), -0.4f, "0 st"},
                       FormatCase{semitones(), 2.5f, "2 st"}, FormatCase{semitones(), 3.5f, "4 st"},
                       FormatCase{wholeNumbers (0, 9), 7.0f, "7"}, FormatCase{morphTime(), 2500.0f, "2.5 s"},
                       FormatCase{morphTime(), 999.0f, "999 ms"}, FormatCase{morphTime(), 60000.0f, "60 s"}));

// Choice indices also round halves to even, so 0.5 picks the first name and 1.5 the third, and
// values beyond the ends take the nearest name. 3.0e9 does not fit a 32-bit int, so it has to be
// held in range before it becomes an index. A note's octave is note / 12 - 1, which makes 60 C4
// and 0 C-1; numbers outside 0..127 have no name and give empty text.
INSTANTIATE_TEST_SUITE_P (
    ChoicesAndNotes, ParameterFormat,
    ::testing::Values (FormatCase{channel(), 0.0f, "Omni"}, FormatCase{channel(), 0.4f, "Omni"},
                       FormatCase{channel(), 16.0f, "16"}, FormatCase{threeChoices(), 1.0f, "Toggle"},
                       FormatCase{threeChoices(), 0.5f, "Momentary"}, FormatCase{threeChoices(), 1.5f, "Trigger"},
                       FormatCase{threeChoices(), -4.0f, "Momentary"}, FormatCase{threeChoices(), 3.0e9f, "Trigger"},
                       FormatCase{note(), 61.0f, "C#4"}, FormatCase{note(), 60.0f, "C4"},
                       FormatCase{note(), 0.0f, "C-1"}, FormatCase{note(), 127.0f, "G9"},
                       FormatCase{note(), 128.0f, ""}, FormatCase{note(), -1.0f, ""}));

struct ParseCase
{
    Parameter parameter;
    const char* text;
    // Empty when the text has to be refused.
    std::optional<float> plain;
};

void PrintTo (const ParseCase& c, std::ostream* os)
{
    *os << c.parameter.id << " \"" << c.text << '"';
}

class ParameterParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P (ParameterParse, ReadsTheExpectedValue)
{
    const auto parsed = GetParam().parameter.parseValue (GetParam().text);
    // Stops the test on a mismatch, so the values below are only read when both exist.
    ASSERT_EQ (parsed.has_value(), GetParam().plain.has_value());
    if (parsed.has_value())
    {
        EXPECT_FLOAT_EQ (*parsed, *GetParam().plain);
    }
}

// A known suffix scales the number into the parameter's own unit: "1.5 min" becomes 90000 ms, and
// "50" for a percentage becomes 0.5 even without the sign. An unknown suffix such as bpm is
// ignored. Parsing does not clamp, so "99" passes for a range that ends at 48 and the caller has
// to hold it. 3e38 fits a float but not once multiplied by 1000, so the result has to be tested
// for overflow after scaling.
INSTANTIATE_TEST_SUITE_P (
    Numbers, ParameterParse,
    ::testing::Values (ParseCase{withUnit ("Hz"), " 2.5 kHz ", 2500.0f}, ParseCase{withUnit ("Hz"), "2.5khz", 2500.0f},
                       ParseCase{withUnit ("Hz"), "120 bpm", 120.0f}, ParseCase{withUnit ("%"), "50", 0.5f},
                       ParseCase{withUnit ("%"), "50%", 0.5f}, ParseCase{withUnit ("s"), "20 ms", 0.02f},
                       ParseCase{withUnit ("s"), "500 us", 0.0005f}, ParseCase{withUnit ("s"), "-1e-3", -0.001f},
                       ParseCase{morphTime(), "2 s", 2000.0f}, ParseCase{morphTime(), "1.5 min", 90000.0f},
                       ParseCase{morphTime(), "250", 250.0f}, ParseCase{semitones(), "99", 99.0f},
                       ParseCase{withUnit (""), "abc", std::nullopt}, ParseCase{withUnit (""), "", std::nullopt},
                       ParseCase{withUnit (""), "inf", std::nullopt}, ParseCase{withUnit (""), "-inf", std::nullopt},
                       ParseCase{withUnit (""), "nan", std::nullopt}, ParseCase{withUnit (""), "1e39", std::nullopt},
                       ParseCase{withUnit ("Hz"), "3e38 kHz", std::nullopt}));

// Names match whatever their case and surrounding spaces. Unlike plain numbers, note names are
// held to the range: C#4 is 61 and is refused when the maximum is 60.9. Notes below 0 have empty
// names, yet empty text must not be read as one of them, which the range from -12 checks.
INSTANTIATE_TEST_SUITE_P (
    ChoicesAndNotes, ParameterParse,
    ::testing::Values (ParseCase{channel(), "omni", 0.0f}, ParseCase{channel(), "12", 12.0f},
                       ParseCase{threeChoices(), " TOGGLE ", 1.0f}, ParseCase{note(), "c#4", 61.0f},
                       ParseCase{note(), "C-1", 0.0f}, ParseCase{note(), "64", 64.0f},
                       ParseCase{Parameter{.unit = "note", .minimum = 0.0f, .maximum = 60.9f}, "C#4", std::nullopt},
                       ParseCase{Parameter{.unit = "note", .minimum = -12.0f, .maximum = 12.0f}, "", std::nullopt}));

TEST (ParameterText, FormattedTextsReadBackToTheirValue)
{
    // These values survive because their texts drop no digits: 1250 becomes "1.25 kHz" and reads
    // back as 1250. A value with more decimals than the text shows would come back rounded.
    for (float hz : {20.0f, 440.0f, 1250.0f, 19000.0f})
        EXPECT_FLOAT_EQ (*frequency().parseValue (frequency().formatValue (hz)), hz);
    for (float seconds : {0.02f, 0.5f, 2.0f})
        EXPECT_FLOAT_EQ (*decay().parseValue (decay().formatValue (seconds)), seconds);
    // Covers every named note, including the lowest octave, where the minus sign in C-1 belongs to
    // the octave number.
    for (int n = 0; n <= 127; ++n)
        EXPECT_EQ (*note().parseValue (note().formatValue ((float)n)), (float)n);
}
} // namespace
} // namespace tessivane::parameter_values_test

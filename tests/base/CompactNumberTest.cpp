/*
 * Checks formatCompactNumber against a table of values and their expected texts, each entry
 * running as its own test case.
 */
#include "base/CompactNumber.h"

#include <gtest/gtest.h>

namespace tessivane::compact_number_test
{
namespace
{
struct CompactCase
{
    double value;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CompactCase; failures then show the value and text instead of raw bytes.
void PrintTo (const CompactCase& c, std::ostream* os)
{
    *os << c.value << " -> " << c.text;
}

class CompactNumber : public ::testing::TestWithParam<CompactCase>
{
};

TEST_P (CompactNumber, KeepsTwoDecimalsAtMostWithoutTrailingZeros)
{
    EXPECT_EQ (formatCompactNumber (GetParam().value), juce::String (GetParam().text));
}

// Values that round to zero lose their sign, while -0.006 keeps it. 1.0e20 is beyond 64-bit
// integers and must still be written without an exponent.
INSTANTIATE_TEST_SUITE_P (Values, CompactNumber,
                          ::testing::Values (CompactCase{2.675, "2.67"}, // stored just below 2.675
                                             CompactCase{2.5, "2.5"}, CompactCase{100.0, "100"}, CompactCase{3.0, "3"},
                                             CompactCase{10.0, "10"}, CompactCase{0.5, "0.5"},
                                             CompactCase{1.25, "1.25"}, CompactCase{-1.5, "-1.5"},
                                             CompactCase{0.999, "1"}, CompactCase{0.0, "0"}, CompactCase{-0.0, "0"},
                                             CompactCase{-0.001, "0"}, CompactCase{0.004, "0"},
                                             CompactCase{-0.006, "-0.01"}, CompactCase{1.0e20, "100000000000000000000"},
                                             CompactCase{-1234.5, "-1234.5"}));
} // namespace
} // namespace tessivane::compact_number_test

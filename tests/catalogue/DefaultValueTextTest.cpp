// The text a new module's controls show before anyone touches them: the catalogue's defaults run
// through the value-text rules, which pick a form by unit, id and flags in a fixed order.

#include "CatalogueTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

namespace tessivane::default_value_text_test
{
namespace
{
using namespace test;

const Parameter& parameterOf (const char* record, const char* parameterId)
{
    for (auto& parameter : recordWithId (record).parameters)
        if (parameter.id == parameterId)
            return parameter;
    throw std::runtime_error (std::string (record) + " has no parameter " + parameterId);
}

struct DefaultTextCase
{
    const char* record;
    const char* parameterId;
    const char* text;
};

void PrintTo (const DefaultTextCase& c, std::ostream* os)
{
    *os << c.record << ' ' << c.parameterId;
}

class DefaultValueText : public ::testing::TestWithParam<DefaultTextCase>
{
};

TEST_P (DefaultValueText, ShowsTheDefaultInItsUnitsForm)
{
    const auto& parameter = parameterOf (GetParam().record, GetParam().parameterId);
    EXPECT_EQ (parameter.formatValue (parameter.defaultValue), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P (
    Catalogue, DefaultValueText,
    ::testing::Values (
        // "sweep" is a percentage on the kick: the percent form wins over the microsecond form of its id.
        DefaultTextCase{"kick", "sweep", "300%"}, DefaultTextCase{"midi", "channel", "Omni"},
        DefaultTextCase{"random-notes", "noteMin", "C3"}, DefaultTextCase{"graphic-eq", "q6", "1.41"},
        DefaultTextCase{"lfo", "division", "1/4"}, DefaultTextCase{"echo", "feedbackCutoff", "20 kHz"},
        DefaultTextCase{"slew", "time", "150 ms"}, DefaultTextCase{"midi-transpose", "transpose", "0 st"}));

TEST (DefaultValueText, KickSweepStaysAPercentageBelowAThousandth)
{
    const auto& sweep = parameterOf ("kick", "sweep");
    EXPECT_EQ (sweep.formatValue (0.0005f), "0.05%");
    EXPECT_EQ (sweep.parseValue ("300%"), 3.0f);
}
} // namespace
} // namespace tessivane::default_value_text_test

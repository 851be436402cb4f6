/*
 * Pins the rules by which attribute texts become integers, booleans and floats, and by which tags
 * are matched. The parsers are lenient: they take the leading part of a text that makes sense,
 * ignore the rest and fall back to zero or false, so bad text does not raise an error. Tables
 * cover the integer and boolean parsers, and single tests cover numbers, attributes with defaults,
 * and tags.
 */
#include "patchfile/XmlValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::xml_values_test
{
namespace
{
struct IntegerCase
{
    const char* text;
    int value;
};

void PrintTo (const IntegerCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class LeadingIntegers : public ::testing::TestWithParam<IntegerCase>
{
};

TEST_P (LeadingIntegers, FollowAtoiAndStopAtTheIntRange)
{
    EXPECT_EQ (leadingInteger (GetParam().text), GetParam().value);
}

// Leading white space is skipped, and a sign counts only directly before a digit, so "- 4" gives
// 0. Values beyond the int range stop at its nearest end and do not wrap around, while both limits
// themselves are read exactly.
INSTANTIATE_TEST_SUITE_P (XmlValues, LeadingIntegers,
                          ::testing::Values (IntegerCase{"12", 12}, IntegerCase{"  -7x", -7}, IntegerCase{"+3", 3},
                                             IntegerCase{"", 0}, IntegerCase{"abc", 0}, IntegerCase{"4.9", 4},
                                             IntegerCase{"- 4", 0}, IntegerCase{"\t\n42", 42},
                                             IntegerCase{"2147483647", 2147483647},
                                             IntegerCase{"99999999999999999999", std::numeric_limits<int>::max()},
                                             IntegerCase{"-2147483648", std::numeric_limits<int>::min()},
                                             IntegerCase{"-99999999999999999999", std::numeric_limits<int>::min()}));

struct BooleanCase
{
    const char* text;
    bool value;
};

void PrintTo (const BooleanCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class LeadingBooleans : public ::testing::TestWithParam<BooleanCase>
{
};

TEST_P (LeadingBooleans, LookAtTheFirstCharacter)
{
    EXPECT_EQ (leadingBoolean (GetParam().text), GetParam().value);
}

// After white space, only 1, t and y in either case mean true. "2" is false, so this is not a test
// for a non-zero number.
INSTANTIATE_TEST_SUITE_P (XmlValues, LeadingBooleans,
                          ::testing::Values (BooleanCase{"1", true}, BooleanCase{"true", true}, BooleanCase{"T", true},
                                             BooleanCase{"yes", true}, BooleanCase{" Y", true}, BooleanCase{"0", false},
                                             BooleanCase{"no", false}, BooleanCase{"", false},
                                             BooleanCase{"false", false}, BooleanCase{"2", false}));

TEST (XmlValues, NumbersReadTheLeadingNumber)
{
    EXPECT_EQ (leadingNumber ("1.5abc"), 1.5);
    EXPECT_EQ (leadingNumber ("abc"), 0.0);
    EXPECT_TRUE (std::isinf (leadingNumber ("inf")));
    EXPECT_TRUE (std::isnan (leadingNumber ("nan")));
    // 1e300 is far beyond the largest float, about 3.4e38, and must become infinity with its sign
    // kept.
    EXPECT_EQ (narrowToFloat (1e300), std::numeric_limits<float>::infinity());
    EXPECT_EQ (narrowToFloat (-1e300), -std::numeric_limits<float>::infinity());
    EXPECT_EQ (narrowToFloat (0.1), 0.1f);
}

TEST (XmlValues, AttributesAreReadWithTheirDefaultsAndFirstValues)
{
    juce::XmlElement element ("E");
    element.setAttribute ("n", "2.5");
    element.setAttribute ("b", "yes");
    EXPECT_EQ (readFloat (element, "n", 7.0f), 2.5f);
    EXPECT_EQ (readFloat (element, "missing", 7.0f), 7.0f);
    // The text is "2.5", and reading it as an integer stops at the point.
    EXPECT_EQ (readInteger (element, "n", 9), 2);
    EXPECT_EQ (readInteger (element, "N", 9), 9) << "attribute names match exactly";
    EXPECT_TRUE (readBoolean (element, "b", false));
    EXPECT_TRUE (readBoolean (element, "missing", true));

    writeFloat (element, "w", 32.0f);
    EXPECT_EQ (element.getStringAttribute ("w"), "32.0");
    // Compared exactly, so the written text needs enough digits to identify one float: 1234567.9f
    // is really 1234567.875, and a text rounded to six digits would read back as another value.
    for (const auto value : {0.1f, -3.4e38f, 1.0e-30f, 1234567.9f, -0.0f})
    {
        writeFloat (element, "w", value);
        EXPECT_EQ (readFloat (element, "w", 0.0f), value) << element.getStringAttribute ("w");
    }
    writeFloat (element, "w", std::numeric_limits<float>::infinity());
    EXPECT_EQ (readFloat (element, "w", 0.0f), std::numeric_limits<float>::infinity());
    writeFloat (element, "w", -std::numeric_limits<float>::infinity());
    EXPECT_EQ (readFloat (element, "w", 0.0f), -std::numeric_limits<float>::infinity());
    writeFloat (element, "w", std::numeric_limits<float>::quiet_NaN());
    // NaN is unequal even to itself, so an equality check could not pass here.
    EXPECT_TRUE (std::isnan (readFloat (element, "w", 0.0f)));
}

TEST (XmlValues, TagsMatchWithoutRegardToCase)
{
    juce::XmlElement parent ("graph");
    parent.createNewChildElement ("other");
    auto* module = parent.createNewChildElement ("Module");
    parent.createNewChildElement ("MODULE");
    EXPECT_TRUE (hasTag (parent, "GRAPH"));
    EXPECT_FALSE (hasTag (parent, "GRAPHS"));
    // "Module" comes before the exact "MODULE", and the first match in document order wins over
    // the closer spelling.
    EXPECT_EQ (firstChildTagged (parent, "MODULE"), module);
    EXPECT_EQ (firstChildTagged (parent, "CABLE"), nullptr);
}
} // namespace
} // namespace tessivane::xml_values_test

/*
 * Checks how a module's snapshot key is read from and written to XML. A table of attribute texts
 * goes through readSnapshotKey to see which are accepted, and a second test pins what an absent
 * attribute gives and that a written key reads back equal. Two outcomes must stay apart: an empty
 * optional means the text was refused, while a null key inside a filled optional means the module
 * has no key.
 */
#include "patchfile/SnapshotKey.h"

#include <gtest/gtest.h>

namespace tessivane::snapshot_key_test
{
namespace
{
struct KeyCase
{
    const char* name;
    const char* text; // null: no attribute
    bool valid;
};

void PrintTo (const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

class SnapshotKeyTexts : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P (SnapshotKeyTexts, AreAcceptedOnlyAsThirtyTwoDigitsOfANonZeroKey)
{
    juce::XmlElement element ("MODULE");
    // A null text leaves the attribute out, which is accepted, whereas "" sets it and is refused.
    if (GetParam().text != nullptr)
        element.setAttribute ("snapshotKey", GetParam().text);
    EXPECT_EQ (readSnapshotKey (element).has_value(), GetParam().valid);
}

INSTANTIATE_TEST_SUITE_P (SnapshotKey, SnapshotKeyTexts,
                          ::testing::Values (KeyCase{"absent", nullptr, true},
                                             KeyCase{"lower case", "0123456789abcdef0123456789abcdef", true},
                                             KeyCase{"upper case", "0123456789ABCDEF0123456789ABCDEF", true},
                                             KeyCase{"empty", "", false},
                                             KeyCase{"zeros", "00000000000000000000000000000000", false},
                                             KeyCase{"31 digits", "0123456789abcdef0123456789abcde", false},
                                             KeyCase{"33 digits", "0123456789abcdef0123456789abcdef0", false},
                                             KeyCase{"dashed", "01234567-89ab-cdef-0123-456789abcdef", false},
                                             KeyCase{"a non-digit", "0123456789abcdef0123456789abcdeg", false},
                                             KeyCase{"spaces", "0123456789abcdef 0123456789abcde", false}));

TEST (SnapshotKey, AbsentMeansNoKeyAndPresentKeysReadBack)
{
    juce::XmlElement element ("MODULE");
    EXPECT_TRUE (readSnapshotKey (element)->isNull());

    // A default-constructed juce::Uuid is random, not null, so this is a real key.
    const juce::Uuid key;
    writeSnapshotKey (element, key);
    EXPECT_EQ (element.getStringAttribute ("snapshotKey"), key.toString());
    EXPECT_EQ (*readSnapshotKey (element), key);
}
} // namespace
} // namespace tessivane::snapshot_key_test

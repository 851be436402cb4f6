/*
 * Checks that the equality operators of the cable, host CV and macro target records notice a
 * difference in each listed field. The parameterized tests start from a reference record, let one
 * lambda change a single field of a copy, and expect the result to differ from the reference.
 * Because only one field changes at a time, a failing case names the field that the comparison
 * ignores.
 */
#include "model/Cable.h"
#include "model/Macro.h"
#include "model/Module.h"

#include <gtest/gtest.h>

#include <functional>

namespace tessivane::record_equality_test
{
namespace
{
// Shared by all cable cases and const, so no case can affect another. Each change below must pick
// a value different from the one here.
const Cable referenceCable{{3, 1, true}, {4, 2, false}, false};

// One single-field edit. The field text also becomes the test name, so it must be unique and use
// only letters, digits and underscores.
struct CableChange
{
    const char* field;
    std::function<void (Cable&)> apply;
};

void PrintTo (const CableChange& c, std::ostream* os)
{
    *os << c.field;
}

class CableEquality : public ::testing::TestWithParam<CableChange>
{
};

TEST_P (CableEquality, EveryFieldTakesPart)
{
    // auto drops the const, which gives the lambda a modifiable copy.
    auto changed = referenceCable;
    GetParam().apply (changed);
    EXPECT_FALSE (changed == referenceCable);
    // Guards against an operator that is always false. Comparing with a copy also avoids testing
    // an object against itself.
    EXPECT_TRUE (referenceCable == Cable (referenceCable));
}

// A field added to Cable needs an entry here, or leaving it out of the comparison would go
// unnoticed.
INSTANTIATE_TEST_SUITE_P (Fields, CableEquality,
                          ::testing::Values (CableChange{"fromModule", [] (Cable& c) { c.from.module = 9; }},
                                             CableChange{"fromPort", [] (Cable& c) { c.from.port = 0; }},
                                             CableChange{"fromOutput", [] (Cable& c) { c.from.output = false; }},
                                             CableChange{"toModule", [] (Cable& c) { c.to.module = 9; }},
                                             CableChange{"toPort", [] (Cable& c) { c.to.port = 0; }},
                                             CableChange{"toOutput", [] (Cable& c) { c.to.output = true; }},
                                             CableChange{"feedback", [] (Cable& c) { c.feedback = true; }}),
                          [] (const auto& info) { return std::string (info.param.field); });

TEST (HostCvAssignmentEquality, ComparesInputAndPolarity)
{
    const HostCvAssignment assignment{2, true};
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_TRUE (assignment == (HostCvAssignment{2, true}));
    EXPECT_FALSE (assignment == (HostCvAssignment{3, true}));
    EXPECT_FALSE (assignment == (HostCvAssignment{2, false}));
}

// Builds a new target on each call. unipolarAmount and inverted keep their defaults, which must be
// false for the cases that set them to true to change anything.
MacroTarget referenceTarget()
{
    MacroTarget target;
    target.module = 4;
    target.parameter = 2;
    target.range = {0.25f, 0.75f};
    target.values.mode = MacroValueList::switchedOn;
    target.values.selectedRanges.addRange ({1, 4});
    // Two entries are needed because the alternate cases edit index 1; a comparison that stopped
    // after the first entry would miss them.
    target.alternateRateValues.numbers = {{0.5f, true}, {2.0f, false}};
    return target;
}

struct TargetChange
{
    const char* field;
    std::function<void (MacroTarget&)> apply;
};

void PrintTo (const TargetChange& c, std::ostream* os)
{
    *os << c.field;
}

class MacroTargetEquality : public ::testing::TestWithParam<TargetChange>
{
};

TEST_P (MacroTargetEquality, EveryFieldTakesPart)
{
    auto changed = referenceTarget();
    GetParam().apply (changed);
    EXPECT_FALSE (changed == referenceTarget());
}

// The rangeStart case moves 0.25 to the next representable float, so a comparison with any
// tolerance fails it.
INSTANTIATE_TEST_SUITE_P (
    Fields, MacroTargetEquality,
    ::testing::Values (
        TargetChange{"module", [] (MacroTarget& t) { t.module = 5; }},
        TargetChange{"parameter", [] (MacroTarget& t) { t.parameter = 3; }},
        TargetChange{"rangeStart", [] (MacroTarget& t) { t.range.first = std::nextafter (0.25f, 1.0f); }},
        TargetChange{"rangeEnd", [] (MacroTarget& t) { t.range.second = 0.8f; }},
        TargetChange{"unipolarAmount", [] (MacroTarget& t) { t.unipolarAmount = true; }},
        TargetChange{"inverted", [] (MacroTarget& t) { t.inverted = true; }},
        TargetChange{"valuesMode", [] (MacroTarget& t) { t.values.mode = MacroValueList::switchedOff; }},
        TargetChange{"valuesRanges",
                     [] (MacroTarget& t) {
                         // Lies apart from {1, 4}; a range inside that one would leave the set
                         // unchanged and the targets equal.
                         t.values.selectedRanges.addRange ({6, 7});
                     }},
        TargetChange{"alternateNumber", [] (MacroTarget& t) { t.alternateRateValues.numbers[1].number = 3.0f; }},
        TargetChange{"alternateSelected", [] (MacroTarget& t) { t.alternateRateValues.numbers[1].selected = true; }}),
    [] (const auto& info) { return std::string (info.param.field); });

TEST (MacroTargetEqualityWhole, EqualTargetsCompareEqualWhateverTheRangesWereBuiltFrom)
{
    auto built = referenceTarget();
    built.values.selectedRanges.clear();
    built.values.selectedRanges.addRange ({1, 2});
    // {1, 2} and {2, 4} meet at 2 and become {1, 4}, the single range in the reference. Equality
    // thus depends on the values covered, not on the calls that added them.
    built.values.selectedRanges.addRange ({2, 4}); // merges with the first
    EXPECT_TRUE (built == referenceTarget());
}
} // namespace
} // namespace tessivane::record_equality_test

/*
 * Checks both directions of the macro mapping: from a position between 0 and 1 to a parameter
 * value, and from a value back to a position. The first tests step through value lists made by the
 * small builders, with reversed, empty, very long and NaN cases. Others settle which member of a
 * rate pair a target drives and which parameter record applies to it. The TargetValue fixture
 * computes values on a catalogue filter, and SingleTargetRefresh builds on it to move a macro
 * after its parameter has changed.
 */
#include "model/MacroTargetRules.h"
#include "catalogue/DefinitionLookup.h"
#include "model/DefaultPatches.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessivane::macro_target_rules_test
{
namespace
{
// Each range is half-open, so {0, 4} selects 0 to 3.
MacroValueList rangesList (std::initializer_list<juce::Range<int>> ranges)
{
    MacroValueList list;
    list.mode = MacroValueList::switchedOn;
    for (const auto& range : ranges)
        list.selectedRanges.addRange (range);
    return list;
}

MacroValueList numbersList (std::initializer_list<MacroValueList::Entry> entries)
{
    MacroValueList list;
    list.mode = MacroValueList::switchedOn;
    list.numbers = entries;
    return list;
}

MacroTarget targetWith (MacroValueList values, std::pair<float, float> range = {0.0f, 1.0f}, bool inverted = false)
{
    MacroTarget target;
    target.module = 1;
    target.range = range;
    target.inverted = inverted;
    target.values = std::move (values);
    return target;
}

int parameterIndex (Kind kind, const char* id)
{
    const auto& parameters = findModuleDefinition (kind, 0, false).parameters;
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id)
            return (int)i;
    // ADD_FAILURE doesn't leave the function, which the fatal macros would do with a plain return
    // that a function with a result can't have. Index 0 lets the caller go on, so its later checks
    // may fail too.
    ADD_FAILURE() << "no parameter " << id;
    return 0;
}

// ---- Stepping through a value list --------------------------------------------------------------

struct PositionCase
{
    float position;
    float ascending;
    float descending;
};

// GoogleTest finds this overload through the type's namespace and uses it to print the case;
// without it the message would show raw bytes.
void PrintTo (const PositionCase& c, std::ostream* os)
{
    *os << "position " << c.position;
}

class RangesAtPosition : public ::testing::TestWithParam<PositionCase>
{
};

TEST_P (RangesAtPosition, SelectsTheStepThePositionFallsIn)
{
    // The six selected numbers are 0, 1, 2, 3, 10, 11. The step is the whole part of position
    // times count: 0.2 * 6 = 1.2 picks step 1, which is 1 going up and 10 going down.
    const auto list = rangesList ({{0, 4}, {10, 12}});
    EXPECT_EQ (list.selectedCount(), 6);
    EXPECT_EQ (targetWith (list).valueAtPosition (GetParam().position), GetParam().ascending);
    EXPECT_EQ (targetWith (list, {1.0f, 0.0f}).valueAtPosition (GetParam().position), GetParam().descending);
}

// Positions outside 0 to 1 act as the nearest end and NaN acts as 0. Position 1 would give step 6,
// one past the last, so it is held at step 5.
INSTANTIATE_TEST_SUITE_P (MacroTarget, RangesAtPosition,
                          ::testing::Values (PositionCase{0.0f, 0, 11}, PositionCase{0.2f, 1, 10},
                                             PositionCase{0.5f, 3, 2}, PositionCase{0.99f, 11, 0},
                                             PositionCase{1.0f, 11, 0}, PositionCase{-3.0f, 0, 11},
                                             PositionCase{7.0f, 11, 0},
                                             PositionCase{std::numeric_limits<float>::quiet_NaN(), 0, 11}));

// valueIndexOf returns a position, not an index: the centre of the step, (index + 0.5) / count.
// The number 10 has index 4 of six, so 4.5 / 6 = 0.75.
TEST (MacroTarget, ValueIndexOfRangesFindsWholeSelectedNumbersOnly)
{
    const auto target = targetWith (rangesList ({{0, 4}, {10, 12}}));
    ASSERT_TRUE (target.valueIndexOf (10.0f).has_value());
    EXPECT_FLOAT_EQ (*target.valueIndexOf (10.0f), 0.75f);
    EXPECT_FLOAT_EQ (*target.valueIndexOf (0.0f), 0.5f / 6.0f);
    // A fraction, a number in the gap and the excluded end 12 have no step, so the optional is
    // empty and callers must test it before use.
    EXPECT_FALSE (target.valueIndexOf (2.5f).has_value());
    EXPECT_FALSE (target.valueIndexOf (7.0f).has_value());
    EXPECT_FALSE (target.valueIndexOf (12.0f).has_value());
    EXPECT_FALSE (target.valueIndexOf (std::numeric_limits<float>::quiet_NaN()).has_value());

    // Descending lists count from the other end: 10 is then step 1.
    const auto descending = targetWith (rangesList ({{0, 4}, {10, 12}}), {0.7f, 0.2f});
    EXPECT_FLOAT_EQ (*descending.valueIndexOf (10.0f), 1.5f / 6.0f);
}

TEST (MacroTarget, ValueIndexOfNumbersSkipsUnselectedAndStopsPastTheValue)
{
    // The unselected 2 takes no step, so 3 is step 1 of 2 with its centre at 1.5 / 2 = 0.75. Going
    // back, 0.6 * 2 = 1.2 lands on step 1 as well.
    const auto target = targetWith (numbersList ({{1.0f, true}, {2.0f, false}, {3.0f, true}}));
    EXPECT_EQ (target.values.selectedCount(), 2);
    EXPECT_FALSE (target.valueIndexOf (2.0f).has_value());
    ASSERT_TRUE (target.valueIndexOf (3.0f).has_value());
    EXPECT_FLOAT_EQ (*target.valueIndexOf (3.0f), 0.75f);
    EXPECT_FALSE (target.valueIndexOf (4.0f).has_value());
    EXPECT_EQ (target.valueAtPosition (0.6f), 3.0f);

    // The search gives up at the first number above the one wanted, so it stops at 5 and doesn't
    // reach 3. Entries must be in ascending order to be found.
    const auto outOfOrder = targetWith (numbersList ({{5.0f, true}, {3.0f, true}}));
    EXPECT_FALSE (outOfOrder.valueIndexOf (3.0f).has_value());
}

TEST (MacroTarget, EqualEndsWalkBackwardsOnlyWhenInverted)
{
    // Equal ends show no direction, so the inverted flag alone decides whether position 0 gives
    // the first entry or the last.
    const auto list = numbersList ({{1.0f, true}, {2.0f, true}, {3.0f, true}});
    EXPECT_EQ (targetWith (list, {0.3f, 0.3f}).valueAtPosition (0.0f), 1.0f);
    EXPECT_EQ (targetWith (list, {0.3f, 0.3f}, true).valueAtPosition (0.0f), 3.0f);
    // Inversion swaps the ends: (0.2, 0.8) inverted runs downwards.
    EXPECT_TRUE (targetWith (list, {0.2f, 0.8f}, true).isDescending());
    EXPECT_FALSE (targetWith (list, {0.8f, 0.2f}, true).isDescending());
}

TEST (MacroTarget, EmptySelectionGivesZeroAndNoPosition)
{
    // With a count of 0 there is no step to clamp to, and a step centre would divide by zero, so
    // each function needs an answer of its own for this case.
    const auto target = targetWith (MacroValueList{});
    EXPECT_EQ (target.valueAtPosition (0.5f), 0.0f);
    EXPECT_FALSE (target.valueIndexOf (0.0f).has_value());
    EXPECT_EQ (MacroTarget::positionOfValueIndex (0, 0), 0.0f);
}

// Every step's centre must select that step, in both directions of the mapping.
TEST (MacroTarget, PositionOfValueIndexRoundTripsForEveryListLength)
{
    for (int count = 1; count <= 128; ++count)
    {
        MacroValueList list;
        list.mode = MacroValueList::switchedOn;
        // Values are three times their index, so returning the index in place of the value fails
        // from k = 1 on.
        for (int k = 0; k < count; ++k)
            list.numbers.push_back ({(float)(k * 3), true});
        const auto target = targetWith (list);

        for (int k = 0; k < count; ++k)
        {
            const float position = MacroTarget::positionOfValueIndex (k, count);
            ASSERT_EQ (target.valueAtPosition (position), (float)(k * 3)) << "k " << k << " of " << count;
            ASSERT_EQ (target.valueIndexOf ((float)(k * 3)), position);
        }
    }
    // Indices outside the list are held at its ends: -4 becomes step 0 of 4, 0.5 / 4 = 0.125, and
    // 9 becomes step 3, 3.5 / 4 = 0.875.
    EXPECT_EQ (MacroTarget::positionOfValueIndex (-4, 4), 0.125f);
    EXPECT_EQ (MacroTarget::positionOfValueIndex (9, 4), 0.875f);
}

// With 2^24 steps the centre of a step near 1 lies exactly between two floats and the tie rounds up
// onto the next step's start; the position must then step back by one float.
TEST (MacroTarget, PositionOfValueIndexStepsBackWhenRoundingCrossesIntoTheNextStep)
{
    // Floats from 0.5 up to 1 are 2^-24 apart, exactly one step here, so each centre lies midway
    // between two step starts. Ties go to the even neighbour: the odd count - 3 and count - 5
    // round up into the next step, the even count - 2 and 2^23 round down.
    constexpr int count = 1 << 24;
    const auto target = targetWith (rangesList ({{0, count}}));
    for (const int k : {count - 3, count - 5, count - 2, 1 << 23})
    {
        const float position = MacroTarget::positionOfValueIndex (k, count);
        EXPECT_EQ (target.valueAtPosition (position), (float)k) << k;
    }
    EXPECT_LT (MacroTarget::positionOfValueIndex (count - 3, count), (float)((count - 3 + 0.5) / count));
}

TEST (MacroValueList, HugeRangesCountWithoutOverflow)
{
    // The first range alone holds 2^31 numbers, one more than an int can count, so the total is
    // capped at the largest int. The lowest int is a power of two and converts to float exactly.
    const auto list = rangesList ({{std::numeric_limits<int>::min(), 0}, {1, std::numeric_limits<int>::max()}});
    EXPECT_EQ (list.selectedCount(), std::numeric_limits<int>::max());
    EXPECT_EQ (targetWith (list).valueAtPosition (0.0f), (float)std::numeric_limits<int>::min());
}

// ---- Equality --------------------------------------------------------------------------------------

TEST (MacroTarget, EqualityNoticesSelectedFlagsAndNeverMatchesNaN)
{
    const auto a = targetWith (numbersList ({{1.0f, true}, {2.0f, true}}));
    auto b = a;
    EXPECT_EQ (a, b);
    b.values.numbers[1].selected = false;
    EXPECT_NE (a, b);

    auto alternate = a;
    alternate.alternateRateValues = rangesList ({{0, 2}});
    EXPECT_NE (a, alternate);

    auto notANumber = a;
    // NaN is unequal to itself, so a target that holds one differs even from itself, and a test
    // for changes by equality reports a change each time.
    notANumber.range.first = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE (notANumber == notANumber);
}

// ---- Rate pairs and the driven parameter ----------------------------------------------------------

TEST (MacroTarget, LfoRateFollowsItsSyncSwitchUnlessBothMembersAreTargeted)
{
    // The LFO's switch is parameter 3; parameter 4 is its synced rate.
    std::array<float, maxParametersPerModule> values{};
    MacroTarget rate;
    rate.module = 7;
    rate.parameter = 0;
    std::vector<MacroTarget> targets{rate};

    // The switch picks the driven member: 1 selects the synced rate, parameter 4, while exactly
    // 0.5 still counts as off and gives 0.
    EXPECT_EQ (MacroTarget::pairedParameterIndex (targets, rate, kinds::lfo, values), 0);
    values[3] = 1.0f;
    EXPECT_EQ (MacroTarget::pairedParameterIndex (targets, rate, kinds::lfo, values), 4);
    values[3] = 0.5f;
    EXPECT_EQ (MacroTarget::pairedParameterIndex (targets, rate, kinds::lfo, values), 0);

    values[3] = 1.0f;
    auto synced = rate;
    synced.parameter = 4;
    EXPECT_EQ (MacroTarget::pairedParameterIndex ({synced}, synced, kinds::lfo, values), 4);
    // When both members are targeted on one module, each target keeps its own parameter; following
    // the switch would make both write the same one.
    EXPECT_EQ (MacroTarget::pairedParameterIndex ({rate, synced}, rate, kinds::lfo, values), 0);
    EXPECT_EQ (MacroTarget::pairedParameterIndex ({rate, synced}, synced, kinds::lfo, values), 4);

    // The other member on a different module does not count.
    auto elsewhere = synced;
    elsewhere.module = 8;
    EXPECT_EQ (MacroTarget::pairedParameterIndex ({rate, elsewhere}, rate, kinds::lfo, values), 4);

    auto amount = rate;
    amount.parameter = 1;
    EXPECT_EQ (MacroTarget::pairedParameterIndex ({amount}, amount, kinds::lfo, values), 1);
    // Kinds without a switch never re-aim a target.
    EXPECT_EQ (MacroTarget::pairedParameterIndex (targets, rate, kinds::multimodeFilter, values), 0);
}

TEST (MacroTarget, PinSequencerLanesHaveSwitchesOfTheirOwn)
{
    std::array<float, maxParametersPerModule> values{};
    MacroTarget lane;
    lane.parameter = 2;
    auto synced = lane;
    synced.parameter = 80;

    // controlIndex sees no other targets, so either member resolves to the one its lane's switch
    // selects: 2 while parameter 76 is 0, and 80 once it is 1.
    EXPECT_EQ (lane.controlIndex (kinds::vuraradiz, values), 2);
    EXPECT_EQ (synced.controlIndex (kinds::vuraradiz, values), 2);
    values[76] = 1.0f;
    EXPECT_EQ (lane.controlIndex (kinds::vuraradiz, values), 80);
    EXPECT_EQ (synced.controlIndex (kinds::vuraradiz, values), 80);
    values[75] = 1.0f; // another lane's switch
    values[76] = 0.0f;
    EXPECT_EQ (lane.controlIndex (kinds::vuraradiz, values), 2);

    // Partners lie 78 apart, and the lookup works from either side. An index in no pair gives -1,
    // and so does the LFO's switch itself, parameter 3.
    EXPECT_EQ (ratePairPartner (kinds::vuraradiz, 3), 81);
    EXPECT_EQ (ratePairPartner (kinds::vuraradiz, 81), 3);
    EXPECT_EQ (ratePairPartner (kinds::vuraradiz, 4), -1);
    EXPECT_EQ (ratePairPartner (kinds::vuraradiz, 82), -1);
    EXPECT_EQ (ratePairPartner (kinds::lfo, 4), 0);
    EXPECT_EQ (ratePairPartner (kinds::lfo, 3), -1);
}

TEST (TargetParameterDefinition, UnipolarLfoAmountStartsAtZeroAndNothingElseChanges)
{
    const auto lfo = makeCatalogueModule (1, kinds::lfo, 0, 0);
    const auto& catalogueAmount = findModuleDefinition (kinds::lfo, 0, false).parameters[1];
    ASSERT_EQ (catalogueAmount.minimum, -1.0f);

    MacroTarget target;
    target.module = 1;
    target.parameter = 1;
    EXPECT_EQ (&targetParameterDefinition (target, lfo), &catalogueAmount);

    // The flag stays set for the checks below, where another LFO parameter and another kind must
    // ignore it and return the catalogue's own record, compared by address.
    target.unipolarAmount = true;
    const auto& unipolar = targetParameterDefinition (target, lfo);
    EXPECT_EQ (unipolar.minimum, 0.0f);
    EXPECT_EQ (unipolar.maximum, catalogueAmount.maximum);
    EXPECT_EQ (unipolar.id, catalogueAmount.id);

    target.parameter = 0;
    EXPECT_EQ (&targetParameterDefinition (target, lfo), &findModuleDefinition (kinds::lfo, 0, false).parameters[0]);
    const auto filter = makeCatalogueModule (1, kinds::multimodeFilter, 0, 0);
    target.parameter = 1;
    EXPECT_EQ (&targetParameterDefinition (target, filter),
               &findModuleDefinition (kinds::multimodeFilter, 0, false).parameters[1]);

    // An index past the definition reads an inert record instead of memory beyond it.
    target.parameter = 95;
    EXPECT_NO_FATAL_FAILURE (targetParameterDefinition (target, lfo).toPlainValue (0.5f));
}

// ---- The target value rule ------------------------------------------------------------------------

class TargetValue : public ::testing::Test
{
protected:
    Module filter = makeCatalogueModule (1, kinds::multimodeFilter, 0, 0);
    int cutoff = parameterIndex (kinds::multimodeFilter, "cutoff");
    // Members are initialised in declaration order, so cutoff must stay above this reference,
    // which uses it as an index.
    const Parameter& cutoffParameter =
        findModuleDefinition (kinds::multimodeFilter, 0, false).parameters[(size_t)cutoff];

    MacroTarget cutoffTarget (std::pair<float, float> range, bool inverted = false) const
    {
        MacroTarget target;
        target.module = 1;
        target.parameter = cutoff;
        target.range = range;
        target.inverted = inverted;
        return target;
    }
};

TEST_F (TargetValue, InvertedRangeRunsFromItsSecondProportionToItsFirst)
{
    // Inversion swaps the ends, so position 0 sits at proportion 0.8 and the middle at 0.8 - 0.6 *
    // 0.5 = 0.5. The parameter then turns the proportion into a plain value.
    const auto target = cutoffTarget ({0.2f, 0.8f}, true);
    EXPECT_FLOAT_EQ (targetValueAtPosition (target, filter, 0.0f), cutoffParameter.toPlainValue (0.8f));
    EXPECT_FLOAT_EQ (targetValueAtPosition (target, filter, 1.0f), cutoffParameter.toPlainValue (0.2f));
    EXPECT_FLOAT_EQ (targetValueAtPosition (target, filter, 0.5f), cutoffParameter.toPlainValue (0.5f));
}

TEST_F (TargetValue, EndsOfTheRangeAreExact)
{
    // start + (end - start) * 1 rounds away from 0.1 here; position 1 must still give the end itself.
    const auto target = cutoffTarget ({0.7f, 0.1f});
    // volatile keeps the compiler from folding the sum. The assertion confirms that the rounding
    // error occurs with these numbers; without it the exact check below would prove little.
    volatile float start = 0.7f;
    ASSERT_NE (start + (0.1f - start) * 1.0f, 0.1f);
    EXPECT_EQ (targetValueAtPosition (target, filter, 1.0f), cutoffParameter.toPlainValue (0.1f));

    EXPECT_EQ (targetValueAtPosition (cutoffTarget ({0.0f, 1.0f}), filter, 0.0f), cutoffParameter.minimum);
    EXPECT_EQ (targetValueAtPosition (cutoffTarget ({0.0f, 1.0f}), filter, 1.0f), cutoffParameter.maximum);
}

TEST_F (TargetValue, DiscreteTargetsStepThroughTheirList)
{
    auto target = cutoffTarget ({0.0f, 1.0f});
    // Entries are plain values, not proportions: 0.7 * 2 = 1.4 picks step 1, so the cutoff becomes
    // 1000.
    target.values = numbersList ({{100.0f, true}, {1000.0f, true}});
    EXPECT_EQ (targetValueAtPosition (target, filter, 0.7f), 1000.0f);
    // A list that is switched off leaves the target continuous.
    target.values.mode = MacroValueList::switchedOff;
    EXPECT_EQ (targetValueAtPosition (target, filter, 1.0f), cutoffParameter.maximum);
}

// ---- Single-target refresh ------------------------------------------------------------------------

class SingleTargetRefresh : public TargetValue
{
protected:
    // The default 0.25 is a marker: tests that expect no refresh check that it is still there.
    Macro macroOn (MacroTarget target, float value = 0.25f) const
    {
        Macro macro;
        macro.targets.push_back (std::move (target));
        macro.value = value;
        return macro;
    }
};

TEST_F (SingleTargetRefresh, FullRangeTargetFollowsTheParameter)
{
    auto macro = macroOn (cutoffTarget ({0.0f, 1.0f}));
    // This copy must be taken before the write, because the refresh acts only when the driven
    // parameter differs between the two states.
    const auto before = filter.parameters;
    filter.parameters[(size_t)cutoff] = 5000.0f;
    refreshSingleTargetMacro (macro, filter, &before);
    EXPECT_FLOAT_EQ (macro.value, cutoffParameter.toNormalisedValue (5000.0f));

    // Inverted (1, 0) also runs from 0 to 1.
    auto inverted = macroOn (cutoffTarget ({1.0f, 0.0f}, true));
    refreshSingleTargetMacro (inverted, filter, &before);
    EXPECT_FLOAT_EQ (inverted.value, cutoffParameter.toNormalisedValue (5000.0f));
}

TEST_F (SingleTargetRefresh, LeavesPartialRangesSeveralTargetsOtherModulesAndUnchangedValuesAlone)
{
    const auto before = filter.parameters;
    filter.parameters[(size_t)cutoff] = 5000.0f;

    auto partial = macroOn (cutoffTarget ({0.2f, 0.9f}));
    refreshSingleTargetMacro (partial, filter, &before);
    EXPECT_EQ (partial.value, 0.25f);

    auto two = macroOn (cutoffTarget ({0.0f, 1.0f}));
    two.targets.push_back (cutoffTarget ({0.0f, 1.0f}));
    two.targets.back().parameter = cutoff + 1;
    refreshSingleTargetMacro (two, filter, &before);
    EXPECT_EQ (two.value, 0.25f);

    auto elsewhere = macroOn (cutoffTarget ({0.0f, 1.0f}));
    elsewhere.targets.front().module = 2;
    refreshSingleTargetMacro (elsewhere, filter, &before);
    EXPECT_EQ (elsewhere.value, 0.25f);

    auto unchanged = macroOn (cutoffTarget ({0.0f, 1.0f}));
    refreshSingleTargetMacro (unchanged, filter, &filter.parameters);
    EXPECT_EQ (unchanged.value, 0.25f);
}

TEST_F (SingleTargetRefresh, DiscreteTargetFollowsOnlyWhenTheRateSwitchChangedMember)
{
    auto lfo = makeCatalogueModule (1, kinds::lfo, 0, 0);
    MacroTarget rate;
    rate.module = 1;
    rate.parameter = 0;
    // Divisions 8 and 11 of the synced rate, used once the switch selects it.
    rate.alternateRateValues = rangesList ({{8, 9}, {11, 12}});
    lfo.parameters[4] = 11.0f;

    // The copy already holds division 11, so the switch is the only difference. It moves the
    // target from parameter 0 to 4, where 11 is step 1 of the two selected divisions: 1.5 / 2 =
    // 0.75.
    auto before = lfo.parameters;
    before[3] = 0.0f;
    lfo.parameters[3] = 1.0f;
    auto macro = macroOn (rate);
    refreshSingleTargetMacro (macro, lfo, &before);
    EXPECT_FLOAT_EQ (macro.value, 0.75f);

    // Same member before and after, only the value moved: a discrete macro keeps its position.
    auto steady = macroOn (rate);
    // The switch is on in both states and only the division goes from 8 to 11. Following it would
    // give 0.75, yet the macro stays at 0.25.
    auto earlier = lfo.parameters;
    earlier[4] = 8.0f;
    refreshSingleTargetMacro (steady, lfo, &earlier);
    EXPECT_EQ (steady.value, 0.25f);
}
} // namespace
} // namespace tessivane::macro_target_rules_test

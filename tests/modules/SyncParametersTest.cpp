#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"
#include "modules/SyncParameters.h"

#include <gtest/gtest.h>

namespace tessivane
{
namespace
{
// The lookup is a table of its own; it must point at the switch each kind's definition really has,
// or macros would pick the wrong member of a rate pair.
TEST (SyncParameterIndex, PointsAtAFreeSyncSwitchOfEveryKindThatHasOne)
{
    int kindsWithSwitch = 0;
    for (const auto& definition : moduleCatalogue())
    {
        const int index = syncParameterIndex (definition.kind);
        if (index < 0)
            continue;

        ++kindsWithSwitch;
        ASSERT_LT (index, (int) definition.parameters.size()) << definition.id;
        const auto& choices = definition.parameters[(size_t) index].choices;
        ASSERT_EQ (choices.size(), 2) << definition.id;
        EXPECT_EQ (choices[0], "Free") << definition.id;
        EXPECT_EQ (choices[1], "Sync") << definition.id;
        // The synced twin of parameter 0 follows the switch.
        EXPECT_LT (index + 1, (int) definition.parameters.size()) << definition.id;
    }
    EXPECT_EQ (kindsWithSwitch, 20);
}

TEST (SyncParameterIndex, KindsWithoutSwitchAndOutOfRangeKindsAnswerMinusOne)
{
    for (const Kind kind : { 0, 1, 7, 56, 89, 105, -1, 106, 100000 })
        EXPECT_EQ (syncParameterIndex (kind), -1) << kind;
    EXPECT_EQ (syncParameterIndex (5), 3);
    EXPECT_EQ (syncParameterIndex (15), 24);
}
} // namespace
} // namespace tessivane

/*
 * Pins the order and completeness of the module catalogue and the lookups that read it. The first
 * tests compare the catalogue with the order list position by position, and try the function that
 * completes a partly written order on a small example. The next asks for the catalogue from two
 * threads and expects one shared object. The rest are tables of rows: ids against kinds, kinds
 * that have no record, and button counts against the gate-button definition that answers them.
 */
#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

namespace tessivane::catalogue_order_test
{
namespace
{
TEST (CatalogueOrder, HoldsEveryKindButTheExternalModuleOnceInCatalogueOrder)
{
    const auto& catalogue = moduleCatalogue();
    // Stop on a wrong size, because the loop pairs each record with the order entry at the same
    // position.
    ASSERT_EQ (catalogue.size(), 105u);
    std::set<Kind> listed;
    for (size_t position = 0; position < catalogue.size(); ++position)
    {
        EXPECT_EQ (catalogue[position].kind, catalogueOrder()[position]) << "position " << position;
        listed.insert (catalogue[position].kind);
    }
    // A set drops duplicates, so 105 entries from 105 records mean that no kind is listed twice.
    EXPECT_EQ (listed.size(), 105u);
    EXPECT_EQ (listed.count (kinds::external), 0u);
    EXPECT_EQ (catalogue.front().kind, kinds::midiTranspose);
    EXPECT_EQ (catalogue.back().kind, kinds::midiOut);
}

TEST (CatalogueOrder, KindsLeftOutOfTheWrittenOrderFollowItInKindOrder)
{
    // With seven kinds, 0 to 6, the written 5 and 2 stay in front and the others follow in rising
    // order.
    const Kind listed[] = {5, 2};
    EXPECT_EQ (catalogueOrderFrom (listed, 7), (std::vector<Kind>{5, 2, 0, 1, 3, 4, 6}));

    // The external module has no catalogue record, so it never takes a place.
    const auto everyKind = catalogueOrderFrom ({}, kinds::count);
    EXPECT_EQ (everyKind.size(), (size_t)kinds::count - 1);
    EXPECT_EQ (std::count (everyKind.begin(), everyKind.end(), kinds::external), 0);
}

TEST (CatalogueOrder, IsBuiltOnceWhenTwoThreadsAskTogether)
{
    // Each thread writes its own slot, and the slots are read only after both joins, so the test
    // needs no lock.
    const std::vector<ModuleDefinition>* seen[2]{};
    std::thread a ([&] { seen[0] = &moduleCatalogue(); });
    std::thread b ([&] { seen[1] = &moduleCatalogue(); });
    a.join();
    b.join();
    EXPECT_EQ (seen[0], seen[1]);
    EXPECT_EQ (seen[0], &moduleCatalogue());
}

struct IdLookupCase
{
    const char* id;
    Kind expectedKind; // -1: not found
};

void PrintTo (const IdLookupCase& c, std::ostream* os)
{
    *os << '"' << c.id << '"';
}

class IdLookup : public ::testing::TestWithParam<IdLookupCase>
{
};

TEST_P (IdLookup, FindsBuiltInTypesByExactId)
{
    const auto* definition = findModuleDefinitionById (GetParam().id);
    // A negative expected kind means no match, for which the lookup must return null and not a
    // substitute record.
    if (GetParam().expectedKind < 0)
        EXPECT_EQ (definition, nullptr);
    else
    {
        ASSERT_NE (definition, nullptr);
        EXPECT_EQ (definition->kind, GetParam().expectedKind);
    }
}

// The two filter ids share one kind. "Kick" differs from a known id only in case and must find
// nothing.
INSTANTIATE_TEST_SUITE_P (Catalogue, IdLookup,
                          ::testing::Values (IdLookupCase{"eddy-filter", kinds::dropsVcf},
                                             IdLookupCase{"wake-filter", kinds::dropsVcf},
                                             IdLookupCase{"kick", kinds::kick}, IdLookupCase{"Kick", -1},
                                             IdLookupCase{"", -1}, IdLookupCase{"midi-transpose", kinds::midiTranspose},
                                             IdLookupCase{"midi-out", kinds::midiOut}));

TEST (KindLookup, KindsWithoutARecordAnswerTheFirstRecord)
{
    // Addresses are compared, so the answer must be the catalogue's own first record, not an equal
    // copy of it.
    for (Kind kind : {-1, 106, 1000})
        EXPECT_EQ (&findModuleDefinition (kind, 0, false), &moduleCatalogue().front()) << kind;
    EXPECT_EQ (findModuleDefinition (kinds::kick, 0, false).id, "kick");
}

struct GateButtonsCase
{
    int count;
    int expectedButtons;
};

void PrintTo (const GateButtonsCase& c, std::ostream* os)
{
    *os << c.count << " buttons";
}

class GateButtons : public ::testing::TestWithParam<GateButtonsCase>
{
};

TEST_P (GateButtons, CountsAreClampedToOneToEight)
{
    const auto& definition = gateButtonsDefinition (GetParam().count);
    const auto buttons = (size_t)GetParam().expectedButtons;
    // Both sizes are asserted because front() and back() below are undefined on an empty list.
    ASSERT_EQ (definition.parameters.size(), buttons);
    ASSERT_EQ (definition.outputs.size(), buttons);
    EXPECT_EQ (definition.parameters.back().id, "mode" + juce::String (buttons));
    EXPECT_EQ (definition.parameters.back().name, "Button " + juce::String (buttons) + " Mode");
    EXPECT_EQ (definition.outputs.back().name, "G" + juce::String (buttons));
    EXPECT_EQ (definition.outputs.back().type, SignalType::event);
    EXPECT_EQ (definition.parameters.front().choices, juce::StringArray ({"Momentary", "Toggle", "Trigger"}));
}

// 1 and 8 are the edges that pass unchanged; 0 rises to 1, while 9 and 100 fall to 8.
INSTANTIATE_TEST_SUITE_P (Catalogue, GateButtons,
                          ::testing::Values (GateButtonsCase{0, 1}, GateButtonsCase{1, 1}, GateButtonsCase{4, 4},
                                             GateButtonsCase{8, 8}, GateButtonsCase{9, 8}, GateButtonsCase{100, 8}));
} // namespace
} // namespace tessivane::catalogue_order_test

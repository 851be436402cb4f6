/*
 * Runs the same rule checks over the module catalogue, with one set of test instances per record
 * position. Each instance uses its position to fetch a record and compares it with the separate
 * identity table, then checks its parameters and sockets. Two further tests cover what a single
 * record cannot show: gate button definitions built for a given count, and ids that must differ
 * across the whole catalogue.
 */
#include "CatalogueTestSupport.h"
#include "KindIdentities.h"
#include "catalogue/ModuleCatalogue.h"

#include <gtest/gtest.h>

#include <set>

namespace tessivane::catalogue_invariants_test
{
namespace
{
using namespace test;

// Every record of the catalogue, checked against the rules every reader relies on.
class EveryCatalogueRecord : public ::testing::TestWithParam<size_t>
{
protected:
    // Returns a reference into the catalogue, so the position must be below its size; the range
    // given at the instantiation has to match the number of records.
    const ModuleDefinition& record() const { return moduleCatalogue()[GetParam()]; }
};

TEST_P (EveryCatalogueRecord, CarriesItsKindsIdentity)
{
    const auto& identity = kindIdentity (record().kind);
    EXPECT_EQ (record().id, identity.id);
    EXPECT_EQ (record().name, identity.name);
    EXPECT_EQ (record().category, identity.category);
}

TEST_P (EveryCatalogueRecord, ParametersHaveValidRangesAndUniqueIds)
{
    const auto& parameters = record().parameters;
    EXPECT_LE (parameters.size(), (size_t)maxParametersPerModule);
    std::set<juce::String> ids;
    for (auto& parameter : parameters)
    {
        // insert reports false in second when the id is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE (ids.insert (parameter.id).second) << "duplicate id " << parameter.id;
        expectValidParameter (parameter);
    }
}

TEST_P (EveryCatalogueRecord, SocketsFollowTheCatalogueRules)
{
    // Note sources: MIDI In, the MIDI note tools, the arpeggiator, the note sequencers and the pads.
    static const std::set<Kind> noteSourceKinds{kinds::midiIn,      kinds::stepSequencer, kinds::euclideanSequencer,
                                                kinds::arpeggiator, kinds::quantizer,     kinds::midiRange,
                                                kinds::randomNotes, kinds::midiTranspose, kinds::pads,
                                                kinds::pads4,       kinds::pads8};
    const auto& definition = record();
    for (auto& input : definition.inputs)
    {
        EXPECT_TRUE (input.id.isEmpty());
        EXPECT_FALSE (input.noteSource);
        // The index points into this record's own parameters, so it must stay below their number;
        // -1 means that the input is tied to none, as audio inputs must be.
        EXPECT_LT (input.parameterIndex, (int)definition.parameters.size());
        if (input.type == SignalType::audio)
        {
            EXPECT_EQ (input.parameterIndex, -1) << input.name;
        }
    }
    for (auto& output : definition.outputs)
    {
        EXPECT_TRUE (output.id.isEmpty());
        EXPECT_EQ (output.parameterIndex, -1);
        if (output.noteSource)
        {
            // The rule runs one way: an output marked as a note source must belong to a listed
            // kind, but a listed kind is not required to have such an output.
            EXPECT_TRUE (noteSourceKinds.count (definition.kind)) << output.name;
        }
    }
}

// The end of the range is exclusive, so positions 0 to 104 are tested.
INSTANTIATE_TEST_SUITE_P (Catalogue, EveryCatalogueRecord, ::testing::Range<size_t> (0, 105),
                          // Named from the identity table, not the catalogue, so that listing the tests
                          // builds nothing: the first-use tests need a process where nothing is built yet.
                          [] (const auto& info)
                          {
                              const auto& identity = kindIdentity (catalogueOrder()[info.param]);
                              return "pos" + std::to_string (info.param) + "_" + testNameOf (identity.id);
                          });

TEST (GateButtonsDefinitions, EveryButtonCountKeepsTheParameterRules)
{
    for (int buttons = 1; buttons <= 8; ++buttons)
    {
        // Adds the button count to any failure message from the helper, which otherwise would not
        // tell which definition was being checked.
        SCOPED_TRACE (buttons);
        for (auto& parameter : gateButtonsDefinition (buttons).parameters)
            expectValidParameter (parameter);
    }
}

TEST (CatalogueIds, AreUniqueAcrossTheCatalogue)
{
    std::set<juce::String> ids;
    for (auto& definition : moduleCatalogue())
        EXPECT_TRUE (ids.insert (definition.id).second) << definition.id;
}
} // namespace
} // namespace tessivane::catalogue_invariants_test

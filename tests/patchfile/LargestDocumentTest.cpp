/*
 * Builds documents that sit at the patch limits, or one record past them, and sends them through
 * the XML writer and reader. The plain tests start from the filled state of largestState and work
 * on the XML tree it is written to. The parameterised suite joins its documents as text from small
 * builders, so a case can ask for exact numbers of records. An empty message from the reader
 * stands for success throughout; other texts name the limit that ended the read.
 */
#include "MacroPatchTestSupport.h"
#include "PatchXmlTestSupport.h"
#include "support/LargestPatch.h"

#include "catalogue/Kinds.h"
#include "model/DefaultPatches.h"
#include "model/PatchLimits.h"
#include "model/PatchValidation.h"
#include "model/SocketLookup.h"
#include "patchfile/DocumentAllowance.h"
#include "patchfile/PatchXml.h"
#include "patchfile/PatchXmlElementBound.h"
#include "patchfile/SafeXml.h"

#include <gtest/gtest.h>

namespace tessivane::largest_document_test
{
namespace
{
using test::fullValueList;
using test::largestState;
using test::mixerInputs;

TEST (LargestDocument, ThePatchOfEveryLimitRoundTrips)
{
    const auto state = largestState();
    ASSERT_EQ (definitionOf (state.patch.modules.front()).inputs.size(), (size_t)mixerInputs);
    bool needsDelay = false;
    ASSERT_EQ (validatePatch (state.patch, needsDelay), juce::String());

    // Kept for the last comparison: writing the state that was read must give this same text,
    // which also catches differences in fields without an expectation of their own.
    const auto text = writePatchXml (state, {})->toString();
    const auto read = test::roundTrip (state);
    EXPECT_EQ (read.patch.modules.size(), (size_t)maxModulesPerPatch);
    EXPECT_EQ (read.patch.cables.size(), (size_t)maxCablesPerPatch);
    EXPECT_EQ (read.patch.groups.size(), (size_t)maxModulesPerPatch);
    EXPECT_EQ (read.patch.performanceElements.size(), (size_t)maxPerformanceElements);
    test::expectSameMacros (state.patch, read.patch);
    for (size_t slot = 0; slot < (size_t)snapshotSlotsPerDocument; ++slot)
    {
        ASSERT_NE (read.snapshots[slot], nullptr);
        EXPECT_EQ (read.snapshots[slot]->moduleParameters, state.snapshots[slot]->moduleParameters);
    }
    EXPECT_EQ (writePatchXml (read, {})->toString(), text);
}

// An older file keeps a whole graph per snapshot slot: the largest graph without its macro targets,
// which the patch already spent, 64 times over still passes the door and reads.
TEST (LargestDocument, OlderWholeGraphSnapshotsOfTheLargestGraphRead)
{
    auto state = largestState();
    // Without the state's own snapshots, the slots in the document are those the loop adds.
    state.snapshots = {};
    const auto root = writePatchXml (state, {});
    const auto* graph = root->getChildByName ("GRAPH");
    ASSERT_NE (graph, nullptr);

    for (int slot = 0; slot < snapshotSlotsPerDocument; ++slot)
    {
        // A deep copy, so retagging it and dropping its MACRO children leaves the GRAPH element as
        // it was for the next round. The raw pointer is not leaked: addChildElement makes root its
        // owner.
        auto* snapshot = new juce::XmlElement (*graph);
        snapshot->setTagName ("SNAPSHOT");
        snapshot->setAttribute ("slot", slot);
        snapshot->deleteAllChildElementsWithTagName ("MACRO");
        root->addChildElement (snapshot);
    }

    DocumentState read;
    EXPECT_EQ (test::readDocumentText (root->toString(), read), juce::String());
    for (const auto& snapshot : read.snapshots)
        ASSERT_NE (snapshot, nullptr);
}

TEST (LargestDocument, TheAllowanceSpansTheOlderSnapshotGraphsToo)
{
    auto state = largestState();
    state.snapshots = {};
    const auto root = writePatchXml (state, {});
    // The graph has already used up the macro targets, so this single one in slot 0 is one too
    // many. The element is released because root takes ownership of it.
    root->addChildElement (test::parseDocument ("<SNAPSHOT slot=\"0\">" +
                                                test::macroElement (0, {}, test::targetElement (1, 0)) + "</SNAPSHOT>")
                               .release());
    EXPECT_EQ (test::readDocumentText (root->toString()), "Too many macro targets.");
}

juce::String valueEntries (int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << "<VALUE number=\"" << i << "\"/>";
    return text;
}

// Splitting the index by 96 keeps the pairs distinct: 95 gives (1, 95) and 96 gives (2, 0).
juce::String targets (int count, const juce::String& children = {})
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << test::targetElement (1 + i / 96, i % 96, {}, children);
    return text;
}

// External modules with this many sockets on each side and parameter values.
juce::String externalModules (int count, int socketsEach, int valuesEach)
{
    // Ids run from 1 to count. With 8 sockets and 80 values, a module carries 16 socket records
    // and 80 PARAM records; inputs and outputs both use the ids s0 to s7.
    juce::String text;
    for (int id = 1; id <= count; ++id)
    {
        juce::String records;
        for (const char* tag : {"INPUT", "OUTPUT"})
            for (int i = 0; i < socketsEach; ++i)
                records << "<" << tag << " id=\"s" << i << "\" name=\"S" << i << "\" signal=\"audio\"/>";
        for (int i = 0; i < valuesEach; ++i)
            records << "<PARAM id=\"p" << i << "\" value=\"0.5\"/>";
        text << test::moduleElement (id, "acme.delay", {},
                                     "<EXTERNAL provider=\"acme\" version=\"1\" name=\"Delay\">" + records +
                                         "</EXTERNAL>");
    }
    return text;
}

struct AllowanceCase
{
    const char* name;
    juce::String document;
    juce::String message;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type; failures then show the name.
void PrintTo (const AllowanceCase& c, std::ostream* os)
{
    *os << c.name;
}

class DocumentAllowances : public ::testing::TestWithParam<AllowanceCase>
{
};

// Counted while reading, before the patch rules look at what the records refer to.
TEST_P (DocumentAllowances, RefuseTheFirstRecordBeyondThem)
{
    EXPECT_EQ (test::readDocumentText (GetParam().document), GetParam().message);
}

// Integer division drops a remainder, so the value-list case below needs documentValueListEntries
// to be a multiple of fullValueList. Only then do these targets fill the allowance and one further
// entry exceed it.
const auto fullListsTargets = documentValueListEntries / fullValueList;

// The first two cases fill an allowance in macro 0 and go over it with a single record in macro 1,
// which shows that the count runs across macros. The last two belong together: the full set of
// external modules must read, and the same document with one more value in a snapshot must not.
INSTANTIATE_TEST_SUITE_P (
    LargestDocument, DocumentAllowances,
    ::testing::Values (
        AllowanceCase{"macro targets over two macros",
                      test::documentWithGraph (test::macroElement (0, {}, targets (documentMacroTargets)) +
                                               test::macroElement (1, {}, targets (1))),
                      "Too many macro targets."},
        AllowanceCase{"value-list entries over two macros",
                      test::documentWithGraph (
                          test::macroElement (0, {}, targets (fullListsTargets, valueEntries (fullValueList))) +
                          test::macroElement (1, {}, targets (1, valueEntries (1)))),
                      "Invalid selection of macro target values."},
        AllowanceCase{"128 external modules of every socket and value",
                      test::documentWithGraph (externalModules (maxModulesPerPatch, 8, 80)), juce::String()},
        AllowanceCase{"one more external value in an older snapshot",
                      test::documentWithGraph (externalModules (maxModulesPerPatch, 8, 80), {}, {},
                                               "<SNAPSHOT slot=\"0\">" + externalModules (1, 0, 1) + "</SNAPSHOT>"),
                      "Invalid external module data for acme.delay"}));
} // namespace
} // namespace tessivane::largest_document_test

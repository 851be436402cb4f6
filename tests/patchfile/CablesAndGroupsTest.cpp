/*
 * Checks how cables and groups pass between the stored XML and the patch in memory. Most tests
 * join text fragments into a graph, read it with readPatch and look at the resulting patch. The
 * numbering test also runs the other way: it writes a patch with one cable and takes the input
 * index from the XML. An input can have one number in the file and another in memory, so a table
 * of cases ties the two together in both directions. The last test recognises a limit that was
 * passed by the later error that ends the read.
 */
#include "PatchXmlTestSupport.h"

#include "model/DefaultPatches.h"
#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

namespace tessivane::cables_and_groups_test
{
namespace
{
using test::documentWithGraph;
using test::moduleElement;

// `more` goes into the tag as it stands, so it has to be complete, escaped attributes such as
// feedback="0".
juce::String cable (int from, int out, int to, int in, const juce::String& more = {})
{
    return "<CABLE from=\"" + juce::String (from) + "\" out=\"" + juce::String (out) + "\" to=\"" + juce::String (to) +
           "\" in=\"" + juce::String (in) + "\" " + more + "/>";
}

// A refused document is reported here but does not stop the calling test, because a fatal
// assertion needs a function that returns void. Tests that index the cables therefore assert their
// count first.
Patch readPatch (const juce::String& graphContent)
{
    DocumentState state;
    EXPECT_EQ (test::readDocumentText (documentWithGraph (graphContent), state), juce::String());
    return state.patch;
}

// The pointer leads into `root` and is valid while that element lives. It is null if the graph or
// the cable is missing.
const juce::XmlElement* firstCable (const juce::XmlElement& root)
{
    const auto* graph = root.getChildByName ("GRAPH");
    return graph != nullptr ? graph->getChildByName ("CABLE") : nullptr;
}

// Writes one cable from an Oscillator (id 1) into `port` of a module of `kind` (id 2).
juce::String storedInputOfCableInto (Kind kind, int extraInputs, int port)
{
    DocumentState state;
    state.patch.modules.push_back (makeCatalogueModule (1, kinds::oscillator, 0.0f, 0.0f));
    auto destination = makeCatalogueModule (2, kind, 400.0f, 0.0f);
    destination.extraInputs = extraInputs;
    state.patch.modules.push_back (destination);
    // Each end is given as module, port and whether it is an output; the last flag is the feedback
    // mark.
    state.patch.cables.push_back ({{1, 0, true}, {2, port, false}, false});
    const auto root = writePatchXml (state, {});
    const auto* element = firstCable (*root);
    // "(none)" equals no index, so a cable that was not written fails the comparison instead of
    // dereferencing null.
    return element != nullptr ? element->getStringAttribute ("in") : juce::String ("(none)");
}

// One input under both of its numbers: memoryPort is the port in the patch, storedIndex the "in"
// attribute of the file. `inputs` is the total that the module element states.
struct NumberingCase
{
    const char* type;
    Kind kind;
    int inputs;
    int memoryPort;
    int storedIndex;
};

// GoogleTest finds this by argument type and uses it to name the case in its output.
void PrintTo (const NumberingCase& c, std::ostream* os)
{
    *os << c.type << " port " << c.memoryPort;
}

class StoredInputNumbering : public ::testing::TestWithParam<NumberingCase>
{
};

TEST_P (StoredInputNumbering, IsWrittenAndReadBack)
{
    const auto& c = GetParam();
    // The model counts the inputs beyond the first two, the file counts them all: a mixer with 8
    // inputs has extraInputs 6 and is stored as inputs="8".
    EXPECT_EQ (storedInputOfCableInto (c.kind, c.inputs - 2, c.memoryPort), juce::String (c.storedIndex));

    // The reverse direction starts from text, not from the XML just written, so that an error made
    // alike in writer and reader cannot cancel out.
    const auto patch = readPatch (moduleElement (1, "oscillator") +
                                  moduleElement (2, c.type, "inputs=\"" + juce::String (c.inputs) + "\"") +
                                  cable (1, 0, 2, c.storedIndex));
    ASSERT_EQ (patch.cables.size(), 1u);
    EXPECT_EQ (patch.cables[0].to.port, c.memoryPort);
}

// With four inputs the quad-mixer stores port 3 as 5 and port 6 as 2, while port 12 of one with
// eight inputs keeps its number. The two plain mixers show a port that is the same on both sides.
// For the wake-filter, port 5 is stored as 6.
INSTANTIATE_TEST_SUITE_P (CablesAndGroups, StoredInputNumbering,
                          ::testing::Values (NumberingCase{"quad-mixer", kinds::advancedMixer, 4, 3, 5},
                                             NumberingCase{"quad-mixer", kinds::advancedMixer, 8, 12, 12},
                                             NumberingCase{"quad-mixer", kinds::advancedMixer, 4, 6, 2},
                                             NumberingCase{"stereo-quad-mixer", kinds::stereoAdvancedMixer, 4, 8, 4},
                                             NumberingCase{"stereo-quad-mixer", kinds::stereoAdvancedMixer, 4, 15, 15},
                                             NumberingCase{"mixer", kinds::mixer, 4, 3, 3},
                                             NumberingCase{"stereo-mixer", kinds::stereoMixer, 4, 5, 5},
                                             NumberingCase{"wake-filter", kinds::dropsVcf, 2, 5, 6},
                                             NumberingCase{"wake-filter", kinds::dropsVcf, 2, 0, 0}));

// Stored inputs 0 and 1 of a wake-filter both lead to port 0, and 6 and 7 both to port 5. Two
// cables from one output into such a pair would become the same cable twice, so one of them is
// dropped.
TEST (CablesAndGroups, WakeFilterInputsOfOneSourceMerge)
{
    const auto wake = moduleElement (1, "oscillator") + moduleElement (2, "lfo") + moduleElement (3, "wake-filter");

    const auto sameSource = readPatch (wake + cable (1, 0, 3, 0) + cable (1, 0, 3, 1));
    ASSERT_EQ (sameSource.cables.size(), 1u);
    EXPECT_EQ (sameSource.cables[0].to.port, 0);

    // Different sources both stay, although they now share port 0, and they keep the order of the
    // document, not that of their stored indices.
    const auto twoSources = readPatch (wake + cable (1, 0, 3, 1) + cable (2, 0, 3, 0));
    ASSERT_EQ (twoSources.cables.size(), 2u);
    EXPECT_EQ (twoSources.cables[0].to.port, 0);
    EXPECT_EQ (twoSources.cables[1].to.port, 0);
    EXPECT_EQ (twoSources.cables[0].from.module, 1) << "the other cables keep their order";

    const auto lastPair = readPatch (wake + cable (1, 0, 3, 7) + cable (1, 0, 3, 6));
    ASSERT_EQ (lastPair.cables.size(), 1u);
    EXPECT_EQ (lastPair.cables[0].to.port, 5);

    // The second input of a pair is moved to the shared port even when the first has no cable.
    const auto alone = readPatch (wake + cable (1, 0, 3, 7));
    ASSERT_EQ (alone.cables.size(), 1u);
    EXPECT_EQ (alone.cables[0].to.port, 5);
}

// "yes" counts as true and "0" as false, and a cable without the attribute is no feedback cable.
TEST (CablesAndGroups, FeedbackFollowsTheBooleanRule)
{
    const auto modules = moduleElement (1, "oscillator") + moduleElement (2, "vca") + moduleElement (3, "lfo");
    const auto patch = readPatch (modules + cable (1, 0, 2, 0, "feedback=\"yes\"") +
                                  cable (3, 0, 2, 1, "feedback=\"0\"") + cable (3, 0, 1, 0));
    ASSERT_EQ (patch.cables.size(), 3u);
    EXPECT_TRUE (patch.cables[0].feedback);
    EXPECT_FALSE (patch.cables[1].feedback);
    EXPECT_FALSE (patch.cables[2].feedback);
    // The cable text says nothing about direction: the reader sets the output flag from the end at
    // which a socket stands.
    EXPECT_TRUE (patch.cables[0].from.output);
    EXPECT_FALSE (patch.cables[0].to.output);
}

// The module element does not mention submixes, so the flag has to come from the cable: output 2
// switches it on, output 0 leaves it off.
TEST (CablesAndGroups, ACableFromASubmixOutputTurnsTheSubmixesOn)
{
    const auto patch = readPatch (moduleElement (1, "cv-mixer") + moduleElement (2, "vca") + cable (1, 2, 2, 1));
    EXPECT_TRUE (patch.modules[0].submixes);

    const auto unused = readPatch (moduleElement (1, "cv-mixer") + moduleElement (2, "vca") + cable (1, 0, 2, 1));
    EXPECT_FALSE (unused.modules[0].submixes);
}

TEST (CablesAndGroups, GroupsReadAsStored)
{
    const auto patch = readPatch (moduleElement (1, "vca") + moduleElement (2, "lfo") +
                                  "<GROUP id=\"5\" x=\"10.5\" y=\"-20\" width=\"800\" height=\"900\" title=\" Keys\t\""
                                  " colour=\"3\"><MEMBER module=\"2\"/><other/><member module=\"1\"/></GROUP>");
    ASSERT_EQ (patch.groups.size(), 1u);
    const auto& group = patch.groups[0];
    EXPECT_EQ (group.id, 5);
    EXPECT_EQ (group.x, 10.5f);
    EXPECT_EQ (group.y, -20.0f);
    EXPECT_EQ (group.width, 800.0f);
    EXPECT_EQ (group.height, 900.0f);
    EXPECT_EQ (group.title, " Keys\t") << "group titles are not sanitised";
    EXPECT_EQ (group.colour, 3);
    // Members keep the order of the document. The unknown element between them is skipped, and the
    // lower-case tag counts as a member.
    EXPECT_EQ (group.members, (std::vector<int>{2, 1}));
}

TEST (CablesAndGroups, TheLimitsThemselvesPass)
{
    juce::String members;
    for (int i = 1; i <= 128; ++i)
        members << "<MEMBER module=\"" << i << "\"/>";
    // Read far enough to pass the member limit; the patch rules then refuse the missing modules.
    EXPECT_EQ (test::readDocumentText (
                   documentWithGraph ("<GROUP id=\"1\" width=\"100\" height=\"100\">" + members + "</GROUP>")),
               "Too many module groups.");

    juce::String cables;
    for (int i = 1; i <= 256; ++i)
        cables << "<CABLE/>";
    // The empty elements connect nothing, so the read ends over a cable's sockets and not over the
    // number of cables: 256 are still allowed.
    EXPECT_EQ (test::readDocumentText (documentWithGraph (cables)), "Connect an output to an input.");
}
} // namespace
} // namespace tessivane::cables_and_groups_test

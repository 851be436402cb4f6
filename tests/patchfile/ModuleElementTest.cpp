/*
 * Checks what module elements have in common: type names, parameters with their lock and
 * controller companions, snapshot keys, labels and attribute order. Tests read a graph fragment
 * with readPatch, write a state with writePatchXml, or do both in turn to see what a load and save
 * changes. A module keeps parameter values, locks and controllers in arrays that share one index,
 * so parameterIndex looks the position up in the module's definition by id. firstModuleElement
 * then gives access to the written form.
 */
#include "PatchXmlTestSupport.h"

#include "catalogue/DefinitionLookup.h"
#include "model/DefaultPatches.h"
#include "model/SocketLookup.h"
#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

namespace tessivane::module_element_test
{
namespace
{
using test::documentWithGraph;
using test::moduleElement;

// graphContent goes inside the GRAPH element and graphAttributes onto it. Callers index the
// modules directly, so the content has to contain the ones they ask for.
Patch readPatch (const juce::String& graphContent, const juce::String& graphAttributes = {})
{
    DocumentState state;
    const auto message = test::readDocumentText (documentWithGraph (graphContent, graphAttributes), state);
    EXPECT_EQ (message, juce::String());
    return state.patch;
}

// The index fits parameters, locks and cc alike. An unknown id marks the test as failed and yields
// 0, so the caller still gets an index to carry on with.
int parameterIndex (const Module& module, const juce::String& id)
{
    const auto& parameters = definitionOf (module).parameters;
    for (size_t p = 0; p < parameters.size(); ++p)
        if (parameters[p].id == id)
            return (int)p;
    ADD_FAILURE() << "no parameter " << id;
    return 0;
}

// The reference points into the given tree, so the root must outlive it. Searching by tag name
// skips whatever stands before the first module.
const juce::XmlElement& firstModuleElement (const juce::XmlElement& root)
{
    return *root.getChildByName ("GRAPH")->getChildByName ("MODULE");
}

TEST (ModuleElement, TypesReadAsTheirKinds)
{
    const auto patch =
        readPatch (moduleElement (1, "glintra") + moduleElement (2, "tiltwerk") + moduleElement (3, "eddy-filter"));
    EXPECT_EQ (patch.modules[0].kind, kinds::glintra);
    EXPECT_EQ (patch.modules[1].kind, kinds::tiltwerk);
    EXPECT_EQ (patch.modules[2].kind, kinds::dropsVcf);
}

// The old name is accepted on reading but never kept: loading eddy-filter and saving it again
// gives wake-filter.
TEST (ModuleElement, TheFormerWakeFilterIdIsWrittenAsTheCurrentOne)
{
    DocumentState state;
    state.patch = readPatch (moduleElement (1, "eddy-filter"));
    const auto root = writePatchXml (state, {});
    EXPECT_EQ (firstModuleElement (*root).getStringAttribute ("type"), "wake-filter");
}

TEST (ModuleElement, AMissingParameterTakesItsDefault)
{
    const auto patch = readPatch (moduleElement (1, "filter", "resonance=\"0.25\""));
    const auto& module = patch.modules[0];
    const auto& definition = definitionOf (module);
    // The expected value is taken from the definition, so changing the default cutoff does not
    // break this test.
    EXPECT_EQ (module.parameters[(size_t)parameterIndex (module, "cutoff")],
               definition.parameters[(size_t)parameterIndex (module, "cutoff")].defaultValue);
    EXPECT_EQ (module.parameters[(size_t)parameterIndex (module, "resonance")], 0.25f);
}

TEST (ModuleElement, CompanionsLockAndMapAParameter)
{
    const auto patch = readPatch (moduleElement (1, "filter", "lock_cutoff=\"true\" cc_cutoff=\"74\""));
    const auto& module = patch.modules[0];
    const auto cutoff = (size_t)parameterIndex (module, "cutoff");
    EXPECT_TRUE (module.locks[cutoff]);
    EXPECT_EQ (module.cc[cutoff], 74);
    // A controller of -1 means that none is mapped, which is what a parameter without a cc_
    // attribute gets.
    EXPECT_EQ (module.cc[(size_t)parameterIndex (module, "resonance")], -1);
}

TEST (ModuleElement, TiltStoresItsManualPositionUnderItsOwnNames)
{
    // The canvas position differs from the parameter values set below, so a mix-up between the two
    // would show.
    auto tilt = makeCatalogueModule (1, kinds::tilt, 200.0f, 300.0f);
    const auto x = (size_t)parameterIndex (tilt, "x");
    const auto y = (size_t)parameterIndex (tilt, "y");
    tilt.parameters[x] = 0.25f;
    tilt.parameters[y] = -0.5f;
    tilt.locks[x] = true;
    tilt.cc[y] = 12;
    DocumentState state;
    state.patch.modules.push_back (tilt);

    const auto root = writePatchXml (state, {});
    const auto& element = firstModuleElement (*root);
    // On a module element x and y already hold the canvas position, so the parameters with those
    // ids are stored as manualX and manualY. The companions clash with nothing and keep the plain
    // ids, as in lock_x and cc_y.
    EXPECT_EQ (element.getStringAttribute ("x"), "200.0");
    EXPECT_EQ (element.getStringAttribute ("manualX"), "0.25");
    EXPECT_EQ (element.getStringAttribute ("manualY"), "-0.5");
    EXPECT_EQ (element.getStringAttribute ("lock_x"), "1");
    EXPECT_EQ (element.getStringAttribute ("cc_y"), "12");

    // Reading back shows that the renaming is undone, and that the position 200 does not end up in
    // the x parameter.
    const auto read = test::roundTrip (state);
    test::expectSameStoredModule (tilt, read.patch.modules[0]);
}

TEST (ModuleElement, SnapshotKeysReadInEitherCaseAndWriteInLowerCase)
{
    DocumentState state;
    state.patch = readPatch (moduleElement (1, "vca", "snapshotKey=\"0123456789ABCDEF0123456789ABCDEF\""));
    EXPECT_EQ (state.patch.modules[0].snapshotKey.toString(), "0123456789abcdef0123456789abcdef");
    const auto withKey = writePatchXml (state, {});
    EXPECT_EQ (firstModuleElement (*withKey).getStringAttribute ("snapshotKey"), "0123456789abcdef0123456789abcdef");

    // A null key stands for no key, so the attribute is left out altogether.
    state.patch.modules[0].snapshotKey = juce::Uuid::null();
    const auto withoutKey = writePatchXml (state, {});
    EXPECT_FALSE (firstModuleElement (*withoutKey).hasAttribute ("snapshotKey"));
}

// Without a morphTime of its own, the module takes the graph's snapshotFadeMs, held to 0 to 5000:
// 9000 becomes 5000 and -20 becomes 0. With snapshotMorphMaxMs at 120000, a morphTime of 90000 is
// accepted but brought down to 60000.
TEST (ModuleElement, SnapshotSwitchMorphTimeFollowsTheGraphsLimits)
{
    const auto morphOf = [] (const Patch& patch) { return patch.modules[0].parameters[0]; };
    EXPECT_EQ (morphOf (readPatch (moduleElement (1, "snapshot-switch"), "snapshotFadeMs=\"2500\"")), 2500.0f);
    EXPECT_EQ (morphOf (readPatch (moduleElement (1, "snapshot-switch"), "snapshotFadeMs=\"9000\"")), 5000.0f);
    EXPECT_EQ (morphOf (readPatch (moduleElement (1, "snapshot-switch"), "snapshotFadeMs=\"-20\"")), 0.0f);
    EXPECT_EQ (morphOf (readPatch (moduleElement (1, "snapshot-switch", "morphTime=\"90000\""),
                                   "snapshotMorphMaxMs=\"120000\"")),
               60000.0f);
    EXPECT_EQ (morphOf (readPatch (moduleElement (1, "snapshot-switch", "morphTime=\"1200\""))), 1200.0f);
}

TEST (ModuleElement, LabelsAreSanitised)
{
    const auto longLabel = juce::String::repeatedString ("L", 200);
    // The character references 9 and 10 are a tab and a newline. Each becomes one space and the
    // ends are trimmed, but spaces inside are not merged, so A and B stay two spaces apart. Labels
    // are cut at 128 characters.
    const auto patch = readPatch (moduleElement (1, "vca", "customLabel=\"Lead&#9;Synth&#10;\"") +
                                  moduleElement (2, "vca", "customLabel=\"A&#9;&#10;B\"") +
                                  moduleElement (3, "vca", "customLabel=\"" + longLabel + "\""));
    EXPECT_EQ (patch.modules[0].customLabel, "Lead Synth");
    EXPECT_EQ (patch.modules[1].customLabel, "A  B");
    EXPECT_EQ (patch.modules[2].customLabel, longLabel.substring (0, 128));
}

// The type comes straight from the document, so the message repeats no more than 128 of its 5000
// characters.
TEST (ModuleElement, UnknownTypesAreEchoedOnlyInPart)
{
    const auto type = juce::String::repeatedString ("x", 5000);
    EXPECT_EQ (test::readDocumentText (documentWithGraph (moduleElement (1, type))),
               "Unknown module: " + type.substring (0, 128));
}

TEST (ModuleElement, CommonAttributesAreWrittenInTheirOrder)
{
    auto module = makeCatalogueModule (4, kinds::vca, 1.5f, -2.0f); // an Amplifier
    module.customLabel = "Amp";
    module.snapshotKey = juce::Uuid ("00112233445566778899aabbccddeeff");
    module.voiceMode = VoiceMode::polyphonic;
    DocumentState state;
    state.patch.modules.push_back (module);

    const auto root = writePatchXml (state, {});
    const auto& element = firstModuleElement (*root);
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.add (element.getAttributeName (i));
    // Joining the names compares order and completeness at once: an added, missing or moved
    // attribute fails here. The module's own parameters come after the common attributes.
    EXPECT_EQ (names.joinIntoString (" "),
               "id snapshotKey type x y customLabel bypassed minimized voiceMode gain response gainUnit");
    // A flag that is off is written as 0 and not left out, and the voice mode is stored as a
    // number.
    EXPECT_EQ (element.getStringAttribute ("bypassed"), "0");
    EXPECT_EQ (element.getStringAttribute ("voiceMode"), "2");
}

// Standard XML forbids repeated attributes, but the parser lets them through, so the outcome is
// pinned: the first value wins and the later id, type and x have no effect.
TEST (ModuleElement, ARepeatedAttributeIsSeenWithItsFirstValue)
{
    DocumentState state;
    ASSERT_EQ (
        test::readDocumentText (
            test::documentWithGraph ("<MODULE id=\"4\" id=\"5\" type=\"vca\" type=\"lfo\" x=\"1\" x=\"2\"/>"), state),
        juce::String());
    ASSERT_EQ (state.patch.modules.size(), 1u);
    EXPECT_EQ (state.patch.modules[0].id, 4);
    EXPECT_EQ (state.patch.modules[0].kind, kinds::vca);
    EXPECT_EQ (state.patch.modules[0].x, 1.0f);
}
} // namespace
} // namespace tessivane::module_element_test

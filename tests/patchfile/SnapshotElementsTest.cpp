/*
 * Checks how snapshots are read from a patch document and written back. A PARAMETER_SNAPSHOT holds
 * macro positions and parameter values filed under module keys, while a SNAPSHOT holds whole
 * modules that are matched to the live graph and may give its modules keys. Small builders
 * assemble the XML text, the reader fills a `DocumentState`, and the tests look at the returned
 * message, empty on success, or at the state's snapshot slots. `keyText` ties both sides together,
 * since the same number yields the same key in a document and in an expectation. The last test
 * calls the writer directly to pin its output order.
 */
#include "PatchXmlTestSupport.h"

#include "patchfile/PatchXml.h"
#include "patchfile/SnapshotElements.h"

#include <gtest/gtest.h>

namespace tessivane::snapshot_elements_test
{
namespace
{
using test::documentWithGraph;
using test::moduleElement;

// These are compared with the reader's messages character by character, so rewording one there
// means changing it here too.
const juce::String invalidIdentity = "Invalid snapshot module identity.";
const juce::String invalidParameters = "Invalid snapshot module parameters.";
const juce::String invalidId = "Invalid snapshot parameter ID.";
const juce::String invalidValue = "Invalid snapshot parameter value.";
const juce::String invalidPosition = "Invalid snapshot macro position.";

// A distinct non-zero key for each number.
juce::String keyText (int n)
{
    // Padding on the left gives every key 32 digits and keeps the numbers distinct: 128 becomes
    // thirty zeros followed by 80.
    return juce::String::toHexString (n).paddedLeft ('0', 32);
}

juce::String moduleParameters (const juce::String& attributes)
{
    return "<MODULE_PARAMETERS " + attributes + "/>";
}

// The default parameter matters: a module with a key and no parameters is refused, so a caller
// testing something else needs at least one valid value.
juce::String keyed (int n, const juce::String& parameters = "p_gain=\"0.5\"")
{
    return moduleParameters ("snapshotKey=\"" + keyText (n) + "\" " + parameters);
}

// Names run from `p_v0` to `p_v` followed by count - 1, each holding its own index, so no name
// repeats and a count of 97 breaks only the limit on their number.
juce::String parameterAttributes (int count)
{
    juce::String text;
    for (int i = 0; i < count; ++i)
        text << " p_v" << i << "=\"" << i << "\"";
    return text;
}

// The slot is fixed at 0, which is where `readSnapshot` looks for the result. `graphContent`
// supplies live modules for the cases whose outcome depends on the kind of module a key belongs
// to.
juce::String snapshotDocument (const juce::String& content, const juce::String& graphContent = {})
{
    return documentWithGraph (graphContent, {}, {},
                              "<PARAMETER_SNAPSHOT slot=\"0\">" + content + "</PARAMETER_SNAPSHOT>");
}

// Uses keys 1 to count, so a module appended by the caller needs a higher number to avoid being
// refused as a duplicate.
juce::String manyModules (int count)
{
    juce::String text;
    for (int n = 1; n <= count; ++n)
        text << keyed (n);
    return text;
}

struct SnapshotCase
{
    const char* name;
    juce::String content;
    // The complete message expected from the reader.
    juce::String message;
};

void PrintTo (const SnapshotCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedSnapshots : public ::testing::TestWithParam<SnapshotCase>
{
};

TEST_P (MalformedSnapshots, FailWithTheirMessage)
{
    DocumentState state;
    state.panX = 7.0f;
    EXPECT_EQ (test::readDocumentText (snapshotDocument (GetParam().content), state), GetParam().message);
    EXPECT_EQ (state.panX, 7.0f) << "a failed read leaves the state alone";
}

// Several rows sit one step past a limit that `ReadTheLimitsThemselves` accepts: 129 modules
// against 128, 97 parameters against 96, and 129 characters after "p_" against 128. 1e39 is a
// valid number but exceeds the largest float, about 3.4e38. The last row holds two errors, and
// getting the message for the parameter value shows that modules are checked first even though the
// position comes first in the text.
INSTANTIATE_TEST_SUITE_P (
    Snapshots, MalformedSnapshots,
    ::testing::Values (
        SnapshotCase{"no key", moduleParameters ("p_gain=\"1\""), invalidIdentity},
        SnapshotCase{"empty key", moduleParameters ("snapshotKey=\"\" p_gain=\"1\""), invalidIdentity},
        SnapshotCase{"all-zero key", moduleParameters ("snapshotKey=\"" + keyText (0) + "\" p_gain=\"1\""),
                     invalidIdentity},
        SnapshotCase{"key with dashes",
                     moduleParameters ("snapshotKey=\"01234567-89ab-cdef-0123-456789abcdef\" p_gain=\"1\""),
                     invalidIdentity},
        SnapshotCase{"129th module", manyModules (129), invalidIdentity},
        SnapshotCase{"same key twice", keyed (1) + keyed (1), invalidParameters},
        SnapshotCase{"key alone", moduleParameters ("snapshotKey=\"" + keyText (1) + "\""), invalidParameters},
        SnapshotCase{"97 parameters", keyed (1, parameterAttributes (97)), invalidParameters},
        SnapshotCase{"bare prefix", keyed (1, "p_=\"1\""), invalidId},
        SnapshotCase{"no prefix", keyed (1, "gain=\"1\""), invalidId},
        SnapshotCase{"131-character name", keyed (1, "p_" + juce::String::repeatedString ("a", 129) + "=\"1\""),
                     invalidId},
        SnapshotCase{"text after the number", keyed (1, "p_gain=\"1.5x\""), invalidValue},
        SnapshotCase{"empty value", keyed (1, "p_gain=\"\""), invalidValue},
        SnapshotCase{"beyond float", keyed (1, "p_gain=\"1e39\""), invalidValue},
        SnapshotCase{"infinity", keyed (1, "p_gain=\"inf\""), invalidValue},
        SnapshotCase{"not a number", keyed (1, "p_gain=\"nan\""), invalidValue},
        SnapshotCase{"position above 1", "<MACRO_POSITION slot=\"1\" value=\"1.01\"/>", invalidPosition},
        SnapshotCase{"position without slot", "<MACRO_POSITION value=\"0.5\"/>", invalidPosition},
        SnapshotCase{"position slot 64", "<MACRO_POSITION slot=\"64\" value=\"0.5\"/>", invalidPosition},
        SnapshotCase{"position without value", "<MACRO_POSITION slot=\"2\"/>", invalidPosition},
        SnapshotCase{"position not a number", "<MACRO_POSITION slot=\"2\" value=\"nan\"/>", invalidPosition},
        SnapshotCase{"position slot twice",
                     "<MACRO_POSITION slot=\"2\" value=\"0.5\"/><MACRO_POSITION slot=\"2\" value=\"0.25\"/>",
                     invalidPosition},
        SnapshotCase{"modules are read before positions",
                     "<MACRO_POSITION slot=\"99\" value=\"0.5\"/>" + keyed (1, "p_gain=\"x\""), invalidValue}));

// Reads a document that is expected to be valid and returns its slot 0. The shared pointer keeps
// the snapshot alive after the local state is gone. A failed read is reported but does not stop
// the calling test, so callers check for null before using the result.
std::shared_ptr<const SnapshotParameters> readSnapshot (const juce::String& content,
                                                        const juce::String& graphContent = {})
{
    DocumentState state;
    EXPECT_EQ (test::readDocumentText (snapshotDocument (content, graphContent), state), juce::String());
    return state.snapshots[0];
}

TEST (SnapshotElements, ReadTheLimitsThemselves)
{
    // Reaches both limits in one document: 127 modules with one parameter each, then a 128th with
    // 96.
    const auto full = readSnapshot (manyModules (127) + keyed (128, parameterAttributes (96)));
    ASSERT_NE (full, nullptr);
    EXPECT_EQ (full->moduleParameters.size(), 128u);
    EXPECT_EQ (full->moduleParameters.at (juce::Uuid (keyText (128))).size(), 96u);

    // Collects what is unusual but accepted: a key in capitals, a space before a number, a name of
    // 128 characters after the prefix, the largest float, and macro positions at both ends of
    // their slot and value ranges.
    const auto extreme =
        readSnapshot (moduleParameters ("snapshotKey=\"0123456789ABCDEF0123456789ABCDEF\" p_low=\" -1e38\" p_" +
                                        juce::String::repeatedString ("a", 128) + "=\"3.4028234663852886e38\"") +
                      "<MACRO_POSITION slot=\"63\" value=\"1.0\"/><MACRO_POSITION slot=\"0\" value=\"0\"/>");
    ASSERT_NE (extreme, nullptr);
    // The key was stored in capitals and is looked up in lower case, so the match has to be by
    // identity and not by text.
    const auto& values = extreme->moduleParameters.at (juce::Uuid ("0123456789abcdef0123456789abcdef"));
    EXPECT_FLOAT_EQ (values.at ("low"), -1e38f);
    EXPECT_EQ (values.at (juce::String::repeatedString ("a", 128)), std::numeric_limits<float>::max());
    // The map orders its entries by slot, so slot 0 comes first here although the document names
    // slot 63 first.
    EXPECT_EQ (extreme->macroPositions, (std::map<int, float>{{0, 0.0f}, {63, 1.0f}}));
}

struct FormantCase
{
    const char* name;
    juce::String stored;
    // Everything the module should hold after reading. Because the whole map is compared, a
    // leftover `formants` entry fails the test as well.
    std::map<juce::String, float> expected;
};

void PrintTo (const FormantCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormantSwitches : public ::testing::TestWithParam<FormantCase>
{
};

// The snapshot itself does not say what kind of module a key belongs to. Only this live module,
// carrying the same key, marks the stored values as those of a pitch shifter.
const juce::String pitchShifterWithKey = moduleElement (1, "pitch-shifter", "snapshotKey=\"" + keyText (1) + "\"");

TEST_P (FormantSwitches, BecomeTheFormantMode)
{
    const auto snapshot = readSnapshot (keyed (1, GetParam().stored), pitchShifterWithKey);
    ASSERT_NE (snapshot, nullptr);
    EXPECT_EQ (snapshot->moduleParameters.at (juce::Uuid (keyText (1))), GetParam().expected);
}

// A switch above one half becomes mode 2 and one half or less becomes mode 1, so 0.7 gives 2 and
// 0.5 gives 1. A mode stored alongside wins: 0.9 alone would give 2, but the stored 1 stays.
// Without the switch no mode is added.
INSTANTIATE_TEST_SUITE_P (
    Snapshots, FormantSwitches,
    ::testing::Values (FormantCase{"on", "p_formants=\"0.7\" p_mix=\"1\"", {{"formantMode", 2.0f}, {"mix", 1.0f}}},
                       FormantCase{"half is off", "p_formants=\"0.5\"", {{"formantMode", 1.0f}}},
                       FormantCase{
                           "stored mode stays", "p_formants=\"0.9\" p_formantMode=\"1\"", {{"formantMode", 1.0f}}},
                       FormantCase{"without formants", "p_transpose=\"3\"", {{"transpose", 3.0f}}}));

// 1.5 is an acceptable float, so it passes the general value check and fails only because the key
// belongs to a pitch shifter. The same text under a `vca` is read without complaint.
TEST (SnapshotElements, FormantSwitchOutsideItsRangeFails)
{
    EXPECT_EQ (test::readDocumentText (snapshotDocument (keyed (1, "p_formants=\"1.5\""), pitchShifterWithKey)),
               "Invalid legacy snapshot formant mode.");
    // Other kinds keep a value of that name as stored.
    const auto other =
        readSnapshot (keyed (1, "p_formants=\"1.5\""), moduleElement (1, "vca", "snapshotKey=\"" + keyText (1) + "\""));
    ASSERT_NE (other, nullptr);
    EXPECT_EQ (other->moduleParameters.at (juce::Uuid (keyText (1))).at ("formants"), 1.5f);
}

// The spaces around the name are deliberate: the reader is expected to trim them, leaving "Older".
juce::String wholeGraphSnapshot (int slot, const juce::String& modules)
{
    return "<SNAPSHOT slot=\"" + juce::String (slot) + "\" name=\" Older \">" + modules + "</SNAPSHOT>";
}

TEST (SnapshotElements, WholeGraphSnapshotsGiveModulesKeys)
{
    // None of the live modules has a key yet, so a stored module can only be matched by its id and
    // kind.
    const auto graph = moduleElement (1, "vca", "gain=\"0.9\"") + moduleElement (2, "lfo") + moduleElement (3, "lfo") +
                       moduleElement (4, "snapshot-switch");
    // Module 3 was a VCA when the snapshot was taken: a different module now.
    const auto stored = moduleElement (1, "vca", "gain=\"0.25\"") + moduleElement (2, "lfo", "rate=\"3\"") +
                        moduleElement (3, "vca") + moduleElement (4, "snapshot-switch") + moduleElement (9, "vca");
    DocumentState state;
    ASSERT_EQ (test::readDocumentText (documentWithGraph (graph, {}, {}, wholeGraphSnapshot (4, stored)), state),
               juce::String());

    const auto& modules = state.patch.modules;
    EXPECT_FALSE (modules[0].snapshotKey.isNull());
    EXPECT_FALSE (modules[1].snapshotKey.isNull());
    // Each matched module needs a key of its own, otherwise their stored values would fall
    // together under one entry.
    EXPECT_NE (modules[0].snapshotKey, modules[1].snapshotKey);
    EXPECT_TRUE (modules[2].snapshotKey.isNull());
    EXPECT_TRUE (modules[3].snapshotKey.isNull()) << "Snapshot Switches are never captured";

    const auto snapshot = state.snapshots[4];
    ASSERT_NE (snapshot, nullptr);
    EXPECT_EQ (state.snapshotNames[4], "Older");
    EXPECT_TRUE (snapshot->macroPositions.empty());
    // Modules 1 and 2 remain out of the five stored. Module 3 changed kind, 4 is a Snapshot
    // Switch, and 9 has no counterpart in the live graph.
    ASSERT_EQ (snapshot->moduleParameters.size(), 2u);
    EXPECT_EQ (snapshot->moduleParameters.at (modules[0].snapshotKey).at ("gain"), 0.25f);
    EXPECT_EQ (snapshot->moduleParameters.at (modules[1].snapshotKey).at ("rate"), 3.0f);
    // Reading a snapshot must not apply it: the graph's gain of 0.9 stands while 0.25 is kept in
    // the slot.
    EXPECT_EQ (modules[0].parameters[0], 0.9f) << "the live value stays";

    // The new keys are the patch's own from now on.
    const auto again = test::roundTrip (state);
    // Snapshot values are found through the key alone, so a key that changed or got lost on saving
    // would cut the module off from its stored values.
    EXPECT_EQ (again.patch.modules[0].snapshotKey, modules[0].snapshotKey);
    ASSERT_NE (again.snapshots[4], nullptr);
    EXPECT_EQ (again.snapshots[4]->moduleParameters, snapshot->moduleParameters);
}

TEST (SnapshotElements, WholeGraphSnapshotsSkipModulesKnownUnderAnotherKey)
{
    // Ids and kinds agree on both sides here, so only the keys can keep the stored values out.
    // Module 1 has key 1 against the stored key 2, and module 2 has none against the stored key 3.
    const auto graph = moduleElement (1, "vca", "snapshotKey=\"" + keyText (1) + "\"") + moduleElement (2, "vca");
    const auto stored = moduleElement (1, "vca", "snapshotKey=\"" + keyText (2) + "\" gain=\"0.1\"") +
                        moduleElement (2, "vca", "snapshotKey=\"" + keyText (3) + "\" gain=\"0.2\"");
    DocumentState state;
    ASSERT_EQ (test::readDocumentText (documentWithGraph (graph, {}, {}, wholeGraphSnapshot (0, stored)), state),
               juce::String());
    // The slot is still filled, with a snapshot that holds no modules.
    const auto& values = state.snapshots[0]->moduleParameters;
    EXPECT_EQ (values.count (juce::Uuid (keyText (1))), 0u);
    EXPECT_EQ (values.size(), 0u) << "module 2 has no key and the stored one has another";
    // Unlike a stored module without a key, one with a key of its own does not cause the live
    // module to be given one.
    EXPECT_TRUE (state.patch.modules[1].snapshotKey.isNull());
}

// The modules inside a SNAPSHOT fail with the same message as those of a live graph, with nothing
// added to say that a snapshot was being read.
TEST (SnapshotElements, WholeGraphSnapshotPassesItsGraphMessageOn)
{
    EXPECT_EQ (test::readDocumentText (documentWithGraph (moduleElement (1, "vca"), {}, {},
                                                          wholeGraphSnapshot (0, moduleElement (1, "Nothing")))),
               "Unknown module: Nothing");
}

TEST (SnapshotElements, WriterOrdersPositionsKeysAndIds)
{
    SnapshotParameters snapshot;
    // Positions, keys and ids are all entered out of order, so the sorted output cannot simply
    // follow the order of entry.
    snapshot.macroPositions = {{5, 0.25f}, {1, 1.0f}};
    snapshot.moduleParameters[juce::Uuid (keyText (0xb0))] = {{"zeta", 2.0f}, {"alpha", 0.5f}, {"Beta", -1.0f}};
    snapshot.moduleParameters[juce::Uuid (keyText (0x0a))] = {{"gain", 0.0f}};

    juce::XmlElement element ("PARAMETER_SNAPSHOT");
    writeSnapshotContent (element, snapshot);

    juce::StringArray written;
    for (auto* child = element.getFirstChildElement(); child != nullptr; child = child->getNextElement())
    {
        juce::StringArray attributes;
        // Attributes are listed in the order they were set, so the joined text also pins that the
        // key precedes the parameters.
        for (int i = 0; i < child->getNumAttributes(); ++i)
            attributes.add (child->getAttributeName (i) + "=" + child->getAttributeValue (i));
        written.add (child->getTagName() + " " + attributes.joinIntoString (" "));
    }
    // Ids sort by character code, which puts the capital in "Beta" ahead of "alpha". Whole numbers
    // keep a decimal, as in 1.0, and a value of zero is written out, not skipped.
    EXPECT_EQ (written.joinIntoString ("\n"), "MACRO_POSITION slot=1 value=1.0\n"
                                              "MACRO_POSITION slot=5 value=0.25\n"
                                              "MODULE_PARAMETERS snapshotKey=" +
                                                  keyText (0x0a) +
                                                  " p_gain=0.0\n"
                                                  "MODULE_PARAMETERS snapshotKey=" +
                                                  keyText (0xb0) + " p_Beta=-1.0 p_alpha=0.5 p_zeta=2.0");
}
} // namespace
} // namespace tessivane::snapshot_elements_test

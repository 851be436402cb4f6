/*
 * Pins the messages the reader gives for malformed documents, the limits it still accepts, and
 * what it leaves in the caller's state. Small helpers build repeated or almost valid XML, and a
 * table pairs each broken document with the exact message expected. The later tests read into a
 * DocumentState and check its fields. Throughout, an empty message means that the read succeeded.
 */
#include "PatchXmlTestSupport.h"

#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

namespace tessivane::patch_xml_read_errors_test
{
namespace
{
using test::documentWithGraph;
using test::moduleElement;

// Calls make with 1 up to count and joins the results, so a callback can use its argument as an id
// that does not repeat. A count of 0 gives an empty string.
juce::String repeated (int count, const std::function<juce::String (int)>& make)
{
    juce::String text;
    for (int i = 1; i <= count; ++i)
        text << make (i);
    return text;
}

// The ids are distinct, so with 129 modules the number of them is the only thing wrong and no
// repeated id can be reported instead.
juce::String modules (int count)
{
    return repeated (count, [] (int id) { return moduleElement (id, "vca"); });
}

// Builds a waveform of 128 points and leaves out the one named. Points count from 0, so -1 leaves
// none out and gives a complete waveform, while 64 gives one with 127 points.
juce::String lfoChild (int missingPoint)
{
    juce::String points;
    for (int i = 0; i < 128; ++i)
        if (i != missingPoint)
            points << " p" << i << "=\"0.5\"";
    // Some cases below alter this text with replace, which does nothing when its pattern is not
    // found. The spelling of the points and of start has to match those patterns, or the waveform
    // would stay valid and the case would fail. Replacing start with 127 makes it equal to the
    // end, which is already refused: a loop must start below its end.
    return "<LFO start=\"0\" end=\"127\" preset=\"-1\"" + points + "/>";
}

// attributes goes into the opening tag as it is, and children takes the Scl and Kbm elements that
// carry the scale and the mapping.
juce::String tuning (const juce::String& attributes, const juce::String& children = {})
{
    return "<ScalaTuning " + attributes + ">" + children + "</ScalaTuning>";
}

struct MalformedCase
{
    // The name serves only to identify the case in test output; the comparison uses document and
    // message.
    const char* name;
    juce::String document;
    juce::String message;
};

// Prints the name alone, which keeps documents with over a hundred elements out of the test
// output.
void PrintTo (const MalformedCase& c, std::ostream* os)
{
    *os << c.name;
}

class MalformedDocuments : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P (MalformedDocuments, FailWithTheirMessage)
{
    // The whole message is compared, so changing its wording in the reader means changing it here
    // too.
    EXPECT_EQ (test::readDocumentText (GetParam().document), GetParam().message);
}

// Both the root tag and the schema have to match. A schema that is missing, is not a number or is
// anything but 1 gets the same message as a foreign root.
const juce::String notSupported = "This is not a supported Tessivane patch.";
// Ids run from 1 to 8320 and may not repeat. Tag case is ignored, so a lower-case wavetable with
// id 4 clashes with an upper-case one with the same id.
const juce::String invalidAsset = "Invalid wavetable asset ID.";
// Zoom must lie within 0.1 to 2.0 and the pan within 200000 either side of zero. Unlike panel
// sizes, values outside are refused and not clamped, and that includes nan, infinities and 1e300,
// which is too large for a float.
const juce::String invalidView = "Invalid canvas view.";
// Slots run from 0 to 63, and each may be used once. PARAMETER_SNAPSHOT and SNAPSHOT are both
// accepted as tags and share the same slots.
const juce::String invalidSlot = "Invalid snapshot slot.";
// A key is exactly 32 hexadecimal digits: 31 digits, dashes between groups or a letter such as g
// all fail the read.
const juce::String invalidKey = "Invalid snapshot module identity.";

// Some cases also fix which error comes first. A document with neither a graph nor a valid asset
// id reports the graph. The 257 cables have no ends and the 129 group members name modules that do
// not exist, yet the count is what gets reported, so it has to be checked ahead of the contents.
// Several limits are tested one step outside, such as 17 voices or controller 128. Negative ports
// need their own cases because a check against the upper bound alone would let them pass.
INSTANTIATE_TEST_SUITE_P (
    PatchXml, MalformedDocuments,
    ::testing::Values (
        MalformedCase{"schema 2", "<Tessivane schema=\"2\"><GRAPH/></Tessivane>", notSupported},
        MalformedCase{"no schema", "<Tessivane><GRAPH/></Tessivane>", notSupported},
        MalformedCase{"schema not a number", "<Tessivane schema=\"one\"><GRAPH/></Tessivane>", notSupported},
        MalformedCase{"other root", "<Patch schema=\"1\"><GRAPH/></Patch>", notSupported},
        MalformedCase{"no graph", "<Tessivane schema=\"1\"/>", "The patch has no graph."},
        MalformedCase{"graph checked before assets", "<Tessivane schema=\"1\"><WAVETABLE id=\"0\"/></Tessivane>",
                      "The patch has no graph."},
        MalformedCase{"asset id 0", documentWithGraph ({}, {}, {}, "<WAVETABLE id=\"0\"/>"), invalidAsset},
        MalformedCase{"asset id 8321", documentWithGraph ({}, {}, {}, "<WAVETABLE id=\"8321\"/>"), invalidAsset},
        MalformedCase{"asset without id", documentWithGraph ({}, {}, {}, "<WAVETABLE/>"), invalidAsset},
        MalformedCase{"asset id repeated", documentWithGraph ({}, {}, {}, "<WAVETABLE id=\"4\"/><wavetable id=\"4\"/>"),
                      invalidAsset},
        MalformedCase{"zoom 2.01", documentWithGraph ({}, {}, "zoom=\"2.01\""), invalidView},
        MalformedCase{"zoom 0.09", documentWithGraph ({}, {}, "zoom=\"0.09\""), invalidView},
        MalformedCase{"zoom nan", documentWithGraph ({}, {}, "zoom=\"nan\""), invalidView},
        MalformedCase{"panX 200001", documentWithGraph ({}, {}, "panX=\"200001\""), invalidView},
        MalformedCase{"panY -inf", documentWithGraph ({}, {}, "panY=\"-inf\""), invalidView},
        MalformedCase{"panY beyond float", documentWithGraph ({}, {}, "panY=\"1e300\""), invalidView},
        MalformedCase{
            "snapshot slot twice",
            documentWithGraph ({}, {}, {}, "<PARAMETER_SNAPSHOT slot=\"5\"/><PARAMETER_SNAPSHOT slot=\"5\"/>"),
            invalidSlot},
        MalformedCase{"snapshot slot 64", documentWithGraph ({}, {}, {}, "<PARAMETER_SNAPSHOT slot=\"64\"/>"),
                      invalidSlot},
        MalformedCase{"snapshot slot -1", documentWithGraph ({}, {}, {}, "<SNAPSHOT slot=\"-1\"/>"), invalidSlot},
        MalformedCase{"snapshot without slot", documentWithGraph ({}, {}, {}, "<PARAMETER_SNAPSHOT/>"), invalidSlot},
        MalformedCase{"selected snapshot 64", documentWithGraph ({}, {}, "snapshot=\"64\""),
                      "Invalid selected snapshot."},
        MalformedCase{"selected snapshot -2", documentWithGraph ({}, {}, "snapshot=\"-2\""),
                      "Invalid selected snapshot."},
        MalformedCase{"tuning version 2", documentWithGraph (tuning ("version=\"2\"")),
                      "Unsupported tuning state version."},
        MalformedCase{"tuning without version", documentWithGraph (tuning ("enabled=\"0\"")),
                      "Unsupported tuning state version."},
        MalformedCase{
            "both tuning flags",
            documentWithGraph (tuning ("version=\"1\" enabled=\"1\" mtsEsp=\"1\"", "<Scl>Fifths\n1\n2/1\n</Scl>")),
            "Select either Scala or MTS-ESP tuning."},
        MalformedCase{"mapping without scale",
                      documentWithGraph (tuning ("version=\"1\" enabled=\"0\"", "<Scl/><Kbm>0\n</Kbm>")),
                      "Load a Scala scale first."},
        MalformedCase{"tempo 400", documentWithGraph ({}, "bpm=\"400\""), "Invalid tempo."},
        MalformedCase{"voices 17", documentWithGraph ({}, "voices=\"17\""), "Voice count must be 1-16."},
        MalformedCase{"129 modules", documentWithGraph (modules (129)), "Too many modules."},
        MalformedCase{"unknown type", documentWithGraph (moduleElement (1, "Oscillator")),
                      "Unknown module: Oscillator"},
        MalformedCase{"no type", documentWithGraph ("<MODULE id=\"1\"/>"), "Unknown module: "},
        MalformedCase{"no id", documentWithGraph ("<MODULE type=\"vca\"/>"), "Invalid or repeated module ID."},
        MalformedCase{"repeated id", documentWithGraph (moduleElement (3, "vca") + moduleElement (3, "lfo")),
                      "Invalid or repeated module ID."},
        MalformedCase{"key of zeros",
                      documentWithGraph (moduleElement (1, "vca", "snapshotKey=\"00000000000000000000000000000000\"")),
                      invalidKey},
        MalformedCase{"key of 31 digits",
                      documentWithGraph (moduleElement (1, "vca", "snapshotKey=\"0123456789abcdef0123456789abcde\"")),
                      invalidKey},
        MalformedCase{"empty key", documentWithGraph (moduleElement (1, "vca", "snapshotKey=\"\"")), invalidKey},
        MalformedCase{
            "dashed key",
            documentWithGraph (moduleElement (1, "vca", "snapshotKey=\"01234567-89ab-cdef-0123-456789abcdef\"")),
            invalidKey},
        MalformedCase{"key with a non-digit",
                      documentWithGraph (moduleElement (1, "vca", "snapshotKey=\"0123456789abcdef0123456789abcdeg\"")),
                      invalidKey},
        MalformedCase{"controller 128", documentWithGraph (moduleElement (1, "filter", "cc_cutoff=\"128\"")),
                      "Invalid MIDI CC mapping."},
        MalformedCase{"parameter not a number", documentWithGraph (moduleElement (1, "filter", "cutoff=\"abc\"")),
                      "Invalid module parameter."},
        MalformedCase{"morph time beyond a wider limit",
                      documentWithGraph (moduleElement (1, "snapshot-switch", "morphTime=\"150000\""),
                                         "snapshotMorphMaxMs=\"120000\""),
                      "Invalid module parameter."},
        MalformedCase{"9 mixer inputs", documentWithGraph (moduleElement (1, "mixer", "inputs=\"9\"")),
                      "Invalid module input count."},
        MalformedCase{"3 sequential switch inputs",
                      documentWithGraph (moduleElement (1, "sequential-switch", "inputs=\"3\"")),
                      "Invalid module input count."},
        MalformedCase{"0 gate buttons", documentWithGraph (moduleElement (1, "gate-buttons", "buttons=\"0\"")),
                      "Invalid gate button count."},
        MalformedCase{"9 gate buttons", documentWithGraph (moduleElement (1, "gate-buttons", "buttons=\"9\"")),
                      "Invalid gate button count."},
        MalformedCase{"pad size inf", documentWithGraph (moduleElement (1, "bounce-pad", "padSize=\"inf\"")),
                      "Invalid Bounce Pad size."},
        MalformedCase{"shaper width nan",
                      documentWithGraph (moduleElement (1, "cv-shaper", "shaperWidth=\"nan\" shaperHeight=\"500\"")),
                      "Invalid CV Shaper size."},
        MalformedCase{"text height nan", documentWithGraph (moduleElement (1, "text", "textHeight=\"nan\"")),
                      "Invalid Text module size."},
        MalformedCase{"LFO without p64", documentWithGraph (moduleElement (1, "advanced-lfo", {}, lfoChild (64))),
                      "Incomplete LFO waveform."},
        MalformedCase{"LFO point beyond 1",
                      documentWithGraph (moduleElement (1, "advanced-lfo", {},
                                                        lfoChild (-1).replace ("p7=\"0.5\"", "p7=\"1.5\""))),
                      "Invalid LFO point."},
        MalformedCase{"LFO loop reversed",
                      documentWithGraph (moduleElement (1, "advanced-lfo", {},
                                                        lfoChild (-1).replace ("start=\"0\"", "start=\"127\""))),
                      "Invalid LFO loop or waveform."},
        MalformedCase{"formant of 10 Hz", documentWithGraph (moduleElement (1, "filter", "formant11=\"10\"")),
                      "Invalid formant frequency."},
        MalformedCase{"257 cables", documentWithGraph (repeated (257, [] (int) { return juce::String ("<CABLE/>"); })),
                      "Too many cables."},
        MalformedCase{
            "129 group members",
            documentWithGraph ("<GROUP id=\"1\">" +
                               repeated (129, [] (int i) { return "<MEMBER module=\"" + juce::String (i) + "\"/>"; }) +
                               "</GROUP>"),
            "Too many group members."},
        MalformedCase{
            "129 groups",
            documentWithGraph (repeated (129, [] (int i) { return "<GROUP id=\"" + juce::String (i) + "\"/>"; })),
            "Too many module groups."},
        MalformedCase{"group without attributes", documentWithGraph (moduleElement (1, "vca") + "<GROUP/>"),
                      "Invalid module group."},
        MalformedCase{"cable out of range",
                      documentWithGraph (moduleElement (1, "vca") + moduleElement (2, "vca") +
                                         "<CABLE from=\"1\" out=\"0\" to=\"2\" in=\"99\"/>"),
                      "Connect an output to an input."},
        MalformedCase{"cable into a negative port",
                      documentWithGraph (moduleElement (1, "vca") + moduleElement (2, "quad-mixer") +
                                         "<CABLE from=\"1\" out=\"0\" to=\"2\" in=\"-3\"/>"),
                      "Connect an output to an input."},
        MalformedCase{"cable from a negative port",
                      documentWithGraph (moduleElement (1, "vca") + moduleElement (2, "vca") +
                                         "<CABLE from=\"1\" out=\"-1\" to=\"2\" in=\"0\"/>"),
                      "Connect an output to an input."}));

// The counterpart to the table above: the last permitted values must pass, so a limit that is off
// by one shows up in one place or the other. 128 modules are fine where 129 fail, and asset 8320
// is fine where 8321 fails.
TEST (PatchXmlRead, AcceptsTheLimitsThemselves)
{
    EXPECT_EQ (test::readDocumentText (documentWithGraph (modules (128))), juce::String());
    EXPECT_EQ (test::readDocumentText (documentWithGraph ({}, {}, {}, "<WAVETABLE id=\"8320\"/>")), juce::String());
    EXPECT_EQ (test::readDocumentText (documentWithGraph ({}, {}, "zoom=\"2.0\" panX=\"-200000\"")), juce::String());
    // 0.1 has no exact binary form, so this also guards against a lower limit that refuses its own
    // value through rounding.
    EXPECT_EQ (test::readDocumentText (documentWithGraph ({}, {}, "zoom=\"0.1\" panY=\"200000\"")), juce::String());
}

// A read has to be all or nothing: the reader may change the caller's state only once the whole
// document has been accepted.
TEST (PatchXmlRead, AFailedReadLeavesTheCallersStateAsItWas)
{
    DocumentState before;
    // The starting state differs from the defaults in its modules, label, tempo, zoom and
    // snapshot, so a reset would be noticed as well as a partial overwrite. ASSERT stops the test
    // here, since the checks below mean nothing without this state.
    ASSERT_EQ (test::readDocumentText (
                   documentWithGraph (moduleElement (1, "vca", "customLabel=\"Kept\"") + moduleElement (2, "lfo"),
                                      "bpm=\"90\"", "zoom=\"1.25\" snapshot=\"2\"",
                                      "<PARAMETER_SNAPSHOT slot=\"2\" name=\"Kept\"/>"),
                   before),
               juce::String());
    auto state = before;
    // Comparing the written text covers everything the writer stores without listing the fields
    // one by one.
    const auto textBefore = writePatchXml (state, {})->toString();

    // Each fails at a different stage: the root, the graph's modules, the patch rules, the view, the
    // snapshot slots.
    for (const auto& failing : {juce::String ("<Tessivane schema=\"2\"><GRAPH/></Tessivane>"),
                                documentWithGraph (moduleElement (1, "vca") + moduleElement (2, "Oscillator")),
                                documentWithGraph (moduleElement (1, "vca"), "bpm=\"400\""),
                                documentWithGraph (moduleElement (1, "vca"), {}, "zoom=\"3\""),
                                documentWithGraph (moduleElement (1, "vca"), {}, {},
                                                   "<PARAMETER_SNAPSHOT slot=\"1\"/><SNAPSHOT slot=\"1\"/>")})
    {
        // The same state goes through all the failing reads, so damage done by one stays visible
        // afterwards. The last document is the hardest: its first snapshot is valid, and the error
        // appears only when the second claims slot 1 again.
        EXPECT_NE (test::readDocumentText (failing, state), juce::String());
        EXPECT_EQ (writePatchXml (state, {})->toString(), textBefore);
        // Slots hold pointers, so this asks for the very same snapshot object and not just an
        // equal one.
        EXPECT_EQ (state.snapshots[2], before.snapshots[2]);
        EXPECT_EQ (state.zoom, 1.25f);
    }
}

TEST (PatchXmlRead, ViewDefaultsAndSelectedSnapshot)
{
    DocumentState state;
    ASSERT_EQ (test::readDocumentText (documentWithGraph ({}), state), juce::String());
    // These are the values for a document that gives no view at all.
    EXPECT_EQ (state.zoom, 1.0f);
    EXPECT_EQ (state.panX, 32.0f);
    EXPECT_EQ (state.panY, 24.0f);
    EXPECT_EQ (state.selectedSnapshot, -1);

    // The state is reused from the read above, so a selection of -1 here could not be told from
    // one left untouched; the next read then shows the selection changing.
    ASSERT_EQ (test::readDocumentText (documentWithGraph ({}, {}, "panX=\"left\" snapshot=\"3\""), state),
               juce::String());
    // Text that is not a number reads as 0, not as the default of 32, which applies only when the
    // attribute is missing. A module parameter is stricter and refuses such text.
    EXPECT_EQ (state.panX, 0.0f);
    // Slot 3 is in range, so this is no error, but selecting an empty slot falls back to no
    // selection. An index outside the range, such as 64, fails the read instead.
    EXPECT_EQ (state.selectedSnapshot, -1) << "slot 3 holds nothing";

    // The same selection holds once the document fills slot 3, so it can be judged only after the
    // snapshots have been read.
    ASSERT_EQ (test::readDocumentText (documentWithGraph ({}, {}, "snapshot=\"3\"", "<PARAMETER_SNAPSHOT slot=\"3\"/>"),
                                       state),
               juce::String());
    EXPECT_EQ (state.selectedSnapshot, 3);
}

// The document is spelled out by hand so that its tags differ in case from those used elsewhere.
// Attribute names keep their usual spelling.
TEST (PatchXmlRead, RootTagAndChildTagsIgnoreCase)
{
    DocumentState state;
    ASSERT_EQ (test::readDocumentText ("<tessivane schema=\"1\"><graph><module id=\"1\" type=\"vca\"/>"
                                       "<Module id=\"2\" type=\"lfo\"/><cable from=\"2\" out=\"0\" to=\"1\" in=\"0\"/>"
                                       "</graph><parameter_snapshot slot=\"4\"/></tessivane>",
                                       state),
               juce::String());
    // Unknown tags are skipped without an error, so an empty message alone would not prove that
    // these elements were read. The counts and the filled slot do.
    EXPECT_EQ (state.patch.modules.size(), 2u);
    EXPECT_EQ (state.patch.cables.size(), 1u);
    EXPECT_NE (state.snapshots[4], nullptr);
}

TEST (PatchXmlRead, SnapshotNamesAreCutThenTrimmed)
{
    // The name is 59 letters, 5 spaces and 6 more letters, 70 characters in all. Cutting at 64
    // leaves the spaces at the end, and trimming then brings it to 59. Trimming first would find
    // nothing to remove, and the cut would leave a name ending in spaces.
    const auto name70 = juce::String::repeatedString ("n", 59) + "     " + juce::String::repeatedString ("m", 6);
    const auto name70b = juce::String::repeatedString ("a", 70);
    DocumentState state;
    ASSERT_EQ (test::readDocumentText (documentWithGraph ({}, {}, {},
                                                          "<PARAMETER_SNAPSHOT slot=\"0\" name=\"" + name70 +
                                                              "\"/>"
                                                              "<PARAMETER_SNAPSHOT slot=\"1\" name=\"" +
                                                              name70b +
                                                              "\"/>"
                                                              "<PARAMETER_SNAPSHOT slot=\"2\" name=\"  Chorus  \"/>"),
                                       state),
               juce::String());
    EXPECT_EQ (state.snapshotNames[0], juce::String::repeatedString ("n", 59));
    // With no spaces in the name only the cut applies, which shows the limit of 64 by itself.
    EXPECT_EQ (state.snapshotNames[1], juce::String::repeatedString ("a", 64));
    EXPECT_EQ (state.snapshotNames[2], "Chorus");
}

// Unknown names are passed over at several levels at once: an element in the graph, an attribute
// on a module and additions outside it. An unknown module type is different and fails the read.
TEST (PatchXmlRead, UnknownRootAttributesAndChildrenAreIgnored)
{
    EXPECT_EQ (test::readDocumentText (documentWithGraph ("<WIRE/>" + moduleElement (1, "vca", "colour=\"red\""),
                                                          "futureSetting=\"1\"", "clipboard=\"modules\"",
                                                          "<PRESET_INFO author=\"me\"/>")),
               juce::String());
}
} // namespace
} // namespace tessivane::patch_xml_read_errors_test

/*
 * Checks how the tuning element and a few attributes of the graph are read and written. Reading
 * tests wrap a fragment of XML in a complete document and look at the resulting patch; writing
 * tests set fields on a patch and look at the element produced. Together they pin the defaults for
 * what is absent, the tolerance for letter case, and the cap on names.
 */
#include "PatchXmlTestSupport.h"

#include "patchfile/PatchXml.h"

#include <gtest/gtest.h>

namespace tessivane::tuning_element_test
{
namespace
{
using test::documentWithGraph;

// A read error is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the caller then still gets whatever tuning the state holds.
orvanta::tuning::Definition readTuning (const juce::String& tuningElement)
{
    DocumentState state;
    EXPECT_EQ (test::readDocumentText (documentWithGraph (tuningElement), state), juce::String());
    return state.patch.tuning;
}

// The reference points into root, so the caller must keep the document alive while using it. Both
// lookups are dereferenced unchecked, so the writer has to produce both elements.
const juce::XmlElement& writtenTuning (const juce::XmlElement& root)
{
    return *root.getChildByName ("GRAPH")->getChildByName ("ScalaTuning");
}

TEST (TuningElement, AbsentMeansTheDefaultTuning)
{
    const auto tuning = readTuning ({});
    EXPECT_FALSE (tuning.enabled);
    EXPECT_FALSE (tuning.mtsEsp);
    EXPECT_EQ (tuning.referenceNote, orvanta::tuning::ReferenceNote::a);
    EXPECT_TRUE (tuning.scl.isEmpty());
}

TEST (TuningElement, ReferenceNoteReadsCInEitherCase)
{
    EXPECT_EQ (readTuning ("<ScalaTuning version=\"1\" referenceNote=\"c\"/>").referenceNote,
               orvanta::tuning::ReferenceNote::c);
    // A letter that is not accepted falls back to A without making the document fail.
    EXPECT_EQ (readTuning ("<ScalaTuning version=\"1\" referenceNote=\"D\"/>").referenceNote,
               orvanta::tuning::ReferenceNote::a);

    DocumentState state;
    state.patch.tuning.referenceNote = orvanta::tuning::ReferenceNote::c;
    const auto root = writePatchXml (state, {});
    EXPECT_EQ (writtenTuning (*root).getStringAttribute ("referenceNote"), "C");
}

TEST (TuningElement, ATuningThatDoesNotParseIsWrittenAsTheDefault)
{
    DocumentState state;
    state.patch.tuning.enabled = true;
    state.patch.tuning.mtsEsp = true;
    state.patch.tuning.scaleName = "Both";
    state.patch.tuning.scl = "x\n1\n2/1\n";
    const auto root = writePatchXml (state, {});
    const auto& element = writtenTuning (*root);
    // The definition is replaced as a whole: the flags and the scale name set above are gone too,
    // and Scl remains as an element with no text.
    EXPECT_EQ (element.getStringAttribute ("enabled"), "0");
    EXPECT_EQ (element.getStringAttribute ("mtsEsp"), "0");
    EXPECT_EQ (element.getStringAttribute ("referenceNote"), "A");
    EXPECT_EQ (element.getStringAttribute ("scaleName"), juce::String());
    ASSERT_NE (element.getChildByName ("Scl"), nullptr);
    EXPECT_EQ (element.getChildByName ("Scl")->getAllSubText(), juce::String());
    ASSERT_NE (element.getChildByName ("Kbm"), nullptr);
}

TEST (TuningElement, TextsAndNamesReadBack)
{
    // Tags in other letter cases are found, and the scale text keeps its line breaks, including
    // the last one.
    const auto tuning = readTuning ("<scalatuning version=\"1\" enabled=\"yes\" scaleName=\"Fifths\" mappingName=\"M\">"
                                    "<scl>Fifths\n2\n3/2\n2/1\n</scl><KBM></KBM></scalatuning>");
    EXPECT_TRUE (tuning.enabled);
    EXPECT_EQ (tuning.scaleName, "Fifths");
    EXPECT_EQ (tuning.mappingName, "M");
    EXPECT_EQ (tuning.scl, "Fifths\n2\n3/2\n2/1\n");
}

TEST (TuningElement, NamesAreCappedWhenRead)
{
    const auto name = juce::String::repeatedString ("s", 5000);
    // An overlong name is cut to 1024 characters, not refused: readTuning also expects an empty
    // error message.
    const auto tuning =
        readTuning ("<ScalaTuning version=\"1\" scaleName=\"" + name + "\" mappingName=\"" + name + "\"/>");
    EXPECT_EQ (tuning.scaleName.length(), 1024);
    EXPECT_EQ (tuning.mappingName.length(), 1024);
}

TEST (TuningElement, GraphAttributes)
{
    DocumentState state;
    ASSERT_EQ (test::readDocumentText (documentWithGraph ({}, "hostLatencyCompensation=\"no\""), state),
               juce::String());
    EXPECT_FALSE (state.patch.hostLatencyCompensation);
    // Reads into the same state again, so the flag has to change from false back to true. The
    // tempo is not given and stays at 120.
    ASSERT_EQ (test::readDocumentText (documentWithGraph ({}, "hostLatencyCompensation=\"yes\" voices=\"3\""), state),
               juce::String());
    EXPECT_TRUE (state.patch.hostLatencyCompensation);
    EXPECT_EQ (state.patch.voices, 3);
    EXPECT_EQ (state.patch.bpm, 120.0f);
}
} // namespace
} // namespace tessivane::tuning_element_test

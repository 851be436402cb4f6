/*
 * Carries test documents between text and DocumentState for the patch file tests. Text passes
 * through parseDocument and then readPatchXml, and roundTrip puts writePatchXml in front of that
 * same path. Problems are recorded as non-fatal test failures, so each helper still returns
 * something and its caller runs on.
 */
#include "PatchXmlTestSupport.h"

#include "model/ModuleLookup.h"
#include "patchfile/PatchXml.h"
#include "patchfile/SafeXml.h"

#include <gtest/gtest.h>

namespace tessivane::test
{
// Returns null after recording the failure, so callers must check before using the element.
// Ownership passes to the caller.
std::unique_ptr<juce::XmlElement> parseDocument (const juce::String& text)
{
    auto parsed = parseUntrustedXml (text);
    EXPECT_NE (parsed.element, nullptr) << "refused: " << (int)parsed.refusal << "\n" << text;
    return std::move (parsed.element);
}

juce::String readDocumentText (const juce::String& text, DocumentState& out)
{
    // The placeholder message is not empty, so a test that expects success fails here too, and out
    // is left as it was. The element tree is freed on return.
    const auto root = parseDocument (text);
    if (root == nullptr)
        return "(not parsed)";
    return readPatchXml (*root, out, false, {});
}

// For tests that care only about the message; the state that was read is dropped.
juce::String readDocumentText (const juce::String& text)
{
    DocumentState state;
    return readDocumentText (text, state);
}

// The pieces are pasted in without escaping, so callers pass finished XML. Root children follow
// the graph.
juce::String documentWithGraph (const juce::String& graphContent, const juce::String& graphAttributes,
                                const juce::String& rootAttributes, const juce::String& rootChildren)
{
    return "<Tessivane schema=\"1\" version=\"0.1.0\" " + rootAttributes + "><GRAPH " + graphAttributes + ">" +
           graphContent + "</GRAPH>" + rootChildren + "</Tessivane>";
}

// The id also sets the position: id 3 lands at x 300, y 40. The further attributes must not repeat
// id, type, x or y, since XML forbids duplicates.
juce::String moduleElement (int id, const juce::String& type, const juce::String& attributes,
                            const juce::String& children)
{
    return "<MODULE id=\"" + juce::String (id) + "\" type=\"" + type + "\" x=\"" + juce::String (100 * id) +
           "\" y=\"40\" " + attributes + ">" + children + "</MODULE>";
}

DocumentState roundTrip (const DocumentState& state)
{
    const auto text = writePatchXml (state, {})->toString();
    DocumentState read;
    read.zoom = -1.0f; // something the read must replace
    const auto message = readDocumentText (text, read);
    // A failed read also prints the whole document. The state is returned even then, possibly only
    // partly filled.
    EXPECT_EQ (message, juce::String()) << text;
    return read;
}

// The reference points into the patch, so the patch must outlive it and a temporary must not be
// passed.
const Module& moduleWithId (const Patch& patch, int id)
{
    const auto* module = findModule (patch, id);
    if (module == nullptr)
    {
        ADD_FAILURE() << "no module " << id;
        // Static so that the reference stays valid after the return.
        static const Module none;
        return none;
    }
    return *module;
}

// Numbers are compared exactly, so the writer has to keep full float precision. A newly stored
// module field needs a line here, or the field comparison will not notice its loss.
void expectSameStoredModule (const Module& expected, const Module& actual)
{
    // Adds the id and kind to every failure below, which otherwise would not tell which of many
    // modules differs.
    SCOPED_TRACE ("module " + juce::String (expected.id).toStdString() + " kind " +
                  juce::String (expected.kind).toStdString());
    EXPECT_EQ (actual.id, expected.id);
    EXPECT_EQ (actual.kind, expected.kind);
    EXPECT_EQ (actual.customLabel, expected.customLabel);
    EXPECT_EQ (actual.x, expected.x);
    EXPECT_EQ (actual.y, expected.y);
    EXPECT_EQ (actual.snapshotKey, expected.snapshotKey);
    // Whole arrays are compared, including slots beyond the kind's own parameters, so the reader
    // must leave those at the same values as a catalogue module.
    EXPECT_EQ (actual.parameters, expected.parameters);
    EXPECT_EQ (actual.locks, expected.locks);
    EXPECT_EQ (actual.cc, expected.cc);
    EXPECT_EQ (actual.bypassed, expected.bypassed);
    EXPECT_EQ (actual.minimized, expected.minimized);
    EXPECT_EQ (actual.voiceMode, expected.voiceMode);
    EXPECT_EQ (actual.filteredPlayback, expected.filteredPlayback);
    EXPECT_EQ (actual.visualizerGraphOnly, expected.visualizerGraphOnly);
    EXPECT_EQ (actual.padNotesLocked, expected.padNotesLocked);
    EXPECT_EQ (actual.eqSliders, expected.eqSliders);
    EXPECT_EQ (actual.binaryModeCC, expected.binaryModeCC);
    EXPECT_EQ (actual.buttons, expected.buttons);
    EXPECT_EQ (actual.extraInputs, expected.extraInputs);
    EXPECT_EQ (actual.submixes, expected.submixes);
    EXPECT_EQ (actual.textWidth, expected.textWidth);
    EXPECT_EQ (actual.textHeight, expected.textHeight);
    EXPECT_EQ (actual.shaperWidth, expected.shaperWidth);
    EXPECT_EQ (actual.shaperHeight, expected.shaperHeight);
    EXPECT_EQ (actual.padSize, expected.padSize);
    EXPECT_EQ (actual.notes, expected.notes);
    EXPECT_EQ (actual.notesFontSize, expected.notesFontSize);
    EXPECT_EQ (actual.lfoPoints, expected.lfoPoints);
    EXPECT_EQ (actual.lfoStart, expected.lfoStart);
    EXPECT_EQ (actual.lfoEnd, expected.lfoEnd);
    EXPECT_EQ (actual.lfoPreset, expected.lfoPreset);
    EXPECT_EQ (actual.formants, expected.formants);
}
} // namespace tessivane::test

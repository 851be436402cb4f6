#pragma once

#include "model/DocumentState.h"

#include <juce_core/juce_core.h>

#include <memory>
#include <ostream>

namespace juce
{
// Readable failure messages for the many text comparisons of these tests.
inline void PrintTo (const String& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
} // namespace juce

namespace tessivane::test
{
// Parses test text through the same door as every caller; fails the test when it is refused.
std::unique_ptr<juce::XmlElement> parseDocument (const juce::String& text);

// Reads document text into `out` and returns the reader's message.
juce::String readDocumentText (const juce::String& text, DocumentState& out);
juce::String readDocumentText (const juce::String& text);

// A whole document around GRAPH content.
juce::String documentWithGraph (const juce::String& graphContent, const juce::String& graphAttributes = {},
                                const juce::String& rootAttributes = {}, const juce::String& rootChildren = {});

// A MODULE element with an id, a type and further attribute text.
juce::String moduleElement (int id, const juce::String& type, const juce::String& attributes = {},
                            const juce::String& children = {});

// Writes the state as text, parses it and reads it back; fails the test when the read fails.
DocumentState roundTrip (const DocumentState& state);

// The module of the patch with the id; fails the test when there is none.
const Module& moduleWithId (const Patch& patch, int id);

// Equal in everything the patch file stores for a module.
void expectSameStoredModule (const Module& expected, const Module& actual);
} // namespace tessivane::test

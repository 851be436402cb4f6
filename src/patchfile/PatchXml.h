#pragma once

#include "model/DocumentState.h"

#include <juce_core/juce_core.h>

#include <memory>

namespace tessivane
{
struct DocumentAllowance;
struct WavetableAssetTable;
struct WavetableWriterTable;

// The one serialised form of a document state, root "Tessivane" (schema 1). Serves the plug-in state,
// patch and preset files, both clipboards and saved groups; callers may add their own root attributes.
// `patchFolder` is the folder of the file the XML goes to or came from, empty for none.
std::unique_ptr<juce::XmlElement> writePatchXml (const DocumentState& state, const juce::File& patchFolder);

// Reads a whole document. Returns the first failure's message, empty on success. On success `out` is
// replaced by what was read; on failure it is left exactly as it was. The XML is untrusted: it may
// come from any file, host or clipboard (turn bytes into XML with parseUntrustedXml).
juce::String readPatchXml (const juce::XmlElement& root, DocumentState& out, bool loadSamples,
                           const juce::File& patchFolder);

// The GRAPH element. Writing appends wavetable assets to `root` as modules first use them.
void writeGraphXml (juce::XmlElement& graph, const DocumentState& state, juce::XmlElement& root,
                    WavetableWriterTable& assets, const juce::File& patchFolder);

// Fills `patch` (reset first) from a GRAPH element and checks the result with the patch rules. The
// allowance is shared by every graph of one document.
juce::String readGraphXml (const juce::XmlElement& graph, Patch& patch, WavetableAssetTable& assets,
                           DocumentAllowance& allowance, const juce::File& patchFolder);
} // namespace tessivane

#pragma once

#include "hosting/PluginScanProtocol.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace PluginScan
{
// The texts a discovery reply gives the user when the discovery fails.
namespace DiscoveryErrors
{
extern const char* const formatUnavailable;
extern const char* const tooManyCandidates;
extern const char* const couldNotComplete;
extern const char* const listTooLarge;
} // namespace DiscoveryErrors

// Candidates beyond this number are not listed: the discovery fails instead.
constexpr int maxDiscoveryCandidates = 50000;
static_assert (maxDiscoveryCandidates < maxReplyElements && maxDiscoveryCandidates < maxReplyAttributes,
               "a client must be able to read the longest candidate list");

// Lists the candidates of the format named formatName in its standard folders and the additional
// folders (FileSearchPath text), recursively. Returns the reply's XML text: a DISCOVERY element with
// one CANDIDATE per candidate ("id", and for LV2 the plug-in's "name" from its data files), or with an
// error attribute; the text never exceeds maxReplyBytes. A
// candidate whose path is not UTF-8 cannot be named in the reply: it is left out, and its path is
// logged byte for byte ("Folder discovery refused a name that is not valid UTF-8; path=...").
juce::String discoverCandidates (const juce::OwnedArray<juce::AudioPluginFormat>& formats,
                                 const juce::String& formatName, const juce::String& additionalFolders);
} // namespace PluginScan

#pragma once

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

// Lists the candidates of the format named formatName in its standard folders and the additional
// folders (FileSearchPath text), recursively. Returns the reply's XML text: a DISCOVERY element with
// one CANDIDATE per candidate, or with an error attribute; the text never exceeds maxReplyBytes.
juce::String discoverCandidates (const juce::OwnedArray<juce::AudioPluginFormat>& formats,
                                 const juce::String& formatName, const juce::String& additionalFolders);
} // namespace PluginScan

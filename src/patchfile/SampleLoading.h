#pragma once

#include "model/Patch.h"
#include "patchfile/SampleData.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

namespace tessivane
{
// Sample Player and Granular Oscillator: the kinds that play audio files.
bool isSampleModuleKind (Kind kind);

// Decodes an audio file of the framework's basic formats, mono or stereo, at most 64 MiB of decoded
// samples. On success returns an empty message and replaces `out`; on failure returns the message for
// the user and leaves `out` as it was. With `prepareForPlayback` the peak overview and the half-rate
// levels are built as well. Only regular files are opened, and their size is checked first.
juce::String loadSampleData (const juce::File& file, std::shared_ptr<SampleData>& out, bool prepareForPlayback);

// Decoded samples by reference text: modules that share a reference share one decode.
using SampleCache = std::map<juce::String, std::shared_ptr<SampleData>>;

// Gives every sample module of the patch the decoded audio of its reference (none when the file does not
// load; the module keeps its reference so the user can locate the file later).
void loadPatchSamples (SampleCache& cache, Patch& patch);

// The same with a cache of its own, for one patch just read. References were already made absolute
// against the patch folder by the reader, so the folder is not consulted again.
void loadPatchSamples (Patch& patch, const juce::File& patchFolder);
} // namespace tessivane

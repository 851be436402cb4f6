#pragma once

#include "model/Patch.h"
#include "model/SampleData.h"
#include "model/SampleModules.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

namespace tessivane
{
class PatchDocument;

// Decodes a WAV, AIFF, FLAC, Ogg Vorbis, Opus or MP3 file, mono or stereo, at most 64 MiB of decoded
// samples; a header that claims more audio than the file holds is refused before anything is allocated. On success
// returns an empty message and replaces `out`; on failure returns the message for the user and leaves `out` as it was.
// With `prepareForPlayback` the peak overview and the half-rate levels are built as well. Only regular files are
// opened, and their size is checked first.
juce::String loadSampleData (const juce::File& file, std::shared_ptr<SampleData>& out, bool prepareForPlayback);

// Loads a file into a document's Sample Player or Granular Oscillator with the decoder above, prepared
// for playback: "" on success, else the message to show.
juce::String loadSampleFile (PatchDocument& document, int moduleId, const juce::File& file,
                             std::optional<std::uint64_t> token);

// Which file a sample reference names: the file itself (device and inode) when it exists, so that one
// file named several ways is decoded once; the resolved path when it does not.
struct SampleFileKey
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    juce::String missingPath;

    bool operator<(const SampleFileKey& other) const
    {
        return std::tie (device, inode, missingPath) < std::tie (other.device, other.inode, other.missingPath);
    }
};

SampleFileKey sampleFileKey (const juce::File& file);

// Decoded samples by file: modules that name the same file share one decode.
using SampleCache = std::map<SampleFileKey, std::shared_ptr<SampleData>>;

// Gives every sample module of the patch the decoded audio of its reference (none when the file does not
// load; the module keeps its reference so the user can locate the file later).
void loadPatchSamples (SampleCache& cache, Patch& patch);

// The same with a cache of its own, for one patch just read. References were already made absolute
// against the patch folder by the reader, so the folder is not consulted again.
void loadPatchSamples (Patch& patch, const juce::File& patchFolder);
} // namespace tessivane

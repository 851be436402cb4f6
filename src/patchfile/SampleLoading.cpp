#include "patchfile/SampleLoading.h"

#include "model/PatchDocument.h"
#include "model/SampleLibrary.h"
#include "patchfile/FileKinds.h"
#include "patchfile/SampleLevels.h"
#include "patchfile/SampleReferences.h"

#include "audiofiles/UntrustedAudioFile.h"

#include <cmath>
#include <filesystem>
#include <new>

#include <sys/stat.h>

namespace tessivane
{
namespace
{
const juce::String missingMessage{"Sample file is missing. Load a replacement."};
const juce::String notAudioMessage{"This file could not be read as audio."};
const juce::String channelsMessage{"Choose a mono or stereo audio file."};
const juce::String tooLargeMessage{"Sample is too large (64 MiB decoded limit). Choose a shorter file."};
const juce::String incompleteMessage{"The audio file could not be decoded completely."};

// 64 MiB of 32-bit samples, over all channels.
constexpr std::int64_t maximumDecodedSamples = 16777216;
// The file itself: the largest decodable sample stored uncompressed at 64 bits, with room for metadata.
constexpr std::uintmax_t maximumSampleFileBytes = 256u * 1024u * 1024u;

enum class FileCheck
{
    readable,
    missing,
    notRegular,
    tooLarge
};

// Only regular files are opened: a FIFO would block the open, a device would never end.
FileCheck checkSampleFile (const juce::File& file)
{
    if (file.getFullPathName().isEmpty() || !file.exists() || file.isDirectory())
        return FileCheck::missing;

    const std::filesystem::path path (file.getFullPathName().toStdString());
    std::error_code error;
    if (!std::filesystem::is_regular_file (path, error) || error)
        return FileCheck::notRegular;
    const auto size = std::filesystem::file_size (path, error);
    if (error)
        return FileCheck::notRegular;
    return size > maximumSampleFileBytes ? FileCheck::tooLarge : FileCheck::readable;
}

// The audio file types a sample may be, by name as the file browser offers them.
bool hasAudioFileExtension (const juce::File& file)
{
    return file.hasFileExtension ("wav;bwf;aif;aiff;flac;ogg;opus;mp3");
}

// Decodes every frame the header announced into `audio` (already sized). A file whose length is an
// estimate (MPEG) keeps the frames that decode; any other file must give them all.
bool decodeAllFrames (UntrustedAudioFile& decoder, juce::AudioBuffer<float>& audio)
{
    constexpr std::int64_t block = 16384;
    const auto channels = audio.getNumChannels();
    const auto frames = (std::int64_t)audio.getNumSamples();
    std::vector<float> interleaved ((size_t)(block * channels));
    std::int64_t done = 0;
    while (done < frames)
    {
        const auto wanted = std::min (block, frames - done);
        const auto got = decoder.readInterleaved (interleaved.data(), wanted);
        for (int channel = 0; channel < channels; ++channel)
        {
            auto* out = audio.getWritePointer (channel, (int)done);
            for (std::int64_t frame = 0; frame < got; ++frame)
                out[frame] = interleaved[(size_t)(frame * channels + channel)];
        }
        done += got;
        if (got < wanted)
            break;
    }
    if (done == frames)
        return true;
    if (decoder.info().exactLength || done < 1)
        return false;
    audio.setSize (channels, (int)done, true);
    return true;
}

void cleanSamples (juce::AudioBuffer<float>& audio)
{
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        auto* samples = audio.getWritePointer (channel);
        for (int i = 0; i < audio.getNumSamples(); ++i)
            samples[i] = std::isfinite (samples[i]) ? juce::jlimit (-1.0f, 1.0f, samples[i]) : 0.0f;
    }
}
} // namespace

SampleFileKey sampleFileKey (const juce::File& file)
{
    struct stat status
    {
    };
    const auto path = file.getFullPathName();
    if (path.isNotEmpty() && ::stat (path.toRawUTF8(), &status) == 0)
        return {(std::uint64_t)status.st_dev, (std::uint64_t)status.st_ino, {}};
    return {0, 0, path};
}

juce::String loadSampleData (const juce::File& file, std::shared_ptr<SampleData>& out, bool prepareForPlayback)
{
    switch (checkSampleFile (file))
    {
        case FileCheck::missing:
            return missingMessage;
        case FileCheck::notRegular:
            return notAudioMessage;
        case FileCheck::tooLarge:
            return tooLargeMessage;
        case FileCheck::readable:
            break;
    }

    if (!hasAudioFileExtension (file))
        return notAudioMessage;
    auto problem = AudioOpenProblem::none;
    const auto decoder = UntrustedAudioFile::openFile (file.getFullPathName().toStdString(), problem);
    if (problem == AudioOpenProblem::incomplete)
        return incompleteMessage;
    if (decoder == nullptr || decoder->info().frames < 1)
        return notAudioMessage;
    const auto& info = decoder->info();
    if (info.channels > 2)
        return channelsMessage;

    // Checked before anything is allocated: the header's frame count was bounded by the file's bytes
    // when it was opened, and must fit the decoded limit as well.
    const auto channels = (std::int64_t)info.channels;
    const auto frames = info.frames;
    if (frames > maximumDecodedSamples / channels)
        return tooLargeMessage;

    auto data = std::make_shared<SampleData>();
    try
    {
        data->audio.setSize ((int)channels, (int)frames);
        if (!decodeAllFrames (*decoder, data->audio))
            return incompleteMessage;
        cleanSamples (data->audio);
        if (prepareForPlayback)
        {
            measurePeaks (*data);
            buildHalfRateLevels (*data);
        }
    }
    catch (const std::bad_alloc&)
    {
        return incompleteMessage;
    }

    data->sampleRate = info.sampleRate;
    out = std::move (data);
    return {};
}

juce::String loadSampleFile (PatchDocument& document, int moduleId, const juce::File& file,
                             std::optional<std::uint64_t> token)
{
    return document.loadSample (moduleId, file, token,
                                [] (const juce::File& chosen, std::shared_ptr<SampleData>& out)
                                { return loadSampleData (chosen, out, true); });
}

void loadPatchSamples (SampleCache& cache, Patch& patch)
{
    for (auto& module : patch.modules)
    {
        if (!isSampleModuleKind (module.kind) || module.samplePath.isEmpty())
            continue;

        const auto file = resolveSamplePath (module.samplePath, sampleLibraryFolder());
        const auto key = sampleFileKey (file);
        auto cached = cache.find (key);
        if (cached == cache.end())
        {
            std::shared_ptr<SampleData> data;
            // A sample that does not load is no failure of the patch: the module shows it is missing.
            loadSampleData (file, data, true);
            cached = cache.emplace (key, std::move (data)).first;
        }
        module.sampleData = cached->second;
    }
}

void loadPatchSamples (Patch& patch, const juce::File&)
{
    SampleCache cache;
    loadPatchSamples (cache, patch);
}
} // namespace tessivane

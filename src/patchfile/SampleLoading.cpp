#include "patchfile/SampleLoading.h"

#include "patchfile/FileKinds.h"
#include "patchfile/SampleLevels.h"
#include "patchfile/SampleLibrary.h"
#include "patchfile/SampleReferences.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <filesystem>
#include <new>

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

// The first reader of the formats that claim the file by its extension, in registration order.
std::unique_ptr<juce::AudioFormatReader> openReader (const juce::File& file)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    for (int index = 0; index < formats.getNumKnownFormats(); ++index)
    {
        auto* format = formats.getKnownFormat (index);
        if (!format->canHandleFile (file))
            continue;
        auto stream = std::make_unique<juce::FileInputStream> (file);
        if (stream->failedToOpen())
            continue;
        if (auto* reader = format->createReaderFor (stream.release(), true))
            return std::unique_ptr<juce::AudioFormatReader> (reader);
    }
    return {};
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

bool isSampleModuleKind (Kind kind)
{
    return kind == filekinds::samplePlayer || kind == filekinds::granularOscillator;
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

    const auto reader = openReader (file);
    if (reader == nullptr || reader->lengthInSamples < 1 || reader->numChannels < 1 ||
        !std::isfinite (reader->sampleRate) || reader->sampleRate <= 0.0)
        return notAudioMessage;
    if (reader->numChannels > 2)
        return channelsMessage;

    // Checked before anything is allocated: the header's frame count is the file's word only.
    const auto channels = (std::int64_t)reader->numChannels;
    const auto frames = reader->lengthInSamples;
    if (frames > maximumDecodedSamples / channels)
        return tooLargeMessage;

    auto data = std::make_shared<SampleData>();
    try
    {
        data->audio.setSize ((int)channels, (int)frames);
        if (!reader->read (&data->audio, 0, (int)frames, 0, true, true))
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

    data->sampleRate = reader->sampleRate;
    out = std::move (data);
    return {};
}

void loadPatchSamples (SampleCache& cache, Patch& patch)
{
    for (auto& module : patch.modules)
    {
        if (!isSampleModuleKind (module.kind) || module.samplePath.isEmpty())
            continue;

        auto cached = cache.find (module.samplePath);
        if (cached == cache.end())
        {
            std::shared_ptr<SampleData> data;
            // A sample that does not load is no failure of the patch: the module shows it is missing.
            loadSampleData (resolveSamplePath (module.samplePath, sampleLibraryFolder()), data, true);
            cached = cache.emplace (module.samplePath, std::move (data)).first;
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

// Sample loading from arbitrary bytes: the first byte picks the file name's extension, the rest is
// written to a file that the loader reads as a sample. A refused file gives a message and leaves the
// caller's data as it was; an accepted one gives 1 or 2 channels of at most the decoded limit, at a
// positive sample rate, every sample finite and within ±1, with the playback levels and overview.

#include "FuzzSupport.h"
#include "patchfile/SampleLoading.h"

#include <cmath>
#include <cstdint>

namespace
{
using tessivane::fuzz::check;

// A folder of this process's own for the input file.
const juce::File& workFolder()
{
    static const auto folder = []
    {
        auto made = juce::File::createTempFile ("tessivane-sample-fuzz");
        made.createDirectory();
        return made;
    }();
    return folder;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const tessivane::fuzz::ReadingAnInput reading;
    static const char* extensions[] = {".wav", ".aif", ".flac", ".ogg", ".opus", ".mp3", ".aiff", ".bwf"};
    const auto file = workFolder().getChildFile (juce::String ("input") + extensions[data[0] % std::size (extensions)]);
    check (file.replaceWithData (data + 1, size - 1), "could not write the input file");

    const auto previous = std::make_shared<tessivane::SampleData>();
    auto loaded = previous;
    const auto message = tessivane::loadSampleData (file, loaded, true);
    file.deleteFile();
    if (message.isNotEmpty())
    {
        check (loaded == previous, "a refused file changed the caller's data");
        return 0;
    }

    check (loaded != nullptr && loaded != previous, "an accepted file gave no data");
    const auto& audio = loaded->audio;
    const auto channels = audio.getNumChannels();
    check (channels == 1 || channels == 2, "channel count out of range", juce::String (channels));
    check (audio.getNumSamples() >= 1 && (std::int64_t)audio.getNumSamples() * channels <= 16777216,
           "frame count out of range", juce::String (audio.getNumSamples()));
    check (std::isfinite (loaded->sampleRate) && loaded->sampleRate > 0.0, "sample rate not positive");
    for (int channel = 0; channel < channels; ++channel)
        for (int i = 0; i < audio.getNumSamples(); ++i)
            check (std::isfinite (audio.getSample (channel, i)) && std::abs (audio.getSample (channel, i)) <= 1.0f,
                   "sample not finite or beyond 1");
    for (const auto peak : loaded->peaks)
        check (std::isfinite (peak) && peak >= 0.0f && peak <= 1.0f, "peak out of range");
    for (const auto& level : loaded->levels)
        for (int channel = 0; channel < level.getNumChannels(); ++channel)
            for (int i = 0; i < level.getNumSamples(); ++i)
                check (std::isfinite (level.getSample (channel, i)), "level sample not finite");
    return 0;
}

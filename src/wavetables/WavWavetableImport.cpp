/*
 * Imports a WAV file as wavetable frames. A walk over the chunks collects the layout, the decoder
 * opens the same bytes only for accepted format tags, and both views must agree before samples are
 * read. A plan then chooses between cutting at a fixed frame size and analysing the sound for
 * cycles. The mono mix is normalised, converted and normalised again, and some untagged results
 * are finally expanded to three frames. Each failing stage returns its own error without frames.
 */
#include "wavetables/FrameConversion.h"
#include "wavetables/WavetableFileFormats.h"
#include "wavetables/WavetableImport.h"
#include "wavetables/WavetableImportMessages.h"

#include "audiofiles/UntrustedAudioFile.h"

#include <cstring>
#include <optional>

namespace tessivane
{
namespace
{
namespace Messages = WavetableImportMessages;

std::uint32_t readUint32 (const std::uint8_t* at) noexcept
{
    return juce::ByteOrder::littleEndianInt (at);
}

std::uint16_t readUint16 (const std::uint8_t* at) noexcept
{
    return juce::ByteOrder::littleEndianShort (at);
}

// What our own walk over the RIFF chunks found. Every size is checked against the RIFF size
// (in 64 bits) before the decoder sees the bytes.
struct WavLayout
{
    // Empty means the walk succeeded. Missing chunks are not an error here: a format tag left at 0
    // is refused later.
    juce::String error;
    std::optional<int> frameSizeTag;
    std::uint16_t formatTag = 0;
    std::uint16_t blockAlign = 0;
    std::uint64_t dataLength = 0;
};

// "<!>" then decimal digits ending at the chunk end, a space or a NUL byte.
std::optional<int> parseFrameSizeTag (const std::uint8_t* text, std::uint64_t length)
{
    // The length test comes first so that the comparison and the first digit stay inside the
    // chunk.
    if (length < 4 || std::memcmp (text, "<!>", 3) != 0)
        return std::nullopt;
    std::uint64_t position = 3;
    std::int64_t value = 0;
    int digits = 0;
    while (position < length && text[position] >= '0' && text[position] <= '9')
    {
        // Capping at each step stops a long run of digits from overflowing.
        value = std::min<std::int64_t> (value * 10 + (text[position] - '0'), 1000000);
        ++digits;
        ++position;
    }
    if (digits == 0)
        return std::nullopt;
    // "<!>2048 " gives 2048, while "<!>2048x" is refused.
    if (position < length && text[position] != ' ' && text[position] != 0)
        return std::nullopt;
    if (value < 2 || value > maxWavetableFrameSize)
        return std::nullopt;
    return (int)value;
}

WavLayout walkChunks (std::span<const std::uint8_t> bytes)
{
    WavLayout layout;
    const std::uint64_t riffSize = readUint32 (bytes.data() + 4);
    // The order matters: the two size tests guarantee at least 12 bytes before "WAVE" is compared.
    if (riffSize < 4 || (std::uint64_t)bytes.size() < riffSize + 8 || std::memcmp (bytes.data() + 8, "WAVE", 4) != 0)
    {
        layout.error = Messages::invalidWav;
        return layout;
    }
    // The first chunk header would start at byte 12 and end at 20, which needs a RIFF size of at
    // least 12. A smaller one leaves the layout empty.
    if (riffSize < 12)
        return layout;

    // riffSize + 8 <= bytes.size(), so a header at any offset up to riffSize lies inside the file.
    for (std::uint64_t offset = 12; offset <= riffSize;)
    {
        const auto* header = bytes.data() + offset;
        const std::uint64_t length = readUint32 (header + 4);
        // Since offset is at most riffSize, the subtraction cannot wrap, and passing the test
        // places the whole body inside the file.
        if (length > riffSize - offset)
        {
            layout.error = Messages::incompleteChunk;
            return layout;
        }
        const auto* body = header + 8;
        if (std::memcmp (header, "clm ", 4) == 0)
        {
            // A tag that is present but malformed fails the import rather than counting as absent.
            // If a chunk type repeats, the last one wins.
            layout.frameSizeTag = parseFrameSizeTag (body, length);
            if (!layout.frameSizeTag.has_value())
            {
                layout.error = Messages::invalidFrameSizeTag;
                return layout;
            }
        }
        else if (std::memcmp (header, "fmt ", 4) == 0 && length >= 16)
        {
            layout.formatTag = readUint16 (body);
            layout.blockAlign = readUint16 (body + 12);
        }
        else if (std::memcmp (header, "data", 4) == 0)
        {
            layout.dataLength = length;
        }
        // Odd-length bodies are followed by a pad byte: length 5 advances by 14. The 64-bit offset
        // cannot wrap on a 32-bit length.
        offset += 8 + length + (length & 1);
    }
    return layout;
}

bool isPowerOfTwo (int value) noexcept
{
    return value > 0 && (value & (value - 1)) == 0;
}

// Plain PCM, IEEE float and their extensible form: anything else (compressed formats the
// framework would hand to other decoders) is refused.
bool isPlainSampleFormat (std::uint16_t formatTag) noexcept
{
    return formatTag == 1 || formatTag == 3 || formatTag == 0xfffe;
}

// The frames an untagged or tagged file is cut into, or that the cycle analysis must run.
struct FramePlan
{
    // A default plan is invalid, which is how planFrames refuses. With analyse set, frameSize is 0
    // and must not be used as a divisor.
    bool valid = false;
    bool analyse = false;
    int frameSize = 0;
};

FramePlan planFrames (std::int64_t sampleFrames, std::optional<int> tag, int importMode)
{
    // The file's own tag outranks the requested mode, even a request for analysis. Without either,
    // the size is 2048 or the whole file if shorter.
    const auto frameSize = tag.has_value()  ? (std::int64_t)*tag
                           : importMode > 0 ? (std::int64_t)importMode
                                            : std::min<std::int64_t> (sampleFrames, Wavetable::frameLength);
    // The lower bound is tested first, so an empty file never reaches the remainder with a zero
    // divisor.
    const auto fits = frameSize >= 2 && frameSize <= maxWavetableFrameSize && sampleFrames >= frameSize &&
                      sampleFrames % frameSize == 0 && sampleFrames / frameSize <= maxWavetableFrames;
    // Sizes above 2048 must be powers of two, because the linear stretch would step over source
    // samples: 4096 passes, 3000 does not.
    const auto convertible = frameSize <= Wavetable::frameLength || isPowerOfTwo ((int)frameSize);

    if (sampleFrames < 2)
        return {};
    if (!tag.has_value() && importMode == WavetableImportMode::fromAudio)
        return {true, true, 0};
    // In automatic mode 4096 samples become two frames and 1000 become one, while 5000 do not
    // divide by 2048 and go to the analysis.
    if (!tag.has_value() && importMode <= 0)
        return fits ? FramePlan{true, false, (int)frameSize} : FramePlan{true, true, 0};
    // An explicit size that does not fit is refused instead of falling back to the analysis.
    if (fits && convertible)
        return {true, false, (int)frameSize};
    return {};
}

// Mixes the file down to mono floats, reading in blocks so stereo never needs a second full copy.
bool readMonoSamples (UntrustedAudioFile& decoder, std::vector<float>& mono)
{
    constexpr std::int64_t block = 65536;
    const auto total = (std::int64_t)mono.size();
    const auto channels = decoder.info().channels;
    std::vector<float> interleaved ((size_t)(block * channels));
    for (std::int64_t start = 0; start < total; start += block)
    {
        const auto count = std::min<std::int64_t> (block, total - start);
        // A short read fails the whole import, so no partly filled buffer is used.
        if (decoder.readInterleaved (interleaved.data(), count) != count)
            return false;
        auto* out = mono.data() + start;
        // Half of each channel keeps the mix within the range of its inputs. The caller has
        // already limited the channels to one or two.
        for (std::int64_t index = 0; index < count; ++index)
            out[index] = channels == 2
                             ? 0.5f * interleaved[(size_t)(2 * index)] + 0.5f * interleaved[(size_t)(2 * index + 1)]
                             : interleaved[(size_t)index];
    }
    return true;
}
} // namespace

ImportedFrames readWavWavetable (std::span<const std::uint8_t> bytes, int importMode)
{
    // Unknown negative modes count as automatic.
    if (importMode < 0 && importMode != WavetableImportMode::fromAudio)
        importMode = WavetableImportMode::automatic;

    ImportedFrames result;
    const auto layout = walkChunks (bytes);
    if (layout.error.isNotEmpty())
    {
        result.error = layout.error;
        return result;
    }

    std::unique_ptr<UntrustedAudioFile> decoder;
    auto problem = AudioOpenProblem::none;
    // Checked before the decoder is opened; a refused tag leaves it null and ends in the format
    // error below.
    if (isPlainSampleFormat (layout.formatTag))
        decoder = UntrustedAudioFile::openMemory (bytes, problem);

    const auto* info = decoder != nullptr ? &decoder->info() : nullptr;
    const auto channels = info != nullptr ? info->channels : 0;
    const auto bits = info != nullptr ? info->bitsPerSample : 0;
    const auto decodable = info != nullptr && info->container == AudioContainer::wav &&
                           (bits == 8 || bits == 16 || bits == 24 || bits == 32) &&
                           (!info->floatingPoint || bits == 32);
    const auto blockAlign = (int)layout.blockAlign;
    // For 24-bit stereo the block must be 6 bytes, so 600 data bytes have to match 100 decoded
    // frames. The zero test precedes the divisions, and a missing decoder stops at the first
    // condition, before info is read.
    if (!decodable || (channels != 1 && channels != 2) || blockAlign == 0 || blockAlign != channels * bits / 8 ||
        layout.dataLength % (std::uint64_t)blockAlign != 0 ||
        (std::int64_t) (layout.dataLength / (std::uint64_t)blockAlign) != info->frames)
    {
        result.error = Messages::unsupportedWavFormat;
        return result;
    }

    const auto sampleFrames = info->frames;
    const auto plan = planFrames (sampleFrames, layout.frameSizeTag, importMode);
    if (!plan.valid)
    {
        result.error = Messages::frameCount;
        return result;
    }

    std::vector<float> mono ((size_t)sampleFrames);
    if (!readMonoSamples (*decoder, mono))
    {
        result.error = Messages::unreadableWavSamples;
        return result;
    }
    if (!normaliseWavetableSamples (mono.data(), mono.data() + mono.size()))
    {
        result.error = Messages::nonFiniteWavSamples;
        return result;
    }

    // Only the chosen branch is evaluated, so the division is not reached with an analysis plan's
    // zero frame size.
    result.frames = plan.analyse ? extractWavetableFromAudio (mono.data(), mono.data() + mono.size(), info->sampleRate)
                                 : resampleWavetableFrames (mono, (int)(sampleFrames / plan.frameSize), plan.frameSize);
    normaliseWavetableSamples (result.frames.data(), result.frames.data() + result.frames.size());

    const auto untaggedAutomatic = !layout.frameSizeTag.has_value() && (importMode == WavetableImportMode::automatic ||
                                                                        importMode == WavetableImportMode::fromAudio);
    // A fixed cut into several frames is left alone, as are files with a tag or an explicit size.
    // The expansion interpolates linearly between normalised samples, so no further normalising is
    // needed.
    if (untaggedAutomatic && (plan.analyse || result.frames.size() == (size_t)Wavetable::frameLength))
        result.centrePosition = expandStaticWavetable (result.frames);
    return result;
}
} // namespace tessivane

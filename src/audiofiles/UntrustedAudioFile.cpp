/*
 * Opens sound files through libsndfile, but only after its own checks on the bytes. A source is
 * first sniffed for its container and its chunk sizes are compared with the file length; then the
 * library parses the header through callbacks that read from that same source. The encoding and
 * frame count it reports are checked again before an object is handed out. Opening by path or from
 * memory only builds the source and goes through the same steps. Reading afterwards continues from
 * where the last read stopped.
 */
#include "audiofiles/UntrustedAudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <limits>

#include <fcntl.h>

namespace tessivane
{
namespace
{
struct Encoding
{
    // Zero for compressed encodings, which have no fixed sample size.
    int bitsPerSample;
    bool floatingPoint;
};

// The encodings each container may hold; others (ADPCM, GSM, ...) are refused.
bool acceptEncoding (AudioContainer container, int major, int subtype, Encoding& encoding)
{
    const bool pcmContainer =
        major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX || major == SF_FORMAT_RF64 || major == SF_FORMAT_AIFF;
    // The library's view of the format must agree with the sniffed container, so a file that each
    // reads differently is refused.
    const bool matches = (container == AudioContainer::wav && major != SF_FORMAT_AIFF && pcmContainer) ||
                         (container == AudioContainer::aiff && major == SF_FORMAT_AIFF) ||
                         (container == AudioContainer::flac && major == SF_FORMAT_FLAC) ||
                         (container == AudioContainer::ogg && major == SF_FORMAT_OGG) ||
                         (container == AudioContainer::mpeg && major == SF_FORMAT_MPEG);
    if (!matches)
        return false;

    if (pcmContainer || major == SF_FORMAT_FLAC)
    {
        switch (subtype)
        {
            case SF_FORMAT_PCM_S8:
            case SF_FORMAT_PCM_U8:
                encoding = {8, false};
                return true;
            case SF_FORMAT_PCM_16:
                encoding = {16, false};
                return true;
            case SF_FORMAT_PCM_24:
                encoding = {24, false};
                return true;
            case SF_FORMAT_PCM_32:
                encoding = {32, false};
                // FLAC shares the integer cases above, but 32-bit, float and double are accepted
                // only in WAV and AIFF. The encoding is filled in even when this returns false, so
                // callers must check the result first.
                return major != SF_FORMAT_FLAC;
            case SF_FORMAT_FLOAT:
                encoding = {32, true};
                return major != SF_FORMAT_FLAC;
            case SF_FORMAT_DOUBLE:
                encoding = {64, true};
                return major != SF_FORMAT_FLAC;
            default:
                return false;
        }
    }

    encoding = {0, false};
    if (major == SF_FORMAT_OGG)
        return subtype == SF_FORMAT_VORBIS || subtype == SF_FORMAT_OPUS;
    return subtype == SF_FORMAT_MPEG_LAYER_I || subtype == SF_FORMAT_MPEG_LAYER_II ||
           subtype == SF_FORMAT_MPEG_LAYER_III;
}

// The decoder reads through these: positions never leave the source's measured length.
struct VirtualFile
{
    std::unique_ptr<AudioByteSource> source;
    sf_count_t position = 0;
};

sf_count_t virtualLength (void* user)
{
    return static_cast<VirtualFile*> (user)->source->length();
}

sf_count_t virtualSeek (sf_count_t offset, int whence, void* user)
{
    auto& file = *static_cast<VirtualFile*> (user);
    const auto length = file.source->length();
    // Any whence other than SEEK_CUR and SEEK_END counts from the start.
    const sf_count_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? length : 0;
    // The first test catches overflow before the sum is formed. The base is never negative, so
    // adding a negative offset cannot overflow. A target past the end is accepted, and reads there
    // return 0 bytes.
    if ((offset > 0 && base > std::numeric_limits<sf_count_t>::max() - offset) || base + offset < 0)
        return -1;
    file.position = base + offset;
    return file.position;
}

sf_count_t virtualRead (void* destination, sf_count_t count, void* user)
{
    auto& file = *static_cast<VirtualFile*> (user);
    const auto got = file.source->readAt (file.position, destination, count);
    // Advances by what was really read, so a short read leaves the position right after the last
    // byte delivered.
    file.position += got;
    return got;
}

sf_count_t virtualWrite (const void*, sf_count_t, void*)
{
    // Files are opened for reading only; a write reports that nothing was taken.
    return 0;
}

sf_count_t virtualTell (void* user)
{
    return static_cast<VirtualFile*> (user)->position;
}

// The order is fixed by the library's struct: length, seek, read, write, tell.
SF_VIRTUAL_IO virtualIo{virtualLength, virtualSeek, virtualRead, virtualWrite, virtualTell};
} // namespace

// Ties the library handle to the file it reads through. The handle keeps a pointer to the file
// member, so a Decoder must stay at one address; it lives on the heap and only its unique_ptr is
// moved.
struct UntrustedAudioFile::Decoder
{
    VirtualFile file;
    SNDFILE* handle = nullptr;

    ~Decoder()
    {
        // The destructor body runs before the members are destroyed, so the source still exists
        // while the library closes. The handle is null when opening failed.
        if (handle != nullptr)
            sf_close (handle);
    }
};

std::int64_t mostFramesEncodableIn (std::int64_t bytes, const AudioFileInfo& info)
{
    if (bytes <= 0 || info.channels < 1)
        return 0;
    // Plain samples have a fixed size: 1000 bytes of 16-bit stereo hold at most 1000 / (2 * 2) =
    // 250 frames. FLAC reports a bit depth too, but it is compressed and needs the looser bound
    // below.
    if (info.bitsPerSample > 0 && info.container != AudioContainer::flac)
        return bytes / ((std::int64_t)info.channels * (info.bitsPerSample / 8));

    // The best case of each compressed encoding, generously: a FLAC frame of up to 65536 constant
    // samples takes at least 8 bytes; a Vorbis packet gives at most 4096 frames and an Opus packet
    // 5760, each taking at least a byte; an MPEG frame gives 1152 frames.
    const std::int64_t framesPerByte = info.container == AudioContainer::flac   ? 8192
                                       : info.container == AudioContainer::ogg  ? 5760
                                       : info.container == AudioContainer::mpeg ? 1152
                                                                                : 0;
    // Saturates instead of overflowing. The max with 1 avoids dividing by zero for a container
    // without a bound, whose result is then 0. For FLAC, 100 bytes allow 819200 frames.
    return bytes > std::numeric_limits<std::int64_t>::max() / std::max<std::int64_t> (framesPerByte, 1)
               ? std::numeric_limits<std::int64_t>::max()
               : bytes * framesPerByte;
}

UntrustedAudioFile::UntrustedAudioFile (std::unique_ptr<Decoder> d, const AudioFileInfo& info)
    : decoder (std::move (d))
    , header (info)
{
}

// Defined here because destroying the unique_ptr needs the complete Decoder type.
UntrustedAudioFile::~UntrustedAudioFile() = default;

std::unique_ptr<UntrustedAudioFile> UntrustedAudioFile::open (std::unique_ptr<AudioByteSource> source,
                                                              AudioOpenProblem& problem)
{
    // Set first, so each early return below reports this unless it sets another problem.
    problem = AudioOpenProblem::notAudio;
    if (source == nullptr)
        return {};
    const auto container = sniffAudioContainer (*source);
    if (container == AudioContainer::unknown)
        return {};
    // Has to come before the source is moved into the decoder, and before the library sees any
    // byte.
    if (!sampleChunkFitsInFile (*source, container))
    {
        problem = AudioOpenProblem::incomplete;
        return {};
    }

    auto decoder = std::make_unique<Decoder>();
    decoder->file.source = std::move (source);
    // The library expects a zeroed format field when it opens a file for reading.
    SF_INFO sfInfo{};
    decoder->handle = sf_open_virtual (&virtualIo, SFM_READ, &sfInfo, &decoder->file);
    if (decoder->handle == nullptr)
        return {};

    Encoding encoding{};
    const auto major = sfInfo.format & SF_FORMAT_TYPEMASK;
    const auto subtype = sfInfo.format & SF_FORMAT_SUBMASK;
    if (!acceptEncoding (container, major, subtype, encoding) || sfInfo.channels < 1 || sfInfo.samplerate <= 0 ||
        sfInfo.frames < 0)
        return {};

    AudioFileInfo info;
    info.container = container;
    info.channels = sfInfo.channels;
    info.frames = sfInfo.frames;
    info.sampleRate = (double)sfInfo.samplerate;
    info.bitsPerSample = encoding.bitsPerSample;
    info.floatingPoint = encoding.floatingPoint;
    info.exactLength = container != AudioContainer::mpeg;
    // Needs the channels, container and bit depth set above. The whole file length is used,
    // headers included, so the limit errs on the generous side and does not refuse an honest file
    // for its header bytes.
    if (info.frames > mostFramesEncodableIn (decoder->file.source->length(), info))
    {
        problem = AudioOpenProblem::incomplete;
        return {};
    }

    problem = AudioOpenProblem::none;
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<UntrustedAudioFile> (new UntrustedAudioFile (std::move (decoder), info));
}

std::unique_ptr<UntrustedAudioFile> UntrustedAudioFile::openFile (const std::string& path, AudioOpenProblem& problem)
{
    problem = AudioOpenProblem::notAudio;
    // Non-blocking, so that opening a FIFO returns at once; the source then refuses it.
    const auto descriptor = ::open (path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    // The descriptor now belongs to the source factory, which closes it on refusal. The null it
    // then returns ends up as notAudio.
    return open (makeRegularFileSource (descriptor), problem);
}

std::unique_ptr<UntrustedAudioFile> UntrustedAudioFile::openMemory (std::span<const std::uint8_t> bytes,
                                                                    AudioOpenProblem& problem)
{
    // The bytes are not copied, so they must outlive the returned object.
    return open (makeMemorySource (bytes), problem);
}

std::int64_t UntrustedAudioFile::readInterleaved (float* destination, std::int64_t frames)
{
    if (frames <= 0)
        return 0;
    const auto got = sf_readf_float (decoder->handle, destination, frames);
    // A negative count becomes 0, so callers can add up the results without checking for errors.
    return got < 0 ? 0 : got;
}
} // namespace tessivane

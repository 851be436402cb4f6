#pragma once

#include "audiofiles/AudioByteSource.h"
#include "audiofiles/AudioContainers.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tessivane
{
// What the header of an audio file says, once it has been checked against the file's bytes.
struct AudioFileInfo
{
    AudioContainer container = AudioContainer::unknown;
    int channels = 0;
    std::int64_t frames = 0;
    double sampleRate = 0.0;
    int bitsPerSample = 0;      // of plain PCM or float samples; 0 for compressed audio
    bool floatingPoint = false; // float or double samples
    bool exactLength = true;    // false where the frame count is an estimate (MPEG)
};

enum class AudioOpenProblem
{
    none,
    notAudio,  // no container we decode, or a header the decoder refuses
    incomplete // the header claims more audio than the file's bytes can hold
};

// An audio file from outside (a sample, a wavetable WAV) decoded by the system's sound-file library:
// WAV, AIFF, FLAC, Ogg Vorbis, Opus and MPEG audio only, and only the encodings listed for each.
// Before anything is allocated for the samples, the header's frame count is checked against the most
// frames the file's bytes could encode, so a tiny file never costs more than a little memory.
class UntrustedAudioFile
{
public:
    // Null with the problem set when the bytes are refused.
    static std::unique_ptr<UntrustedAudioFile> open (std::unique_ptr<AudioByteSource> source,
                                                     AudioOpenProblem& problem);

    // A regular file only: it is opened without blocking and checked after it is open, so a FIFO or a
    // device swapped in is never read. A missing or unreadable file is notAudio.
    static std::unique_ptr<UntrustedAudioFile> openFile (const std::string& path, AudioOpenProblem& problem);

    static std::unique_ptr<UntrustedAudioFile> openMemory (std::span<const std::uint8_t> bytes,
                                                           AudioOpenProblem& problem);

    ~UntrustedAudioFile();
    UntrustedAudioFile (const UntrustedAudioFile&) = delete;
    UntrustedAudioFile& operator= (const UntrustedAudioFile&) = delete;

    const AudioFileInfo& info() const noexcept { return header; }

    // Decodes up to `frames` further frames into `destination` (interleaved, channels() floats a frame,
    // integer samples scaled to -1..1, float samples as stored). Returns the frames decoded; fewer than
    // asked means the file ended or is damaged.
    std::int64_t readInterleaved (float* destination, std::int64_t frames);

private:
    struct Decoder;
    explicit UntrustedAudioFile (std::unique_ptr<Decoder> decoder, const AudioFileInfo& info);

    std::unique_ptr<Decoder> decoder;
    AudioFileInfo header;
};

// The most frames `bytes` bytes of the given container and encoding can hold.
std::int64_t mostFramesEncodableIn (std::int64_t bytes, const AudioFileInfo& info);
} // namespace tessivane

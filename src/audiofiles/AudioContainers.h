#pragma once

#include "audiofiles/AudioByteSource.h"

namespace tessivane
{
// The containers whose bytes may reach the decoder; anything else is never parsed.
enum class AudioContainer
{
    unknown,
    wav,  // RIFF, RIFX or RF64 with WAVE
    aiff, // FORM with AIFF or AIFC
    flac,
    ogg, // Vorbis or Opus
    mpeg // MPEG audio frames, optionally after an ID3 tag
};

// What the file's first bytes say it is.
AudioContainer sniffAudioContainer (AudioByteSource& source);

// For WAV and AIFF: false when a chunk up to and including the one that holds the samples claims more
// bytes than the file has after it. (The decoder would shorten such a chunk to the bytes present and
// play the rest as missing; a header that claims audio the file does not hold is refused instead.)
// True for the other containers.
bool sampleChunkFitsInFile (AudioByteSource& source, AudioContainer container);
} // namespace tessivane

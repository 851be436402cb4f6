/*
 * Holds the texts an import can be refused with; importWavetableFile treats an empty string as
 * success, so none of them may be empty.
 */
#pragma once

namespace tessivane::WavetableImportMessages
{
// States the limit that maximumWavetableFileBytes sets in WavetableImport.h; change both together.
inline constexpr const char* tooLarge = "Wavetable files must be 16 MiB or smaller.";
inline constexpr const char* incompleteFile = "Incomplete wavetable file.";
inline constexpr const char* unknownFormat = "Use a wavetable WAV or a Surge WT file.";
inline constexpr const char* invalidWav = "Invalid or incomplete WAV file.";
inline constexpr const char* incompleteChunk = "Incomplete WAV chunk.";
inline constexpr const char* invalidFrameSizeTag = "Invalid WAV wavetable frame size.";
inline constexpr const char* unsupportedWavFormat = "Use a mono or stereo PCM or float WAV file.";
// The 256 repeats maxWavetableFrames, and the choices named here repeat the labels "Auto" and
// "From Audio" in WavetableImportModes.h, so the wording must follow both.
inline constexpr const char* frameCount = "Use 1 to 256 complete wavetable frames. For an untagged WAV, select Auto, "
                                          "From Audio or its frame size in the wavetable browser.";
inline constexpr const char* unreadableWavSamples = "Could not read the WAV samples.";
inline constexpr const char* nonFiniteWavSamples = "The WAV contains non-finite samples.";
inline constexpr const char* wtSampleFile = "WT sample files are unsupported.";
inline constexpr const char* incompleteWtFrames = "Incomplete WT frame data.";
inline constexpr const char* nonFiniteWtSamples = "The WT file contains non-finite samples.";
} // namespace tessivane::WavetableImportMessages

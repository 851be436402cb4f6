#pragma once

#include "wavetables/Wavetable.h"

#include <juce_core/juce_core.h>

namespace tessivane
{
// How an untagged WAV is cut into frames: a positive value is a fixed frame size.
namespace WavetableImportMode
{
inline constexpr int fromAudio = -1;
inline constexpr int automatic = 0;
} // namespace WavetableImportMode

// The largest wavetable file the importer reads.
inline constexpr std::size_t maximumWavetableFileBytes = 16 * 1024 * 1024;

// Reads a WAV (optionally tagged with its frame size) or a Surge WT file from the stream's
// current position into a new table. Returns "" on success, with `table` replaced; otherwise the
// message for the user, with `table` untouched. `centrePosition` becomes true only when a static
// single cycle was expanded into three frames, whose middle one should then play.
juce::String importWavetableFile (juce::InputStream& input, const juce::String& name, WavetablePtr& table,
                                  int importMode, bool& centrePosition);
} // namespace tessivane

#pragma once

#include <cstdint>

namespace tessivane
{
struct PreviewState;

// Whether the engine reports the Sample Player as playing; `fallback` while its record is being written
// or is not there. Reads the preview state without a lock, on the message thread.
bool isSamplePlayerPlaying (const PreviewState& preview, int moduleId, std::uint64_t token, bool fallback);
} // namespace tessivane

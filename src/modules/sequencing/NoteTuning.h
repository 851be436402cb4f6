#pragma once

#include "engine/interface/BlockContext.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
// A note number with the tuning offset of its key, and whether the tuning gives it a pitch to play.
struct TunedNote
{
    float pitch = 60.0f;
    bool playable = true;
};

// `note` played on `channel` (1..16) under the block's tuning: the external master's offsets of that
// channel while one is active, else the graph's. Playable when the key's tuned frequency is positive.
inline TunedNote tunedNote (const NoteInputs& notes, float note, int channel = 1) noexcept
{
    const int key =
        std::clamp (std::isfinite (note) ? (int)std::lround (std::clamp (note, -1.0e6f, 1.0e6f)) : 60, 0, 127);
    const float offset = notes.tuningOffset (channel, key);
    return {note + (std::isfinite (offset) ? offset : 0.0f), notes.noteMapped (channel, key)};
}
} // namespace tessivane

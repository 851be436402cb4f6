#pragma once

#include "engine/interface/BlockContext.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
// A note number with the graph's tuning offset of its key, and whether it has a pitch to play.
struct TunedNote
{
    float pitch = 60.0f;
    bool playable = true;
};

inline TunedNote tunedNote (const BlockContext& context, float note) noexcept
{
    const auto key = (size_t)std::clamp (std::isfinite (note) ? (int)std::lround (note) : 60, 0, 127);
    const float offset = context.notes.tuningOffsets != nullptr ? (*context.notes.tuningOffsets)[key] : 0.0f;
    return {note + (std::isfinite (offset) ? offset : 0.0f), std::isfinite (offset)};
}
} // namespace tessivane
